#pragma once

#include "CliArguments.h"

#include <QList>
#include <QString>

#include <functional>

class CliContext;

// What a command of qari-cli declares of itself; the base (CommandRunner) parses its arguments,
// opens the database for it, gives it a drawing application, maps its failures to the exit statuses
// and writes its help and its part of the manual page from these lines.
struct CliCommand {
    enum Need {
        Nothing = 0,
        Database = 1,   // the company database, opened by the base on the first use of CliContext::db()
        Drawing = 2,    // the font system of a GUI application, to lay out pages (run off screen)
    };

    QString name;
    QString summary;                    // one line for --help
    std::function<QString()> usage;     // the lines printed on a usage error, "Uso: qari-cli …"
    QList<CliOption> options;
    int minArguments = 0;               // positional arguments
    int maxArguments = 0;               // -1: no limit
    int needs = Nothing;
    bool namesBadArgument = false;      // a usage error first names the argument at fault
    std::function<int(CliContext&)> run;

    bool needsDatabase() const { return needs & Database; }
    bool needsDrawing() const { return needs & Drawing; }
};
