/*
 * Rebuilds a damaged SQLite database around the rows that can still be read. repair() picks the
 * route: a file that passes isSound() is only re-indexed and compacted, any other goes to
 * recoverOpen(). recoverOpen() and recoverFile() both copy the file and its journal into a scratch
 * folder and call rebuild(), which installs an empty database there, lets a TableCopier carry over
 * each questionnaire table and ends in completeCompanies(). They differ in the last step:
 * recoverFile() swaps files by renaming, recoverOpen() writes the new pages through the live
 * connection. The outcome travels back in a Report, which summary() turns into the user's message.
 */
#include "DatabaseRecovery.h"

#include "Database.h"
#include "DatabaseInstaller.h"
#include "DbError.h"
#include "context/Interaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <limits>

namespace {

// SQLite finds these files by appending the suffix to the database file name, so a database that
// is copied or renamed needs its journal copied or renamed to match.
const char* const kWalSuffix = "-wal";
const char* const kShmSuffix = "-shm";

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A raw connection: the damaged file must not go through Database::open, which refuses it.
class Connection {
public:
    Connection(const QString& path, int flags)
    {
        // SQLite usually hands back a handle even when opening fails. It holds the error text and
        // must still be closed, so the message is read first; m_db then goes null, which is how
        // callers see the failure.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("sem memória");
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return m_db; }
    QString error() const { return m_error; }

    bool exec(const QString& sql)
    {
        char* message = nullptr;
        const bool ok = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok)
            m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return ok;
    }

    // Column names of a table; empty when the table or the schema cannot be read.
    QStringList columns(const QString& table)
    {
        QStringList names;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = (QStringLiteral("PRAGMA main.table_info(") + quoted(table) + QLatin1Char(')')).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            // Column 1 of table_info is the column name. An unknown table is no error here: it
            // gives no rows, and so an empty list.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
        }
        sqlite3_finalize(stmt);
        return names;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// start + step without passing the largest rowid.
qint64 advance(qint64 start, quint64 step)
{
    // Unsigned arithmetic keeps this right for negative starts: start = -5 gives 2^63 + 4, the
    // true distance to the largest rowid, where a signed subtraction would overflow. A step that
    // reaches or passes the end is cut to the largest rowid.
    const quint64 room = quint64(std::numeric_limits<qint64>::max()) - quint64(start);
    if (step >= room)
        return std::numeric_limits<qint64>::max();
    return qint64(quint64(start) + step);
}

// Copies the readable rows of one table, in rowid order, keeping their rowids.
class TableCopier {
public:
    // Both statements are prepared once and reused for the whole table. The insert takes the rowid
    // as ?1 and the columns from ?2 on, in the select's result order, so two columns need three
    // placeholders. IGNORE makes a row that breaks a uniqueness or NOT NULL rule drop out alone
    // instead of stopping the copy.
    TableCopier(sqlite3* source, sqlite3* target, const QString& table, const QStringList& columns, Interaction* ui)
        : m_target(target), m_ui(ui),
          m_select(source, QStringLiteral("SELECT rowid, %1 FROM main.%2 WHERE rowid >= ?1 ORDER BY rowid")
                               .arg(quotedList(columns), quoted(table))),
          m_insert(target, QStringLiteral("INSERT OR IGNORE INTO main.%1 (rowid, %2) VALUES (%3)")
                               .arg(quoted(table), quotedList(columns), placeholders(columns.size() + 1))),
          m_columnCount(int(columns.size()))
    {
    }

    bool ready() const { return bool(m_select) && bool(m_insert); }

    // False when cancelled.
    bool run(DatabaseRecovery::TableResult& result)
    {
        // Each round scans until something stops it, then looks for a start beyond the damage. The
        // first start is the smallest qint64 because rowids may be negative.
        qint64 from = std::numeric_limits<qint64>::min();
        for (;;) {
            const int rc = scanFrom(from, result);
            if (rc == SQLITE_DONE)
                return true;
            if (rc == SQLITE_INTERRUPT)
                return false;
            result.damaged = true;
            // With rows already copied, the search resumes just after the last good one: after
            // rowid 100 the failed start is 101. With none, the start just tried is itself the
            // failed one.
            const qint64 failed = m_haveLast ? advance(m_last, 1) : from;
            if (m_haveLast && m_last == std::numeric_limits<qint64>::max())
                return true;
            bool atEnd = false;
            from = nextReadableStart(failed, atEnd);
            if (atEnd)
                return true;
        }
    }

private:
    enum class Probe { Row, End, Broken };

