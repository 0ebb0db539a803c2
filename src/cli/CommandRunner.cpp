/*
 * Takes a command line from its global options to an exit status. The run method consumes the
 * options before the command, looks the command up in the registry and hands the remaining
 * arguments to runCommand, which parses them, builds the context and turns exceptions into a
 * status. Every way out of run passes through finish, which flushes both streams and may still
 * change the status. Usage errors and failures are written to err, so that out carries only
 * results and requested help.
 */
#include "CommandRunner.h"

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"
#include "ManualPage.h"
#include "OutputCheck.h"

#include "store/DbError.h"

#include <QTextStream>

#include <cstring>
#include <exception>

// Follows the same rules as run for finding the command's name, but on the raw arguments, and
// reports nothing: a wrong line gives null here and is explained later by run. The two must stay
// in step when a global option is added.
const CliCommand* CommandRunner::commandOf(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        // The folder after --db-dir must be skipped, or it would be taken for the command. The
        // form "--db-dir=PASTA" is one argument and falls under the next test.
        if (std::strcmp(argv[i], "--db-dir") == 0) {
            ++i;
            continue;
        }
        if (std::strncmp(argv[i], "--", 2) == 0)
            continue;
        return CommandRegistry::find(QString::fromLocal8Bit(argv[i]));
    }
    return nullptr;
}

QList<CommandRunner::GlobalOption> CommandRunner::globalOptions()
{
    return {
        {QStringLiteral("--db-dir"), QStringLiteral("PASTA"), QStringLiteral("pasta do banco de dados (também QARI_DB_DIR)")},
        {QStringLiteral("--help"), QString(), QStringLiteral("mostra esta ajuda")},
        {QStringLiteral("--version"), QString(), QStringLiteral("mostra a versão do programa, o ano da pesquisa e o commit da compilação")},
    };
}

void CommandRunner::printHelp(QTextStream& out)
{
    out << "Uso: qari-cli [--db-dir PASTA] COMANDO [ARGUMENTOS]\n"
        << "     qari-cli --help | --version\n\n"
        << "Opções:\n";
    // Name and placeholder share a 16-character column: "--db-dir PASTA" has 14 characters and
    // gets 2 spaces.
    for (const GlobalOption& option : globalOptions())
        out << "  " << (option.name + (option.value.isEmpty() ? QString() : QLatin1Char(' ') + option.value)).leftJustified(16)
            << option.text << "\n";
    out << "\nComandos:\n";
    for (const auto& [name, command] : CommandRegistry::commands())
        out << "  " << name.leftJustified(12) << command.summary << "\n";
}

int CommandRunner::run(QStringList args, const QString& dbDirFromEnvironment, const QString& version, QTextStream& out,
                       QTextStream& err)
{
    QString dbDir = dbDirFromEnvironment;
    // Only options before the command's name are read here; those after it belong to the command.
    // The folder from the environment holds until a --db-dir replaces it, and the last one given
    // wins.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            printHelp(out);
            return finish(out, err, ExitStatus::Done);
        }
        if (option == QLatin1String("--version")) {
            out << "qari-cli " << version << "\n";
            return finish(out, err, ExitStatus::Done);
        }
        // For the build: the manual page is written from the commands' declarations.
        if (option == QLatin1String("--manual-page")) {
            out << ManualPage::text(version);
            return finish(out, err, ExitStatus::Done);
        }
        // A --db-dir with nothing after it falls through to the unknown option error.
        if (option == QLatin1String("--db-dir") && !args.isEmpty()) {
            dbDir = args.takeFirst();
        } else if (option.startsWith(QLatin1String("--db-dir="))) {
            // "--db-dir=" is 9 characters long, so "--db-dir=/tmp/q" gives "/tmp/q".
            dbDir = option.mid(9);
        } else {
            err << "Opção desconhecida: " << option << "\n";
            printHelp(err);
            return finish(out, err, ExitStatus::UsageError);
        }
    }
    if (args.isEmpty()) {
        printHelp(err);
        return finish(out, err, ExitStatus::UsageError);
    }
    const QString name = args.takeFirst();
    const CliCommand* command = CommandRegistry::find(name);
    if (!command) {
        err << "Comando desconhecido: " << name << "\n";
        printHelp(err);
        return finish(out, err, ExitStatus::UsageError);
    }
    return finish(out, err, runCommand(*command, args, dbDir, out, err));
}

int CommandRunner::runCommand(const CliCommand& command, const QStringList& args, const QString& dbDir, QTextStream& out,
                              QTextStream& err)
{
    CliArguments::Failure failure;
    std::optional<CliArguments> parsed =
        CliArguments::parse(args, command.options, command.minArguments, command.maxArguments, &failure);
    if (!parsed) {
        // A missing argument has no name to show, so then only the usage is printed.
        if (command.namesBadArgument && !failure.argument.isEmpty())
            err << "Argumento inválido: " << failure.argument << "\n";
        err << command.usage();
        return ExitStatus::UsageError;
    }
    // Lives only in this function, so the database it may have opened is released before the
    // streams are flushed by finish.
    CliContext context(command, std::move(*parsed), dbDir, out, err);
    // The handlers cover the whole run, including the opening of the database on first use.
    // Results already written to out stay there, and the status tells that the run did not end.
    try {
        return command.run(context);
    } catch (const DbError& error) {
        // A database that is missing, damaged or cannot be written: the command could not run.
        err << error.message() << "\n";
    } catch (const std::exception& error) {
        err << QString::fromUtf8(error.what()) << "\n";
    }
    return ExitStatus::CouldNotRun;
}

// A result lost on a full disk must not pass for a success, nor for a run that merely left something
// undone: the command could not run as far as its user can tell.
int CommandRunner::finish(QTextStream& out, QTextStream& err, int status)
{
    // A null string means that all was written. Output is checked before the error stream, so that
    // the message about a loss is itself flushed by the second check.
    const QString lost = OutputCheck::flush(out, stdout);
    if (!lost.isNull()) {
        err << "Não foi possível gravar a saída padrão: " << lost << "\n";
        status = ExitStatus::CouldNotRun;
    }
    // Nowhere is left to tell of a failed error stream; the status alone says it.
    if (!OutputCheck::flush(err, stderr).isNull())
        status = ExitStatus::CouldNotRun;
    return status;
}
