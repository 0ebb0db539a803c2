/*
 * Keeps one record for each pair of year and company in a table of the database it is given. The
 * constructor creates the table, Registra writes the record and Ultima reads it back. Both use
 * kTimeFormat, so a changed format would make times already stored unreadable.
 */
#include "ExportLog.h"

#include "store/Database.h"
#include "store/ResultSet.h"

#include <QFileInfo>

namespace {
// Gives the 19 characters of GRAVADOEM, without time zone or milliseconds.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
}

QString ExportLog::Entry::nome() const
{
    return QFileInfo(pacote).fileName();
}

ExportLog::ExportLog(Database& db)
    : m_db(db)
{
    m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ANOPESQ CHAR(4) NOT NULL, EMPRESA CHAR(8) NOT NULL, "
                                "PACOTE TEXT NOT NULL, GRAVADOEM CHAR(19) NOT NULL, PRIMARY KEY (ANOPESQ, EMPRESA))")
                     .arg(tableName()));
}

void ExportLog::Registra(const QString& ano, const QString& empresa, const QString& pacote, const QDateTime& quando)
{
    // The primary key on year and company makes a second export replace the first instead of
    // adding a row.
    m_db.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (ANOPESQ, EMPRESA, PACOTE, GRAVADOEM) "
                                "VALUES (:pAno, :pEmpresa, :pPacote, :pQuando)")
                     .arg(tableName()),
                 {{QStringLiteral("pAno"), ano},
                  {QStringLiteral("pEmpresa"), empresa},
                  {QStringLiteral("pPacote"), pacote},
                  {QStringLiteral("pQuando"), quando.toString(kTimeFormat)}});
}

ExportLog::Entry ExportLog::Ultima(const QString& ano, const QString& empresa)
{
    const ResultSet rows = m_db.select(
        QStringLiteral("SELECT PACOTE, GRAVADOEM FROM %1 WHERE ANOPESQ = :pAno AND EMPRESA = :pEmpresa").arg(tableName()),
        {{QStringLiteral("pAno"), ano}, {QStringLiteral("pEmpresa"), empresa}});
    Entry entry;
    // Without a row the entry keeps its empty path, and isNull() is true for it.
    if (rows.size() > 0) {
        entry.pacote = rows.value(0, QStringLiteral("PACOTE")).toString();
        entry.gravadoEm = QDateTime::fromString(rows.value(0, QStringLiteral("GRAVADOEM")).toString(), kTimeFormat);
    }
    return entry;
}
