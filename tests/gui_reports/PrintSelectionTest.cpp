/*
 * Clicks through the chapter selection dialog and the print preview it opens, and compares the
 * resulting flag sets, message texts and PDF contents with fixed expectations. The fixture stores
 * one company with a known figure, which the PDF checks later look for in its printed form. The
 * first tests work on the dialog alone, the next follows its OK button into modal previews
 * answered by a window driver, and the last two build a preview straight from a print job. Message
 * boxes and file choices are answered by the test, so nothing waits for a person. Real print jobs
 * need the private queues to be switched on before the preview prints.
 */
#include "../gui/GuiTestSupport.h"
#include "PdfProbe.h"
#include "PrinterWorld.h"
#include "QtPrinters.h"
#include "WindowDriver.h"

#include "TestSupport.h"
#include "reports/ChapterFlags.h"
#include "reports/PrintWindows.h"
#include "reports/QuestionnairePrint.h"
#include "reports/ReportPreview.h"
#include "reports/TFrmPrintCapQari.h"

#include "../validation/CompanyFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The program's message boxes, with the file choices answered by the test.
class SavingInteraction : public GuiInteraction {
public:
    // Answers still to be given, in order; a test fills this before it triggers a save.
    QStringList paths;
    // Hands out the front path and removes it, so one entry answers one question. With the list
    // empty it returns a null string, which the tests use as a cancelled choice.
    QString chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

class PrintSelection : public ShellFixture {
protected:
    static QString root() { return QStringLiteral("11222333"); }

    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the database. A failed
        // assertion here is fatal in SetUp, and GoogleTest then skips the test body.
        ShellFixture::SetUp();
        ASSERT_TRUE(out.isValid());
        FieldValues cad = completeRegistration();
        addCompany(database->db(), root(), cad);
        // An update only changes rows that exist, so it follows addCompany. The value 1234567 is
        // easy to recognise: the PDF checks look for it as "1.234.567".
        database->db().execute(QStringLiteral("update InfEco set VA005 = 1234567 where EMPRESA = :e"), {{QStringLiteral("e"), root()}});
    }

    static void click(QCheckBox* box)
    {
        // Without a position, mouseClick aims at the widget's centre, which in a box much wider
        // than its caption can lie outside the area that reacts. Six pixels from the left at half
        // height hits the tick mark: a box 20 high is clicked at (6, 10).
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    SavingInteraction ui;
    QTemporaryDir out;
};
}

