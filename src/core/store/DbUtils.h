#pragma once

#include "Dataset.h"

#include <QString>

class Database;

// The process-wide default database, through which look-ups, rules, the import and the reports run
// their own statements without holding the data module.
namespace DbUtils {
// The internal-error text of a second registration.
QString internalErrorText();
// Stores the database; a second registration throws std::logic_error with internalErrorText().
void RegistraDatabaseDefault(Database* database);
Database* DatabaseDefault();
// Lets a test or a second data module start over.
void ClearDatabaseDefault();
// Closes the query, gives it the statement, opens it; true when it has a row.
bool AbreConsulta(Dataset& query, const QString& sql);
}
