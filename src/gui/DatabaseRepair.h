#pragma once

#include <QStringList>

class Database;
class Interaction;

// Repair of the questionnaire tables: each table in turn is repaired and compacted; a failure names
// its table and the next one follows; success is announced only when every table was repaired.
// Leftover backup copies of the tables are deleted in every case.
class DatabaseRepair {
public:
    static QStringList tabelasQuestionario();
    // True when every table was repaired.
    static bool run(Database& database, Interaction& ui);
};