    static QString quotedList(const QStringList& columns)
    {
        QStringList list;
        for (const QString& column : columns)
            list.append(quoted(column));
        return list.join(QLatin1Char(','));
    }

    static QString placeholders(qsizetype count)
    {
        QStringList list;
        for (qsizetype i = 1; i <= count; ++i)
            list.append(QStringLiteral("?%1").arg(i));
        return list.join(QLatin1Char(','));
    }

    // Reads on from `from`; SQLITE_DONE at the end, SQLITE_INTERRUPT when cancelled, another code when a
    // damaged page stopped the scan.
    int scanFrom(qint64 from, DatabaseRecovery::TableResult& result)
    {
        sqlite3_stmt* select = m_select.get();
        // SQLite refuses a new binding on a statement that was stepped and not reset, so the reset
        // comes first. probe() shares this same select.
        sqlite3_reset(select);
        sqlite3_bind_int64(select, 1, from);
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(select, 0);
            // A damaged tree can hand back rows out of order; that is damage too.
            if (m_haveLast && rowid <= m_last) {
                rc = SQLITE_CORRUPT;
                break;
            }
            sqlite3_stmt* insert = m_insert.get();
            sqlite3_reset(insert);
            // Values are bound as SQLite holds them, without passing through Qt types. Index 0 is
            // the rowid, hence the inclusive upper bound.
            for (int i = 0; i <= m_columnCount; ++i)
                sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select, i));
            // An ignored insert also ends in SQLITE_DONE, but with zero changes, so only rows that
            // really went in are counted.
            if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(m_target) > 0)
                ++result.rows;
            // Advances even if the insert was turned away: m_last marks what has been read, and
            // run() relies on it growing to get past each damaged spot.
            m_last = rowid;
            m_haveLast = true;
            // The question is put only while the copied count is a multiple of 512.
            // SQLITE_INTERRUPT serves as the signal that makes run() return false.
            if (m_ui && (result.rows % 512) == 0 && m_ui->progressCancelled()) {
                rc = SQLITE_INTERRUPT;
                break;
            }
        }
        sqlite3_reset(select);
        return rc;
    }

    Probe probe(qint64 start)
    {
        sqlite3_stmt* select = m_select.get();
        sqlite3_reset(select);
        sqlite3_bind_int64(select, 1, start);
        // One step is enough: it seeks the first rowid at or after start, so success shows that a
        // scan can begin there. A row at or before m_last would send the scan backwards and counts
        // as broken.
        const int rc = sqlite3_step(select);
        Probe outcome = Probe::Broken;
        if (rc == SQLITE_ROW)
            outcome = (m_haveLast && sqlite3_column_int64(select, 0) <= m_last) ? Probe::Broken : Probe::Row;
        else if (rc == SQLITE_DONE)
            outcome = Probe::End;
        sqlite3_reset(select);
        return outcome;
    }

    // The first start after `failed` from which rows can be read again. Damaged leaf pages hold at most
    // a few hundred rowids, so the next ones are tried one by one first; a longer damaged stretch is
    // crossed by doubling steps and then narrowed down.
    qint64 nextReadableStart(qint64 failed, bool& atEnd)
    {
        constexpr int kOneByOne = 1024;
        qint64 start = failed;
        for (int i = 0; i < kOneByOne; ++i) {
            if (start == std::numeric_limits<qint64>::max())
                break;
            start = advance(start, 1);
            const Probe p = probe(start);
            if (p != Probe::Broken) {
                atEnd = p == Probe::End;
                return start;
            }
        }
        // From here broken is a start that fails, and the doubling steps add up from it. With
        // failed = 101 the single probes end at 1125; the next ones are at 1126, 1128, 1132 and so
        // on, so even a huge gap takes only some sixty probes.
        qint64 broken = start;
        qint64 readable = start;
        Probe found = Probe::Broken;
        for (quint64 step = 1; found == Probe::Broken; step *= 2) {
            if (broken == std::numeric_limits<qint64>::max()) {
                atEnd = true;
                return broken;
            }
            readable = advance(broken, step);
            found = probe(readable);
            if (found == Probe::Broken)
                broken = readable;
            // Doubling 2^63 would wrap to 0 and the search would stand still; the cap keeps the
            // step large, and advance() cuts it to the end.
            if (step > (std::numeric_limits<quint64>::max() >> 1))
                step = std::numeric_limits<quint64>::max() >> 1;
        }
        // broken fails, readable reads: narrow the gap.
        while (quint64(readable) - quint64(broken) > 1) {
            // With broken = 1132 and readable = 1140 the middle is 1136; if that fails, 1138 is
            // next, until the two are neighbours. found follows readable, because the final start
            // may show either a row or the end of the table.
            const qint64 middle = qint64(quint64(broken) + (quint64(readable) - quint64(broken)) / 2);
            const Probe p = probe(middle);
            if (p == Probe::Broken) {
                broken = middle;
            } else {
                readable = middle;
                found = p;
            }
        }
        atEnd = found == Probe::End;
        return readable;
    }

    sqlite3* m_target;
    Interaction* m_ui;
    Statement m_select;
    Statement m_insert;
    int m_columnCount;
    qint64 m_last = 0;
    bool m_haveLast = false;
};

