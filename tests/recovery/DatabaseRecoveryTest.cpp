// A populated database with bytes flipped in a few of its pages: the repair must bring back every row
// of the pages left whole, unchanged, keep the damaged file under a dated name and leave a database
// the program opens.

#include "PageMap.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DatabaseRecovery.h"
#include "store/DbError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

using RowsById = QMap<qint64, QVariantList>;

// The list comes from the recovery code itself, so the snapshot and the comparisons below cover
// the same tables as the repair.
const QStringList kTables = DatabaseRecovery::tabelasQuestionario();

// A file that cannot be opened reads as an empty array, so a missing file shows up as a difference
// when compared with the expected bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content; truncating keeps no tail of a longer old file. A failed ASSERT here
// leaves this helper but not the test that called it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Keys the rows by rowid, because the repair has to bring a row back under the same id. The rowid
// is selected first and cut off, so index 0 of a stored row is the first column of the table.
RowsById rows(Database& db, const QString& table)
{
    RowsById result;
    const ResultSet all = db.select(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table));
    for (const QVariantList& row : all.rows)
        result.insert(row.value(0).toLongLong(), row.mid(1));
    return result;
}

// Fills a database, notes its rows and root pages while it is still sound, and closes it. Tests
// start with a closed file whose bytes they may change; those that need a connection call reopen()
// first.
class DatabaseRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        populate(database.db());
        for (const QString& table : kTables)
            before.insert(table, rows(database.db(), table));
        // The root pages are the entry points for finding each table's leaves in the raw bytes.
        // They have to be read now, since the file is afterwards damaged and may no longer open.
        // They stay valid because the tests change bytes in place without moving pages.
        const ResultSet roots = database.db().select(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'table'"));
        for (const QVariantList& row : roots.rows)
            rootPages.insert(row.value(0).toString(), row.value(1).toInt());
        municipalities = database.db().select(QStringLiteral("SELECT count(*) FROM MUNICIPIOS")).rows.front().value(0).toLongLong();
        database.close();  // the journal is folded into the file on close
        path = QDir(database.folder()).filePath(QString::fromLatin1(Database::kFileName));
    }

    // Writes 400 companies with one row each in InfCad, InfEco, InfAtv, InfReg and the two product
    // tables, and three in InfJust. The volume is needed so that the tables spread over several
    // leaf pages and damage to one page leaves others whole.
    static void populate(Database& db)
    {
        // One transaction around the 3600 inserts; without it each insert would be committed to
        // disk by itself.
        db.beginTransaction();
        for (int i = 0; i < 400; ++i) {
            // The step keeps the eight-digit roots distinct: company 0 gets 10000000, company 1
            // gets 10007919 and company 399 gets 13159681.
            const QString root = QStringLiteral("%1").arg(10000000 + i * 7919, 8, 10, QLatin1Char('0'));
            // One set of values serves most of the inserts below, and each statement names just
            // the ones it needs. The amounts in v differ for each company, so a row restored with
            // another row's content would be noticed.
            const SqlParams key{{QStringLiteral("ano"), QStringLiteral("2024")}, {QStringLiteral("emp"), root},
                                {QStringLiteral("razao"), QStringLiteral("Construtora Número %1 Ltda").arg(i)},
                                {QStringLiteral("v"), 1000.0 + i}, {QStringLiteral("w"), double(i % 17)}};
            db.execute(QStringLiteral("INSERT INTO InfCad (ANOPESQ, EMPRESA, SUFXCNPJ, DVCNPJ, RAZAO, LOGRAD, BAIRRO, MUNICIP) "
                                      "VALUES (:ano, :emp, '0001', '12', :razao, 'Rua das Obras', 'Centro', 'Goiânia')"),
                       key);
            db.execute(QStringLiteral("INSERT INTO InfEco (ANOPESQ, EMPRESA, VA001, VA002, VA003, VC040, VC045, VC046) "
                                      "VALUES (:ano, :emp, :v, :w, :v, :v, :w, :v)"),
                       key);
            db.execute(QStringLiteral("INSERT INTO InfAtv (ANOPESQ, EMPRESA, VG092, VH098) VALUES (:ano, :emp, :v, :w)"), key);
            db.execute(QStringLiteral("INSERT INTO InfReg (ANOPESQ, EMPRESA, VR211, VR238) VALUES (:ano, :emp, :w, 100)"), key);
            for (const char* code : {"016", "017", "152"}) {
                db.execute(QStringLiteral("INSERT INTO InfJust VALUES (:ano, :emp, :code, :text)"),
                           {{QStringLiteral("ano"), QStringLiteral("2024")}, {QStringLiteral("emp"), root},
                            {QStringLiteral("code"), QString::fromLatin1(code)},
                            {QStringLiteral("text"), QStringLiteral("Justificativa da empresa %1 para o erro %2: a obra parou em março.")
                                                         .arg(root, QString::fromLatin1(code))}});
            }
            db.execute(QStringLiteral("INSERT INTO InfProdZena VALUES (:ano, :emp, '421120000', :v, :w, NULL, 'Obras de urbanização', 0)"), key);
            db.execute(QStringLiteral("INSERT INTO InfProdNovo VALUES (:ano, :emp, '999000001', 'Produto descrito pelo informante', :v, :w, 0)"), key);
        }
        db.commit();
    }

    // Damages leaf pages of several tables (the second and the last of each) and returns the rowids
    // they held, by table.
    QMap<QString, QSet<qint64>> damagePages(const QStringList& tables)
    {
        // All damage is done on one copy in memory and written once, so the file goes from whole
        // to damaged in a single step.
        QByteArray file = readAll(path);
        QMap<QString, QSet<qint64>> lost;
        for (const QString& table : tables) {
            // The leaves and their rowids must be read before the damage, because flipping the
            // cell count makes a page unreadable for this walk too.
            const QList<pagemap::Leaf> leaves = pagemap::leaves(file, rootPages.value(table));
            // With three leaves or more, the second and the last are different pages and the first
            // stays whole. With two they would be the same page, and damaging it twice would flip
            // the same bytes back.
            EXPECT_GE(leaves.size(), 3) << qPrintable(table);
            for (const pagemap::Leaf& leaf : {leaves.value(1), leaves.last()}) {
                pagemap::damage(file, leaf.page);
                for (qint64 rowid : leaf.rowids)
                    lost[table].insert(rowid);
            }
        }
        writeAll(path, file);
        // Kept so that tests can check that the repair preserved exactly these bytes, or left the
        // file alone.
        damaged = file;
        return lost;
    }

    // Every row of the whole pages is back unchanged (but for the pending-errors mark); the only other
    // rows are the empty ones that give each company its four rows again.
    void expectEveryRowOfWholePagesBack(Database& db, const QMap<QString, QSet<qint64>>& lost)
    {
        // Loss in a single table is enough for the mark "E" to be expected on every InfCad row
        // that survived, whichever table was hit.
        const bool anyLoss = !lost.isEmpty();
        for (const QString& table : kTables) {
            const RowsById now = rows(db, table);
            const RowsById& was = before.value(table);
            // Position of the mark in a stored row. It can be used directly because the rowid was
            // cut off and "*" gives the columns in table order. The -1 for other tables means that
            // no column is exempted there.
            const int mark = table == QLatin1String("InfCad") ? int(db.columnNames(table).indexOf(QStringLiteral("MARCAERRO"))) : -1;
            ASSERT_FALSE(was.isEmpty());
            for (auto it = was.cbegin(); it != was.cend(); ++it) {
                // Nothing is required of the lost ids: such a row may be gone, or its id may have
                // been given to a row made again.
                if (lost.value(table).contains(it.key()))
                    continue;
                ASSERT_TRUE(now.contains(it.key())) << qPrintable(table) << " lost row " << it.key();
                QVariantList expected = it.value();
                if (mark >= 0 && anyLoss)
                    expected[mark] = QStringLiteral("E");
                EXPECT_EQ(now.value(it.key()), expected) << qPrintable(table) << " row " << it.key();
            }
            // The opposite direction: looks at ids that did not exist before, to catch rows the
            // repair should not have produced. InfJust and the product tables may have none,
            // because their rows cannot be made again from a company's key.
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                if (was.contains(it.key()))
                    continue;
                // A company's missing row made again: its keys and nothing else.
                EXPECT_TRUE(table == QLatin1String("InfCad") || table == QLatin1String("InfEco") || table == QLatin1String("InfAtv")
                            || table == QLatin1String("InfReg"))
                    << qPrintable(table) << " invented row " << it.key();
                // The first two columns hold the keys and are skipped, as is the mark, which a new
                // InfCad row may carry. A value in another column would mean that data had been
                // made up.
                for (int column = 2; column < it.value().size(); ++column) {
                    if (column != mark)
                        EXPECT_TRUE(it.value().at(column).isNull()) << qPrintable(table) << " row " << it.key();
                }
            }
        }
        // Every company has its four rows.
        for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
            // The two counts check the pairing from both sides: no registration without its row in
            // the table, and no row in the table without its registration. EMPRESA alone is enough
            // to match them, as all the test data is of one year.
            EXPECT_EQ(db.select(QStringLiteral("select count(*) from InfCad c where not exists (select 1 from %1 t where t.EMPRESA = c.EMPRESA)")
                                    .arg(QLatin1String(table))).rows.front().value(0).toInt(), 0) << table;
            EXPECT_EQ(db.select(QStringLiteral("select count(*) from %1 t where not exists (select 1 from InfCad c where t.EMPRESA = c.EMPRESA)")
                                    .arg(QLatin1String(table))).rows.front().value(0).toInt(), 0) << table;
        }
        EXPECT_TRUE(DatabaseRecovery::isSound(db));
        // MUNICIPIOS is compared by count against the number noted in SetUp, so the repaired file
        // must have this table filled too.
        EXPECT_EQ(db.select(QStringLiteral("SELECT count(*) FROM MUNICIPIOS")).rows.front().value(0).toLongLong(), municipalities);
    }

    // Hidden files are included, so leftovers of a repair cannot go unnoticed, and the sorting
    // lets two listings be compared directly.
    QStringList folderEntries() const
    {
        return QDir(database.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    TestDatabase database;
    QString path;
    // Rows by table and rowid as they were before the damage; what the repaired database is
    // measured against.
    QMap<QString, RowsById> before;
    QMap<QString, int> rootPages;
    qint64 municipalities = 0;
    // Set by damagePages() alone, so it stays empty in a test that damages the file by other
    // means.
    QByteArray damaged;
};

TEST_F(DatabaseRecoveryTest, RowsOfUndamagedPagesAllComeBackAndTheDamagedFileIsKept)
{
    const auto lost = damagePages({QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfJust"),
                                   QStringLiteral("InfProdNovo")});
    // Shows that the damage is real: the normal way of opening refuses the file, and for that
    // reason the repair below is given the folder and not a connection.
    EXPECT_THROW(Database::open(database.folder()), DbError);

    ScriptedInteraction ui;
    const DatabaseRecovery::Report report = DatabaseRecovery::recoverFile(database.folder(), testsupport::sourceDataDir(), &ui);
    ASSERT_TRUE(report.recovered) << qPrintable(report.error);
    EXPECT_EQ(report.damagedTables(), (QStringList{QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfJust"),
                                                    QStringLiteral("InfProdNovo")}));
    // The rows copied are those of the whole pages. Rows made again are counted apart: a company
    // that lost both its InfCad and its InfEco row counts twice there, once for each table.
    qint64 expected = 0;
    for (const QString& table : kTables)
        expected += before.value(table).size() - lost.value(table).size();
    EXPECT_EQ(report.totalRows(), expected);
    // The companies of the lost registration and economic rows get theirs back, empty.
    EXPECT_EQ(report.completedRows, lost.value(QStringLiteral("InfCad")).size() + lost.value(QStringLiteral("InfEco")).size());
    EXPECT_TRUE(DatabaseRecovery::summary(report).contains(QStringLiteral("verifique cada questionário")));

    // The damaged file stays beside the new one, byte for byte, under a dated name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^DbQari-\\d{8}-\\d{6}\\.db$")).match(QFileInfo(report.keptAs).fileName()).hasMatch());
    // Compared with the damaged bytes, not the sound ones, since the user must be able to go back
    // to exactly what was there.
    EXPECT_EQ(readAll(report.keptAs), damaged);
    // No working file with "reparo" in its name may stay in the folder after success.
    EXPECT_EQ(folderEntries().filter(QStringLiteral("reparo")), QStringList());
    EXPECT_TRUE(DatabaseRecovery::summary(report).startsWith(QStringLiteral("Banco de dados reparado com sucesso!")));

    // The program starts on the repaired file.
    database.reopen();
    expectEveryRowOfWholePagesBack(database.db(), lost);
}

TEST_F(DatabaseRecoveryTest, TheFirstAndTheOnlyLeafOfATableMayBeDamagedToo)
{
    QByteArray file = readAll(path);
    QMap<QString, QSet<qint64>> lost;
    for (const QString& table : {QStringLiteral("InfAtv"), QStringLiteral("InfReg")}) {
        // If the table has a single leaf, that leaf is the root page and the table loses all its
        // rows. Every company's row must then come back empty, found through the other tables.
        const pagemap::Leaf first = pagemap::leaves(file, rootPages.value(table)).first();
        pagemap::damage(file, first.page);
        for (qint64 rowid : first.rowids)
            lost[table].insert(rowid);
    }
    writeAll(path, file);
    const auto report = DatabaseRecovery::recoverFile(database.folder(), testsupport::sourceDataDir());
    ASSERT_TRUE(report.recovered) << qPrintable(report.error);
    database.reopen();
    expectEveryRowOfWholePagesBack(database.db(), lost);
}

TEST_F(DatabaseRecoveryTest, AnOpenDatabaseIsRepairedInPlaceAndTheProgramGoesOnWithIt)
{
    // The connection is opened before the damage, so the pages change underneath a database in
    // use.
    database.reopen();
    const auto lost = damagePages({QStringLiteral("InfEco"), QStringLiteral("InfProdZena")});
    // The connection must read the damaged pages from the file, not from its cache.
    sqlite3_db_release_memory(database.db().handle());
    ASSERT_FALSE(DatabaseRecovery::isSound(database.db()));

    ScriptedInteraction ui;
    // Uses the connection itself instead of the folder. The same Database object has to work
    // afterwards, so the checks below go through it without reopening.
    EXPECT_TRUE(DatabaseRecovery::repair(database.db(), ui, testsupport::sourceDataDir()));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.first().kind, QStringLiteral("Aviso"));
    EXPECT_TRUE(ui.messages.first().text.startsWith(QStringLiteral("Banco de dados reparado com sucesso!")));
    EXPECT_TRUE(ui.messages.first().text.contains(QStringLiteral("InfEco, InfProdZena")));
    expectEveryRowOfWholePagesBack(database.db(), lost);
    ASSERT_EQ(folderEntries().filter(QRegularExpression(QStringLiteral("^DbQari-\\d{8}-\\d{6}\\.db$"))).size(), 1);

    // Still the same connection, and it writes.
    database.db().execute(QStringLiteral("DELETE FROM InfJust"));
    // Reopening proves that the deletion reached the new file and was not merely seen by the old
    // connection.
    database.reopen();
    EXPECT_TRUE(database.db().select(QStringLiteral("SELECT * FROM InfJust")).isEmpty());
}

