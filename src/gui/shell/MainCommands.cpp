/*
 * Carries out the commands of the main window's menu and tool buttons. The handlers reach the
 * navigator, the data module, the printer and the program state through the shell, whose mForm()
 * is null while no company is open. Several of them first call GravaJustificativas() and stop when
 * it returns false. Printing, delivery, backup, CSV import and the product list are reached
 * through ShellFeatures, where a null pointer means the feature is absent and the user is told so
 * by the command's caption.
 */
#include "MainCommands.h"

#include "CalculatorLauncher.h"
#include "DatabaseRepair.h"
#include "GuiInteraction.h"
#include "HelpDocuments.h"
#include "InstituteInfo.h"
#include "PrinterCheck.h"
#include "ProgramState.h"
#include "QariMessageBox.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "TFrmAbreCnpj.h"
#include "TFrmsobresistema.h"
#include "TfrmNovoCnpj.h"
#include "TmForm.h"
#include "reports/PrinterSetupDialog.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "validation/ErrorPanel.h"
#include "validation/GravaPendente.h"
#include "validation/ValidationRun.h"
#include "overview/TFrmSituacaoEmpresas.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QUrl>

#include <functional>

namespace {
// Captions of the commands whose work other parts of the program do.
const QString kExportar = QStringLiteral("Gravar Questionário para envio ao ZENA");
const QString kTransmitir = QStringLiteral("Transmitir Questionário via Internet");
const QString kRecibo = QStringLiteral("Obter Recibo de Entrega");
const QString kBackup = QStringLiteral("Cópia de Segurança");
const QString kRestaurar = QStringLiteral("Restaurar Dados");
const QString kImportarCsv = QStringLiteral("Importar Questionários");
const QString kImprimir = QStringLiteral("Imprimir Questionário");
const QString kListaProdutos = QStringLiteral("Consultar Lista de Produtos");
}

// Only a reference is kept, so the shell must outlive this object.
MainCommands::MainCommands(ShellCommands& shell) : m_shell(shell)
{
}

// Without a navigator there is nothing to save and the answer is true, so commands that need no
// open company can go on. False means that the calling command must stop.
bool MainCommands::GravaJustificativas()
{
    TmForm* navigator = m_shell.mForm();
    return navigator ? navigator->GravaJustificativas() : true;
}

void MainCommands::mnCadastrarClick()
{
    TfrmNovoCnpj dialog(&m_shell);
    dialog.exec();
}

void MainCommands::mnAbrirClick()
{
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, &m_shell);
    dialog.exec();
}

// The order matters: justifications are saved first, then the check runs and marks the company,
// and only then is the navigator closed. The data module is tested for null here because its views
// are used directly below.
void MainCommands::mnFecharClick()
{
    TDmquestionario* dm = m_shell.dataModule();
    if (!m_shell.mForm() || !dm || !GravaJustificativas())
        return;
    // Closing from the menu leaves a blank mark on a company without errors.
    const bool pendencias = m_shell.executaCriticaEMarca(ErrorMark(QStringLiteral(" "), std::nullopt));
    // Only when the check reports nothing pending are the edits still open in these seven views
    // dealt with, before the navigator goes away.
    if (!pendencias) {
        for (Dataset* view : {dm->QryCad, dm->qryEco, dm->QryReg, dm->QryAtv, dm->QryJust, dm->qryProdZENA, dm->qryProdNovo})
            GravaPendente(*view, &GuiInteraction::shared());
    }
    // The navigator can refuse to close; the current company then stays set, in step with the
    // window still shown.
    if (m_shell.fechaNavegador())
        m_shell.state().setEmpresaAtual(QString());
}

void MainCommands::mnConfigImpClick()
{
    if (!GravaJustificativas())
        return;
    if (!PrinterCheck::ExisteImpressora()) {
        QariMessageBox::MsgErro(QStringLiteral("Não existe nenhuma impressora instalada no sistema."));
        return;
    }
    // The run's one printer: what is chosen here is where and how every later print goes.
    PrinterSetupDialog dialog(m_shell.impressora(), m_shell.shellWidget());
    dialog.exec();
}

// Prepares the data for a print and tells whether the command may go on; only a failed save of the
// justifications gives false. With no company open there is nothing to post.
bool MainCommands::printerTest()
{
    if (!GravaJustificativas())
        return false;
    if (TDmquestionario* dm = m_shell.dataModule(); dm && m_shell.mForm()) {
        dm->postAll();
        for (Dataset* products : {dm->qryProdZENA, dm->qryProdNovo}) {
            try {
                if (products->isEditing()) {
                    // Posting writes the pending product row, and edit() puts the view back into
                    // the editing state it was found in, so the user can go on typing after the
                    // print.
                    products->post();
                    products->edit();
                }
            } catch (const DbError&) {
            }
        }
    }
    // Without a printer the command goes on to the preview all the same: its "Imprimir" says that no
    // printer is installed and offers a PDF file.
    return true;
}

