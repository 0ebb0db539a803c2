#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class Interaction;

// Rescue of a database file with damaged pages. A fresh database is built from the installation data
// (schema and reference tables), every readable row of the questionnaire tables is copied into it,
// and it takes the place of the damaged file, which is kept beside it under a dated name
// ("DbQari-20250430-101500.db"). Nothing is touched until the new file is complete.
//
// A company that lost one of its four single rows gets an empty one, and after any loss every company
// is marked with pending errors ("E"), so that nothing is delivered before it has been checked again.
//
// The installed SQLite library has no recovery interface of its own (its recovery lives in the
// command-line shell), so rows are copied one by one: a scan that meets a damaged page seeks past it
// and goes on with the next readable row. Rows held by an unreadable page are lost; so are the rows
// below a damaged interior page of a table, since no seek reaches them.
class DatabaseRecovery {
public:
    struct TableResult {
        QString table;
        qint64 rows = 0;        // rows copied into the new file
        bool damaged = false;   // some part of the table could not be read
    };
    struct Report {
        bool recovered = false;   // the new file is in use
        bool cancelled = false;
        QString error;            // why nothing was changed, when not recovered
        QString keptAs;           // path of the damaged file kept beside the new one
        QList<TableResult> tables;
        qint64 completedRows = 0; // empty rows made so that each company has its four rows again
        qint64 totalRows() const;
        QStringList damagedTables() const;
    };

    // "Reparar Banco de Dados" on an open database: a file with damaged pages is recovered in place
    // (recoverOpen); a sound one has each questionnaire table re-indexed and compacted, a failure naming
    // its table. The outcome is told through `ui`; true when the database was repaired.
    static bool repair(Database& database, Interaction& ui, const QString& dataFolder);

    // The seven questionnaire tables, in their fixed order.
    static QStringList tabelasQuestionario();

    // True when SQLite finds no fault anywhere in the open database's file.
    static bool isSound(Database& database);

    // Recovers the database of a folder whose file no program has open (the command line, start-up).
    static Report recoverFile(const QString& folder, const QString& dataFolder, Interaction* ui = nullptr);

    // Recovers the file of an open database in place: the recovered pages are written through the
    // open connection, so the program goes on with it. The caller closes every dataset first.
    static Report recoverOpen(Database& database, const QString& dataFolder, Interaction* ui = nullptr);

    // The message that tells the user the outcome of a recovery.
    static QString summary(const Report& report);

    // The dated name under which the damaged file is kept (the first free one in the folder).
    static QString keptName(const QString& folder);
};
