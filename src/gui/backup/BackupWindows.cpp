#include "BackupWindows.h"

#include "GuiInteraction.h"
#include "ShellHooks.h"
#include "TCursorStack.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "store/Database.h"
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
}

void registerBackupWindows()
{
    ShellHooks::backup() = &BackupWindows::runBackup;
    ShellHooks::restore() = &BackupWindows::runRestore;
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
}
