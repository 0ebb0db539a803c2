#pragma once

#include "store/Database.h"
#include "store/DatabaseInstaller.h"
#include "store/Transaction.h"

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>

// A database built from the installation data with `companies` registered companies (their four
// single-row tables filled as registration leaves them), for measuring how costs grow with size.
class BenchDatabase {
public:
    // One database per company count for the whole benchmark program, built on first use.
    static BenchDatabase& shared(int companies)
    {
        static std::map<int, std::unique_ptr<BenchDatabase>> cache;
        auto& slot = cache[companies];
        if (!slot)
            slot = std::make_unique<BenchDatabase>(companies);
        return *slot;
    }

    explicit BenchDatabase(int companies)
    {
        const QString folder = m_dir.path() + QStringLiteral("/db");
        const QString data = qEnvironmentVariable("QARI_TEST_DATA_DIR", QStringLiteral(QARI_SOURCE_DATA_DIR));
        DatabaseInstaller::install(data, folder);
        m_db = Database::open(folder);
        Transaction transaction(*m_db);
        for (int i = 0; i < companies; ++i) {
            const QString root = rootOf(i);
            for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
                m_db->execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QString::fromLatin1(table)),
                              {{QStringLiteral("e"), root}});
        }
        transaction.commit();
    }
    static QString rootOf(int i) { return QStringLiteral("%1").arg(10000000 + i * 7, 8, 10, QLatin1Char('0')); }
    Database& db() { return *m_db; }
    QString folder() const { return m_dir.path() + QStringLiteral("/db"); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};
