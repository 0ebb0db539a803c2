/*
 * Installs a database into a temporary folder and opens it, and writes small data folders that can
 * be the source of such an install.
 */
#include "TestDatabase.h"

#include "TestSupport.h"
#include "store/DatabaseInstaller.h"

#include <QDir>
#include <QFile>

TestDatabase::TestDatabase(const QString& dataFolder)
{
    DatabaseInstaller::install(dataFolder.isEmpty() ? testsupport::sourceDataDir() : dataFolder, folder());
    reopen();
}

void TestDatabase::reopen()
{
    // The old database object is destroyed before the folder is opened again, so the two never
    // overlap.
    m_database.reset();
    m_database = Database::open(folder());
}

DataFixture::DataFixture(const QString& schema)
{
    // Creates tables/ up front, so addTable() can write into it directly.
    QDir().mkpath(m_dir.path() + QStringLiteral("/tables"));
    QFile file(m_dir.path() + QStringLiteral("/schema.sql"));
    file.open(QIODevice::WriteOnly);
    file.write(schema.toUtf8());
}

void DataFixture::addTable(const QString& table, const QString& tsv)
{
    QFile file(m_dir.path() + QStringLiteral("/tables/") + table + QStringLiteral(".tsv"));
    file.open(QIODevice::WriteOnly);
    file.write(tsv.toUtf8());
}
