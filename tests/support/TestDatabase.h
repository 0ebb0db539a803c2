#pragma once

#include "store/Database.h"

#include <QTemporaryDir>

#include <memory>

// A database folder built from installation data in a temporary folder, removed afterwards.
class TestDatabase {
public:
    // From the repository's data/ folder, or from another data folder (small fixtures).
    explicit TestDatabase(const QString& dataFolder = {});
    Database& db() { return *m_database; }
    QString folder() const { return m_dir.path() + QStringLiteral("/db"); }
    // Closes the database (to damage or replace its files) and opens it again.
    void close() { m_database.reset(); }
    void reopen();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_database;
};

// Writes a small installation data folder: a schema and optional tables/*.tsv.
class DataFixture {
public:
    explicit DataFixture(const QString& schema);
    void addTable(const QString& table, const QString& tsv);
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
