#pragma once

#include "ColumnInfo.h"
#include "ResultSet.h"
#include "SqlParams.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The embedded database `DbQari`: one SQLite file in the database folder with every installed table,
// plus exchange tables (the export's "G…" and the restore's "BkpRst…" copies) kept as standalone
// "<table>.dat" files in the same folder and attached on demand, so that statements reach them by name.
//
// Statements keep the engine dialect the program was written in: named parameters matched without
// regard to case, REPLACE(x WITH y IN z), UPPER/LOWER that fold accented capitals, case-sensitive LIKE.
// Text written is cut to its column's size and characters outside Windows-1252 become "?".
class Database : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kFileName = "DbQari.db";

    // Opens the database of a folder. Never creates one: a missing, empty or damaged file throws a
    // DbError whose message names the file and says what to do.
    static std::unique_ptr<Database> open(const QString& folder);
    ~Database() override;

    QString name() const { return QStringLiteral("DbQari"); }
    QString folder() const { return m_folder; }
    QString filePath() const;

    // Statements. Both throw DbError on failure.
    ResultSet select(const QString& sql, const SqlParams& params = {});
    int execute(const QString& sql, const SqlParams& params = {});  // rows changed
    bool exists(const QString& sql, const SqlParams& params = {});   // SELECT returns a row
    qint64 lastInsertRowId() const;

    // Transactions nest: the outermost begin/commit pair is the real one.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Closes every open dataset (signal to the live views) and detaches the exchange files, so that
    // table files can be copied, replaced or deleted.
    void closeAll();

    // Tables, by name without regard to case; exchange tables are looked up as files.
    bool tableExists(const QString& table);
    QList<ColumnInfo> columns(const QString& table);
    QStringList columnNames(const QString& table);
    QString exchangeFilePath(const QString& table) const;   // "<folder>/<table>.dat", existing spelling kept
    static bool isExchangeTable(const QString& table);       // "G" + Inf… or "BkpRst" + Inf…

    // Exchange copies: a new "<target>.dat" holding table `target` with the columns and rows of `source`.
    // Fails (DbError) when the target file exists.
    void copyTable(const QString& source, const QString& target);
    // The same holding only the rows of the given companies (EMPRESA): no other company's bytes ever
    // enter the file, and its cost follows the companies' rows rather than the whole table.
    void copyCompanyTable(const QString& source, const QString& target, const QStringList& roots);
    // Deletes an exchange table's file; true when it existed.
    bool dropExchangeTable(const QString& table);
    // Creates an empty exchange table with the columns of `likeTable` (restore staging from dumps).
    void createExchangeTable(const QString& table, const QString& likeTable);

    // Maintenance of one table.
    bool verifyTable(const QString& table);     // integrity check; true when sound
    void repairTable(const QString& table);     // rebuild indexes; rebuild the file from readable rows if damaged
    void optimiseTable(const QString& table);   // compact the file holding the table
    void upgradeTable(const QString& table);    // bring an exchange table's columns up to its live table's

    sqlite3* handle() const { return m_db; }

    // Prepared statements are kept by their text and run again after a reset, since the program runs the
    // same few statements for every company. The cache is emptied when the schema changes, a file is
    // attached or detached, and when it grows past a bound (statements with values written into them).
    void clearStatementCache();
    int cachedStatementCount() const { return static_cast<int>(m_statements.size()); }

    // A stamp that moves whenever the content may have changed: a write on this connection, a commit
    // by another, a change of the schema or of the attached files. Rows read at one stamp are still the
    // rows of the database while the stamp stays the same.
    struct ContentStamp {
        qint64 changes = -1;
        qint64 dataVersion = -1;
        qint64 generation = -1;
        bool operator==(const ContentStamp&) const = default;
    };
    ContentStamp contentStamp();

signals:
    // Asked of every live view before files are touched.
    void closeAllRequested();

private:
    // A statement of the program's dialect as SQLite runs it: translated once, and prepared once unless
    // it names an exchange table (those are attached on demand and prepared on each use).
    struct Translation {
        QString sql;
        bool namesExchangeTable = false;
    };
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        QStringList columns;
        std::vector<QString> parameters;   // lower-case names without their prefix, by position
    };
    class StatementUse;

    explicit Database(const QString& folder);
    void connect();
    void prepareExchangeTables(const QString& translatedSql);
    void copyRows(const QString& source, const QString& target, const QStringList* roots);
    QString attachedSchemaOf(const QString& table);
    void attachExchange(const QString& table);
    void detachAll();
    void runSimple(const QString& sql);
    static QString translate(const QString& sql);
    const Translation& translation(const QString& sql);
    CachedStatement* cachedStatement(const QString& sql, const Translation& translation);
    void readColumns(CachedStatement& entry);

    QString m_folder;
    sqlite3* m_db = nullptr;
    int m_transactionDepth = 0;
    QHash<QString, QString> m_attached;   // lower-case table name -> schema alias
    QHash<QString, QList<ColumnInfo>> m_columnCache;
    QHash<QString, Translation> m_translations;
    std::unordered_map<QString, std::unique_ptr<CachedStatement>> m_statements;
    sqlite3_stmt* m_dataVersion = nullptr;   // PRAGMA data_version, prepared once
    qint64 m_generation = 0;                 // moves with every emptying of the statement cache
};