namespace {
// The print dialog on the run's printer; its number of copies goes to the printing part (one preview
// each). Without a printer there is no dialog: the set-up's copies. Nothing when cancelled.
void runPrint(QPrinter& printer, QWidget* owner, const std::function<void(int)>& print)
{
    if (!PrinterCheck::ExisteImpressora()) {
        // At least one copy is passed on, because the chapter selection takes 0 copies as the
        // order to save a PDF file at once.
        print(qMax(1, printer.copyCount()));
        return;
    }
    // Qt's print dialog puts the queue's default paper back: the set-up's sheet stays.
    const QPageLayout sheet = printer.pageLayout();
    QPrintDialog dialog(&printer, owner);
    // A cancelled dialog returns before print is called, so nothing is shown or printed.
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer.setPageLayout(sheet);
    print(qMax(1, printer.copyCount()));
}
}

void MainCommands::mnQuestBrancoClick()
{
    imprimeQuestionario(false);
}

void MainCommands::mnQuestPreenchidoClick()
{
    imprimeQuestionario(true);
}

// Shared by the blank and the filled questionnaire. The feature is looked up before printerTest(),
// so an absent printing part is reported without saving or posting anything.
void MainCommands::imprimeQuestionario(bool preenchido)
{
    ShellFeatures::Printing* printing = ShellFeatures::printing();
    if (!printing) {
        ShellFeatures::notAvailable(kImprimir);
        return;
    }
    if (!printerTest())
        return;
    // runPrint() calls this function before it returns and does not keep it, so the captured
    // pointers need to last only for this call.
    runPrint(m_shell.impressora(), m_shell.shellWidget(), [this, printing, preenchido](int copies) {
        if (preenchido)
            printing->printFilled(m_shell, copies);
        else
            printing->printBlank(m_shell, copies);
    });
}

void MainCommands::mnVerPendenciaClick()
{
    if (!m_shell.mForm() || !GravaJustificativas())
        return;
    m_shell.executaCritica();
}

// Shows or hides the error panel without running the check again; mnVerPendenciaClick() is the
// command that runs it.
void MainCommands::mnVerErrosClick()
{
    if (!m_shell.mForm() || !GravaJustificativas())
        return;
    if (m_panel)
        m_panel->toggle();
}

void MainCommands::mnGravarClick()
{
    // The diskette delivery of earlier editions: the command stays hidden and does nothing.
}

// Despite its name this handler exports the questionnaire;
// TransmitirQuestionrioviaInternet1Click() is the one that sends it. An open company is closed
// first, and if the navigator refuses to close, no export takes place.
void MainCommands::mnTransmitirClick()
{
    ShellFeatures::Delivery* delivery = ShellFeatures::delivery();
    if (!delivery) {
        ShellFeatures::notAvailable(kExportar);
        return;
    }
    if (!GravaJustificativas())
        return;
    if (m_shell.mForm()) {
        m_shell.state().TransmissaoComEmpresaAberta = true;
        if (!m_shell.fechaNavegador())
            return;
        m_shell.state().setEmpresaAtual(QString());
    }
    // Set before the export starts, so that the delivery part finds it in the shared state.
    m_shell.state().MeioEntrega = QStringLiteral("I");
    delivery->exportQuestionnaire(m_shell);
}

void MainCommands::TransmitirQuestionrioviaInternet1Click()
{
    if (ShellFeatures::Delivery* delivery = ShellFeatures::delivery())
        delivery->sendQuestionnaire(m_shell);
    else
        ShellFeatures::notAvailable(kTransmitir);
}

void MainCommands::spLocalizaClick()
{
    QDesktopServices::openUrl(QUrl(InstituteInfo::companySearchUrl()));
}

void MainCommands::mnObterReciboClick()
{
    if (ShellFeatures::Delivery* delivery = ShellFeatures::delivery())
        delivery->obtainReceipt(m_shell);
    else
        ShellFeatures::notAvailable(kRecibo);
}

void MainCommands::mnSairClick()
{
    // close() goes through the window's close event, so the window can still refuse to end the
    // program.
    m_shell.shellWidget()->close();
}

void MainCommands::mnCalculadoraClick()
{
    const CalculatorLauncher::Outcome outcome = CalculatorLauncher::start();
    // Success is silent; the other outcomes have a text in message().
    if (outcome != CalculatorLauncher::Outcome::Started)
        QariMessageBox::MsgErro(CalculatorLauncher::message(outcome));
}

void MainCommands::mnBackupClick()
{
    if (ShellFeatures::Backup* backup = ShellFeatures::backup())
        backup->backup(m_shell);
    else
        ShellFeatures::notAvailable(kBackup);
}

