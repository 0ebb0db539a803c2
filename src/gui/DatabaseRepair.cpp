/*
 * Closes what is open in the database, then repairs and optimises the questionnaire tables one by
 * one. A table that fails does not stop the loop; it clears the flag that decides on the success
 * message and is returned to the caller.
 */
#include "DatabaseRepair.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QDir>
#include <QFile>

QStringList DatabaseRepair::tabelasQuestionario()
{
    return {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
            QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};
}

bool DatabaseRepair::run(Database& database, Interaction& ui)
{
    database.closeAll();
    bool allRepaired = true;
    for (const QString& table : tabelasQuestionario()) {
        if (!database.tableExists(table)) {
            // A missing table counts as not repaired.
            allRepaired = false;
            continue;
        }
        try {
            database.repairTable(table);
            database.optimiseTable(table);
        } catch (const DbError&) {
            ui.MsgAviso(QStringLiteral("Não foi possível reparar banco de dados. Tabela: ") + table);
            allRepaired = false;
        }
    }
    if (allRepaired)
        ui.MsgAviso(QStringLiteral("Banco de dados reparado com sucesso!"));
    const QDir folder(database.folder());
    for (const QString& extension : {QStringLiteral(".dbk"), QStringLiteral(".ibk")}) {
        // Removes InfCad.dbk, InfCad.ibk and so on. Where no such file exists QFile::remove just
        // returns false, which is ignored, so the result speaks only of the tables.
        for (const QString& table : tabelasQuestionario())
            QFile::remove(folder.filePath(table + extension));
    }
    return allRepaired;
}
