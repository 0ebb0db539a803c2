#pragma once

#include <QDateTime>
#include <QString>

class Database;

// The last backup archive that the program wrote for each company and survey year, kept in a small
// table of the program's own ("QariUltimaCopia", created on first use), beside the export's record.
class BackupLog {
public:
    struct Entry {
        QString arquivo;         // the archive's path as written
        QDateTime gravadoEm;     // local time of the backup
        bool isNull() const { return arquivo.isEmpty(); }
        QString nome() const;    // the archive's file name
    };

    explicit BackupLog(Database& db);   // throws DbError when the table cannot be created

    static QString tableName() { return QStringLiteral("QariUltimaCopia"); }

    void Registra(const QString& ano, const QString& empresa, const QString& arquivo,
                  const QDateTime& quando = QDateTime::currentDateTime());
    Entry Ultima(const QString& ano, const QString& empresa);

private:
    Database& m_db;
};
