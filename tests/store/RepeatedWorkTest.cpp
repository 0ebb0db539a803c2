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

// SQLite counts the rows inserted, updated or deleted since the connection was opened, so the
// difference between two calls tells how many rows were written in between.
int totalChanges(Database& db)
{
    return sqlite3_total_changes(db.handle());
}

// Counts the statements the engine runs on a connection while it lives.
class StatementCounter {
public:
    // SQLite keeps one trace callback per connection, so a second counter on the same connection
    // would replace the first. The database must outlive the counter, which holds a reference to
    // it.
    explicit StatementCounter(Database& db) : m_db(db)
    {
        sqlite3_trace_v2(m_db.handle(), SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    // An empty mask and a null callback end the tracing. Otherwise the connection would go on
    // calling with a pointer to a destroyed counter.
    ~StatementCounter() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    int count() const { return m_count; }

private:
    // Static because SQLite takes a plain function pointer; the counter itself comes back through
    // the context pointer given at registration.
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
    // Enters the edit state without changing a value, which is the plainest case of a post with
    // nothing to write.
    cad.edit();
    QSignalSpy posted(&cad, &Dataset::posted);
    const int before = totalChanges(f.db());
    {
        // The counter lives only in this block, so it sees the post and not the setup before it or
        // the selects after it.
        StatementCounter statements(f.db());
        cad.post();
        EXPECT_EQ(statements.count(), 0) << "nothing written, nothing read back";
    }
    EXPECT_EQ(cad.state(), Dataset::State::Browse);
    // The signal is still sent when nothing was written, so listeners can rely on it to learn that
    // the edit has ended.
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
    // Exactly one row more than before: the real change is a single update, and the two empty
    // posts added nothing. The sixteen characters of the name are stored as their first ten.
    EXPECT_EQ(totalChanges(f.db()), before + 1);
    EXPECT_EQ(cad.text(QStringLiteral("RAZAO")), QStringLiteral("Alfa Const"));
    EXPECT_EQ(f.db().select(QStringLiteral("select razao from InfCad")).rows.front().front().toString(),
              QStringLiteral("Alfa Const"));
}

// The shortcut for unchanged rows must not catch a new row. No value has been set here, yet
// skipping the write would lose the row, so the table is counted as well as the dataset.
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

TEST(RepeatedWork, ACachedStatementIsBoundAfreshOnEveryRun)
{
    StoreFixture f;
    Database& db = f.db();
    addCompany(db, "11111111", "Alfa");
    addCompany(db, "22222222", "Beta");
    const QString byRoot = QStringLiteral("select razao from InfCad where empresa = :pEmpresa");
    // The first round can prepare the statement; later rounds run the same text again. The two
    // roots alternate, so a value left over from the run before would return the wrong company.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(db.select(byRoot, {{QStringLiteral("PEMPRESA"), QStringLiteral("22222222")}}).rows.front().front().toString(),
                  QStringLiteral("Beta"));
        EXPECT_EQ(db.select(byRoot, {{QStringLiteral("pempresa"), QStringLiteral("11111111")}}).rows.front().front().toString(),
                  QStringLiteral("Alfa"));
        // A parameter left out binds NULL, not the value of the run before.
        EXPECT_TRUE(db.select(byRoot).isEmpty());
        // The same text also goes through exists(), with a root that is stored and one that never
        // was, so switching between the two calls must not carry over a value or a position.
        EXPECT_TRUE(db.exists(byRoot, {{QStringLiteral("pEmpresa"), QStringLiteral("11111111")}}));
        EXPECT_FALSE(db.exists(byRoot, {{QStringLiteral("pEmpresa"), QStringLiteral("33333333")}}));
    }
}

TEST(RepeatedWork, ACachedStatementFollowsSchemaChangesAndAttachedFiles)
{
    StoreFixture f;
    Database& db = f.db();
    addCompany(db, "11111111", "Alfa");
    const QString all = QStringLiteral("select * from InfEco");
    db.execute(QStringLiteral("insert into InfEco (anopesq, empresa, va001) values ('2024', '11111111', 7)"));
    // InfEco starts with four columns. Running this text before the table is altered is what gives
    // the later run an outdated statement to deal with.
    EXPECT_EQ(db.select(all).columns.size(), 4);
    db.execute(QStringLiteral("alter table InfEco add column VA003 FLOAT"));
    // The same text must now report five columns, and the stored 7 must still be found under
    // VA001. A column list kept from the first run would say four.
    const ResultSet widened = db.select(all);
    EXPECT_EQ(widened.columns.size(), 5);
    EXPECT_EQ(widened.value(0, QStringLiteral("VA001")).toInt(), 7);

    // An exchange copy comes and goes between two runs of the same statements.
    const QString count = QStringLiteral("select count(1) from GInfCad");
    // The copy holds the one company stored so far. InfCad is read as well, to show that its own
    // statements still work once the copy exists.
    db.copyTable(QStringLiteral("InfCad"), QStringLiteral("GInfCad"));
    EXPECT_EQ(db.select(count).rows.front().front().toInt(), 1);
    EXPECT_EQ(db.select(QStringLiteral("select razao from InfCad")).rows.front().front().toString(), QStringLiteral("Alfa"));
    db.closeAll();
    EXPECT_TRUE(db.dropExchangeTable(QStringLiteral("GInfCad")));
    // The table is gone, so the text that returned 1 a moment ago must now fail rather than answer
    // from its earlier run.
    EXPECT_THROW(db.select(count), DbError);
    addCompany(db, "22222222", "Beta");
    // The name exists again with other contents: two companies now, so the count must be 2 and not
    // the 1 of the first copy.
    db.copyTable(QStringLiteral("InfCad"), QStringLiteral("GInfCad"));
    EXPECT_EQ(db.select(count).rows.front().front().toInt(), 2);
    EXPECT_EQ(db.select(QStringLiteral("select count(1) from InfCad")).rows.front().front().toInt(), 2);
}

