/*
 * Keeps one row per survey year and company with the error counts of its latest recorded check.
 * The function of() turns a ValidationResult into an Entry in memory, Registra writes it and
 * Ultima reads it back. The constructor creates the table if needed, so the later statements can
 * count on it.
 */
#include "CheckLog.h"

#include "store/Database.h"
#include "store/ResultSet.h"
#include "validation/ValidationResult.h"

namespace {
// Gives nineteen characters, the width of VERIFICADOEM. Registra and Ultima must share it, and
// fractions of a second and the time zone are lost on the way.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
}

CheckLog::CheckLog(Database& db)
    : m_db(db)
{
    m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ANOPESQ CHAR(4) NOT NULL, EMPRESA CHAR(8) NOT NULL, "
                                "CORRIJA INTEGER NOT NULL, CONFIRME INTEGER NOT NULL, JUSTIFIQUE INTEGER NOT NULL, "
                                "CONCLUIDA INTEGER NOT NULL, VERIFICADOEM CHAR(19) NOT NULL, PRIMARY KEY (ANOPESQ, EMPRESA))")
                     .arg(tableName()));
}

CheckLog::Entry CheckLog::of(const ValidationResult& result, const QDateTime& quando)
{
    Entry entry;
    entry.valid = true;
    entry.concluida = result.completed;
    entry.verificadaEm = quando;
    for (const ValidationEntry& error : result.entries) {
        // Two Corrija entries and one Justifique give the counts 2, 0 and 1, and total() then
        // returns 3.
        switch (error.kind) {
        case ErrorKind::Corrija: ++entry.corrija; break;
        case ErrorKind::Confirme: ++entry.confirme; break;
        case ErrorKind::Justifique: ++entry.justifique; break;
        }
    }
    return entry;
}

void CheckLog::Registra(const QString& ano, const QString& empresa, const Entry& entry)
{
    // The primary key on year and company makes REPLACE drop the earlier row, so a second check
    // overwrites the first instead of adding to it.
    m_db.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (ANOPESQ, EMPRESA, CORRIJA, CONFIRME, JUSTIFIQUE, CONCLUIDA, VERIFICADOEM) "
                                "VALUES (:pAno, :pEmpresa, :pCorrija, :pConfirme, :pJustifique, :pConcluida, :pQuando)")
                     .arg(tableName()),
                 {{QStringLiteral("pAno"), ano},
                  {QStringLiteral("pEmpresa"), empresa},
                  {QStringLiteral("pCorrija"), entry.corrija},
                  {QStringLiteral("pConfirme"), entry.confirme},
                  {QStringLiteral("pJustifique"), entry.justifique},
                  {QStringLiteral("pConcluida"), entry.concluida ? 1 : 0},
                  {QStringLiteral("pQuando"), entry.verificadaEm.toString(kTimeFormat)}});
}

CheckLog::Entry CheckLog::Ultima(const QString& ano, const QString& empresa)
{
    const ResultSet rows = m_db.select(QStringLiteral("SELECT CORRIJA, CONFIRME, JUSTIFIQUE, CONCLUIDA, VERIFICADOEM FROM %1 "
                                                      "WHERE ANOPESQ = :pAno AND EMPRESA = :pEmpresa")
                                           .arg(tableName()),
                                       {{QStringLiteral("pAno"), ano}, {QStringLiteral("pEmpresa"), empresa}});
    // With no row the entry keeps its defaults, where concluida is true, so a caller has to look
    // at valid first.
    Entry entry;
    if (rows.size() > 0) {
        entry.valid = true;
        entry.corrija = rows.value(0, QStringLiteral("CORRIJA")).toInt();
        entry.confirme = rows.value(0, QStringLiteral("CONFIRME")).toInt();
        entry.justifique = rows.value(0, QStringLiteral("JUSTIFIQUE")).toInt();
        entry.concluida = rows.value(0, QStringLiteral("CONCLUIDA")).toInt() != 0;
        entry.verificadaEm = QDateTime::fromString(rows.value(0, QStringLiteral("VERIFICADOEM")).toString(), kTimeFormat);
    }
    return entry;
}
