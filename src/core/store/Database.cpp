/*
 * Runs SQL on one SQLite connection to the main database file and to exchange tables, which live
 * in .dat files of their own in the same folder. A statement's text is translated, then taken from
 * a cache of prepared statements or, when it names an exchange table, prepared for one use after
 * its file is attached. Attaching, detaching and structural statements empty that cache, because
 * they change the tables a prepared statement was made for. Exchange files have to be attached
 * before beginTransaction. Copying, repairing and upgrading tables are built on these same calls.
 */
#include "Database.h"

#include "DbError.h"
#include "SchemaTriggers.h"
#include "SqlDialect.h"
#include "text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {
// Describes the latest failure on the connection, so it has to be read before another call is made
// on it.
QString engineMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// UPPER and LOWER fold every letter that has a case partner in Windows-1252 (Ç, Ã, É …), not only ASCII.
void foldCase(sqlite3_context* context, int argc, sqlite3_value** argv, bool upper)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // sqlite3_value_text comes first: it may convert the value to UTF-8, and sqlite3_value_bytes
    // then gives the length of that text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(argv[0]));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar folded = upper ? text[i].toUpper() : text[i].toLower();
        // A case partner outside Windows-1252 is refused and the letter kept: "µ" would become the
        // Greek capital mu, which that code page lacks.
        if (Windows1252::representable(folded))
            text[i] = folded;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is gone once this function
    // returns.
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void upperFunction(sqlite3_context* c, int n, sqlite3_value** v) { foldCase(c, n, v, true); }
void lowerFunction(sqlite3_context* c, int n, sqlite3_value** v) { foldCase(c, n, v, false); }

// Indexes count from 1. The variant's type chooses the storage class, and SQLite compares by it: a
// number bound as text does not equal the same number in a column without affinity.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // Types not listed above go in as their text form, after Windows1252::sanitize.
        const QByteArray utf8 = Windows1252::sanitize(value.toString()).toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        // Compiles the first statement of the text; the null tail pointer drops whatever follows
        // it. A constructor that throws runs no destructor, but nothing leaks, because the engine
        // sets the handle to null on failure.
        if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(engineMessage(db), sql);
        // Blank or comment-only text prepares without an error and yields no statement.
        if (!m_stmt)
            throw DbError(QStringLiteral("Comando vazio"), sql);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const SqlParams& params)
    {
        // Walks the parameters the statement has, not the values given: a name used twice has a
        // single index, and surplus values are ignored.
        const int count = sqlite3_bind_parameter_count(m_stmt);
        for (int i = 1; i <= count; ++i) {
            const char* rawName = sqlite3_bind_parameter_name(m_stmt, i);
            // rawName still carries its prefix, so :pDist is looked up as pDist. A nameless "?" is
            // bound to NULL.
            const QVariant value = rawName ? params.value(QString::fromUtf8(rawName + 1)) : QVariant();
            bindValue(m_stmt, i, value);
        }
    }

    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        // SQL NULL becomes an invalid QVariant, which bindValue turns into NULL again.
        return {};
    }
}

QString quoteIdentifier(const QString& name)
{
    // A quote inside the name is doubled, so that it cannot end the identifier early: a"b becomes
    // "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString aliasFor(const QString& table)
{
    // gInfCad and GINFCAD both give x_ginfcad. The prefix also keeps the alias itself from
    // matching isExchangeTable.
    return QStringLiteral("x_") + table.toLower();
}

bool isStructural(const QString& sql)
{
    // Judges by the first word. VACUUM and REINDEX do not count as structural, so they leave the
    // caches filled.
    static const QRegularExpression structural(QStringLiteral("^\\s*(ALTER|CREATE|DROP)\\b"), QRegularExpression::CaseInsensitiveOption);
    return structural.match(sql).hasMatch();
}

// Statements kept prepared at most; past it the cache starts again (texts with values written in).
constexpr size_t kStatementCacheLimit = 256;
}