bool copyWithSidecar(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite, so leftovers at the destination go first. A missing journal
    // is no failure, but an existing one must be copied: it may hold committed rows not yet moved
    // into the main file.
    QFile::remove(to);
    QFile::remove(to + QLatin1String(kWalSuffix));
    if (!QFile::copy(from, to))
        return false;
    const QString wal = from + QLatin1String(kWalSuffix);
    return !QFileInfo::exists(wal) || QFile::copy(wal, to + QLatin1String(kWalSuffix));
}

// Usable only when error is empty and cancelled is false. The path lies in the scratch folder, so
// it is good only while the caller's QTemporaryDir lives.
struct Rebuilt {
    QString path;   // the new database file
    QList<DatabaseRecovery::TableResult> tables;
    qint64 completedRows = 0;
    QString error;
    bool cancelled = false;
};

// A company lives in four rows (registration, economic, activity, regional); one whose row was lost
// with a damaged page gets an empty one back, so that it can be opened and answered again. After any
// loss every company is marked as having pending errors, so that none is delivered before a new check.
bool completeCompanies(Connection& target, Rebuilt& outcome)
{
    const QString keys = QStringLiteral("SELECT ANOPESQ, EMPRESA FROM InfCad UNION SELECT ANOPESQ, EMPRESA FROM InfEco "
                                        "UNION SELECT ANOPESQ, EMPRESA FROM InfAtv UNION SELECT ANOPESQ, EMPRESA FROM InfReg");
    for (const QString table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")}) {
        // IS instead of = lets two null ANOPESQ values match; with = such a company would get a
        // second row. A company found only in InfCad and InfEco gets one row in InfAtv and one in
        // InfReg, so completedRows grows by 2.
        const QString insert = QStringLiteral("INSERT INTO %1 (ANOPESQ, EMPRESA) SELECT k.ANOPESQ, k.EMPRESA FROM (%2) k "
                                              "WHERE k.EMPRESA IS NOT NULL AND NOT EXISTS "
                                              "(SELECT 1 FROM %1 t WHERE t.EMPRESA = k.EMPRESA AND t.ANOPESQ IS k.ANOPESQ)")
                                   .arg(table, keys);
        if (!target.exec(insert))
            return false;
        outcome.completedRows += sqlite3_changes(target.get());
    }
    // Either sign of loss is enough: a row that had to be filled in, or a table with an unreadable
    // part even if every company still looks complete.
    bool lost = outcome.completedRows > 0;
    for (const DatabaseRecovery::TableResult& table : outcome.tables)
        lost = lost || table.damaged;
    return !lost || target.exec(QStringLiteral("UPDATE InfCad SET MARCAERRO = 'E'"));
}

