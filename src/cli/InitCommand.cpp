#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "store/DatabaseInstaller.h"
#include "store/DatabaseLocation.h"

#include <QDir>

namespace {
// Builds the database itself, so it asks the base for none; a failure to build it (DbError) is one
// to run here, reported by the base.
int runInit(CliContext& ctx)
{
    const QString folder = DatabaseLocation::resolve(ctx.dbDir);
    const auto outcome = DatabaseInstaller::install(DatabaseInstaller::defaultDataFolder(), folder);
    if (outcome == DatabaseInstaller::Outcome::Created)
        ctx.out << "Banco de dados criado em " << QDir::toNativeSeparators(folder) << ".\n";
    else
        ctx.out << "O banco de dados já existe em " << QDir::toNativeSeparators(folder) << "; nada foi alterado.\n";
    return ExitStatus::Done;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("init"),
    QStringLiteral("cria o banco de dados a partir dos dados de instalação (nunca sobrescreve)"),
    [] { return QStringLiteral("Uso: qari-cli init\n"); },
    {},
    0, 0, CliCommand::Nothing,
    false,
    runInit,
});
}
