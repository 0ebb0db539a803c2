// The store does repeated work once: a post of an unchanged row touches nothing, and statements that
// run again and again keep their results right whatever happens to the database between two runs.
#include "StoreFixture.h"

#include "store/Dataset.h"
#include "store/DbError.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <sqlite3.h>

namespace {
void addCompany(Database& db, const char* root, const char* name)
{
    db.execute(QStringLiteral("insert into InfCad (anopesq, empresa, razao) values ('2024', :e, :r)"),
               {{QStringLiteral("e"), QString::fromLatin1(root)}, {QStringLiteral("r"), QString::fromUtf8(name)}});
}

int totalChanges(Database& db)
{
    return sqlite3_total_changes(db.handle());
}

// Counts the statements the engine runs on a connection while it lives.
class StatementCounter {
public:
    explicit StatementCounter(Database& db) : m_db(db)
    {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    int count() const { return m_count; }

private:
    static int onTrace(unsigned, void* self, void*, void*)
    {
        ++static_cast<StatementCounter*>(self)->m_count;
        return 0;
    }
    Database& m_db;
    int m_count = 0;
};
}

TEST(RepeatedWork, PostingAnUnchangedRowWritesNothing)
{
    StoreFixture f;
    addCompany(f.db(), "11111111", "Alfa");
    Dataset cad(&f.db(), QStringLiteral("QryCad"));
    cad.setLive(true);
    cad.setSql(QStringLiteral("Select * From InfCad Where Empresa=:pEmpresa "));
    cad.setParam(QStringLiteral("pEmpresa"), QStringLiteral("11111111"));
    cad.open();
    cad.edit();
    QSignalSpy posted(&cad, &Dataset::posted);
    const int before = totalChanges(f.db());
    {
        StatementCounter statements(f.db());
        cad.post();
        EXPECT_EQ(statements.count(), 0) << "nothing written, nothing read back";
    }
    EXPECT_EQ(cad.state(), Dataset::State::Browse);
    EXPECT_EQ(posted.count(), 1);

    // An edit that puts back the value it found is no change either.
    {
        StatementCounter statements(f.db());
        cad.setValue(QStringLiteral("RAZAO"), QStringLiteral("Alfa"));
        cad.post();
        EXPECT_EQ(statements.count(), 0);
    }
    EXPECT_EQ(totalChanges(f.db()), before);

    // A real change is written and read back as stored (cut to the column by the table).
    cad.setValue(QStringLiteral("RAZAO"), QStringLiteral("Alfa Construções"));
    cad.post();
    EXPECT_EQ(totalChanges(f.db()), before + 1);
    EXPECT_EQ(cad.text(QStringLiteral("RAZAO")), QStringLiteral("Alfa Const"));
    EXPECT_EQ(f.db().select(QStringLiteral("select razao from InfCad")).rows.front().front().toString(),
              QStringLiteral("Alfa Const"));
}

TEST(RepeatedWork, AnInsertedRowWithNoValuesIsStillWritten)
{
    StoreFixture f;
    Dataset cad(&f.db(), QStringLiteral("QryCad"));
    cad.setLive(true);
    cad.setSql(QStringLiteral("select * from InfCad"));
    cad.open();
    cad.insert();
    cad.post();
    EXPECT_EQ(f.db().select(QStringLiteral("select count(*) from InfCad")).rows.front().front().toInt(), 1);
    EXPECT_EQ(cad.rowCount(), 1);
}