void MainCommands::mnRestoreClick()
{
    if (ShellFeatures::Backup* backup = ShellFeatures::backup())
        backup->restore(m_shell);
    else
        ShellFeatures::notAvailable(kRestaurar);
}

void MainCommands::Importar()
{
    // The caption names the year before the survey: for "2024" the message speaks of 2023.
    if (ShellFeatures::Backup* backup = ShellFeatures::backup())
        backup->importPreviousYear(m_shell);
    else
        ShellFeatures::notAvailable(QStringLiteral("Importar Dados de %1").arg(m_shell.state().AnoPesquisa().toInt() - 1));
}

void MainCommands::mnImportarArquivoClick()
{
    ShellFeatures::CsvImport* csvImport = ShellFeatures::csvImport();
    if (!csvImport) {
        ShellFeatures::notAvailable(kImportarCsv);
        return;
    }
    // The inner block destroys the dialog before the import begins. The name stays empty when the
    // user cancels, and the command then ends with nothing changed.
    QString file;
    {
        QFileDialog dialog(m_shell.shellWidget(), QStringLiteral("Escolha o arquivo que deseja importar"), QDir::homePath(),
                           QStringLiteral("CSV (*.csv)"));
        dialog.setObjectName(QStringLiteral("dlgImportarArquivo"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (file.isEmpty())
        return;
    csvImport->importCsv(m_shell, file);
    // Only opening follows what InfCad now holds; the imported questionnaires are not checked yet, so
    // the backup (menu item and tool button alike) waits until a company has been opened and closed.
    TDmquestionario* dm = m_shell.dataModule();
    if (!dm)
        return;
    bool anyCompany = false;
    {
        // The blocker lasts only to the end of this block. Signals that the data module emits
        // during the refresh reach no listener, which is why the two opening commands are set by
        // hand below.
        const QSignalBlocker quiet(dm);   // the rest of the company commands keep their state
        anyCompany = dm->refreshCompanyCommands();
    }
    m_shell.setCommandsEnabled({QStringLiteral("mnAbrir"), QStringLiteral("sbAbreCnpj")}, anyCompany);
    m_shell.setCommandsEnabled({QStringLiteral("mnBackup"), QStringLiteral("SbBackup")}, false);
}

void MainCommands::mnRepararClick()
{
    TDmquestionario* dm = m_shell.dataModule();
    if (!dm || !dm->DbQari())
        return;
    // The repair may replace the database file, so these views are closed before it starts and do
    // not hold on to the old one.
    for (Dataset* view : {dm->QryCad, dm->qryEco, dm->QryAtv, dm->QryReg, dm->QryJust, dm->qryProdNovo, dm->qryProdZENA,
                          dm->qryInfProd, dm->qryProdZENABkp})
        view->close();
    // No data folder is given, so the installer's default one is used. The result is not needed
    // here, since the repair reports to the user itself and the refresh below runs either way.
    DatabaseRepair::run(*dm->DbQari(), GuiInteraction::shared());
    // The repaired file may hold other companies than before (rows of damaged pages are lost): the
    // company commands follow what InfCad now holds, as after a restore.
    dm->refreshCompanyCommands();
}

void MainCommands::mnConteudoClick()
{
    // HelpDocuments swaps the suffix, so the page opened is help.html; the other document commands
    // rely on the same rule.
    HelpDocuments::open(QStringLiteral("help.pdf"));
}

void MainCommands::mnLayoutClick()
{
    HelpDocuments::open(QStringLiteral("QARI.pdf"));
}

void MainCommands::mnModelodePreenchimentoClick()
{
    // For the survey year 2024 this leads to ModelodePreenchimento_QARI2024.html.
    HelpDocuments::open(QStringLiteral("ModelodePreenchimento_QARI%1.xlsx").arg(m_shell.state().AnoPesquisa()));
}

void MainCommands::mnAlteracoesLeiauteImportacaoClick()
{
    HelpDocuments::open(QStringLiteral("Alteracoes_Leiaute_QARI_%1.pdf").arg(m_shell.state().AnoPesquisa()));
}

void MainCommands::MnPerfuntasFrequentesClick()
{
    HelpDocuments::open(QStringLiteral("FAQ_Perguntas_Frequentes_QARI_%1.pdf").arg(m_shell.state().AnoPesquisa()));
}

void MainCommands::mnSobreClick()
{
    if (!GravaJustificativas())
        return;
    TFrmsobresistema about(m_shell.shellWidget());
    about.exec();
}

void MainCommands::btnListaProdClick()
{
    if (ShellFeatures::ProductList* products = ShellFeatures::productList())
        products->productList(m_shell, QStringLiteral("1"));
    else
        ShellFeatures::notAvailable(kListaProdutos);
}

void MainCommands::mnSituacaoEmpresasClick()
{
    TFrmSituacaoEmpresas dialog(&m_shell);
    dialog.exec();
}