// A cached statement in use: bound on entry, reset on exit whatever happens, so that it holds no read
// snapshot or lock between uses and is ready for the next one.
class Database::StatementUse {
public:
    // Keeps the bare handle: nothing may empty the statement cache while a use is alive, or the
    // destructor would reset a finalized statement.
    StatementUse(CachedStatement& entry, const SqlParams& params) : m_stmt(entry.stmt)
    {
        // parameters[i] is the lower-case name of index i + 1, recorded by cachedStatement. A name
        // that params does not hold is bound to NULL.
        for (size_t i = 0; i < entry.parameters.size(); ++i) {
            const QVariant* value = params.find(entry.parameters[i]);
            bindValue(m_stmt, static_cast<int>(i) + 1, value ? *value : QVariant());
        }
    }
    ~StatementUse()
    {
        sqlite3_reset(m_stmt);
        // A reset leaves the bound values in place; clearing them releases the engine's copies of
        // texts and blobs.
        sqlite3_clear_bindings(m_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
};

std::unique_ptr<Database> Database::open(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
    const QFileInfo info(path);
    if (!info.exists()) {
        throw DbError(QStringLiteral("O banco de dados não foi encontrado em \"%1\". "
                                     "Crie-o com \"qari-cli init\" ou reinstale o programa.")
                          .arg(QDir::toNativeSeparators(path)));
    }
    // SQLite takes an empty file for a valid empty database, so this case would otherwise surface
    // in connect as a missing InfCad table.
    if (info.size() == 0) {
        throw DbError(QStringLiteral("O arquivo do banco de dados \"%1\" está vazio. "
                                     "Restaure uma cópia dele ou reinstale o programa.")
                          .arg(QDir::toNativeSeparators(path)));
    }
    // If connect throws, the unique_ptr destroys the object, and its destructor closes whatever
    // handle is left.
    std::unique_ptr<Database> database(new Database(folder));
    database->connect();
    return database;
}

Database::Database(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

Database::~Database()
{
    // The statements belong to the connection, so they are finalized before it is closed.
    clearStatementCache();
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Database::clearStatementCache()
{
    // Pointers handed out by cachedStatement are dead after this loop. The translations stay,
    // since they hold text and no engine handles.
    for (auto& [sql, entry] : m_statements)
        sqlite3_finalize(entry->stmt);
    m_statements.clear();
    sqlite3_finalize(m_dataVersion);
    m_dataVersion = nullptr;
    // Makes content stamps taken before this point differ from later ones.
    ++m_generation;
}

// The parts of a stamp catch different changes: data_version moves when another connection
// commits, the change total counts rows this connection inserted, updated or deleted, and the
// generation moves whenever the statement cache is emptied, as around structural statements and
// attached files.
Database::ContentStamp Database::contentStamp()
{
    ContentStamp stamp;
    if (!m_db)
        return stamp;
    if (!m_dataVersion && sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &m_dataVersion, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_dataVersion);
        m_dataVersion = nullptr;
        return stamp;   // a stamp that matches nothing: the rows are read again
    }
    if (sqlite3_step(m_dataVersion) == SQLITE_ROW)
        stamp.dataVersion = sqlite3_column_int64(m_dataVersion, 0);
    // Without the reset, the next step would run on to the end instead of reading the value again.
    sqlite3_reset(m_dataVersion);
    // Still negative means that no row came back; a default stamp goes out rather than a
    // half-filled one.
    if (stamp.dataVersion < 0)
        return ContentStamp{};
    stamp.changes = sqlite3_total_changes64(m_db);
    stamp.generation = m_generation;
    return stamp;
}

// Keyed by the caller's text, so a repeated text is not translated again. The reference points
// into the hash and holds until another text is added or the hash is cleared; copy whatever is
// needed for longer.
const Database::Translation& Database::translation(const QString& sql)
{
    auto it = m_translations.constFind(sql);
    if (it != m_translations.constEnd())
        return *it;
    // Texts with values written into them would pile up without end, so the hash starts again once
    // it holds 256.
    if (m_translations.size() >= static_cast<qsizetype>(kStatementCacheLimit))
        m_translations.clear();
    Translation t;
    t.sql = translate(sql);
    const QStringList names = SqlDialect::identifiers(t.sql);
    // A single exchange name is enough to keep the text out of the statement cache.
    for (const QString& name : names)
        t.namesExchangeTable = t.namesExchangeTable || isExchangeTable(name);
    return *m_translations.insert(sql, t);
}

Database::CachedStatement* Database::cachedStatement(const QString& sql, const Translation& translation)
{
    // Exchange files are detached and built anew, and have to be attached before the text can
    // compile. The null answer sends the caller down its uncached path.
    if (translation.namesExchangeTable)
        return nullptr;
    const auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    // Emptied before the new entry is made, so that the statement about to be returned is not
    // among those finalized.
    if (m_statements.size() >= kStatementCacheLimit)
        clearStatementCache();
    auto entry = std::make_unique<CachedStatement>();
    const QByteArray utf8 = translation.sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &entry->stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(entry->stmt);
        throw DbError(engineMessage(m_db), sql);
    }
    if (!entry->stmt)
        throw DbError(QStringLiteral("Comando vazio"), sql);
    const int count = sqlite3_bind_parameter_count(entry->stmt);
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(entry->stmt, i);
        // Names are stripped of their prefix, lowered and stored in index order once, so later
        // uses need not ask the engine for them.
        entry->parameters.push_back(rawName ? QString::fromUtf8(rawName + 1).toLower() : QString());
    }
    readColumns(*entry);
    // The container holds the entry by pointer, so its address stays put as other entries are
    // added. It lasts until clearStatementCache.
    return m_statements.emplace(sql, std::move(entry)).first->second.get();
}

void Database::readColumns(CachedStatement& entry)
{
    const int count = sqlite3_column_count(entry.stmt);
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(entry.stmt, i)));
    // An unchanged list is left in place, so results already given out go on sharing its data.
    if (columns != entry.columns)
        entry.columns = columns;
}

