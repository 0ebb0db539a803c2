#pragma once

// Plugs the backup, restore and previous-year import commands into the main window's hooks.
void registerBackupWindows();

// The commands themselves, run on the main window (also called by the hooks).
namespace BackupWindows {
void runBackup();
void runRestore();
// "Importar": last year's companies from a backup archive; opens the company when only one was chosen.
// Started from the New-questionnaire dialog (ImportacaoDoCadastro set) it looks only for that root.
void runImportPreviousYear();
}