// Builds a new database in `scratch` and copies into it every readable row of the questionnaire tables
// of `sourcePath` (a copy of the damaged file, free to be changed by the reading).
Rebuilt rebuild(const QString& sourcePath, const QString& dataFolder, const QString& scratch, Interaction* ui)
{
    Rebuilt outcome;
    const QString newFolder = QDir(scratch).filePath(QStringLiteral("novo"));
    try {
        DatabaseInstaller::install(dataFolder, newFolder);
    } catch (const DbError& error) {
        outcome.error = error.message();
        return outcome;
    }
    outcome.path = QDir(newFolder).filePath(QString::fromLatin1(Database::kFileName));

    // Opened for writing because SQLite may have to replay the copied journal before it can read.
    Connection source(sourcePath, SQLITE_OPEN_READWRITE);
    if (!source.get()) {
        outcome.error = QStringLiteral("o arquivo não pôde ser lido (%1)").arg(source.error());
        return outcome;
    }
    Connection target(outcome.path, SQLITE_OPEN_READWRITE);
    // One transaction covers all the tables, which spares a commit per row, and syncing is off
    // because the file can be thrown away until it is finished. A return before COMMIT closes the
    // connection, which rolls everything back.
    if (!target.get() || !target.exec(QStringLiteral("PRAGMA synchronous=OFF; BEGIN"))) {
        outcome.error = target.error();
        return outcome;
    }
    const QStringList tables = DatabaseRecovery::tabelasQuestionario();
    if (ui)
        ui->progressBegin(QStringLiteral("Reparando o banco de dados"), 0, int(tables.size()));
    bool anyReadable = false;
    for (int i = 0; i < tables.size() && !outcome.cancelled; ++i) {
        const QString& table = tables[i];
        if (ui) {
            ui->progressStep(i, table);
            if (ui->progressCancelled()) {
                outcome.cancelled = true;
                break;
            }
        }
        DatabaseRecovery::TableResult result;
        result.table = table;
        // Only the columns both files know: an older file may lack some, and never has more.
        const QStringList sourceColumns = source.columns(table);
        QStringList columns;
        for (const QString& column : target.columns(table)) {
            if (sourceColumns.contains(column, Qt::CaseInsensitive))
                columns.append(column);
        }
        TableCopier copier(source.get(), target.get(), table, columns, ui);
        if (columns.isEmpty() || !copier.ready()) {
            result.damaged = true;
        } else {
            // Set once the table can be queried, even if no row comes out of it: an empty
            // questionnaire table is a valid result.
            anyReadable = true;
            outcome.cancelled = !copier.run(result);
        }
        outcome.tables.append(result);
    }
    if (ui)
        ui->progressEnd();
    if (outcome.cancelled)
        return outcome;
    if (!anyReadable) {
        outcome.error = QStringLiteral("nenhuma tabela dos questionários pôde ser lida no arquivo danificado");
        return outcome;
    }
    if (!completeCompanies(target, outcome) || !target.exec(QStringLiteral("COMMIT")))
        outcome.error = target.error();
    return outcome;
}

QString cannotRepair(const QString& why)
{
    // The text promises that nothing was changed, so it fits only failures that left the database
    // file in place or put it back.
    return QStringLiteral("Não foi possível reparar o banco de dados: %1. Nada foi alterado.").arg(why);
}

}

qint64 DatabaseRecovery::Report::totalRows() const
{
    qint64 total = 0;
    for (const TableResult& table : tables)
        total += table.rows;
    return total;
}

QStringList DatabaseRecovery::Report::damagedTables() const
{
    QStringList names;
    for (const TableResult& table : tables) {
        if (table.damaged)
            names.append(table.table);
    }
    return names;
}

QStringList DatabaseRecovery::tabelasQuestionario()
{
    // repair() and rebuild() both walk this list; a table left out of it would come through a
    // recovery with none of its rows copied.
    return {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
            QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};
}

bool DatabaseRecovery::repair(Database& database, Interaction& ui, const QString& dataFolder)
{
    database.closeAll();
    bool repaired = true;
    if (!isSound(database)) {
        const Report report = recoverOpen(database, dataFolder, &ui);
        // Cancelling is the user's own choice and is told as a notice, a real failure as an error;
        // both make repair() return false.
        if (report.recovered || report.cancelled)
            ui.MsgAviso(summary(report));
        else
            ui.MsgErro(summary(report));
        repaired = report.recovered;
    } else {
        for (const QString& table : tabelasQuestionario()) {
            if (!database.tableExists(table)) {
                repaired = false;
                continue;
            }
            try {
                database.repairTable(table);
                database.optimiseTable(table);
            } catch (const DbError&) {
                ui.MsgAviso(QStringLiteral("Não foi possível reparar banco de dados. Tabela: ") + table);
                repaired = false;
            }
        }
        if (repaired)
            ui.MsgAviso(QStringLiteral("Banco de dados reparado com sucesso!"));
    }
    // Leftover copies of an older engine's repairs.
    const QDir folder(database.folder());
    for (const QString& extension : {QStringLiteral(".dbk"), QStringLiteral(".ibk")}) {
        for (const QString& table : tabelasQuestionario())
            QFile::remove(folder.filePath(table + extension));
    }
    return repaired;
}

