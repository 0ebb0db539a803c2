/*
 * Opens the database of a folder, first installing it from the data folder when there is none and
 * telling the user where it was created.
 */
#include "StartupDatabase.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DatabaseInstaller.h"
#include "store/DbError.h"

#include <QDir>

QString StartupDatabase::createdMessage(const QString& folder)
{
    return QStringLiteral("Primeira execução do programa: o banco de dados foi criado em \"%1\".")
        .arg(QDir::toNativeSeparators(folder));
}

std::unique_ptr<Database> StartupDatabase::openOrInstall(const QString& folder, const QString& dataFolder, Interaction& ui)
{
    // A DbError from any of the steps ends in a message and a null pointer, which the caller must
    // test.
    try {
        if (!DatabaseInstaller::hasDatabase(folder)) {
            DatabaseInstaller::install(dataFolder, folder);
            ui.MsgInformacao(createdMessage(folder));
        }
        return Database::open(folder);
    } catch (const DbError& error) {
        ui.MsgErro(error.message());
        return nullptr;
    }
}