QString Database::filePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kFileName));
}

void Database::connect()
{
    const QString path = filePath();
    const QByteArray utf8 = path.toUtf8();
    // Without SQLITE_OPEN_CREATE a missing file is an error and not a new database.
    // SQLITE_OPEN_NOMUTEX leaves out the engine's own locking, so two threads must not use this
    // connection at the same time.
    if (sqlite3_open_v2(utf8.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // The engine usually gives a handle even when opening fails; the message is read from it,
        // and the destructor closes it.
        const QString message = m_db ? engineMessage(m_db) : QString();
        throw DbError(QStringLiteral("Não foi possível abrir o banco de dados \"%1\" (%2). "
                                     "Verifique as permissões da pasta ou reinstale o programa.")
                          .arg(QDir::toNativeSeparators(path), message));
    }
    // A lock held by another connection is waited for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // These two replace the built-in functions, which fold ASCII letters alone, and are registered
    // before the first statement runs. SQLITE_DETERMINISTIC promises equal results for equal
    // arguments, which an index on UPPER(x) would require.
    sqlite3_create_function_v2(m_db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, upperFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lowerFunction,
                               nullptr, nullptr, nullptr);
    try {
        // A file that is not a database, or a damaged one, fails here rather than at the first query.
        const ResultSet check = select(QStringLiteral("PRAGMA quick_check"));
        if (check.isEmpty() || check.rows.front().value(0).toString() != QLatin1String("ok"))
            throw DbError(check.isEmpty() ? QString() : check.rows.front().value(0).toString());
        // In WAL mode readers can go on while one connection writes; synchronous=FULL syncs the
        // log at each commit.
        runSimple(QStringLiteral("PRAGMA journal_mode=WAL"));
        runSimple(QStringLiteral("PRAGMA synchronous=FULL"));
        // LIKE then tells capitals from small letters, so a search without regard to case has to
        // fold both sides itself.
        runSimple(QStringLiteral("PRAGMA case_sensitive_like=ON"));
        if (!tableExists(QStringLiteral("InfCad")))
            throw DbError(QStringLiteral("a tabela InfCad não existe"));
    } catch (const DbError& error) {
        // A full disk or a folder that cannot be written is not a damaged database: restoring a copy
        // or reinstalling would be the wrong advice.
        const int code = sqlite3_errcode(m_db) & 0xff;
        // Statements cached by the checks above may still be alive; sqlite3_close_v2 allows that
        // and frees the connection once the destructor has finalized them. The null handle keeps
        // the destructor from closing it a second time.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        // The mask above leaves the primary code, which extended codes keep in their low byte:
        // 778, a failed write, becomes 10, SQLITE_IOERR.
        if (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY
            || code == SQLITE_PERM || code == SQLITE_BUSY) {
            throw DbError(QStringLiteral("Não foi possível abrir o banco de dados \"%1\" (%2). "
                                         "Verifique se há espaço livre no disco e se a pasta pode ser gravada.")
                              .arg(QDir::toNativeSeparators(path), error.message()));
        }
        throw DbError(QStringLiteral("O banco de dados \"%1\" está danificado ou não é um banco do QARI (%2). "
                                     "Restaure uma cópia do arquivo ou reinstale o programa.")
                          .arg(QDir::toNativeSeparators(path), error.message()));
    }
}

// Runs the text exactly as given: no translation, no parameters, no attaching, and rows it returns
// are dropped. The caller quotes and qualifies the names. Structural text empties the statement
// cache but not m_columnCache, so a change to a main table's columns belongs in execute.
void Database::runSimple(const QString& sql)
{
    if (isStructural(sql))
        clearStatementCache();
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : engineMessage(m_db);
        sqlite3_free(error);
        throw DbError(message, sql);
    }
}

