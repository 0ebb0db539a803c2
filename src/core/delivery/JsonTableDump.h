#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class Database;

// The JSON dump of one table that travels beside its table file in delivery packages and backup
// archives: one line of Windows-1252 text, every value written as text, records in the order of the
// table's key (EMPRESA, then CODERRO or CODPROD where the table has them). The reader accepts exactly what the writer makes, so an archive whose table files
// cannot be used can still be brought back from its dumps.
class JsonTableDump {
public:
    using Field = QPair<QString, QString>;   // name, value as text
    using Record = QList<Field>;

    // The dump of `table` as it stands in the database. Throws DbError when the table cannot be read.
    static QByteArray text(Database& db, const QString& table);
    // Writes "<folder>/<table>.json" whole or not at all; false (with the reason) when the file
    // cannot be written. Throws DbError when the table cannot be read.
    static bool write(Database& db, const QString& table, const QString& folder, QString* error = nullptr);

    // The pieces of a dump; false when the bytes are not a dump.
    static bool read(const QByteArray& bytes, QString* table, QList<Record>* records);

    // A floating-point value in the general format: up to 15 significant digits, "," as decimal
    // separator, exponent form only for magnitudes from 1E15 up or below 0,00001.
    static QString generalNumber(double value);
    // Doubles every backslash, then puts a backslash before every double quote.
    static QString escaped(const QString& value);
};
