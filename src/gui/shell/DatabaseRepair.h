#pragma once

#include <QString>
#include <QStringList>

class Database;
class Interaction;

// "Reparar Banco de Dados" of the main window: the core repair (a damaged file is rebuilt from every
// readable row and the old one kept under a dated name; a sound one has its questionnaire tables
// re-indexed and compacted). The outcome is told to the user through `ui`.
class DatabaseRepair {
public:
    static QStringList tabelasQuestionario();
    // True when the database was repaired. The installation data gives the new file its structure.
    static bool run(Database& database, Interaction& ui, const QString& dataFolder = {});
};
