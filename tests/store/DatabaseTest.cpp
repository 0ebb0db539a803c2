/*
 * Pins down what the database layer promises its callers by running real SQL and reading the
 * result back, from installing and opening the file through dialect, text limits and exchange
 * tables to upkeep, transactions and the default database. Apart from the test of unusable files,
 * which works in a bare temporary folder, each test builds its own StoreFixture and adds the rows
 * it needs, so the expected counts rest on the fixture's reference data plus that test's own
 * inserts. Within a test the steps build on one another, and later expectations often depend on
 * rows left by earlier ones.
 */
#include "StoreFixture.h"

#include "store/DatabaseInstaller.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "store/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString one(Database& db, const QString& sql, const SqlParams& params = {})
{
    const ResultSet r = db.select(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.rows.front().value(0).toString();
}
}

// The inserted InfCad row is the witness: had the second install replaced the file, its count
// would be 0 instead of 1.
TEST(Database, InstallsOnceAndNeverOverwrites)
{
    StoreFixture f;
    f.db().execute(QStringLiteral("INSERT INTO InfCad (ANOPESQ, EMPRESA) VALUES ('2024', '11222333')"));
    EXPECT_EQ(DatabaseInstaller::install(f.dataPath(), f.test().folder()), DatabaseInstaller::Outcome::AlreadyPresent);
    // Reopening makes the counts below come from the file as it now stands on disk, not from a
    // connection opened before the second install.
    f.test().reopen();
    EXPECT_EQ(one(f.db(), QStringLiteral("select count(1) from infcad")), QStringLiteral("1"));
    EXPECT_EQ(one(f.db(), QStringLiteral("select count(1) from MUNICIPIOS")), QStringLiteral("3"));
}

// Takes one path through three states in turn: absent, zero bytes long, then filled with bytes
// that are no database. The absent case has to come first, as the later ones create the file.
TEST(Database, MissingEmptyOrDamagedFileIsRefusedWithItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DbQari.db"));
    // Returns an empty string when opening succeeds, so an unexpected success fails the contains()
    // checks. Exceptions other than DbError are not caught here and fail the test.
    auto messageOf = [&]() -> QString {
        try {
            Database::open(dir.path());
        } catch (const DbError& e) {
            return e.message();
        }
        return {};
    };
    EXPECT_TRUE(messageOf().contains(QStringLiteral("não foi encontrado")));
    EXPECT_FALSE(QFile::exists(path)) << "opening must never create an empty database";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(messageOf().contains(QStringLiteral("está vazio")));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content is not empty, so this open has to get past the "está vazio" case and be refused
    // for what the file holds.
    file.write(QByteArray(8192, 'x'));
    file.close();
    const QString damaged = messageOf();
    EXPECT_TRUE(damaged.contains(QStringLiteral("danificado"))) << damaged.toStdString();
    EXPECT_TRUE(damaged.contains(QStringLiteral("DbQari.db")));
    EXPECT_EQ(QFileInfo(path).size(), 8192) << "a damaged file is left as it was";
}

