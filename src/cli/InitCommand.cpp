#include "CommandRegistry.h"

#include "store/DatabaseInstaller.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

#include <QDir>

namespace {
int runInit(CliContext& ctx)
{
    const QString folder = DatabaseLocation::resolve(ctx.dbDir);
    try {
        const auto outcome = DatabaseInstaller::install(DatabaseInstaller::defaultDataFolder(), folder);
        if (outcome == DatabaseInstaller::Outcome::Created)
            ctx.out << "Banco de dados criado em " << QDir::toNativeSeparators(folder) << ".\n";
        else
            ctx.out << "O banco de dados já existe em " << QDir::toNativeSeparators(folder) << "; nada foi alterado.\n";
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
        return 1;
    }
    return 0;
}

const bool registered = CommandRegistry::add(QStringLiteral("init"),
                                             QStringLiteral("cria o banco de dados a partir dos dados de instalação (nunca sobrescreve)"),
                                             runInit);
}
