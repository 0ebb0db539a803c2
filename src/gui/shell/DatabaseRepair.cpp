/*
 * Forwards to DatabaseRecovery and fills in the installer's default data folder when the caller
 * gives none.
 */
#include "DatabaseRepair.h"

#include "store/DatabaseInstaller.h"
#include "store/DatabaseRecovery.h"

QStringList DatabaseRepair::tabelasQuestionario()
{
    return DatabaseRecovery::tabelasQuestionario();
}

bool DatabaseRepair::run(Database& database, Interaction& ui, const QString& dataFolder)
{
    return DatabaseRecovery::repair(database, ui, dataFolder.isEmpty() ? DatabaseInstaller::defaultDataFolder() : dataFolder);
}