QString Database::translate(const QString& sql)
{
    return SqlDialect::translate(sql);
}

namespace {
// Steps a bound statement to its end, gathering its rows.
void readRows(sqlite3* db, sqlite3_stmt* stmt, const QString& sql, ResultSet& result)
{
    // result.columns has to be filled before this call, because it sets the width of each row.
    const int columnCount = static_cast<int>(result.columns.size());
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw DbError(engineMessage(db), sql);
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row.append(columnValue(stmt, i));
        result.rows.push_back(std::move(row));
    }
}

QStringList resultColumns(sqlite3_stmt* stmt)
{
    QStringList columns;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    return columns;
}

// Steps a bound statement that returns no rows the caller wants; throws on failure.
void runToEnd(sqlite3* db, sqlite3_stmt* stmt, const QString& sql)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw DbError(engineMessage(db), sql);
}
}

ResultSet Database::select(const QString& sql, const SqlParams& params)
{
    const Translation& translated = translation(sql);
    ResultSet result;
    if (CachedStatement* entry = cachedStatement(sql, translated)) {
        StatementUse use(*entry, params);
        // A schema change by another connection may have changed what "*" stands for.
        if (sqlite3_column_count(entry->stmt) != entry->columns.size())
            readColumns(*entry);
        result.columns = entry->columns;
        readRows(m_db, use.get(), sql, result);
        return result;
    }
    // A copy, because the reference from translation does not outlast a change to the hash.
    const QString text = translated.sql;
    // Attaching comes before preparing: the engine resolves table names while it compiles the
    // text.
    prepareExchangeTables(text);
    Statement statement(m_db, text);
    statement.bind(params);
    result.columns = resultColumns(statement.get());
    readRows(m_db, statement.get(), sql, result);
    return result;
}

int Database::execute(const QString& sql, const SqlParams& params)
{
    const Translation& translated = translation(sql);
    // Column lists and prepared statements would describe the old layout, so both caches go before
    // the statement runs.
    if (isStructural(translated.sql)) {
        m_columnCache.clear();
        clearStatementCache();
    }
    if (CachedStatement* entry = cachedStatement(sql, translated)) {
        StatementUse use(*entry, params);
        runToEnd(m_db, use.get(), sql);
        // Counts the rows of the latest INSERT, UPDATE or DELETE, without those changed by
        // triggers. After other kinds of statement it is still the earlier number.
        return sqlite3_changes(m_db);
    }
    const QString text = translated.sql;
    prepareExchangeTables(text);
    Statement statement(m_db, text);
    statement.bind(params);
    runToEnd(m_db, statement.get(), sql);
    return sqlite3_changes(m_db);
}

