#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DatabaseInUse.h"
#include "store/DatabaseInstaller.h"
#include "store/DatabaseLocation.h"
#include "store/DatabaseRecovery.h"
#include "store/DbError.h"

#include <QDir>

namespace {
// Opens the database itself rather than through the base: a file the store refuses is what it repairs.
int runRepair(CliContext& ctx)
{
    const QString folder = DatabaseLocation::resolve(ctx.dbDir);
    if (!DatabaseInstaller::hasDatabase(folder)) {
        ctx.err << "O banco de dados não foi encontrado em \"" << QDir::toNativeSeparators(folder) << "\".\n";
        return ExitStatus::CouldNotRun;
    }
    // The repair replaces the file: never under a window that has it open.
    const std::unique_ptr<DatabaseInUse> holder = DatabaseInUse::claim(folder);
    if (!holder) {
        ctx.err << DatabaseInUse::heldByWindowMessage() << "\n";
        return ExitStatus::LeftUndone;
    }
    const QString dataFolder = DatabaseInstaller::defaultDataFolder();
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) {
        (message.kind == QLatin1String("Erro") ? ctx.err : ctx.out) << message.text << "\n";
    };

    std::unique_ptr<Database> database;
    try {
        database = Database::open(folder);
    } catch (const DbError& error) {
        // A file the store refuses is rebuilt from its readable rows, with no program holding it.
        ctx.out << error.message() << "\n";
    }
    if (database)
        return DatabaseRecovery::repair(*database, ui, dataFolder) ? ExitStatus::Done : ExitStatus::LeftUndone;

    const DatabaseRecovery::Report report = DatabaseRecovery::recoverFile(folder, dataFolder, &ui);
    (report.recovered ? ctx.out : ctx.err) << DatabaseRecovery::summary(report) << "\n";
    return report.recovered ? ExitStatus::Done : ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("repair"),
    QStringLiteral("repara o banco de dados; um arquivo danificado é refeito com as linhas "
                   "legíveis e guardado com outro nome"),
    [] { return QStringLiteral("Uso: qari-cli repair\n"); },
    {},
    0, 0, CliCommand::Nothing,
    false,
    runRepair,
});
}
