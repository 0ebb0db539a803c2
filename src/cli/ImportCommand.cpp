// qari-cli import: imports whole questionnaires from a CSV file, printing the import's log.

#include "CommandRegistry.h"
#include "OutputCheck.h"

#include "context/SurveyEdition.h"
#include "import/QuestionnaireImport.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "text/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

namespace {
constexpr int kAllImported = 0;
constexpr int kSomeRefused = 1;
constexpr int kUnreadable = 2;

QString usage()
{
    return QStringLiteral("Uso: qari-cli import ARQUIVO.csv [--log ARQUIVO]\n"
                          "  O registro da importação sai na tela; com --log é gravado também no arquivo.\n"
                          "  Saída 0: todos os questionários importados; 1: algum recusado ou com restrições; "
                          "2: arquivo ilegível.\n");
}

int runImport(CliContext& ctx)
{
    QStringList args = ctx.args;
    QString logPath;
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--log") && i + 1 < args.size()) {
            logPath = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--log="))) {
            logPath = args[i].mid(6);
            args.remove(i);
        } else {
            ++i;
        }
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")) || (ctx.args.contains(QStringLiteral("--log")) && logPath.isEmpty())) {
        ctx.err << usage();
        return kUnreadable;
    }
    const QString csv = QFileInfo(args.first()).absoluteFilePath();

    QFile logFile;
    QTextStream logStream;
    if (!logPath.isEmpty()) {
        logFile.setFileName(logPath);
        if (QFileInfo(logPath).absoluteFilePath() == csv || !logFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ctx.err << "Não foi possível criar o arquivo de registro " << QDir::toNativeSeparators(logPath) << "\n";
            return kUnreadable;
        }
        logStream.setDevice(&logFile);
        logStream.setEncoding(QStringConverter::Utf8);
    }
    const bool toFile = !logPath.isEmpty();

    QuestionnaireImport::Result result;
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        QuestionnaireImport job(*db, SurveyEdition::year(), TextRoutines::IdentificaEstacao());
        // The log goes to the screen, and with --log to the file as well.
        job.setLog([&](const QString& line) {
            ctx.out << line << "\n";
            if (toFile)
                logStream << line << "\n";
        });
        result = job.run(csv);
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
        return kUnreadable;
    }
    if (toFile) {
        // The import itself is done: a log file that could not be written fails the command all the same,
        // since the user asked for it.
        const QString lost = OutputCheck::flush(logStream);
        const QString closed = OutputCheck::close(logFile);
        if (!lost.isNull() || !closed.isNull()) {
            ctx.err << "Não foi possível gravar o arquivo de registro " << QDir::toNativeSeparators(logPath) << ": "
                    << (lost.isNull() ? closed : lost) << "\n";
            return kUnreadable;
        }
    }

    switch (result.outcome) {
    case QuestionnaireImport::Outcome::Unreadable:
        ctx.err << "Não foi possível ler o arquivo " << QDir::toNativeSeparators(csv) << "\n";
        return kUnreadable;
    case QuestionnaireImport::Outcome::NoLayout:
        ctx.err << "O banco de dados não tem o leiaute de importação completo.\n";
        return kUnreadable;
    case QuestionnaireImport::Outcome::Stopped:
        ctx.err << result.stopReason << "\n";
        return kSomeRefused;
    case QuestionnaireImport::Outcome::Cancelled:
    case QuestionnaireImport::Outcome::Finished:
        break;
    }
    return result.complete() ? kAllImported : kSomeRefused;
}

const bool registered = CommandRegistry::add(
    QStringLiteral("import"), QStringLiteral("ARQUIVO.csv [--log ARQUIVO]: importa questionários de um arquivo CSV"), runImport);
}
