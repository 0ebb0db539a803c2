#include "BackupWindows.h"

#include "GuiInteraction.h"
#include "ShellHooks.h"
#include "TCursorStack.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TfrmNovoCnpj.h"
#include "backup/PreviousYearImport.h"
#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

namespace {
// Shows the company dialog in a backup or restore mode; the chosen roots, empty when cancelled.
QStringList chooseCompanies(TFrmQariInf* window, TFrmAbreCnpj::Modo modo)
{
    QStringList roots;
    QStringList*& jobList = modo == TFrmAbreCnpj::Modo::Backup ? window->BackupEmpresas : window->RestoreEmpresas;
    jobList = &roots;
    window->ResultadoDialogo = 0;
    {
        TFrmAbreCnpj dialog(modo, window);
        dialog.exec();
    }
    jobList = nullptr;
    if (window->ResultadoDialogo != 1)
        roots.clear();
    return roots;
}

// The company dialog in its previous-year mode. For the root of the New-questionnaire dialog it is shown
// only when the archive holds that root, and then in place of the New-questionnaire dialog; otherwise
// it has told the user so and the import ends.
QStringList choosePreviousYearCompanies(TFrmQariInf* window)
{
    QStringList roots;
    window->RestoreEmpresas = &roots;
    window->ResultadoDialogo = 0;
    {
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Importar, window);
        if (!window->ImportacaoDoCadastro) {
            dialog.exec();
        } else if (dialog.encontrado()) {
            if (auto* novo = window->findChild<TfrmNovoCnpj*>(); novo && novo->isVisible())
                novo->hide();
            dialog.exec();
        } else {
            window->ResultadoDialogo = 2;
        }
    }
    window->RestoreEmpresas = nullptr;
    if (window->ResultadoDialogo != 1)
        roots.clear();
    return roots;
}

// The one company chosen in the import, opened in the chapter navigator as the company dialog opens one.
void openCompany(TFrmQariInf* window, TDmquestionario* dm, const QString& root)
{
    try {
        dm->AbreEmpresa(root);
        for (Dataset* products : {dm->qryProdNovo, dm->qryProdZENA, dm->qryInfProd}) {
            products->close();
            products->setParam(QStringLiteral("pEmp"), root);
            products->setParam(QStringLiteral("pAno"), window->AnoPesquisa());
            products->open();
        }
    } catch (const DbError&) {
        GuiInteraction::shared().MsgErro(QStringLiteral("Erro de Abertura nas tabelas de Infcad, Infeco e InfReg"));
        return;
    }
    const QString empresa = dm->QryCad->text(QStringLiteral("EMPRESA"));
    window->setEmpresaAtual(empresa);
    window->EmpresaEscolhida = empresa;
    window->RazaoAtual = dm->QryCad->text(QStringLiteral("RAZAO"));
    window->setCommandsEnabled({QStringLiteral("SbNovoCnpj"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnCadastrar"),
                                QStringLiteral("mnAbrir")},
                               false);
    window->abreNavegador();
    window->preencheCabecalho();
}
}

void registerBackupWindows()
{
    ShellHooks::backup() = &BackupWindows::runBackup;
    ShellHooks::restore() = &BackupWindows::runRestore;
    ShellHooks::importPreviousYear() = &BackupWindows::runImportPreviousYear;
}

namespace BackupWindows {
void runBackup()
{
    TFrmQariInf* window = TFrmQariInf::instance();
    TDmquestionario* dm = window ? window->dataModule() : nullptr;
    if (!dm || !dm->DbQari())
        return;
    const QStringList roots = chooseCompanies(window, TFrmAbreCnpj::Modo::Backup);
    if (roots.isEmpty())
        return;
    TBackup backup(*dm->DbQari(), GuiInteraction::shared(), window->AnoPesquisa());
    backup.Executa(roots);
}

void runRestore()
{
    TFrmQariInf* window = TFrmQariInf::instance();
    TDmquestionario* dm = window ? window->dataModule() : nullptr;
    if (!dm || !dm->DbQari())
        return;
    {
        TRestore restore(*dm->DbQari(), GuiInteraction::shared(), window->AnoPesquisa());
        restore.Executa([window] { return chooseCompanies(window, TFrmAbreCnpj::Modo::Restaurar); });
    }
    // Whatever was restored, the company commands follow what InfCad now holds.
    dm->refreshCompanyCommands();
}

void runImportPreviousYear()
{
    TFrmQariInf* window = TFrmQariInf::instance();
    TDmquestionario* dm = window ? window->dataModule() : nullptr;
    if (!dm || !dm->DbQari())
        return;
    window->AbrirAposImportar = false;
    bool finished = false;
    {
        PreviousYearImport job(*dm->DbQari(), GuiInteraction::shared(), window->AnoPesquisa());
        job.Executa([window] { return choosePreviousYearCompanies(window); });
        finished = job.Finished();
    }
    // The company commands follow what InfCad now holds, whatever the outcome.
    dm->refreshCompanyCommands();
    const QString root = window->EmpresaEscolhida;
    if (!finished || !window->AbrirAposImportar || root.isEmpty())
        return;
    try {
        if (!dm->DbQari()->exists(QStringLiteral("Select EMPRESA from InfCad Where Empresa = :pempresa"),
                                  {{QStringLiteral("pempresa"), root}}))
            return;
    } catch (const DbError&) {
        return;
    }
    openCompany(window, dm, root);
}
}