// Checks the dialog's fixed texts, then takes the chapter boxes one at a time from the same
// starting state, with "all" ticked and no single chapter chosen.
TEST_F(PrintSelection, CheckBoxesCarryTheirCaptionsAndTheirFlags)
{
    TFrmPrintCapQari dialog(nullptr, 1, root(), dataModule.get(), &ui);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Impressão"));
    EXPECT_EQ(dialog.cboxTodos->text(), QStringLiteral("Imprimir todos os capítulos"));
    EXPECT_TRUE(dialog.cboxTodos->isChecked());
    EXPECT_EQ(dialog.GroupBox1->title(), QStringLiteral("Selecione os Capítulos que deverão ser impressos:"));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("Cancelar"));
    // Bit 0 goes with the ticked "all" box; the single chapters in the table below use bits 1 to
    // 27.
    EXPECT_TRUE(dialog.Flags().test(0));
    QDir().mkpath(testsupport::outputDir() + QStringLiteral("/reports"));
    dialog.grab().save(testsupport::outputDir() + QStringLiteral("/reports/TFrmPrintCapQari.png"));

    // Name and group are Qt object names, and the caption must match to the last space, as in "
    // 03A" and "I  - Tipos". Several boxes may share one set of bits: cBoxA, cBoxB1 and cBoxB2
    // each expect 5, 7 and 8.
    const struct {
        const char* name;
        const char* caption;
        const char* group;
        QList<int> bits;
    } boxes[] = {
        {"cBox02", "02 - Identificação da Empresa", "GroupBox4", {1, 2, 3, 4}},
        {"cBox03", "03 - Dados Cadastrais da Sede da Empresa", "GroupBox4", {1, 2, 3, 4}},
        {"cBox03a", " 03A - Dados Cadastrais da Unidade de Coleta", "GroupBox4", {1, 2, 3, 4}},
        {"cBox04", "04 - Dados Cadastrais Complementares", "GroupBox4", {1, 2, 3, 4}},
        {"cBoxB", "B - Demonstrativo da Receita no Ano", "GroupBox3", {6}},
        {"cBoxA", "A - Pessoal Ocupado e Salários, Retiradas e Outras Remunerações no Ano", "GroupBox3", {5, 7, 8}},
        {"cBoxB1", "B1 - Receita Líquida", "GroupBox3", {5, 7, 8}},
        {"cBoxB2", "B2 - Demais Receitas", "GroupBox3", {5, 7, 8}},
        {"cBoxB3", "B3 - Receitas da Construção no Exterior", "GroupBox3", {9, 10, 11, 12, 13}},
        {"cBoxC", "C - Custos e Despesas no Ano", "GroupBox3", {9, 10, 11, 12, 13}},
        {"cBoxC1", "C1 - Gastos de Pessoal", "GroupBox3", {9, 10, 11, 12, 13}},
        {"cBoxC2", "C2 - Custos das Obras e/ou Serviços da Construção", "GroupBox3", {9, 10, 11, 12, 13}},
        {"cBoxC2A", "C2A - Custos de Incorporação de Imóveis Construídos por Terceiros", "GroupBox3", {9, 10, 11, 12, 13}},
        {"cBoxC3", "C3 - Demais Custos e Despesas", "GroupBox3", {14, 15}},
        {"cBoxD", "Resultado do Exercício antes das Participações, da Provisão para o IR e Contribuição Social sobre o Lucro Líquido",
         "GroupBox3", {14, 15}},
        {"cBoxE", "E - Aquisições e Baixas de Ativos Tangíveis realizada no Ano e Ativo", "GroupBox3", {16, 17, 18, 19, 20}},
        {"cBoxE1", "E1 - Aquisições (exceto leasing), Produção Própria e Melhorias", "GroupBox3", {16, 17, 18, 19, 20}},
        {"cBoxE2", "E2 - Baixas", "GroupBox3", {16, 17, 18, 19, 20}},
        {"cBoxE3", "E3 - Ativo", "GroupBox3", {16, 17, 18, 19, 20}},
        {"cBoxF", "F - Terceirização da Mão-de-Obra", "GroupBox3", {16, 17, 18, 19, 20}},
        {"cBoxG", "G - Materiais de Construção Consumidos", "GroupBox6", {21, 22, 23}},
        {"cBoxH", "H - Obras e/ou Serviços da Construção executados no Ano, por Tipo de Cliente", "GroupBox6", {21, 22, 23}},
        {"cBoxI", "I  - Tipos de Obras e/ou Serviços da Construção executados no Ano", "GroupBox6", {21, 22, 23}},
        {"cBoxIV", "IV - Regionalização das Informações", "GroupBox5", {24}},
        {"cBoxObs", "Observações", "GroupBox2", {25, 26}},
        {"cBoxId", "Identificação", "GroupBox2", {25, 26}},
        {"cBoxJust", "Justificativas", "GroupBox2", {27}},
    };
    // The search goes down into the inner groups, so this counts the boxes of them all. The 27
    // equals the rows of the table; a box added to the dialog needs a row here and a higher count.
    EXPECT_EQ(dialog.GroupBox1->findChildren<QCheckBox*>().size(), 27);
    for (const auto& b : boxes) {
        auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(b.name));
        // Fatal on purpose, since the next lines use the pointer; a renamed box ends the test with
        // its name in the message.
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(box->parent()->objectName(), QString::fromLatin1(b.group)) << b.name;
        // Alone, the box gives exactly its group's bits.
        click(box);
        EXPECT_FALSE(dialog.cboxTodos->isChecked()) << b.name;
        // Built anew for each row, so no bits carry over. Comparing whole values also catches a
        // bit too many: for cBoxB, bit 6 together with a leftover bit 0 would fail.
        ChapterFlags expected;
        expected.setAll(b.bits);
        EXPECT_EQ(dialog.Flags().value(), expected.value()) << b.name;
        // The second click unticks the only chosen box, and the dialog must fall back to "all".
        // That also restores the starting state the next row relies on.
        click(box);
        EXPECT_TRUE(dialog.cboxTodos->isChecked()) << b.name;
    }
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox4"))->title(), QStringLiteral("I - Informações Cadastrais"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox3"))->title(), QStringLiteral("II - Informações Econômicas da Empresa"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox6"))->title(),
              QStringLiteral("III - Informações da Atividade de Construção no País"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox5"))->title(), QStringLiteral("IV - Regionalização das Informações"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title(),
              QStringLiteral("V - Identificação e Observações e justificativas"));
}

