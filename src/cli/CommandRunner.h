#pragma once

#include <QList>
#include <QStringList>

class QTextStream;
struct CliCommand;

// The base of every qari-cli command: reads the global options, finds the command, parses its
// arguments against its declaration, runs it with its database, and turns what happened into one of
// the exit statuses of ExitStatus, the same for every command. A command's status stands only if
// what it wrote reached its destination.
class CommandRunner {
public:
    // The command a command line names, read before the application exists, since drawing needs
    // another kind of application; null when it names none.
    static const CliCommand* commandOf(int argc, char* argv[]);

    // The whole command line without the program's name; returns the exit status. `version` is what
    // --version prints after the program's name (the build's information, known to main alone).
    static int run(QStringList args, const QString& dbDirFromEnvironment, const QString& version, QTextStream& out,
                   QTextStream& err);

    // One command with its own arguments.
    static int runCommand(const CliCommand& command, const QStringList& args, const QString& dbDir, QTextStream& out,
                          QTextStream& err);

    static void printHelp(QTextStream& out);

    // The options of qari-cli itself, before the command, for --help and the manual page.
    struct GlobalOption {
        QString name;
        QString value;
        QString text;
    };
    static QList<GlobalOption> globalOptions();

private:
    static int finish(QTextStream& out, QTextStream& err, int status);
};