bool DatabaseRecovery::isSound(Database& database)
{
    try {
        // integrity_check answers a sound file with the single row "ok" and a faulty one with rows
        // describing the faults. Damage can also make the query itself throw, which counts as not
        // sound.
        const ResultSet result = database.select(QStringLiteral("PRAGMA main.integrity_check"));
        return result.size() == 1 && result.rows.front().value(0).toString() == QLatin1String("ok");
    } catch (const DbError&) {
        return false;
    }
}

QString DatabaseRecovery::keptName(const QString& folder)
{
    const QDir dir(folder);
    // The stamp goes down to the second; a second recovery within the same one gets
    // DbQari-20250430-101500-2.db. The journal name is checked too, since a stray one would be
    // taken for part of the kept file.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("DbQari-%1.db").arg(stamp);
    for (int n = 2; QFileInfo::exists(dir.filePath(name)) || QFileInfo::exists(dir.filePath(name + QLatin1String(kWalSuffix))); ++n)
        name = QStringLiteral("DbQari-%1-%2.db").arg(stamp).arg(n);
    return dir.filePath(name);
}

DatabaseRecovery::Report DatabaseRecovery::recoverFile(const QString& folder, const QString& dataFolder, Interaction* ui)
{
    Report report;
    const QString path = QDir(folder).filePath(QString::fromLatin1(Database::kFileName));
    if (!QFileInfo::exists(path)) {
        report.error = cannotRepair(QStringLiteral("o arquivo \"%1\" não existe").arg(QDir::toNativeSeparators(path)));
        return report;
    }
    // The scratch folder sits beside the database, so that the new file moves in by a rename.
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral("DbQari-reparo-XXXXXX")));
    // The temporary folder and the copies in it are deleted when scratch goes out of scope,
    // whichever return is taken.
    const QString source = QDir(scratch.path()).filePath(QStringLiteral("danificado.db"));
    if (!scratch.isValid() || !copyWithSidecar(path, source)) {
        report.error = cannotRepair(QStringLiteral("não há espaço ou permissão para trabalhar na pasta \"%1\"")
                                        .arg(QDir::toNativeSeparators(folder)));
        return report;
    }
    Rebuilt rebuilt = rebuild(source, dataFolder, scratch.path(), ui);
    report.tables = rebuilt.tables;
    report.completedRows = rebuilt.completedRows;
    report.cancelled = rebuilt.cancelled;
    if (rebuilt.cancelled)
        return report;
    if (!rebuilt.error.isEmpty()) {
        report.error = cannotRepair(rebuilt.error);
        return report;
    }

    // The damaged file and its journal keep their pair of names; the shared-memory index is rebuilt
    // by SQLite from the journal and is not worth keeping.
    const QString kept = keptName(folder);
    // Must come before the new file moves in, since QFile::rename does not replace an existing
    // file.
    if (!QFile::rename(path, kept)) {
        report.error = cannotRepair(QStringLiteral("o arquivo \"%1\" não pôde ser renomeado").arg(QDir::toNativeSeparators(path)));
        return report;
    }
    // Left in place, the old journal would sit beside the new database under the very name SQLite
    // looks for.
    QFile::rename(path + QLatin1String(kWalSuffix), kept + QLatin1String(kWalSuffix));
    QFile::remove(path + QLatin1String(kShmSuffix));
    if (!QFile::rename(rebuilt.path, path)) {
        QFile::rename(kept, path);
        QFile::rename(kept + QLatin1String(kWalSuffix), path + QLatin1String(kWalSuffix));
        report.error = cannotRepair(QStringLiteral("o novo arquivo não pôde ser gravado em \"%1\"").arg(QDir::toNativeSeparators(path)));
        return report;
    }
    report.recovered = true;
    report.keptAs = kept;
    return report;
}

