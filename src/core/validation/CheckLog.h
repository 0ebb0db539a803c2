#pragma once

#include <QDateTime>
#include <QString>

class Database;
class ValidationResult;

// The outcome of the last check of each company and survey year that a batch ran: how many errors of
// each kind it left and when. Kept in a small table of the program's own ("QariUltimaVerificacao",
// created on first use) so that the companies' overview shows it without checking them again.
class CheckLog {
public:
    struct Entry {
        bool valid = false;        // false when the company was never checked this way
        int corrija = 0;
        int confirme = 0;
        int justifique = 0;
        bool concluida = true;     // the check ran to its end
        QDateTime verificadaEm;    // local time of the check
        int total() const { return corrija + confirme + justifique; }
    };

    explicit CheckLog(Database& db);   // throws DbError when the table cannot be created

    static QString tableName() { return QStringLiteral("QariUltimaVerificacao"); }
    // The counts of a result, by kind.
    static Entry of(const ValidationResult& result, const QDateTime& quando = QDateTime::currentDateTime());

    void Registra(const QString& ano, const QString& empresa, const Entry& entry);
    Entry Ultima(const QString& ano, const QString& empresa);

private:
    Database& m_db;
};
