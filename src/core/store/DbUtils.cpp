/*
 * Keeps the process's default database in one file-local pointer, null until registered and again
 * after clearing; the object is never deleted here.
 */
#include "DbUtils.h"

#include "Database.h"

#include <stdexcept>

namespace {
Database* g_default = nullptr;
}

namespace DbUtils {
QString internalErrorText()
{
    return QStringLiteral("Erro interno: \r\n  Apenas um database podera ser registrado como default para cada aplicativo\r\n"
                          "  Verifique:\r\n    1- Voce esta registrando mais de um database default ?\r\n"
                          "    2- Voce esta registrando novamente o mesmo database ?\r\n\r\nem caso positivo, corrija !\r\n\r\n"
                          "uDbUtils 255");
}

void RegistraDatabaseDefault(Database* database)
{
    // Registering the same pointer twice throws too, so replacing the default means clearing it
    // first.
    if (g_default)
        throw std::logic_error(internalErrorText().toStdString());
    g_default = database;
}

Database* DatabaseDefault()
{
    return g_default;
}

void ClearDatabaseDefault()
{
    g_default = nullptr;
}

bool AbreConsulta(Dataset& query, const QString& sql)
{
    // Closing first means the statement is swapped on a closed dataset; a DbError from open goes
    // to the caller.
    query.close();
    query.setSql(sql);
    query.open();
    return !query.isEmpty();
}
}
