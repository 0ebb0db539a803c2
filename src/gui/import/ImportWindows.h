#pragma once

// Plugs the CSV import ("Importar Questionários") into the main window's hook: the main window asks
// for the file, the log window shows the import, and the main window then refreshes its commands.
void registerImportWindows();