TEST_F(DatabaseRecoveryTest, ASoundDatabaseIsOnlyReindexedAndNothingIsKept)
{
    database.reopen();
    ScriptedInteraction ui;
    EXPECT_TRUE(DatabaseRecovery::repair(database.db(), ui, testsupport::sourceDataDir()));
    ASSERT_EQ(ui.messages.size(), 1);
    // The whole text is compared, so a message that also listed damaged tables or asked for
    // checking would fail here.
    EXPECT_EQ(ui.messages.first().text, QStringLiteral("Banco de dados reparado com sucesso!"));
    EXPECT_TRUE(folderEntries().filter(QStringLiteral("DbQari-")).isEmpty());
    // The rows must be equal in every column, the pending-errors mark included: nothing was lost,
    // so nothing may be marked.
    for (const QString& table : kTables)
        EXPECT_EQ(rows(database.db(), table), before.value(table));
}

TEST_F(DatabaseRecoveryTest, CancelledOrImpossibleRepairsChangeNothing)
{
    // The file is damaged once for the first two attempts. Each must leave it as it was, which is
    // why the same bytes and the same folder listing serve as reference throughout.
    damagePages({QStringLiteral("InfEco")});
    ScriptedInteraction cancelling;
    cancelling.cancelRequested = true;
    const QStringList entries = folderEntries();
    auto report = DatabaseRecovery::recoverFile(database.folder(), testsupport::sourceDataDir(), &cancelling);
    EXPECT_FALSE(report.recovered);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(readAll(path), damaged);
    EXPECT_EQ(folderEntries(), entries);

    // Without the installation data there is nothing to build the new file from.
    report = DatabaseRecovery::recoverFile(database.folder(), database.folder() + QStringLiteral("/nowhere"));
    // The folder "/nowhere" must lead to a reported error, not an exception, and no half-built
    // file may remain.
    EXPECT_FALSE(report.recovered);
    EXPECT_TRUE(report.error.startsWith(QStringLiteral("Não foi possível reparar o banco de dados")));
    EXPECT_EQ(readAll(path), damaged);
    EXPECT_EQ(folderEntries(), entries);

    // A schema page beyond reading leaves no table to copy from.
    QByteArray file = damaged;
    // The first 100 bytes are the SQLite file header and stay intact. The schema table starts
    // right behind it on page 1, so overwriting from there leaves a file with a valid header whose
    // tables cannot be found.
    for (int i = 100; i < 4096; ++i)
        file[i] = char(0xee);
    writeAll(path, file);
    report = DatabaseRecovery::recoverFile(database.folder(), testsupport::sourceDataDir());
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(readAll(path), file);
    EXPECT_EQ(folderEntries(), entries);
}

}
