/*
 * Stores one row per survey year and company, naming the latest backup archive and its time. The
 * constructor makes sure the table exists, so both writing and reading can rely on it.
 */
#include "BackupLog.h"

#include "store/Database.h"
#include "store/ResultSet.h"

#include <QFileInfo>

namespace {
// Used for both writing and reading, so the two must change together. It gives 19 characters, the
// width of the column, and drops milliseconds.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
}

QString BackupLog::Entry::nome() const
{
    return QFileInfo(arquivo).fileName();
}

BackupLog::BackupLog(Database& db)
    : m_db(db)
{
    m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ANOPESQ CHAR(4) NOT NULL, EMPRESA CHAR(8) NOT NULL, "
                                "ARQUIVO TEXT NOT NULL, GRAVADOEM CHAR(19) NOT NULL, PRIMARY KEY (ANOPESQ, EMPRESA))")
                     .arg(tableName()));
}

void BackupLog::Registra(const QString& ano, const QString& empresa, const QString& arquivo, const QDateTime& quando)
{
    // The primary key is year and company, so a new backup replaces the earlier row and no history
    // builds up.
    m_db.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (ANOPESQ, EMPRESA, ARQUIVO, GRAVADOEM) "
                                "VALUES (:pAno, :pEmpresa, :pArquivo, :pQuando)")
                     .arg(tableName()),
                 {{QStringLiteral("pAno"), ano},
                  {QStringLiteral("pEmpresa"), empresa},
                  {QStringLiteral("pArquivo"), arquivo},
                  {QStringLiteral("pQuando"), quando.toString(kTimeFormat)}});
}

BackupLog::Entry BackupLog::Ultima(const QString& ano, const QString& empresa)
{
    const ResultSet rows = m_db.select(
        QStringLiteral("SELECT ARQUIVO, GRAVADOEM FROM %1 WHERE ANOPESQ = :pAno AND EMPRESA = :pEmpresa").arg(tableName()),
        {{QStringLiteral("pAno"), ano}, {QStringLiteral("pEmpresa"), empresa}});
    Entry entry;
    // The key allows one row at most. With none, the entry keeps its empty path and isNull() is
    // true.
    if (rows.size() > 0) {
        entry.arquivo = rows.value(0, QStringLiteral("ARQUIVO")).toString();
        entry.gravadoEm = QDateTime::fromString(rows.value(0, QStringLiteral("GRAVADOEM")).toString(), kTimeFormat);
    }
    return entry;
}
