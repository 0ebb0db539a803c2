/*
 * Drives the print commands of the main window, first without a printer and then against a private
 * print server. The commands open modal dialogs and return only when these are closed, so each
 * test registers its handlers on a WindowDriver before triggering. The handlers fill in the
 * dialogs and post the closing click, message boxes are answered and recorded by boxes, and file
 * names come from ui. What was printed is judged by the text, page count and sheet size of the
 * resulting PDF.
 */
#include "../gui/GuiTestSupport.h"
#include "PdfProbe.h"
#include "PrinterWorld.h"
#include "QtPrinters.h"
#include "WindowDriver.h"

#include "PrinterCheck.h"
#include "TmForm.h"
#include "reports/PrintWindows.h"
#include "reports/PrinterSetupDialog.h"
#include "reports/ReportErrorBox.h"
#include "reports/ReportPreview.h"
#include "reports/TFrmPrintCapQari.h"
#include "validation/ValidationRunner.h"

#include "../validation/CompanyFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
class SavingInteraction : public GuiInteraction {
public:
    QStringList paths;
    QString chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        // Each request uses up one path. With none left it returns an empty string, which stands
        // for a user who cancels the file dialog.
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

const QString kNoPrinter = QStringLiteral("Não existe nenhuma impressora instalada no sistema.");
// A4 in PDF points of 1/72 inch: 210 x 297 mm is about 595 x 842.
const QString kA4 = QStringLiteral("595 x 842");

// The main window on a database with one company, in the world without printers: the commands show
// the preview all the same, and its "Imprimir" offers a PDF file.
class MainWindowPrint : public ShellFixture {
protected:
    static QString root() { return QStringLiteral("11222333"); }

    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(out.isValid());
        // The company goes straight into the database after the base set-up, so the data module
        // has to refresh the commands that depend on there being one.
        addCompany(database->db(), root(), completeRegistration());
        dataModule->refreshCompanyCommands();
        // Hands the print windows this fixture's interaction, so that a request for a file name is
        // answered from ui.paths.
        registerPrintWindows(&ui);
        showMainWindow();
    }
    void TearDown() override
    {
        // The handler is static and would outlive this test, so it is cleared before the base
        // fixture goes.
        ReportErrorBox::setHandler({});
        ShellFixture::TearDown();
    }
    // Chooses the chapters in the selection dialog when it appears, then "OK".
    void chooseChapters(WindowDriver& driver, const QStringList& codes)
    {
        // The codes are copied into the handler, because it runs later, when the dialog opens. An
        // empty list clicks no box and accepts the dialog as it comes.
        driver.on(QStringLiteral("FrmPrintCapQari"), [codes](QWidget* window) {
            auto* dialog = static_cast<TFrmPrintCapQari*>(window);
            for (const QString& code : codes)
                dialog->caixa(code)->click();
            // Posted rather than clicked at once, so the handler has returned before the dialog
            // closes.
            QTimer::singleShot(0, dialog->Button1, &QPushButton::click);
        });
    }
    // Runs `action` in each preview that appears, then closes it.
    void inPreview(WindowDriver& driver, std::function<void(ReportPreview*)> action)
    {
        // The action is copied too, but it may capture the test's locals by reference: they are
        // still alive while the command that opens the preview runs.
        driver.on(QStringLiteral("ReportPreview"), [action](QWidget* window) {
            auto* preview = static_cast<ReportPreview*>(window);
            action(preview);
            QTimer::singleShot(0, preview, &QDialog::reject);
        });
    }
    QStringList listCaptions()
    {
        QStringList captions;
        for (int i = 0; i < window->lstListErros->topLevelItemCount(); ++i)
            captions << window->lstListErros->topLevelItem(i)->text(0);
        return captions;
    }
    void findErrors()
    {
        openCompany(root());
        // The company is already open, so the blank phone number is set in the table and in the
        // loaded row alike. Changing one alone would leave the two out of step when the check
        // runs.
        database->db().execute(QStringLiteral("update InfCad set TELEFONE = '' where EMPRESA = :e"), {{QStringLiteral("e"), root()}});
        dataModule->QryCad->setValue(QStringLiteral("TELEFONE"), QString());
        window->executaCritica();
    }

