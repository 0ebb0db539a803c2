#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>

// Commands of qari-cli register themselves by name, so that each lives in its own file.
struct CliContext {
    QStringList args;     // the command's own arguments (the command name removed)
    QString dbDir;        // database folder chosen by --db-dir or QARI_DB_DIR (may be empty)
    QTextStream& out;
    QTextStream& err;
};

using CliCommandFunction = std::function<int(CliContext&)>;

struct CliCommand {
    QString summary;      // one line for --help
    CliCommandFunction run;
};

class CommandRegistry {
public:
    static bool add(const QString& name, const QString& summary, CliCommandFunction run);
    static const std::map<QString, CliCommand>& commands();
};
