#pragma once

#include <QDateTime>
#include <QString>

class Database;

// The last delivery package that the program wrote for each company and survey year, kept in a small
// table of the program's own ("QariUltimaExportacao", created on first use) in the company database,
// so that a batch can report which companies were exported and when.
class ExportLog {
public:
    struct Entry {
        QString pacote;          // the package's path as written
        QDateTime gravadoEm;     // local time of the export
        bool isNull() const { return pacote.isEmpty(); }
        QString nome() const;    // the package's file name
    };

    explicit ExportLog(Database& db);   // throws DbError when the table cannot be created

    static QString tableName() { return QStringLiteral("QariUltimaExportacao"); }

    void Registra(const QString& ano, const QString& empresa, const QString& pacote,
                  const QDateTime& quando = QDateTime::currentDateTime());
    Entry Ultima(const QString& ano, const QString& empresa);

private:
    Database& m_db;
};