bool Database::exists(const QString& sql, const SqlParams& params)
{
    const Translation& translated = translation(sql);
    if (CachedStatement* entry = cachedStatement(sql, translated)) {
        StatementUse use(*entry, params);
        // One step answers the question, so a broad query is not read to its end. The
        // exchange-table path below goes through select and gathers all the rows.
        const int rc = sqlite3_step(use.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw DbError(engineMessage(m_db), sql);
        return rc == SQLITE_ROW;
    }
    return !select(sql, params).isEmpty();
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void Database::beginTransaction()
{
    // Depth 0 opens the real transaction, deeper calls set savepoints: the second call, at depth
    // 1, sets level1. IMMEDIATE takes the write lock at once, so a busy database shows here and
    // not halfway through the work.
    if (m_transactionDepth == 0)
        runSimple(QStringLiteral("BEGIN IMMEDIATE"));
    else
        runSimple(QStringLiteral("SAVEPOINT level%1").arg(m_transactionDepth));
    // Raised after the engine has agreed, so a failed begin needs no matching commit or rollback.
    ++m_transactionDepth;
}

void Database::commit()
{
    if (m_transactionDepth == 0)
        return;
    // Lowered first so that the number names the savepoint to close: depth 2 becomes 1 and
    // releases level1. After a failed COMMIT the depth is already 0, and a rollback call by the
    // caller does nothing.
    --m_transactionDepth;
    if (m_transactionDepth == 0) {
        try {
            runSimple(QStringLiteral("COMMIT"));
        } catch (const DbError&) {
            // A failed COMMIT (busy, disk full) leaves the engine inside the transaction, where every later
            // BEGIN would fail: end it, so that the caller's error is the only consequence.
            if (!sqlite3_get_autocommit(m_db))
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } else
        runSimple(QStringLiteral("RELEASE level%1").arg(m_transactionDepth));
}

void Database::rollback()
{
    if (m_transactionDepth == 0)
        return;
    --m_transactionDepth;
    if (m_transactionDepth == 0) {
        runSimple(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it closes
        // it.
        runSimple(QStringLiteral("ROLLBACK TO level%1").arg(m_transactionDepth));
        runSimple(QStringLiteral("RELEASE level%1").arg(m_transactionDepth));
    }
}

void Database::closeAll()
{
    // Directly connected slots run before the emit returns, so they can let go of their tables
    // before the files are detached.
    emit closeAllRequested();
    detachAll();
}

bool Database::isExchangeTable(const QString& table)
{
    // Tests the whole name: gInfCad and bkprstInfCad match, InfCad and gInf do not. The name also
    // becomes a file name, and the allowed characters include no path separator or quote.
    static const QRegularExpression pattern(QStringLiteral("^(g|bkprst)inf[a-z0-9_]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(table).hasMatch();
}

QString Database::exchangeFilePath(const QString& table) const
{
    const QString wanted = table + QStringLiteral(".dat");
    const QDir dir(m_folder);
    // Searching the folder finds GINFCAD.DAT for gInfCad even where file names are case-sensitive.
    // With no such file, the answer is the path a new one would get.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(wanted);
}

QString Database::attachedSchemaOf(const QString& table)
{
    // Gives an empty text for a table whose file is not attached, and does not attach it; callers
    // go through tableExists or attachExchange first.
    const QString key = table.toLower();
    if (m_attached.contains(key))
        return m_attached.value(key);
    return {};
}

void Database::attachExchange(const QString& table)
{
    const QString key = table.toLower();
    if (m_attached.contains(key))
        return;
    // Code that uses exchange tables inside a transaction has to attach them beforehand; calling
    // tableExists does that.
    if (m_transactionDepth > 0)
        throw DbError(QStringLiteral("A tabela %1 precisa ser aberta antes da transação").arg(table));
    // SQLite attaches at most ten files; the program never needs more than a few at once.
    if (m_attached.size() >= 8)
        detachAll();
    // The set of schemas is about to change, so prepared statements go first, and the new
    // generation outdates earlier content stamps.
    clearStatementCache();
    const QString alias = aliasFor(table);
    // The path is bound as a value, so a quote in the folder's name needs no escaping.
    Statement attach(m_db, QStringLiteral("ATTACH DATABASE :path AS ") + quoteIdentifier(alias));
    attach.bind(SqlParams{{QStringLiteral("path"), exchangeFilePath(table)}});
    if (sqlite3_step(attach.get()) != SQLITE_DONE)
        throw DbError(engineMessage(m_db), QStringLiteral("ATTACH ") + table);
    // Recorded after the engine has attached the file, so a failed ATTACH leaves no entry behind.
    m_attached.insert(key, alias);
    // Working copies are built afresh for every use, so their journal may stay in memory. With journals
    // on disk, a transaction over several attached copies commits through a super-journal, which a
    // commit that fails (a full disk) leaves behind in the database folder.
    char* error = nullptr;
    sqlite3_exec(m_db, QStringLiteral("PRAGMA %1.journal_mode=MEMORY").arg(quoteIdentifier(alias)).toUtf8().constData(),
                 nullptr, nullptr, &error);
    sqlite3_free(error);
}

void Database::detachAll()
{
    // With nothing attached, the prepared statements remain usable and are kept.
    if (!m_attached.isEmpty())
        clearStatementCache();
    for (auto it = m_attached.cbegin(); it != m_attached.cend(); ++it) {
        char* error = nullptr;
        sqlite3_exec(m_db, (QStringLiteral("DETACH DATABASE ") + quoteIdentifier(it.value())).toUtf8().constData(),
                     nullptr, nullptr, &error);
        sqlite3_free(error);
    }
    m_attached.clear();
}

void Database::prepareExchangeTables(const QString& translatedSql)
{
    const QStringList names = SqlDialect::identifiers(translatedSql);
    for (const QString& name : names) {
        if (!isExchangeTable(name) || m_attached.contains(name))
            continue;
        // Statements name an exchange table without its schema, and the engine finds it in the
        // attached file after looking in temp and main. A name without a file is passed over,
        // leaving the prepare that follows to report a missing table.
        if (QFileInfo::exists(exchangeFilePath(name)))
            attachExchange(name);
    }
}

bool Database::tableExists(const QString& table)
{
    if (isExchangeTable(table) && !attachedSchemaOf(table).isEmpty())
        return true;
    if (isExchangeTable(table)) {
        if (!QFileInfo::exists(exchangeFilePath(table)))
            return false;
        // The file stays attached after the answer; columns, verifyTable, repairTable and others
        // rely on this when they ask attachedSchemaOf next.
        attachExchange(table);
        return !select(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type='table' AND name=:name COLLATE NOCASE")
                           .arg(quoteIdentifier(attachedSchemaOf(table))),
                       {{QStringLiteral("name"), table}})
                    .isEmpty();
    }
    return !select(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type='table' AND name=:name COLLATE NOCASE"),
                   {{QStringLiteral("name"), table}})
                .isEmpty();
}

QList<ColumnInfo> Database::columns(const QString& table)
{
    const QString key = table.toLower();
    const bool exchange = isExchangeTable(table);
    if (!exchange && m_columnCache.contains(key))
        return m_columnCache.value(key);
    QString schema = QStringLiteral("main");
    if (exchange) {
        if (!tableExists(table))
            return {};
        schema = attachedSchemaOf(table);
    }
    const ResultSet info = select(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table)));
    QList<ColumnInfo> result;
    for (int row = 0; row < info.size(); ++row)
        result.append(ColumnInfo::fromDeclaration(info.value(row, QStringLiteral("name")).toString(),
                                                  info.value(row, QStringLiteral("type")).toString()));
    // A missing table gives no rows, and that answer is not kept, so the table is seen once it
    // exists. Exchange tables stay out because their files are removed and rebuilt.
    if (!exchange && !result.isEmpty())
        m_columnCache.insert(key, result);
    return result;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    for (const ColumnInfo& column : columns(table))
        names.append(column.name);
    return names;
}

namespace {
// The CREATE statement of `source` rewritten for a table named `target`.
QString renamedCreateStatement(const QString& createSql, const QString& source, const QString& target)
{
    QString sql = createSql;
    // Replaces the name that follows CREATE TABLE or CREATE INDEX, quoted or not, and leaves the
    // same word alone later in the text: CREATE TABLE InfCad (...) becomes CREATE TABLE "gInfCad"
    // (...).
    const QRegularExpression name(QStringLiteral("^(\\s*CREATE\\s+(?:TABLE|(?:UNIQUE\\s+)?INDEX)\\s+)(\"?)%1\\2")
                                      .arg(QRegularExpression::escape(source)),
                                  QRegularExpression::CaseInsensitiveOption);
    sql.replace(name, QStringLiteral("\\1\"") + target + QLatin1Char('"'));
    return sql;
}
}

void Database::copyTable(const QString& source, const QString& target)
{
    copyRows(source, target, nullptr);
}

void Database::copyCompanyTable(const QString& source, const QString& target, const QStringList& roots)
{
    copyRows(source, target, &roots);
}

// The new file gets the source's table, indexes and truncation triggers, then every row (no `roots`)
// or only the rows of `roots` (none for an empty list).
void Database::copyRows(const QString& source, const QString& target, const QStringList* roots)
{
    if (!isExchangeTable(target))
        throw DbError(QStringLiteral("Cópia inválida: %1").arg(target));
    const QString path = exchangeFilePath(target);
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("O arquivo %1 já existe").arg(QDir::toNativeSeparators(path)));
    if (!tableExists(source))
        throw DbError(QStringLiteral("A tabela %1 não existe").arg(source));
    const QString sourceSchema = isExchangeTable(source) ? attachedSchemaOf(source) : QStringLiteral("main");
    // Descending type order puts the table before its indexes, which need it to exist. Rows
    // without SQL are the automatic indexes of UNIQUE and PRIMARY KEY, which the table's own
    // CREATE makes again.
    const ResultSet objects = select(
        QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE tbl_name = :name COLLATE NOCASE "
                       "AND type IN ('table', 'index') AND sql IS NOT NULL ORDER BY type DESC")
            .arg(quoteIdentifier(sourceSchema)),
        {{QStringLiteral("name"), source}});
    {
        // The connection may not create files; a fresh empty file is a valid empty database.
        QFile created(path);
        // NewOnly fails if the file has appeared since the check above, so an existing file is not
        // overwritten. The enclosing block closes it before it is attached.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DbError(QStringLiteral("Não foi possível criar %1").arg(QDir::toNativeSeparators(path)));
    }
    attachExchange(target);
    const QString alias = quoteIdentifier(attachedSchemaOf(target));
    try {
        // Table, indexes, triggers and rows are committed together. m_transactionDepth does not
        // count this transaction, so beginTransaction must not be called before the COMMIT below.
        runSimple(QStringLiteral("BEGIN"));
        for (int row = 0; row < objects.size(); ++row) {
            const QString type = objects.value(row, QStringLiteral("type")).toString();
            const QString objectName = objects.value(row, QStringLiteral("name")).toString();
            const QString sql = objects.value(row, QStringLiteral("sql")).toString();
            if (type == QLatin1String("table")) {
                QString create = renamedCreateStatement(sql, objectName, target);
                // Puts the new file's schema before the name, giving CREATE TABLE
                // "x_ginfcad"."gInfCad" (...); without it the table would be created in main.
                create.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                                  QRegularExpression::CaseInsensitiveOption),
                               QStringLiteral("CREATE TABLE ") + alias + QLatin1Char('.'));
                runSimple(create);
            } else {
                // Indexes keep their columns; only their names and table change.
                const QString indexName = target + QLatin1Char('_') + objectName;
                QString create = renamedCreateStatement(sql, objectName, indexName);
                // The schema goes on the index name: an index idx copied for gInfCad becomes
                // "x_ginfcad"."gInfCad_idx".
                create.replace(QRegularExpression(QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+)"),
                                                  QRegularExpression::CaseInsensitiveOption),
                               QStringLiteral("\\1") + alias + QLatin1Char('.'));
                // The table after ON takes no schema in SQLite; it is looked up in the schema of
                // the index.
                create.replace(QRegularExpression(QStringLiteral("\\bON\\s+\"?%1\"?").arg(QRegularExpression::escape(source)),
                                                  QRegularExpression::CaseInsensitiveOption),
                               QStringLiteral("ON \"") + target + QLatin1Char('"'));
                runSimple(create);
            }
        }
        for (const QString& trigger : SchemaTriggers::truncationTriggers(target, columns(source))) {
            QString qualified = trigger;
            // Places the trigger in the new file. The triggers are created before the rows are
            // copied, so they are already in force for them.
            qualified.replace(QStringLiteral("CREATE TRIGGER \""), QStringLiteral("CREATE TRIGGER ") + alias + QStringLiteral(".\""));
            runSimple(qualified);
        }
        // SELECT * pairs columns by position, which holds because the target was created from the
        // source's own CREATE text.
        QString insert = QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%4")
                             .arg(alias, quoteIdentifier(target), quoteIdentifier(sourceSchema), quoteIdentifier(source));
        SqlParams params;
        // A null pointer and an empty list differ: null adds no condition, an empty list adds
        // WHERE 0, and two roots give WHERE EMPRESA IN (:r0,:r1).
        if (roots) {
            QStringList placeholders;
            for (const QString& root : *roots) {
                placeholders << QStringLiteral(":r%1").arg(placeholders.size());
                // mid(1) drops the colon, because Statement::bind looks names up without their
                // prefix.
                params.set(placeholders.last().mid(1), root);
            }
            insert += placeholders.isEmpty() ? QStringLiteral(" WHERE 0")
                                             : QStringLiteral(" WHERE EMPRESA IN (%1)").arg(placeholders.join(QLatin1Char(',')));
        }
        Statement copy(m_db, insert);
        copy.bind(params);
        if (sqlite3_step(copy.get()) != SQLITE_DONE)
            throw DbError(engineMessage(m_db), insert);
        runSimple(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        char* ignored = nullptr;
        // The failure may already have ended the transaction, so an error from this ROLLBACK is
        // ignored.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, &ignored);
        sqlite3_free(ignored);
        // Removes the part-built file; otherwise the next attempt would stop at the check for an
        // existing file.
        dropExchangeTable(target);
        throw;
    }
}

