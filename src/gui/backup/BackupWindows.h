#pragma once

// Plugs the backup and restore commands into the main window's hooks.
void registerBackupWindows();

// The commands themselves, run on the main window (also called by the hooks).
namespace BackupWindows {
void runBackup();
void runRestore();
}