    SavingInteraction ui;
    QTemporaryDir out;
};

// The same window in the world of the private print server: a default queue and another one.
class MainWindowPrintQueue : public MainWindowPrint {
protected:
    void SetUp() override
    {
        // The private queues are brought up before the main window is built, so that its printing
        // code meets them from the start.
        ASSERT_PRIVATE_QUEUES(queues);
        MainWindowPrint::SetUp();
    }
    // Accepts every print dialog as it comes, with the printer it proposes.
    static void acceptPrintDialogs(WindowDriver& driver)
    {
        // The accept is queued, so the dialog closes only after this handler has returned.
        driver.on(QStringLiteral("QPrintDialog"), [](QWidget* window) { QMetaObject::invokeMethod(window, "accept", Qt::QueuedConnection); });
    }

    PrivateQueues queues;
};
}

TEST_F(MainWindowPrint, WithoutPrinterThePreviewOpensAndImprimirOffersThePdf)
{
    WindowDriver driver;
    chooseChapters(driver, {QStringLiteral("B")});
    bool canSave = false;
    const QString path = out.filePath(QStringLiteral("branco.pdf"));
    ui.paths = {path};
    inPreview(driver, [&](ReportPreview* preview) {
        // Both actions must be enabled even though there is no printer.
        canSave = preview->actSalvarPdf->isEnabled() && preview->actImprimir->isEnabled();
        // Drops earlier messages, so that boxes 0 and 1 below belong to this "Imprimir".
        boxes->clear();
        preview->actImprimir->trigger();
    });
    window->command(QStringLiteral("mnQuestBranco"))->trigger();
    // Without a printer the print dialog is skipped, and the command goes from the chapter
    // selection to the preview.
    EXPECT_EQ(driver.seen(QStringLiteral("QPrintDialog")), 0);
    EXPECT_EQ(driver.seen(QStringLiteral("FrmPrintCapQari")), 1);
    ASSERT_EQ(driver.seen(QStringLiteral("ReportPreview")), 1);
    EXPECT_TRUE(canSave);
    // Fatal, since the next lines index the first two boxes: the notice that there is no printer,
    // then the offer of a PDF.
    ASSERT_GE(boxes->boxes.size(), 2);
    EXPECT_EQ(boxes->boxes[0].text, kNoPrinter);
    EXPECT_EQ(boxes->boxes[1].text, PrintWindows::textoOfertaPdf());
    const QString text = pdfText(path);
    // Choosing B prints the headings B1 and C1. The company's name must be absent, because this
    // command prints the blank form.
    EXPECT_TRUE(text.contains(QStringLiteral("B1 - Receita Líquida")));
    EXPECT_TRUE(text.contains(QStringLiteral("C1 - Gastos de Pessoal")));
    EXPECT_FALSE(text.contains(QStringLiteral("CONSTRUTORA EXEMPLO")));
    EXPECT_EQ(pdfSheet(path), kA4);
}

TEST_F(MainWindowPrint, DecliningThePdfKeepsThePreviewOpen)
{
    WindowDriver driver;
    chooseChapters(driver, {QStringLiteral("IV")});
    const QString path = out.filePath(QStringLiteral("depois.pdf"));
    bool stayed = false;
    inPreview(driver, [&](ReportPreview* preview) {
        // Ok answers the notice about the missing printer, No the offer of a PDF. imprime then
        // reports false, since nothing was printed.
        boxes->answers = {QMessageBox::Ok, QMessageBox::No};
        EXPECT_FALSE(preview->imprime());
        // Read inside the handler, because the preview is closed as soon as the handler is done.
        stayed = preview->isVisible();
        // "Salvar PDF" is there all along.
        ui.paths = {path};
        // The file name is supplied only now, so the PDF can come only from this action and not
        // from the declined offer.
        preview->actSalvarPdf->trigger();
    });
    window->command(QStringLiteral("SbQuestBranco"))->trigger();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(boxes->saw(kNoPrinter));
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("REGIONALIZAÇÃO")));
}