TEST(Database, DialectOfTheProgramsStatements)
{
    StoreFixture f;
    Database& db = f.db();
    // Parameter names match without regard to case, and one name may appear twice.
    db.execute(QStringLiteral("insert into INFCAD (anopesq, empresa, razao) values (:pAno, :pEmpresa, :PEMPRESA)"),
               {{QStringLiteral("pano"), QStringLiteral("2024")}, {QStringLiteral(":pempresa"), QStringLiteral("11222333")}});
    // Finding the same value in RAZAO shows that :pEmpresa and :PEMPRESA were filled from one
    // entry. Names may be supplied with or without the leading colon, as "pano" and ":pempresa"
    // were above.
    EXPECT_EQ(one(db, QStringLiteral("Select RAZAO From InfCad Where Empresa=:pEmpresa"), {{QStringLiteral("PEMPRESA"), QStringLiteral("11222333")}}),
              QStringLiteral("11222333"));
    // A parameter marker inside a literal is text, not a parameter.
    EXPECT_EQ(one(db, QStringLiteral("select ':pEmpresa' from infcad")), QStringLiteral(":pEmpresa"));

    struct Case { const char* sql; const char* expected; };
    // The three municipalities have three distinct uf values, so a filter on uf = '35' yields a
    // single row. The union case also needs the InfCad row inserted above: its uf was never set
    // and counts as a fourth distinct value beside those three.
    const Case cases[] = {
        {"select upper(dscmunic) from municipios where codmunic = '50308'", "SÃO PAULO"},
        {"select lower('ÇÃO ÉÊ') from municipios where codmunic = '50308'", "ção éê"},
        {"select count(1) from municipios where upper(dscmunic) = 'GOIÂNIA'", "1"},
        {"select count(1) from municipios where dscmunic like 'são%'", "0"},   // LIKE keeps case
        {"select count(1) from municipios where dscmunic like 'São%'", "1"},
        {"select REPLACE('.' WITH '' IN '12.345.678') from municipios where uf = '35'", "12345678"},
        {"select replace('a.b', '.', '-') from municipios where uf = '35'", "a-b"},
        {"select count(1) from (select uf from municipios union select uf from infcad)", "4"},
        {"select count(distinct uf) from municipios", "3"},
        {"select max(codmunic) from municipios", "50308"},
        {"select dscmunic from municipios where dscmunic = 'Alta Floresta D''Oeste'", "Alta Floresta D'Oeste"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(one(db, QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST(Database, TextIsCutToItsColumnAndMappedToWindows1252)
{
    StoreFixture f;
    Database& db = f.db();
    db.execute(QStringLiteral("insert into InfCad (anopesq, empresa, razao, nomemaq) values ('2024', :e, :r, :m)"),
               {{QStringLiteral("e"), QStringLiteral("11222333")},
                {QStringLiteral("r"), QStringLiteral("Construtora Ação Ltda")},
                {QStringLiteral("m"), QStringLiteral("Ω€→ab")}});
    // RAZAO holds ten characters, so "Construtora Ação Ltda" is stored as "Construtor" without an
    // error.
    EXPECT_EQ(one(db, QStringLiteral("select razao from infcad")), QStringLiteral("Construtor"));
    // Windows-1252 has a euro sign but neither Ω nor →, so those two each become a question mark
    // and the length stays at five.
    EXPECT_EQ(one(db, QStringLiteral("select nomemaq from infcad")), QStringLiteral("?€?ab"));
    // Here the long value is computed inside the statement: 10 + 10 characters are cut back to 10.
    // The limit therefore covers updates and SQL expressions as well as bound parameters.
    db.execute(QStringLiteral("update infcad set razao = razao || 'xxxxxxxxxx'"));
    EXPECT_EQ(one(db, QStringLiteral("select length(razao) from infcad")), QStringLiteral("10"));
}

// Without a column list, values are matched by position alone, so a change in the table's column
// order would put them in the wrong fields. Reading back by name exposes that, and the differing
// 10 and 20 would reveal two swapped amounts.
TEST(Database, BareValueListFollowsThePhysicalColumnOrder)
{
    StoreFixture f;
    f.db().execute(QStringLiteral("insert into InfProdZena values (:a, :e, :c, :v1, :v2, :d, :n, 0)"),
                   {{QStringLiteral("a"), QStringLiteral("2024")}, {QStringLiteral("e"), QStringLiteral("11222333")},
                    {QStringLiteral("c"), QStringLiteral("451010100")}, {QStringLiteral("v1"), 10.0},
                    {QStringLiteral("v2"), 20.0}, {QStringLiteral("d"), QString()}, {QStringLiteral("n"), QStringLiteral("Obra")}});
    const ResultSet r = f.db().select(QStringLiteral("select CODPROD, VSUBCONTRATADA, NPRODUTO from infprodzena"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("codprod")).toString(), QStringLiteral("451010100"));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("VSUBCONTRATADA")).toDouble(), 20.0);
    EXPECT_EQ(r.value(0, QStringLiteral("NPRODUTO")).toString(), QStringLiteral("Obra"));
}

TEST(Database, ExchangeTablesLiveInTheirOwnFiles)
{
    StoreFixture f;
    Database& db = f.db();
    for (const char* root : {"11111111", "22222222", "33333333"})
        db.execute(QStringLiteral("insert into InfCad (anopesq, empresa) values ('2024', :e)"), {{QStringLiteral("e"), QString::fromLatin1(root)}});
    // The copy becomes a table of its own, kept in a file named after the destination, and can be
    // queried by name beside the live tables.
    db.copyTable(QStringLiteral("InfCad"), QStringLiteral("GInfCad"));
    EXPECT_TRUE(QFile::exists(f.test().folder() + QStringLiteral("/GInfCad.dat")));
    // Two of the three copied rows go, leaving 22222222. The counts that follow show that the copy
    // and the live table share no rows.
    db.execute(QStringLiteral("delete from GINFCAD where empresa <> :pEmpresa"), {{QStringLiteral("pempresa"), QStringLiteral("22222222")}});
    EXPECT_EQ(one(db, QStringLiteral("select count(1) from ginfcad")), QStringLiteral("1"));
    EXPECT_EQ(one(db, QStringLiteral("select count(1) from InfCad")), QStringLiteral("3")) << "the live table is untouched";
    EXPECT_EQ(db.columnNames(QStringLiteral("GInfCad")), db.columnNames(QStringLiteral("InfCad")));
    EXPECT_THROW(db.copyTable(QStringLiteral("InfCad"), QStringLiteral("GInfCad")), DbError) << "a copy never overwrites";

    // The staged copy feeds the live table by name, and keeps cutting long text.
    db.copyTable(QStringLiteral("GInfCad"), QStringLiteral("BkpRstInfCad"));
    db.execute(QStringLiteral("update BkpRstInfCad set razao = 'Nome muito comprido'"));
    // "Select *" relies on both tables having the same columns in the same order. InfCad then
    // holds four rows, but only the new one has a RAZAO, which is why the next query filters on
    // not null.
    db.execute(QStringLiteral("Insert Into InfCad Select * from BkpRstInfCad"));
    EXPECT_EQ(one(db, QStringLiteral("select razao from infcad where razao is not null")), QStringLiteral("Nome muito"));

    // The calls that follow use the same object without an explicit reopen, so they must work
    // after everything has been closed.
    db.closeAll();
    EXPECT_TRUE(db.verifyTable(QStringLiteral("BkpRstInfCad")));
    // Dropping by a lower-case name still has to remove the mixed-case GInfCad.dat, and must leave
    // the other exchange table in place.
    EXPECT_TRUE(db.dropExchangeTable(QStringLiteral("ginfcad")));
    EXPECT_FALSE(QFile::exists(f.test().folder() + QStringLiteral("/GInfCad.dat")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("GInfCad")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("BKPRSTINFCAD")));
}

TEST(Database, MaintenanceOfOneTable)
{
    StoreFixture f;
    Database& db = f.db();
    EXPECT_TRUE(db.verifyTable(QStringLiteral("infcad")));
    // For InfJust, verifyTable answers false while repairTable throws, so a caller can ask about a
    // table without catching anything but must handle DbError when repairing.
    EXPECT_FALSE(db.verifyTable(QStringLiteral("InfJust")));
    EXPECT_NO_THROW(db.repairTable(QStringLiteral("InfCad")));
    EXPECT_NO_THROW(db.optimiseTable(QStringLiteral("InfCad")));
    EXPECT_THROW(db.repairTable(QStringLiteral("InfJust")), DbError);

    // An exchange copy from an older layout gains the live table's missing columns.
    db.execute(QStringLiteral("insert into InfEco (anopesq, empresa, va001) values ('2024', '1', 5)"));
    db.copyTable(QStringLiteral("InfEco"), QStringLiteral("BkpRstInfEco"));
    // The live table is altered after the copy was taken, which leaves the copy one column behind.
    // In the opposite order upgradeTable would have nothing to add.
    db.execute(QStringLiteral("alter table InfEco add column VA003 FLOAT"));
    db.upgradeTable(QStringLiteral("BkpRstInfEco"));
    EXPECT_EQ(db.columnNames(QStringLiteral("bkprstinfeco")), db.columnNames(QStringLiteral("InfEco")));
    // The upgrade must keep the rows already in the copy, not just rebuild its layout.
    EXPECT_EQ(one(db, QStringLiteral("select va001 from bkprstinfeco")), QStringLiteral("5"));
}

TEST(Database, TransactionsRollBackUnlessCommitted)
{
    StoreFixture f;
    Database& db = f.db();
    {
        Transaction outer(db);
        db.execute(QStringLiteral("insert into InfCad (anopesq, empresa) values ('2024', 'A')"));
        {
            // The inner transaction leaves its scope uncommitted, so only 'B' is undone. The outer
            // one stays usable and its commit keeps 'A'.
            Transaction inner(db);
            db.execute(QStringLiteral("insert into InfCad (anopesq, empresa) values ('2024', 'B')"));
        }
        outer.commit();
    }
    EXPECT_EQ(one(db, QStringLiteral("select group_concat(empresa) from infcad")), QStringLiteral("A"));
    {
        // With no commit, the end of the scope brings the deleted row back, hence the count of 1
        // below.
        Transaction t(db);
        db.execute(QStringLiteral("delete from infcad"));
    }
    EXPECT_EQ(one(db, QStringLiteral("select count(1) from infcad")), QStringLiteral("1"));
    EXPECT_FALSE(db.inTransaction());
}

TEST(DbUtils, OneDefaultDatabase)
{
    StoreFixture f;
    // The default is shared by the whole process, so the test clears it first rather than depend
    // on what ran before.
    DbUtils::ClearDatabaseDefault();
    EXPECT_EQ(DbUtils::DatabaseDefault(), nullptr);
    DbUtils::RegistraDatabaseDefault(&f.db());
    EXPECT_EQ(DbUtils::DatabaseDefault(), &f.db());
    try {
        // Registering the very same database again is refused too; the default must be cleared
        // before another registration. The error is a std::logic_error, not a DbError.
        DbUtils::RegistraDatabaseDefault(&f.db());
        FAIL() << "a second registration must stop";
    } catch (const std::logic_error& e) {
        const QString text = QString::fromStdString(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Erro interno: \r\n  Apenas um database podera ser registrado")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("uDbUtils 255")));
    }
    Dataset query(&f.db());
    // The result tells whether the query found rows: uf '35' exists in the reference data and '99'
    // does not. One Dataset can be reused for successive queries.
    EXPECT_TRUE(DbUtils::AbreConsulta(query, QStringLiteral("select * from municipios where uf = '35'")));
    EXPECT_FALSE(DbUtils::AbreConsulta(query, QStringLiteral("select * from municipios where uf = '99'")));
    // The fixture's database ends with this test, and a default left registered would point to a
    // destroyed object.
    DbUtils::ClearDatabaseDefault();
}
