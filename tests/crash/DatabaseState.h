#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// What a database folder holds, read straight from its SQLite file (not through the program): the
// engine's integrity check, a digest of each company's rows in the seven questionnaire tables, and the
// program's own invariants.
struct DatabaseState {
    bool opened = false;
    QString integrity;                    // "ok" when the engine finds the file sound
    QMap<QString, QByteArray> companies;  // root -> digest of its rows in every questionnaire table
    QMap<QString, QString> rowCounts;     // root -> its rows per questionnaire table ("1 1 1 1 3 1 0")
    // root -> a digest of its rows in each questionnaire table, in table order (empty: no rows), for
    // operations that write record by record rather than company by company.
    QMap<QString, QList<QByteArray>> tableDigests;
    QStringList violations;               // invariants that do not hold

    bool sound() const { return opened && integrity == QLatin1String("ok") && violations.isEmpty(); }

    static DatabaseState read(const QString& dbFolder);
    static QStringList questionnaireTables();
};
