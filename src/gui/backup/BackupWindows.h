#pragma once

class ShellCommands;

// Registers the backup, restore and previous-year import commands as the shell's backup part
// (ShellFeatures::Backup).
void registerBackupWindows();

// The commands themselves, run for the shell that started them.
namespace BackupWindows {
void runBackup(ShellCommands& shell);
void runRestore(ShellCommands& shell);
// "Importar": last year's companies from a backup archive; opens the company when only one was chosen.
// Started from the New-questionnaire dialog (ImportacaoDoCadastro set) it looks only for that root.
void runImportPreviousYear(ShellCommands& shell);
}