TEST_F(MainWindowPrint, FilledQuestionnaireOfTheOpenCompany)
{
    openCompany(root());
    // An edit not yet posted is printed: the print command saves the open rows first.
    dataModule->qryEco->setValue(QStringLiteral("VA005"), 1234567);
    WindowDriver driver;
    chooseChapters(driver, {QStringLiteral("A")});
    const QString path = out.filePath(QStringLiteral("preenchido.pdf"));
    inPreview(driver, [&](ReportPreview* preview) {
        ui.paths = {path};
        preview->actSalvarPdf->trigger();
    });
    window->command(QStringLiteral("sbQuestPre"))->trigger();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("11.222.333/0001-81 - CONSTRUTORA EXEMPLO LTDA")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234.567")));
}

TEST_F(MainWindowPrint, ErrorListWithoutPrinterIsKeptAsPdf)
{
    findErrors();
    const QStringList captions = listCaptions();
    ASSERT_FALSE(captions.isEmpty());
    const QString path = out.filePath(QStringLiteral("erros.pdf"));
    ui.paths = {path};
    boxes->clear();
    window->validacao()->PmnImprimiErrosClick();
    // value(0) gives an empty string when no box appeared, so the test fails here instead of
    // reading past the end.
    EXPECT_EQ(boxes->texts().value(0), kNoPrinter);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
    // Every caption of the list on screen must be in the report. Only its first 40 characters are
    // searched for, so how a longer one goes on does not matter.
    for (const QString& caption : captions)
        EXPECT_TRUE(text.contains(caption.trimmed().left(40))) << caption.toStdString();
}

// The error list not printed (the PDF declined, or its file not chosen): the navigator's outline is
// usable again.
TEST_F(MainWindowPrint, TheOutlineIsEnabledAgainWhenTheErrorListIsNotPrinted)
{
    openCompany(root());
    window->executaCritica();
    ASSERT_NE(window->mForm(), nullptr);
    QWidget* outline = window->mForm()->Outline1;
    // The two ways not to print: No declines the PDF, while Yes accepts it but gets no file name
    // because ui.paths is empty.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        // The test disables the outline itself, so finding it enabled afterwards proves that the
        // print command did it.
        outline->setEnabled(false);
        ui.paths.clear();
        boxes->clear();
        boxes->answers = {QMessageBox::Ok, answer};
        window->validacao()->PmnImprimiErrosClick();
        EXPECT_EQ(boxes->texts().value(1), PrintWindows::textoOfertaPdf());
        EXPECT_TRUE(outline->isEnabled()) << answer;
    }
}

TEST_F(MainWindowPrint, PrinterSetUpWithoutPrinterSaysSo)
{
    WindowDriver driver;
    // The dialog is not expected. Should it appear all the same, this closes it, and the test
    // fails on the count below instead of waiting for ever.
    driver.on(QStringLiteral("PrinterSetupDialog"), [](QWidget* window) { QTimer::singleShot(0, window, [window] { static_cast<QDialog*>(window)->reject(); }); });
    boxes->clear();
    window->command(QStringLiteral("SbConfigImp"))->trigger();
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(boxes->texts(), QStringList{kNoPrinter});
    EXPECT_EQ(driver.seen(QStringLiteral("PrinterSetupDialog")), 0);
}

TEST_F(MainWindowPrint, ReportErrorBoxIsADialogWithItsTitle)
{
    boxes->clear();
    ReportErrorBox::mostra(QStringLiteral("disco cheio"));
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes[0].title, QStringLiteral("Não foi possível imprimir/visualizar."));
    // Only the end of the text is checked: the caller's message follows "ERRO: " on a line of its
    // own.
    EXPECT_TRUE(boxes->boxes[0].text.endsWith(QStringLiteral("ERRO: \ndisco cheio")));
}

