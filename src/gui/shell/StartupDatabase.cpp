/*
 * Decides which database the program runs on and talks to the user along the way. A folder without
 * a database gets an installed one, and then the file is opened. If either step throws a DbError,
 * the file's header decides between giving up with the error and offering a repair. A repair that
 * succeeds leads to a second opening, whose failure is final.
 */
#include "StartupDatabase.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DatabaseInstaller.h"
#include "store/DatabaseRecovery.h"
#include "store/DbError.h"

#include <QDir>
#include <QFile>

namespace {
// Only a file that SQLite wrote can have rows to rescue; anything else is left to the user.
bool looksLikeSqliteFile(const QString& folder)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(Database::kFileName)));
    // The signature is 16 bytes long: 15 visible characters and a closing zero byte, hence the
    // explicit length. A missing, unreadable or shorter file gives false.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}
}

QString StartupDatabase::createdMessage(const QString& folder)
{
    return QStringLiteral("Primeira execução do programa: o banco de dados foi criado em \"%1\".")
        .arg(QDir::toNativeSeparators(folder));
}

std::unique_ptr<Database> StartupDatabase::openOrInstall(const QString& folder, const QString& dataFolder, Interaction& ui)
{
    try {
        if (!DatabaseInstaller::hasDatabase(folder)) {
            DatabaseInstaller::install(dataFolder, folder);
            ui.MsgInformacao(createdMessage(folder));
        }
        return Database::open(folder);
    } catch (const DbError& error) {
        if (!looksLikeSqliteFile(folder)) {
            ui.MsgErro(error.message());
            return nullptr;
        }
        // The error and the question share one box. Declining returns null without a further
        // message, since the user has already read the reason.
        if (!ui.MsgConfirmacao(error.message() + QStringLiteral("\n\n") + repairQuestion()))
            return nullptr;
    }
    // The program starts on the repaired file, or not at all.
    const DatabaseRecovery::Report report = DatabaseRecovery::recoverFile(folder, dataFolder, &ui);
    if (!report.recovered) {
        ui.MsgErro(DatabaseRecovery::summary(report));
        return nullptr;
    }
    ui.MsgAviso(DatabaseRecovery::summary(report));
    // This opening has its own handler, so a second failure is reported and does not lead to
    // another offer of repair.
    try {
        return Database::open(folder);
    } catch (const DbError& error) {
        ui.MsgErro(error.message());
        return nullptr;
    }
}

QString StartupDatabase::repairQuestion()
{
    return QStringLiteral("Deseja reparar o banco de dados agora? As linhas que ainda puderem ser lidas serão "
                          "copiadas para um arquivo novo e o arquivo danificado será guardado com outro nome.");
}
