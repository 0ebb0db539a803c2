#pragma once

#include "CliArguments.h"

#include <QString>
#include <QTextStream>

#include <memory>

class Database;
struct CliCommand;

// What a running command is given: its parsed arguments, its streams and the database.
class CliContext {
public:
    CliContext(const CliCommand& command, CliArguments args, const QString& dbDir, QTextStream& out, QTextStream& err);
    ~CliContext();

    const CliCommand& command;
    const CliArguments args;
    const QString dbDir;    // chosen by --db-dir or QARI_DB_DIR (may be empty)
    QTextStream& out;
    QTextStream& err;

    // The company database, opened on first use (after the arguments were found sound) and kept for
    // the run; throws DbError when it is missing or damaged, which the base reports.
    Database& db();

    // Tells of a usage error (the argument at fault first, when given) and returns its status.
    int usageError(const QString& detail = QString());

private:
    std::unique_ptr<Database> m_db;
};