TEST_F(MainWindowPrintQueue, FilledQuestionnaireIsPrintedThroughTheQueue)
{
    openCompany(root());
    // The server may already hold finished jobs, so the test counts from here.
    const int before = queues.server.completedJobs().size();
    WindowDriver driver;
    acceptPrintDialogs(driver);
    // No chapter is clicked, and the checks below expect parts from the identification to the
    // justifications.
    chooseChapters(driver, {});
    int pages = 0;
    inPreview(driver, [&](ReportPreview* preview) {
        // Taken from the preview, to be compared with the server's count and with the pages of the
        // output.
        pages = preview->document().pageCount();
        preview->actImprimir->trigger();
    });
    window->command(QStringLiteral("sbQuestPre"))->trigger();
    // One dialog for the command (its copies are the previews), one for the preview's "Imprimir".
    EXPECT_EQ(driver.seen(QStringLiteral("QPrintDialog")), 2);
    EXPECT_FALSE(boxes->saw(kNoPrinter));
    // The queue works in its own time, so the test waits for the job to finish before it reads the
    // output.
    const QList<PrivateCups::Job> jobs = queues.server.waitForJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1) << queues.server.errorLog().toStdString();
    EXPECT_EQ(jobs.last().queue, PrivateCups::queue());
    EXPECT_EQ(jobs.last().title, QStringLiteral("Questionário QARI"));
    EXPECT_EQ(jobs.last().pages, pages);
    const QString job = queues.server.outputFile();
    EXPECT_GE(pages, 9);
    EXPECT_EQ(pdfPages(job), pages);
    EXPECT_EQ(pdfSheet(job), kA4);
    const QString text = pdfText(job);
    for (const QString& expected : {QStringLiteral("11.222.333/0001-81 - CONSTRUTORA EXEMPLO LTDA"), QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA"),
                                    QStringLiteral("B1 - Receita Líquida"), QStringLiteral("JUSTIFICATIVAS")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

TEST_F(MainWindowPrintQueue, ErrorListIsPrintedThroughTheQueue)
{
    findErrors();
    const QStringList captions = listCaptions();
    ASSERT_FALSE(captions.isEmpty());
    const int before = queues.server.completedJobs().size();
    WindowDriver driver;
    acceptPrintDialogs(driver);
    boxes->clear();
    window->validacao()->PmnImprimiErrosClick();
    EXPECT_EQ(driver.seen(QStringLiteral("QPrintDialog")), 1);
    // With a printer present, neither the notice nor the offer of a PDF may appear.
    EXPECT_TRUE(boxes->boxes.isEmpty()) << boxes->texts().join(QLatin1Char('|')).toStdString();
    const QList<PrivateCups::Job> jobs = queues.server.waitForJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1) << queues.server.errorLog().toStdString();
    EXPECT_EQ(jobs.last().title, QStringLiteral("Relatório de Erros"));
    const QString job = queues.server.outputFile();
    EXPECT_EQ(pdfSheet(job), kA4);
    // The server's page count and the output file must agree.
    EXPECT_EQ(pdfPages(job), jobs.last().pages);
    const QString text = pdfText(job);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
    for (const QString& caption : captions)
        EXPECT_TRUE(text.contains(caption.trimmed().left(40))) << caption.toStdString();
}

// "Configurar Impressora" chooses the other queue, Letter, landscape and two copies; the prints after
// it go there, so, and the dialog shows the choice again.
TEST_F(MainWindowPrintQueue, PrinterSetUpIsUsedByTheLaterPrints)
{
    WindowDriver driver;
    QStringList offered;
    QString proposed;
    driver.on(QStringLiteral("PrinterSetupDialog"), [&](QWidget* window) {
        auto* dialog = static_cast<PrinterSetupDialog*>(window);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configurar Impressora"));
        for (int i = 0; i < dialog->cbImpressora->count(); ++i)
            offered << dialog->cbImpressora->itemText(i);
        proposed = dialog->cbImpressora->currentText();
        // Every setting is moved off its default, so that a value lost on the way to the printer
        // shows up below.
        dialog->cbImpressora->setCurrentText(PrivateCups::otherQueue());
        // The paper is found by its page size id, so its position in the list does not matter.
        dialog->cbPapel->setCurrentIndex(dialog->cbPapel->findData(static_cast<int>(QPageSize::Letter)));
        QTest::mouseClick(dialog->rbPaisagem, Qt::LeftButton);
        dialog->spCopias->setValue(2);
        QTimer::singleShot(0, dialog->botoes->button(QDialogButtonBox::Ok), &QPushButton::click);
    });
    window->command(QStringLiteral("mnConfigImp"))->trigger();
    ASSERT_EQ(driver.seen(QStringLiteral("PrinterSetupDialog")), 1);
    EXPECT_TRUE(offered.contains(PrivateCups::queue()) && offered.contains(PrivateCups::otherQueue())) << offered.join(QLatin1Char(' ')).toStdString();
    // Before any choice the dialog proposes the default queue.
    EXPECT_EQ(proposed, PrivateCups::queue());
    // A reference to the window's own printer, so the later checks on it see its state after each
    // print.
    QPrinter& printer = window->impressora();
    EXPECT_EQ(printer.printerName(), PrivateCups::otherQueue());
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.copyCount(), 2);

    // The error list: one job per copy, on the chosen queue and sheet.
    findErrors();
    // Counted after the set-up and before the first print. The later totals, before + 2 and before
    // + 3, both start from here.
    const int before = queues.server.completedJobs().size();
    acceptPrintDialogs(driver);
    window->validacao()->PmnImprimiErrosClick();
    QList<PrivateCups::Job> jobs = queues.server.waitForJobs(before + 2);
    ASSERT_EQ(jobs.size(), before + 2) << queues.server.errorLog().toStdString();
    // mid(before) skips the jobs that were there earlier and leaves the two copies.
    for (const PrivateCups::Job& job : jobs.mid(before))
        EXPECT_EQ(job.queue, PrivateCups::otherQueue());
    // Letter sheets (the queue lays the turned pages on the sheet as it is fed).
    const QString errorJob = queues.server.outputFile(PrivateCups::otherQueue());
    // Letter in points: 8.5 x 11 inches at 72 to the inch.
    EXPECT_EQ(pdfSheet(errorJob), QStringLiteral("612 x 792"));
    EXPECT_TRUE(pdfText(errorJob).contains(QStringLiteral("RELATÓRIO DE ERROS")));
    // Printing one job per copy must not use up or reset the copy count of the set-up.
    EXPECT_EQ(printer.copyCount(), 2);

    // The questionnaire: the set-up's two copies are two previews; one of them printed.
    chooseChapters(driver, {QStringLiteral("IV")});
    int previews = 0;
    inPreview(driver, [&](ReportPreview* preview) {
        // Only the first of the two previews prints, so the job count rises by one, from before +
        // 2 to before + 3.
        if (++previews == 1)
            preview->actImprimir->trigger();
    });
    window->command(QStringLiteral("mnQuestPreenchido"))->trigger();
    EXPECT_EQ(previews, 2);
    jobs = queues.server.waitForJobs(before + 3);
    ASSERT_EQ(jobs.size(), before + 3) << queues.server.errorLog().toStdString();
    EXPECT_EQ(jobs.last().queue, PrivateCups::otherQueue());
    EXPECT_EQ(jobs.last().title, QStringLiteral("Questionário QARI"));
    // The same path is read again: the file for this queue now holds the questionnaire instead of
    // the error list.
    EXPECT_EQ(pdfSheet(errorJob), QStringLiteral("612 x 792"));
    EXPECT_TRUE(pdfText(errorJob).contains(QStringLiteral("REGIONALIZAÇÃO")));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // Shown again, the dialog proposes the set-up as it was left.
    driver.on(QStringLiteral("PrinterSetupDialog"), [&](QWidget* window) {
        auto* dialog = static_cast<PrinterSetupDialog*>(window);
        EXPECT_EQ(dialog->cbImpressora->currentText(), PrivateCups::otherQueue());
        EXPECT_EQ(dialog->cbPapel->currentData().toInt(), static_cast<int>(QPageSize::Letter));
        EXPECT_TRUE(dialog->rbPaisagem->isChecked());
        EXPECT_EQ(dialog->spCopias->value(), 2);
        QTimer::singleShot(0, dialog->botoes->button(QDialogButtonBox::Cancel), &QPushButton::click);
    });
    window->command(QStringLiteral("SbConfigImp"))->trigger();
    // The count runs over the whole test: once for the choice and once for this second look.
    EXPECT_EQ(driver.seen(QStringLiteral("PrinterSetupDialog")), 2);
}
