/*
 * Builds a new database file from a data folder holding a schema script, tab-separated table files
 * and text lists. The work is done through a small SQLite wrapper on a file with a temporary name,
 * in one transaction: schema first, then each table's triggers and rows. The text lists are copied
 * next, and the last step renames the finished file to its real name. An existing database is left
 * untouched, and a failure removes the temporary file before the exception goes on to the caller.
 */
#include "DatabaseInstaller.h"

#include "ColumnInfo.h"
#include "Database.h"
#include "DbError.h"
#include "SchemaTriggers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

namespace {
// Owns a plain SQLite connection that may create its file, which Database::open refuses to do. SQL
// goes to the engine as written, without the dialect translation of Database.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("Não foi possível criar %1").arg(QDir::toNativeSeparators(path)));
    }
    // With close_v2 a statement still open would keep the file open too, so the methods here
    // finalize theirs before they return or throw.
    ~RawDatabase() { sqlite3_close_v2(m_db); }

    // Runs a whole script of several statements, stopping at the first that fails. The exception
    // carries only the first 200 characters of the SQL, as the schema arrives here as one string.
    void exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The text is copied into a QString before sqlite3_free releases the buffer it came
            // from.
            const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
            sqlite3_free(error);
            throw DbError(message, sql.left(200));
        }
    }

    // In a table_info row, field 1 is the column name and field 2 its declared type. An unknown
    // table gives no rows and so an empty list.
    QList<ColumnInfo> columns(const QString& table)
    {
        QList<ColumnInfo> result;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            result.append(ColumnInfo::fromDeclaration(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                                                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)))));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    // The names are gathered before returning, so the caller can create triggers and insert rows
    // with no read of sqlite_master still open.
    QStringList tables()
    {
        QStringList result;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            result.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        return result;
    }

    // Inserts the rows of a tab-separated file whose first line names the columns, in any order.
    // It opens no transaction and relies on the caller's.
    void load(const QString& table, const QString& tsvPath)
    {
        QFile file(tsvPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw DbError(QStringLiteral("Não foi possível ler %1").arg(QDir::toNativeSeparators(tsvPath)));
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf8);
        const QStringList header = in.readLine().split(QLatin1Char('\t'));
        const QList<ColumnInfo> tableColumns = columns(table);
        QStringList placeholders;
        QStringList names;
        for (const QString& name : header) {
            names.append(QLatin1Char('"') + name.trimmed() + QLatin1Char('"'));
            placeholders.append(QStringLiteral("?"));
        }
        // A header of A and B for table T becomes INSERT INTO "T" ("A","B") VALUES (?,?), prepared
        // once and run again for each row.
        const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(table, names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')))
                                   .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), QString::fromUtf8(sql));
        int lineNumber = 1;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            if (line.isEmpty())
                continue;
            // Empty fields are kept by the split: "5", nothing and "7" between tabs give three
            // fields, the middle one bound as NULL.
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() != header.size()) {
                sqlite3_finalize(stmt);
                throw DbError(QStringLiteral("%1, linha %2: %3 campos, esperados %4")
                                  .arg(QFileInfo(tsvPath).fileName()).arg(lineNumber).arg(fields.size()).arg(header.size()));
            }
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            // Old bindings survive the reset, but the loop binds every placeholder again.
            sqlite3_reset(stmt);
            for (int i = 0; i < fields.size(); ++i) {
                ColumnInfo::Type type = ColumnInfo::Type::Text;
                for (const ColumnInfo& column : tableColumns) {
                    if (column.name.compare(header[i].trimmed(), Qt::CaseInsensitive) == 0)
                        type = column.type;
                }
                if (fields[i].isEmpty()) {
                    sqlite3_bind_null(stmt, i + 1);
                } else if (type == ColumnInfo::Type::Float) {
                    sqlite3_bind_double(stmt, i + 1, fields[i].toDouble());
                } else if (type == ColumnInfo::Type::Integer) {
                    sqlite3_bind_int64(stmt, i + 1, fields[i].toLongLong());
                } else {
                    const QByteArray utf8 = fields[i].toUtf8();
                    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is
                    // destroyed before the statement is stepped.
                    sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
                sqlite3_finalize(stmt);
                throw DbError(QStringLiteral("%1, linha %2: %3").arg(QFileInfo(tsvPath).fileName()).arg(lineNumber).arg(message));
            }
        }
        sqlite3_finalize(stmt);
    }

