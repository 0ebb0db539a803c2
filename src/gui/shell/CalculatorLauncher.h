#pragma once

#include <QString>
#include <QStringList>

// Finds and starts the workstation's calculator. On Windows it is CALC.EXE in the Windows folder or
// its SYSTEM32 subfolder; elsewhere the first desktop calculator found in the program search path.
class CalculatorLauncher {
public:
    enum class Outcome { Started, NoSystemFolder, NotFound, StartFailed };

    // The folders to search, in order; empty when the system folder cannot be found.
    static QStringList searchFolders();
    // The calculator's path in the given folders, or empty.
    static QString find(const QStringList& folders);
    // Looks for the calculator and starts it detached (no shell; no arguments).
    static Outcome start();
    // The message for an outcome other than Started.
    static QString message(Outcome outcome);
};
