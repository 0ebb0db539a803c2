#pragma once

// Registers the CSV import ("Importar Questionários") as the shell's import part (ShellFeatures::CsvImport):
// the main window asks for the file, the log window shows the import, and the main window then
// refreshes its commands.
void registerImportWindows();