private:
    sqlite3* m_db = nullptr;
};
}

QString DatabaseInstaller::defaultDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QARI_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {appDir.filePath(QStringLiteral("data")), appDir.filePath(QStringLiteral("../share/qari/data"))}) {
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("schema.sql"))))
            return QDir(candidate).absolutePath();
    }
    return appDir.filePath(QStringLiteral("data"));
}

// Tests only that the file exists, so an empty or damaged one counts as present and is not
// replaced by install.
bool DatabaseInstaller::hasDatabase(const QString& databaseFolder)
{
    return QFileInfo::exists(QDir(databaseFolder).filePath(QString::fromLatin1(Database::kFileName)));
}

DatabaseInstaller::Outcome DatabaseInstaller::install(const QString& dataFolder, const QString& databaseFolder)
{
    if (hasDatabase(databaseFolder))
        return Outcome::AlreadyPresent;
    const QDir data(dataFolder);
    QFile schemaFile(data.filePath(QStringLiteral("schema.sql")));
    // Checked before the database folder is created, so missing installation data leaves no new
    // folder behind.
    if (!schemaFile.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Os dados de instalação não foram encontrados em \"%1\". Reinstale o programa.")
                          .arg(QDir::toNativeSeparators(data.absolutePath())));
    const QString schema = QString::fromUtf8(schemaFile.readAll());
    if (!QDir().mkpath(databaseFolder))
        throw DbError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(databaseFolder)));

    const QDir target(databaseFolder);
    const QString finalPath = target.filePath(QString::fromLatin1(Database::kFileName));
    const QString buildPath = finalPath + QStringLiteral(".new");
    // A file left by an interrupted run would be opened as it is, and its tables would clash with
    // those of the schema.
    QFile::remove(buildPath);
    try {
        {
            // The inner block closes the connection before the rename, since Windows does not
            // rename an open file. On an exception it is likewise closed before the handler
            // deletes the file.
            RawDatabase db(buildPath);
            // Without a journal a failed build cannot be rolled back, which is acceptable only
            // because the file is then thrown away. The schema script must not begin a transaction
            // itself, as SQLite does not nest them.
            db.exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"));
            db.exec(schema);
            for (const QString& table : db.tables()) {
                // Created before the rows are loaded, so that triggers firing on insert act on the
                // installed rows too.
                for (const QString& trigger : SchemaTriggers::truncationTriggers(table, db.columns(table)))
                    db.exec(trigger);
                const QString tsv = data.filePath(QStringLiteral("tables/%1.tsv").arg(table));
                if (QFileInfo::exists(tsv))
                    db.load(table, tsv);
            }
            db.exec(QStringLiteral("COMMIT"));
        }
        // The text lists (patterns, refused justifications) live beside the tables.
        for (const QFileInfo& list : data.entryInfoList({QStringLiteral("*.dat")}, QDir::Files)) {
            // A list already in the folder is kept, so its contents survive a new installation.
            const QString copy = target.filePath(list.fileName());
            if (!QFileInfo::exists(copy) && !QFile::copy(list.absoluteFilePath(), copy))
                throw DbError(QStringLiteral("Não foi possível copiar %1").arg(list.fileName()));
        }
        // The second check catches a database that appeared during the build, and QFile::rename
        // does not overwrite either. Coming last, the rename gives the real name only to a
        // complete file.
        if (hasDatabase(databaseFolder) || !QFile::rename(buildPath, finalPath))
            throw DbError(QStringLiteral("Não foi possível gravar \"%1\".").arg(QDir::toNativeSeparators(finalPath)));
    } catch (...) {
        QFile::remove(buildPath);
        throw;
    }
    return Outcome::Created;
}