DatabaseRecovery::Report DatabaseRecovery::recoverOpen(Database& database, const QString& dataFolder, Interaction* ui)
{
    Report report;
    database.closeAll();
    const QString folder = database.folder();
    const QString kept = keptName(folder);
    // The kept copy is taken first and the scratch copy is made from it, so the reading, which may
    // change its file, never works on the kept one.
    if (!copyWithSidecar(database.filePath(), kept)) {
        QFile::remove(kept);
        QFile::remove(kept + QLatin1String(kWalSuffix));
        report.error = cannotRepair(QStringLiteral("não há espaço ou permissão para guardar uma cópia do arquivo em \"%1\"")
                                        .arg(QDir::toNativeSeparators(folder)));
        return report;
    }
    // For the paths that end with the database unchanged, where the kept copy would be a mere
    // duplicate.
    auto dropKept = [&kept] {
        QFile::remove(kept);
        QFile::remove(kept + QLatin1String(kWalSuffix));
    };
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral("DbQari-reparo-XXXXXX")));
    const QString source = QDir(scratch.path()).filePath(QStringLiteral("danificado.db"));
    if (!scratch.isValid() || !copyWithSidecar(kept, source)) {
        dropKept();
        report.error = cannotRepair(QStringLiteral("não há espaço ou permissão para trabalhar na pasta \"%1\"")
                                        .arg(QDir::toNativeSeparators(folder)));
        return report;
    }
    Rebuilt rebuilt = rebuild(source, dataFolder, scratch.path(), ui);
    report.tables = rebuilt.tables;
    report.completedRows = rebuilt.completedRows;
    report.cancelled = rebuilt.cancelled;
    if (rebuilt.cancelled || !rebuilt.error.isEmpty()) {
        dropKept();
        if (!rebuilt.cancelled)
            report.error = cannotRepair(rebuilt.error);
        return report;
    }

    // Every page of the open file is replaced in one write transaction of the open connection; a
    // failure leaves the file as it was.
    Connection rebuiltFile(rebuilt.path, SQLITE_OPEN_READONLY);
    // The live connection is the destination, so its handle stays valid, which swapping the file
    // under it would not ensure. A rebuilt file that cannot be opened leaves backup null and rc at
    // SQLITE_ERROR.
    sqlite3_backup* backup = rebuiltFile.get() ? sqlite3_backup_init(database.handle(), "main", rebuiltFile.get(), "main") : nullptr;
    int rc = SQLITE_ERROR;
    if (backup) {
        // -1 asks for all pages in one step, and only SQLITE_DONE means they are all there.
        // Finishing an incomplete backup rolls the destination back.
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    if (rc != SQLITE_DONE) {
        dropKept();
        report.error = cannotRepair(QString::fromUtf8(sqlite3_errmsg(database.handle())));
        return report;
    }
    report.recovered = true;
    report.keptAs = kept;
    return report;
}

QString DatabaseRecovery::summary(const Report& report)
{
    // Tested first, because a cancelled report is also not recovered and carries no error text.
    if (report.cancelled)
        return QStringLiteral("Reparo do banco de dados cancelado. Nada foi alterado.");
    if (!report.recovered)
        return report.error;
    QString text = QStringLiteral("Banco de dados reparado com sucesso!\n\n"
                                  "%1 linhas dos questionários foram recuperadas. "
                                  "O arquivo danificado foi guardado como \"%2\".")
                       .arg(report.totalRows())
                       .arg(QFileInfo(report.keptAs).fileName());
    const QStringList damaged = report.damagedTables();
    if (!damaged.isEmpty()) {
        text += QStringLiteral("\n\nPartes danificadas não puderam ser lidas nas tabelas %1: "
                               "confira os questionários dessas tabelas.")
                    .arg(damaged.join(QStringLiteral(", ")));
    }
    if (report.completedRows > 0) {
        text += QStringLiteral("\n\n%1 linhas vazias foram criadas para que cada empresa volte a ter as suas "
                               "informações cadastrais, econômicas, de atividades e regionais.")
                    .arg(report.completedRows);
    }
    // The same condition under which completeCompanies() marks the companies, so the hint appears
    // exactly when the marks were set.
    if (!damaged.isEmpty() || report.completedRows > 0)
        text += QStringLiteral("\n\nTodas as empresas ficaram com pendências: verifique cada questionário antes de "
                               "gravá-lo para envio.");
    return text;
}