void Database::createExchangeTable(const QString& table, const QString& likeTable)
{
    // Made empty, so that the live table's rows never pass through the file.
    const QStringList noCompany;
    // The address of an empty list asks for no rows; a null pointer here would copy them all.
    copyRows(likeTable, table, &noCompany);
}

bool Database::dropExchangeTable(const QString& table)
{
    const QString key = table.toLower();
    // The connection holds the file open until DETACH, and Windows does not normally delete an
    // open file, so detaching comes first.
    if (m_attached.contains(key)) {
        clearStatementCache();
        char* error = nullptr;
        sqlite3_exec(m_db, (QStringLiteral("DETACH DATABASE ") + quoteIdentifier(m_attached.value(key))).toUtf8().constData(),
                     nullptr, nullptr, &error);
        sqlite3_free(error);
        m_attached.remove(key);
    }
    const QString path = exchangeFilePath(table);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    // The answer concerns the .dat file alone: false when it was not there or could not be
    // removed.
    return QFile::remove(path);
}

bool Database::verifyTable(const QString& table)
{
    try {
        if (!tableExists(table))
            return false;
        const QString schema = isExchangeTable(table) ? attachedSchemaOf(table) : QStringLiteral("main");
        const ResultSet result = select(QStringLiteral("PRAGMA %1.integrity_check(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table)));
        // A sound table gives a single row reading "ok"; otherwise the rows describe the problems
        // found.
        return result.size() == 1 && result.rows.front().value(0).toString() == QLatin1String("ok");
    } catch (const DbError&) {
        // An engine error counts as a failed check, so a table too damaged to read gives false and
        // no exception.
        return false;
    }
}

void Database::repairTable(const QString& table)
{
    if (!tableExists(table))
        throw DbError(QStringLiteral("A tabela %1 não existe").arg(table));
    // REINDEX finds a table of an attached file only by its schema's name.
    const QString schema = isExchangeTable(table) ? attachedSchemaOf(table) : QStringLiteral("main");
    const QString qualified = quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(table);
    // Rebuilds the indexes from the rows. When they were the only damage, the check that follows
    // passes and the rows stay untouched.
    runSimple(QStringLiteral("REINDEX ") + qualified);
    if (verifyTable(table))
        return;
    // Damaged rows: rebuild the table from every row that can still be read, keeping the old rows until
    // the new copy is complete.
    const QString rescue = quoteIdentifier(QStringLiteral("rescue_") + table.toLower());
    beginTransaction();
    try {
        // WHERE 0 takes over the column names without rows. A table made with AS SELECT has no
        // constraints, so none can turn a rescued row away.
        runSimple(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2 WHERE 0").arg(rescue, qualified));
        // The row ids are gathered first and each row is then copied by its own statement, so a
        // row that fails does not end the whole copy.
        const ResultSet ids = select(QStringLiteral("SELECT rowid FROM %1").arg(qualified));
        for (const QVariantList& row : ids.rows) {
            try {
                execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE rowid = :id").arg(rescue, qualified),
                        {{QStringLiteral("id"), row.value(0)}});
            } catch (const DbError&) {
                // An unreadable row is lost; the rest is kept.
            }
        }
        // The table is emptied and not dropped, so its indexes and triggers remain for the rows
        // put back.
        runSimple(QStringLiteral("DELETE FROM ") + qualified);
        runSimple(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(qualified, rescue));
        runSimple(QStringLiteral("DROP TABLE ") + rescue);
        commit();
    } catch (const DbError&) {
        rollback();
        throw;
    }
    runSimple(QStringLiteral("REINDEX ") + qualified);
}

void Database::optimiseTable(const QString& table)
{
    if (!tableExists(table))
        throw DbError(QStringLiteral("A tabela %1 não existe").arg(table));
    // VACUUM cannot run inside a transaction, so the call then ends without doing anything.
    if (m_transactionDepth > 0)
        return;
    const QString schema = isExchangeTable(table) ? attachedSchemaOf(table) : QStringLiteral("main");
    // Works on the whole file behind the schema: for a main table, that is the entire main
    // database.
    runSimple(QStringLiteral("VACUUM ") + quoteIdentifier(schema));
}

void Database::upgradeTable(const QString& table)
{
    if (!tableExists(table))
        throw DbError(QStringLiteral("A tabela %1 não existe").arg(table));
    if (!isExchangeTable(table))
        return;
    // The live table's name is the exchange name without its prefix.
    const QString live = table.startsWith(QLatin1String("bkprst"), Qt::CaseInsensitive) ? table.mid(6) : table.mid(1);
    const QStringList present = columnNames(table);
    const QString qualified = quoteIdentifier(attachedSchemaOf(table)) + QLatin1Char('.') + quoteIdentifier(table);
    // Adds the columns the live table has and this one lacks; surplus columns and differing types
    // stay as they are. New columns come last and are NULL in existing rows, so their order can
    // differ from the live table's.
    for (const ColumnInfo& column : columns(live)) {
        bool found = false;
        for (const QString& name : present)
            found = found || name.compare(column.name, Qt::CaseInsensitive) == 0;
        if (found)
            continue;
        // FLOAT also serves for declared types that fromDeclaration left as Other. A text column
        // of size 30 is added as CHAR(30).
        QString type = QStringLiteral("FLOAT");
        if (column.type == ColumnInfo::Type::Text)
            type = QStringLiteral("CHAR(%1)").arg(column.size);
        else if (column.type == ColumnInfo::Type::Integer)
            type = QStringLiteral("INT");
        runSimple(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(qualified, quoteIdentifier(column.name), type));
    }
}