// Follows one dialog through a chain of clicks in which each step starts from the state the last
// one left, so the order matters.
TEST_F(PrintSelection, TodosCouplesWithTheChapterBoxes)
{
    TFrmPrintCapQari dialog(nullptr, 1, root(), dataModule.get(), &ui);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    click(dialog.cBoxB);
    click(dialog.cBoxJust);
    EXPECT_FALSE(dialog.cboxTodos->isChecked());
    ChapterFlags both;
    // Two chosen boxes give the union of their bits: 6 from cBoxB and 27 from cBoxJust.
    both.setAll({6, 27});
    EXPECT_EQ(dialog.Flags().value(), both.value());
    // Unticking one of two keeps "all" off; ticking "all" clears the single choices.
    click(dialog.cBoxB);
    EXPECT_FALSE(dialog.cboxTodos->isChecked());
    // Ticks cBoxB again so that both boxes are on before "all" is clicked; otherwise finding cBoxB
    // unticked afterwards would prove nothing.
    click(dialog.cBoxB);
    click(dialog.cboxTodos);
    EXPECT_TRUE(dialog.cboxTodos->isChecked());
    EXPECT_FALSE(dialog.cBoxB->isChecked());
    EXPECT_FALSE(dialog.cBoxJust->isChecked());
    EXPECT_EQ(dialog.Flags().value(), ChapterFlags::todos().value());
    // Keyboard: Space on a focused box works as a click.
    dialog.cBoxIV->setFocus();
    QTest::keyClick(dialog.cBoxIV, Qt::Key_Space);
    EXPECT_TRUE(dialog.cBoxIV->isChecked());
    EXPECT_FALSE(dialog.cboxTodos->isChecked());
    // Nothing chosen at all: "OK" asks for a chapter and stays.
    click(dialog.cboxTodos);
    // The first click ticks "all", which drops cBoxIV; the second unticks it again. That leaves no
    // box chosen, the state OK has to refuse.
    click(dialog.cboxTodos);
    EXPECT_FALSE(dialog.cboxTodos->isChecked());
    dialog.Button1->click();
    EXPECT_TRUE(boxes->saw(QStringLiteral("Selecione pelo menos um capítulo para imprimir.")));
    EXPECT_TRUE(dialog.isVisible());
    dialog.Button2->click();
    EXPECT_FALSE(dialog.isVisible());
}

// The second constructor argument asks for two copies. The previews run modally inside the click
// on OK, so the driver's action must be registered beforehand, and the click returns only when
// both have been closed.
TEST_F(PrintSelection, TwoCopiesShowThePreviewTwice)
{
    WindowDriver driver;
    QList<QStringList> shown;
    QList<int> pages;
    driver.on(QStringLiteral("ReportPreview"), [&](QWidget* window) {
        auto* preview = static_cast<ReportPreview*>(window);
        // Read while the preview is open and kept in the test's own lists, so the checks after the
        // click don't need the window any more.
        shown.append(preview->document().reports());
        pages.append(preview->previewWidget()->pageCount());
        // Posted to the event loop, so the preview closes after this action has returned. With the
        // preview as receiver, the call is dropped should the window be gone by then.
        QTimer::singleShot(0, preview, &QDialog::reject);
    });
    TFrmPrintCapQari dialog(nullptr, 2, root(), dataModule.get(), &ui);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    click(dialog.cBoxB);
    dialog.Button1->click();
    EXPECT_EQ(dialog.previasMostradas(), 2);
    // Fatal because the loop below indexes both lists up to 1.
    ASSERT_EQ(shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Bit 6 alone selects these two reports, in this order, and the second copy must show the
        // same as the first.
        EXPECT_EQ(shown[i], (QStringList{QStringLiteral("TrptQuest02"), QStringLiteral("TrptQuest03")}));
        EXPECT_GE(pages[i], 2);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Opens a preview without the selection dialog and takes it through saving, a refused save,
// printing without a printer, and paging.
TEST_F(PrintSelection, PreviewPrintsAndSavesAsPdf)
{
    QuestionnairePrint job(*dataModule, root());
    ReportPreview preview(job.imprime(ChapterFlags::deCodigos({QStringLiteral("A")})), nullptr, &ui);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.previewWidget()->pageCount(), preview.document().pageCount());
    QDir().mkpath(testsupport::outputDir() + QStringLiteral("/reports"));
    preview.grab().save(testsupport::outputDir() + QStringLiteral("/reports/ReportPreview.png"));

    // Saving: the file chosen, a ".pdf" added when missing.
    ui.paths = {out.filePath(QStringLiteral("copia"))};
    preview.actSalvarPdf->trigger();
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("copia.pdf"))));
    EXPECT_TRUE(pdfText(out.filePath(QStringLiteral("copia.pdf"))).contains(QStringLiteral("1.234.567")));
    EXPECT_TRUE(boxes->lastText().startsWith(QStringLiteral("Arquivo gravado:")));
    // Cancelling the file choice writes nothing.
    ui.paths.clear();
    EXPECT_FALSE(preview.salvaPdf());

    // No printer here: "Imprimir" says so and offers the PDF file, which may be declined.
    boxes->clear();
    // Used in order: Ok closes the notice that there is no printer, No declines the PDF offer, and
    // so imprime returns false.
    boxes->answers = {QMessageBox::Ok, QMessageBox::No};
    EXPECT_FALSE(preview.imprime());
    EXPECT_EQ(boxes->texts(), (QStringList{QStringLiteral("Não existe nenhuma impressora instalada no sistema."), PrintWindows::textoOfertaPdf()}));

    // Page keys move through the pages.
    preview.actUltima->trigger();
    EXPECT_EQ(preview.currentPage(), preview.document().pageCount());
    preview.actPrimeira->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.actFechar->trigger();
    EXPECT_FALSE(preview.isVisible());
}

