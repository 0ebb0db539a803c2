/*
 * Reads a database file through the SQLite C API and reduces it to values that can be compared: an
 * integrity text, row counts, digests and a list of broken invariants. The read goes in passes:
 * integrity check, then counts per company and table, which also establish the set of companies,
 * then digests for exactly those companies. Tables are visited in the order of
 * questionnaireTables(), which fixes the order of the counts and of the per-table digests. Two
 * states with the same rows give the same digests even if the rows were written in a different
 * order.
 */
#include "DatabaseState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

#include <sqlite3.h>

#include <map>
#include <memory>

namespace {
// The four tables that every company has one row in, from its registration on.
const QStringList kCompanyTables = {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"),
                                    QStringLiteral("InfReg")};

// Owns one prepared statement. A failed prepare leaves it null: valid() is then false, step()
// yields no row, and finalizing null does nothing. Copying is deleted because two owners would
// finalize the same handle.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool valid() const { return m_stmt != nullptr; }
    bool step() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    sqlite3_stmt* get() const { return m_stmt; }
    QString text(int column) const
    {
        // An SQL NULL comes back as a null pointer, which fromUtf8 turns into a null QString.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Every value of a row, tagged with its storage class, so that 1 and "1" and NULL differ.
void addRow(QCryptographicHash& hash, sqlite3_stmt* stmt)
{
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        // The type is read before the value, because fetching a value may convert it. The integer
        // 12 is hashed as 1:12| and the text 12 as 3:12|, while NULL adds only its tag.
        const int type = sqlite3_column_type(stmt, c);
        hash.addData(QByteArray::number(type));
        hash.addData(QByteArrayView(":"));
        // Seventeen significant digits tell any two different doubles apart; SQLite's own text
        // form may round.
        if (type == SQLITE_FLOAT)
            hash.addData(QByteArray::number(sqlite3_column_double(stmt, c), 'g', 17));
        else if (type != SQLITE_NULL)
            hash.addData(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c)));
        hash.addData(QByteArrayView("|"));
    }
    hash.addData(QByteArrayView("\n"));
}

int columnCount(sqlite3* db, const QString& table)
{
    Statement info(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    int count = 0;
    while (info.step())
        ++count;
    return count;
}
}

QStringList DatabaseState::questionnaireTables()
{
    return {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
            QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};
}

DatabaseState DatabaseState::read(const QString& dbFolder)
{
    DatabaseState state;
    const QByteArray path = QFile::encodeName(QDir(dbFolder).filePath(QStringLiteral("DbQari.db")));
    // Without the create flag a missing file is an error, not a new empty database. SQLite
    // normally hands back a handle even when opening fails, so its message can be read and it
    // still has to be closed.
    sqlite3* db = nullptr;
    // Read-write, so that the engine can replay a journal a killed process left behind.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.integrity = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return state;
    }
    state.opened = true;
    {
        Statement check(db, QStringLiteral("PRAGMA integrity_check"));
        QStringList lines;
        // A sound file gives the single row ok; otherwise there is a row for each problem found.
        while (check.step())
            lines << check.text(0);
        state.integrity = check.valid() ? lines.join(QLatin1Char('\n')) : QString::fromUtf8(sqlite3_errmsg(db));
    }

    // Rows per company and table.
    QMap<QString, QMap<QString, int>> rows;
    QSet<QString> roots;
    for (const QString& table : questionnaireTables()) {
        Statement count(db, QStringLiteral("SELECT EMPRESA, count(*) FROM \"%1\" GROUP BY EMPRESA").arg(table));
        if (!count.valid()) {
            state.violations << QStringLiteral("table %1 cannot be read: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(db)));
            // The unreadable table is recorded and the others are still counted.
            continue;
        }
        while (count.step()) {
            const QString root = count.text(0);
            rows[root][table] = sqlite3_column_int(count.get(), 1);
            roots.insert(root);
        }
    }
    QStringList sorted(roots.begin(), roots.end());
    // A QSet has no fixed order; sorting keeps the violations in the same order from read to read.
    sorted.sort();
    for (const QString& root : sorted) {
        const QMap<QString, int>& perTable = rows.value(root);
        QStringList all;
        for (const QString& table : questionnaireTables())
            all << QString::number(perTable.value(table));
        state.rowCounts.insert(root, all.join(QLatin1Char(' ')));
        QStringList counts;
        bool whole = true;
        for (const QString& table : kCompanyTables) {
            counts << QStringLiteral("%1=%2").arg(table).arg(perTable.value(table));
            // Exactly one row is required, so both a missing and a doubled row break the rule. A
            // company with rows only in a product table fails as well, with all four counts at 0.
            whole = whole && perTable.value(table) == 1;
        }
        if (!whole)
            state.violations << QStringLiteral("company %1 is not whole: %2").arg(root, counts.join(QLatin1Char(' ')));
    }

    // A digest of each company's rows: one pass over each table, rows in a fixed order.
    std::map<QString, std::unique_ptr<QCryptographicHash>> digests;
    for (const QString& root : sorted)
        digests[root] = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
    std::map<QString, std::unique_ptr<QCryptographicHash>> tableDigests;
    for (const QString& table : questionnaireTables()) {
        // Per-table digests start afresh for each table, while those in digests go on collecting
        // across all seven.
        tableDigests.clear();
        QStringList order{QStringLiteral("EMPRESA")};
        // EMPRESA is selected ahead of *, so a table of three columns gives four results, and the
        // order becomes EMPRESA,2,3,4. Sorting by every column leaves only identical rows tied, so
        // insertion order cannot alter a digest.
        for (int c = 2; c <= columnCount(db, table) + 1; ++c)
            order << QString::number(c);
        Statement select(db, QStringLiteral("SELECT EMPRESA, * FROM \"%1\" ORDER BY %2").arg(table, order.join(QLatin1Char(','))));
        const QByteArray name = table.toUtf8();
        while (select.step()) {
            const auto digest = digests.find(select.text(0));
            if (digest == digests.end())
                continue;
            // The table name goes in before each row, so equal values in two different tables do
            // not digest alike.
            digest->second->addData(name);
            addRow(*digest->second, select.get());
            auto& tableDigest = tableDigests[digest->first];
            if (!tableDigest)
                tableDigest = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
            addRow(*tableDigest, select.get());
        }
        for (const QString& root : sorted) {
            const auto found = tableDigests.find(root);
            // Something is appended for every table, even without rows, so index i always belongs
            // to the i-th questionnaire table.
            state.tableDigests[root] << (found == tableDigests.end() ? QByteArray() : found->second->result().toHex());
        }
    }
    for (const auto& [root, digest] : digests)
        state.companies.insert(root, digest->result().toHex());
    // Every Statement has gone out of scope by now; SQLite refuses to close a connection that
    // still has unfinalized ones.
    sqlite3_close(db);
    return state;
}