TEST(RepeatedWork, AFailedRunLeavesTheStatementReadyAndNoLockBehind)
{
    StoreFixture f;
    Database& db = f.db();
    addCompany(db, "11111111", "Alfa");
    // The fixture's own index on EMPRESA allows duplicates. This one makes a repeated root fail,
    // which gives a statement that breaks off while running.
    db.execute(QStringLiteral("create unique index InfCad_unique on InfCad (EMPRESA)"));
    const QString insert = QStringLiteral("insert into InfCad (anopesq, empresa) values ('2024', :e)");
    EXPECT_THROW(db.execute(insert, {{QStringLiteral("e"), QStringLiteral("11111111")}}), DbError);
    // The same text runs right after the failure. It must start clean with the new root and report
    // one row written.
    EXPECT_EQ(db.execute(insert, {{QStringLiteral("e"), QStringLiteral("22222222")}}), 1);

    // A cached statement keeps no read snapshot between runs: another connection's write is seen at once,
    // and the other connection can write because nothing here holds the file.
    const QString count = QStringLiteral("select count(1) from InfCad");
    EXPECT_EQ(db.select(count).rows.front().front().toInt(), 2);
    // Stopping early leaves a statement with rows still to give. Unless it is reset it keeps its
    // read lock, and the insert by the other connection below could be refused.
    EXPECT_TRUE(db.exists(QStringLiteral("select empresa from InfCad"))) << "stops at the first of two rows";
    {
        auto other = Database::open(f.test().folder());
        other->execute(insert, {{QStringLiteral("e"), QStringLiteral("33333333")}});
    }
    // Two rows from this connection and one from the other. A snapshot kept from the earlier count
    // would still give 2.
    EXPECT_EQ(db.select(count).rows.front().front().toInt(), 3);
}

TEST(RepeatedWork, TheCacheStaysBoundedWhenValuesAreWrittenIntoStatements)
{
    StoreFixture f;
    Database& db = f.db();
    addCompany(db, "11111111", "Alfa");
    for (int i = 0; i < 1000; ++i) {
        // The number is written into the text instead of being bound, so each of the 1000 rounds
        // is a different statement. Checking every result shows that making room never hands back
        // the wrong one.
        const ResultSet r = db.select(QStringLiteral("select %1 as n, razao from InfCad").arg(i));
        ASSERT_EQ(r.value(0, QStringLiteral("n")).toInt(), i);
        ASSERT_EQ(r.value(0, QStringLiteral("razao")).toString(), QStringLiteral("Alfa"));
    }
    // With 1000 different texts the cache may hold at most 256. It must also not be empty, since a
    // store that cached nothing would pass the first check alone.
    EXPECT_LE(db.cachedStatementCount(), 256);
    EXPECT_GT(db.cachedStatementCount(), 0);
}

TEST(RepeatedWork, FieldsAreFoundByNameWithoutRegardToCaseWhateverTheNameIsGivenAs)
{
    StoreFixture f;
    addCompany(f.db(), "11111111", "Alfa");
    Dataset view(&f.db(), QStringLiteral("qryTeste"));
    // The columns are, from index 0, EMPRESA, Razão, a second EMPRESA taken from anopesq, and UF.
    // The repeated name tests which column wins, and the accented one tests case folding beyond
    // ASCII.
    view.setSql(QStringLiteral("select empresa, razao as \"Razão\", anopesq as EMPRESA, uf from InfCad"));
    view.addCalculatedField(QStringLiteral("DSCUF"), [](const Dataset&) { return QVariant(QStringLiteral("SP")); });
    for (int round = 0; round < 2; ++round) {   // the second opening keeps the index of the first
        view.open();
        EXPECT_EQ(view.text("EMPRESA"), QStringLiteral("11111111")) << "the first of two equal names";
        EXPECT_EQ(view.text(QLatin1String("empresa")), QStringLiteral("11111111"));
        EXPECT_EQ(view.text(QStringLiteral("Empresa")), QStringLiteral("11111111"));
        EXPECT_EQ(view.text(QStringLiteral("RAZÃO")), QStringLiteral("Alfa")) << "accented names compare as upper case";
        EXPECT_EQ(view.text(QStringLiteral("razão")), QStringLiteral("Alfa"));
        // The second EMPRESA cannot be reached by name but keeps its place, so UF is at 3. A
        // shorter or longer name, U or UFX, must not match it.
        EXPECT_EQ(view.columnIndex("UF"), 3);
        EXPECT_EQ(view.columnIndex("U"), -1);
        EXPECT_EQ(view.columnIndex("UFX"), -1);
        EXPECT_TRUE(view.isNull("uf"));
        EXPECT_EQ(view.number("uf"), 0.0);
        EXPECT_EQ(view.text("dscuf"), QStringLiteral("SP"));
        EXPECT_TRUE(view.hasField("DscUf"));
        EXPECT_FALSE(view.hasField("NADA"));
        // An unknown name gives an invalid value and does not throw, so a caller that must tell a
        // missing field from a NULL one can ask hasField.
        EXPECT_FALSE(view.value("NADA").isValid());
    }
    // A new statement brings new columns.
    view.setSql(QStringLiteral("select razao as EMPRESA from InfCad"));
    view.open();
    // EMPRESA is now the razao column. An index kept from the old statement would still know UF,
    // which must be gone.
    EXPECT_EQ(view.text("empresa"), QStringLiteral("Alfa"));
    EXPECT_EQ(view.columnIndex("UF"), -1);
}