// With the private queues: the system's print dialog, answered by the test, sends the job to the
// default queue; a page range prints those pages; a cancelled dialog prints nothing.
TEST_F(PrintSelection, PreviewPrintsThroughTheSystemsPrintDialog)
{
    // Declared before the preview, so it is destroyed after it; its destructor hides the queues
    // again for the tests that follow.
    PrivateQueues queues;
    ASSERT_PRIVATE_QUEUES(queues);
    QuestionnairePrint job(*dataModule, root());
    ReportPreview preview(job.imprime(ChapterFlags::todos()), nullptr, &ui);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const int pages = preview.document().pageCount();
    // The page range further down prints pages 2 to 3, so the document needs at least three.
    ASSERT_GE(pages, 3);
    // The server is shared between tests and may already hold finished jobs, so the checks count
    // from this number instead of from zero.
    const int before = queues.server.completedJobs().size();
    WindowDriver driver;
    QString proposed;
    driver.on(QStringLiteral("QPrintDialog"), [&](QWidget* window) {
        proposed = static_cast<QPrintDialog*>(window)->printer()->printerName();
        // Queued, so the action returns before the dialog closes and printing goes on.
        QMetaObject::invokeMethod(window, "accept", Qt::QueuedConnection);
    });
    preview.actImprimir->trigger();
    EXPECT_EQ(driver.seen(QStringLiteral("QPrintDialog")), 1);
    EXPECT_EQ(proposed, PrivateCups::queue());
    // CUPS works on a job after the program has handed it over, so the test waits before it reads
    // the output.
    QList<PrivateCups::Job> jobs = queues.server.waitForJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1) << queues.server.errorLog().toStdString();
    const QString printed = queues.server.outputFile();
    EXPECT_EQ(pdfPages(printed), pages);
    // A4 in PDF points of 1/72 inch: 210 mm gives 595 and 297 mm gives 842.
    EXPECT_EQ(pdfSheet(printed), QStringLiteral("595 x 842"));
    EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("1.234.567")));

    // Takes the place of the system dialog. Returning true lets the job go on with the range set
    // here, and pages 2 to 3 make a job of two pages.
    preview.escolheImpressora = [](QPrinter& printer, QWidget*) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    };
    EXPECT_TRUE(preview.imprime());
    jobs = queues.server.waitForJobs(before + 2);
    ASSERT_EQ(jobs.size(), before + 2) << queues.server.errorLog().toStdString();
    EXPECT_EQ(jobs.last().pages, 2);
    // The same output path now holds the second job. Its pages keep their numbers from the whole
    // document: with 12 pages the text reads "Página 2 de 12", not "1 de 2".
    EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("Página 2 de %1").arg(pages)));

    preview.escolheImpressora = [](QPrinter&, QWidget*) { return false; };
    EXPECT_FALSE(preview.imprime());
    EXPECT_TRUE(boxes->boxes.isEmpty() || !boxes->saw(QStringLiteral("Não existe nenhuma impressora instalada no sistema.")));
}
