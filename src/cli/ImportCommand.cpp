// qari-cli import: imports whole questionnaires from a CSV file, printing the import's log.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"
#include "OutputCheck.h"

#include "context/SurveyEdition.h"
#include "import/QuestionnaireImport.h"
#include "text/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

namespace {
// Opens the optional log first, runs the import while copying its lines, settles the log file and
// only then turns the import's outcome into a status.
int runImport(CliContext& ctx)
{
    const bool toFile = ctx.args.has(QStringLiteral("--log"));
    const QString logPath = ctx.args.value(QStringLiteral("--log"));
    // The option given with an empty value is a usage error, not a request to go without a log.
    if (toFile && logPath.isEmpty())
        return ctx.usageError();
    const QString csv = QFileInfo(ctx.args.at(0)).absoluteFilePath();

    QFile logFile;
    QTextStream logStream;
    if (toFile) {
        logFile.setFileName(logPath);
        // The path comparison must come first: opening with Truncate would empty the CSV before it
        // is read. Both sides are absolute, so "dados.csv" and "./dados.csv" are not mistaken for
        // each other by a difference in working folder; when they are equal, the open is not
        // attempted.
        if (QFileInfo(logPath).absoluteFilePath() == csv || !logFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ctx.err << "Não foi possível criar o arquivo de registro " << QDir::toNativeSeparators(logPath) << "\n";
            return ExitStatus::CouldNotRun;
        }
        logStream.setDevice(&logFile);
        logStream.setEncoding(QStringConverter::Utf8);
    }

    // The log callback captures the stream and the flag by reference, which holds because both
    // live until the function returns.
    QuestionnaireImport job(ctx.db(), SurveyEdition::year(), TextRoutines::IdentificaEstacao());
    // The log goes to the screen, and with --log to the file as well.
    job.setLog([&](const QString& line) {
        ctx.out << line << "\n";
        if (toFile)
            logStream << line << "\n";
    });
    const QuestionnaireImport::Result result = job.run(csv);
    if (toFile) {
        // The import itself is done: a log file that could not be written fails the command all the same,
        // since the user asked for it.
        const QString lost = OutputCheck::flush(logStream);
        // The order matters: the text stream keeps its own buffer, so it must be emptied into the
        // file before the file is closed.
        const QString closed = OutputCheck::close(logFile);
        // A null text means success, so the test is isNull and not isEmpty; when both steps
        // failed, the earlier reason is the one shown.
        if (!lost.isNull() || !closed.isNull()) {
            ctx.err << "Não foi possível gravar o arquivo de registro " << QDir::toNativeSeparators(logPath) << ": "
                    << (lost.isNull() ? closed : lost) << "\n";
            // This return comes before the outcome is looked at, so even a complete import ends
            // with CouldNotRun when its log was lost.
            return ExitStatus::CouldNotRun;
        }
    }

    switch (result.outcome) {
    case QuestionnaireImport::Outcome::Unreadable:
        ctx.err << "Não foi possível ler o arquivo " << QDir::toNativeSeparators(csv) << "\n";
        return ExitStatus::CouldNotRun;
    case QuestionnaireImport::Outcome::NoLayout:
        ctx.err << "O banco de dados não tem o leiaute de importação completo.\n";
        return ExitStatus::CouldNotRun;
    case QuestionnaireImport::Outcome::Stopped:
        ctx.err << result.stopReason << "\n";
        return ExitStatus::LeftUndone;
    // Neither outcome settles the status alone; complete() decides it below.
    case QuestionnaireImport::Outcome::Cancelled:
    case QuestionnaireImport::Outcome::Finished:
        break;
    }
    return result.complete() ? ExitStatus::Done : ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("import"),
    QStringLiteral("ARQUIVO.csv [--log ARQUIVO]: importa questionários de um arquivo CSV"),
    [] {
        return QStringLiteral("Uso: qari-cli import ARQUIVO.csv [--log ARQUIVO]\n"
                              "  O registro da importação sai na tela; com --log é gravado também no arquivo.\n"
                              "  Saída 0: todos os questionários importados; 1: algum recusado ou com restrições; "
                              "3: arquivo ilegível.\n");
    },
    {{QStringLiteral("--log"), QStringLiteral("ARQUIVO")}},
    1, 1, CliCommand::Database,
    false,
    runImport,
});
}
