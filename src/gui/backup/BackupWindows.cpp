#include "BackupWindows.h"

#include "GuiInteraction.h"
#include "TCursorStack.h"
#include "TFrmAbreCnpj.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "TfrmNovoCnpj.h"
#include "backup/PreviousYearImport.h"
#include "backup/TBackup.h"
#include "status/BackupLog.h"
#include "backup/TRestore.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

namespace {
// Shows the company dialog in a backup or restore mode; the chosen roots, empty when cancelled.
QStringList chooseCompanies(ShellCommands* shell, TFrmAbreCnpj::Modo modo)
{
    QStringList roots;
    ProgramState& state = shell->state();
    QStringList*& jobList = modo == TFrmAbreCnpj::Modo::Backup ? state.BackupEmpresas : state.RestoreEmpresas;
    jobList = &roots;
    state.ResultadoDialogo = 0;
    {
        TFrmAbreCnpj dialog(modo, shell);
        dialog.exec();
    }
    jobList = nullptr;
    if (state.ResultadoDialogo != 1)
        roots.clear();
    return roots;
}

// The company dialog in its previous-year mode. For the root of the New-questionnaire dialog it is shown
// only when the archive holds that root, and then in place of the New-questionnaire dialog; otherwise
// it has told the user so and the import ends.
QStringList choosePreviousYearCompanies(ShellCommands* shell)
{
    ProgramState& state = shell->state();
    QStringList roots;
    state.RestoreEmpresas = &roots;
    state.ResultadoDialogo = 0;
    {
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Importar, shell);
        if (!state.ImportacaoDoCadastro) {
            dialog.exec();
        } else if (dialog.encontrado()) {
            if (auto* novo = shell->shellWidget()->findChild<TfrmNovoCnpj*>(); novo && novo->isVisible())
                novo->hide();
            dialog.exec();
        } else {
            state.ResultadoDialogo = 2;
        }
    }
    state.RestoreEmpresas = nullptr;
    if (state.ResultadoDialogo != 1)
        roots.clear();
    return roots;
}

// The one company chosen in the import, opened in the chapter navigator as the company dialog opens one.
void openCompany(ShellCommands* shell, TDmquestionario* dm, const QString& root)
{
    ProgramState& state = shell->state();
    try {
        dm->AbreEmpresa(root);
        for (Dataset* products : {dm->qryProdNovo, dm->qryProdZENA, dm->qryInfProd}) {
            products->close();
            products->setParam(QStringLiteral("pEmp"), root);
            products->setParam(QStringLiteral("pAno"), state.AnoPesquisa());
            products->open();
        }
    } catch (const DbError&) {
        GuiInteraction::shared().MsgErro(QStringLiteral("Erro de Abertura nas tabelas de Infcad, Infeco e InfReg"));
        return;
    }
    const QString empresa = dm->QryCad->text(QStringLiteral("EMPRESA"));
    state.setEmpresaAtual(empresa);
    state.EmpresaEscolhida = empresa;
    state.RazaoAtual = dm->QryCad->text(QStringLiteral("RAZAO"));
    shell->setCommandsEnabled({QStringLiteral("SbNovoCnpj"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnCadastrar"),
                                QStringLiteral("mnAbrir")},
                               false);
    shell->abreNavegador();
    shell->preencheCabecalho();
}
}

namespace {
class BackupWindowsPart : public ShellFeatures::Backup {
public:
    void backup(ShellCommands& shell) override { BackupWindows::runBackup(shell); }
    void restore(ShellCommands& shell) override { BackupWindows::runRestore(shell); }
    void importPreviousYear(ShellCommands& shell) override { BackupWindows::runImportPreviousYear(shell); }
};
}

void registerBackupWindows()
{
    ShellFeatures::registerBackup(std::make_unique<BackupWindowsPart>());
}

namespace BackupWindows {
void runBackup(ShellCommands& shell)
{
    TDmquestionario* dm = shell.dataModule();
    if (!dm || !dm->DbQari())
        return;
    const QStringList roots = chooseCompanies(&shell, TFrmAbreCnpj::Modo::Backup);
    if (roots.isEmpty())
        return;
    TBackup backup(*dm->DbQari(), GuiInteraction::shared(), shell.state().AnoPesquisa());
    if (!backup.Executa(roots))
        return;
    // The companies' overview shows the last backup of each company, whichever window or command made it.
    try {
        BackupLog log(*dm->DbQari());
        for (const QString& root : roots)
            log.Registra(shell.state().AnoPesquisa(), root, backup.archivePath());
    } catch (const DbError&) {
        // The record only feeds the overview; the archive has been written and told.
    }
}

void runRestore(ShellCommands& shell)
{
    TDmquestionario* dm = shell.dataModule();
    if (!dm || !dm->DbQari())
        return;
    {
        TRestore restore(*dm->DbQari(), GuiInteraction::shared(), shell.state().AnoPesquisa());
        restore.Executa([&shell] { return chooseCompanies(&shell, TFrmAbreCnpj::Modo::Restaurar); });
    }
    // Whatever was restored, the company commands follow what InfCad now holds.
    dm->refreshCompanyCommands();
}

void runImportPreviousYear(ShellCommands& shell)
{
    TDmquestionario* dm = shell.dataModule();
    if (!dm || !dm->DbQari())
        return;
    ProgramState& state = shell.state();
    state.AbrirAposImportar = false;
    bool finished = false;
    {
        PreviousYearImport job(*dm->DbQari(), GuiInteraction::shared(), state.AnoPesquisa());
        job.Executa([&shell] { return choosePreviousYearCompanies(&shell); });
        finished = job.Finished();
    }
    // The company commands follow what InfCad now holds, whatever the outcome.
    dm->refreshCompanyCommands();
    const QString root = state.EmpresaEscolhida;
    if (!finished || !state.AbrirAposImportar || root.isEmpty())
        return;
    try {
        if (!dm->DbQari()->exists(QStringLiteral("Select EMPRESA from InfCad Where Empresa = :pempresa"),
                                  {{QStringLiteral("pempresa"), root}}))
            return;
    } catch (const DbError&) {
        return;
    }
    openCompany(&shell, dm, root);
}
}
