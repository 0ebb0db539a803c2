#include "../gui/GuiTestSupport.h"
#include "WindowDriver.h"

#include "PrinterCheck.h"
#include "TmForm.h"
#include "reports/PrintWindows.h"
#include "reports/ReportErrorBox.h"
#include "reports/TFrmPrintCapQari.h"
#include "validation/ValidationRunner.h"

#include "../validation/CompanyFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
class SavingInteraction : public GuiInteraction {
public:
    QStringList paths;
    QString chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QString kNoPrinter = QStringLiteral("Não existe nenhuma impressora instalada no sistema.");

// The main window on a database with one company; the workstation has no printer, so every print
// command offers a PDF file instead.
class MainWindowPrint : public ShellFixture {
protected:
    static QString root() { return QStringLiteral("11222333"); }

    void SetUp() override
    {
        ShellFixture::SetUp();
        if (PrinterCheck::ExisteImpressora())
            GTEST_SKIP() << "this workstation has a printer";
        ASSERT_TRUE(out.isValid());
        addCompany(database->db(), root(), completeRegistration());
        dataModule->refreshCompanyCommands();
        registerPrintWindows(&ui);
        showMainWindow();
    }
    void TearDown() override
    {
        ReportErrorBox::setHandler({});
        ShellFixture::TearDown();
    }
    // Chooses the chapters in the selection dialog when it appears, then "OK".
    void chooseChapters(WindowDriver& driver, const QStringList& codes)
    {
        driver.on(QStringLiteral("FrmPrintCapQari"), [codes](QWidget* window) {
            auto* dialog = static_cast<TFrmPrintCapQari*>(window);
            for (const QString& code : codes)
                dialog->caixa(code)->click();
            QTimer::singleShot(0, dialog->Button1, &QPushButton::click);
        });
    }

    SavingInteraction ui;
    QTemporaryDir out;
};
}

TEST_F(MainWindowPrint, BlankQuestionnaireWithoutPrinterIsSavedAsPdf)
{
    WindowDriver driver;
    chooseChapters(driver, {QStringLiteral("B")});
    const QString path = out.filePath(QStringLiteral("branco.pdf"));
    ui.paths = {path};
    boxes->clear();
    window->command(QStringLiteral("mnQuestBranco"))->trigger();
    EXPECT_EQ(driver.seen(QStringLiteral("FrmPrintCapQari")), 1);
    ASSERT_GE(boxes->boxes.size(), 2);
    EXPECT_EQ(boxes->boxes[0].text, kNoPrinter);
    EXPECT_EQ(boxes->boxes[1].text, PrintWindows::textoOfertaPdf());
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("B1 - Receita Líquida")));
    EXPECT_TRUE(text.contains(QStringLiteral("C1 - Gastos de Pessoal")));
    EXPECT_FALSE(text.contains(QStringLiteral("CONSTRUTORA EXEMPLO")));
}

TEST_F(MainWindowPrint, DecliningThePdfEndsTheCommand)
{
    WindowDriver driver;
    chooseChapters(driver, {});
    boxes->answers = {QMessageBox::Ok, QMessageBox::No};
    window->command(QStringLiteral("SbQuestBranco"))->trigger();
    EXPECT_EQ(driver.seen(QStringLiteral("FrmPrintCapQari")), 0);
    EXPECT_TRUE(boxes->saw(kNoPrinter));
}

TEST_F(MainWindowPrint, FilledQuestionnaireOfTheOpenCompany)
{
    openCompany(root());
    // An edit not yet posted is printed: the print command saves the open rows first.
    dataModule->qryEco->setValue(QStringLiteral("VA005"), 1234567);
    WindowDriver driver;
    chooseChapters(driver, {QStringLiteral("A")});
    const QString path = out.filePath(QStringLiteral("preenchido.pdf"));
    ui.paths = {path};
    window->command(QStringLiteral("sbQuestPre"))->trigger();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("11.222.333/0001-81 - CONSTRUTORA EXEMPLO LTDA")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234.567")));
}

TEST_F(MainWindowPrint, ErrorListIsPrintedWithItsCaptions)
{
    openCompany(root());
    database->db().execute(QStringLiteral("update InfCad set TELEFONE = '' where EMPRESA = :e"), {{QStringLiteral("e"), root()}});
    dataModule->QryCad->setValue(QStringLiteral("TELEFONE"), QString());
    window->executaCritica();
    QStringList captions;
    for (int i = 0; i < window->lstListErros->topLevelItemCount(); ++i)
        captions << window->lstListErros->topLevelItem(i)->text(0);
    ASSERT_FALSE(captions.isEmpty());
    const QString path = out.filePath(QStringLiteral("erros.pdf"));
    ui.paths = {path};
    boxes->clear();
    window->validacao()->PmnImprimiErrosClick();
    EXPECT_EQ(boxes->texts().value(0), kNoPrinter);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ERROS")));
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
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        outline->setEnabled(false);
        ui.paths.clear();
        boxes->clear();
        boxes->answers = {QMessageBox::Ok, answer};
        window->validacao()->PmnImprimiErrosClick();
        EXPECT_EQ(boxes->texts().value(1), PrintWindows::textoOfertaPdf());
        EXPECT_TRUE(outline->isEnabled()) << answer;
    }
}

TEST_F(MainWindowPrint, ReportErrorBoxIsADialogWithItsTitle)
{
    boxes->clear();
    ReportErrorBox::mostra(QStringLiteral("disco cheio"));
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes[0].title, QStringLiteral("Não foi possível imprimir/visualizar."));
    EXPECT_TRUE(boxes->boxes[0].text.endsWith(QStringLiteral("ERRO: \ndisco cheio")));
}
