// "Reparar Banco de Dados" on a database file with damaged pages, from the main window, and a damaged
// file met at start-up: the rows of the undamaged pages come back, the damaged file is kept under a
// dated name, and the program goes on (or starts) on the repaired file.

#include "GuiTestSupport.h"

#include "../recovery/PageMap.h"
#include "StartupDatabase.h"
#include "TestSupport.h"
#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace {

// 300 companies' economic rows: a table of many leaf pages.
void populate(Database& db)
{
    db.beginTransaction();
    for (int i = 0; i < 300; ++i) {
        db.execute(QStringLiteral("insert into InfEco (ANOPESQ, EMPRESA, VA001, VC046) values ('2024', :e, :v, :v)"),
                   {{QStringLiteral("e"), QStringLiteral("%1").arg(20000000 + i)}, {QStringLiteral("v"), double(i)}});
    }
    db.commit();
}

// Damages the second leaf page of InfEco and returns how many rows it held.
int damageSecondLeaf(Database& db, const QString& path)
{
    const int root = db.select(QStringLiteral("select rootpage from sqlite_master where name = 'InfEco'")).rows.front().value(0).toInt();
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    const pagemap::Leaf leaf = pagemap::leaves(bytes, root).value(1);
    pagemap::damage(bytes, leaf.page);
    file.seek(0);
    file.write(bytes);
    return int(leaf.rowids.size());
}

QStringList keptFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("DbQari-*.db")}, QDir::Files);
}

class DatabaseRepairWindowTest : public ShellFixture {};

}

TEST_F(DatabaseRepairWindowTest, ReparationOfADamagedFileKeepsEveryReadableRowAndTheOldFile)
{
    populate(database->db());
    database->db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const int lost = damageSecondLeaf(database->db(), database->db().filePath());
    sqlite3_db_release_memory(database->db().handle());

    showMainWindow();
    boxes->clear();
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(boxes->boxes.size() == 1, 10000);
    EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Aviso!"));
    EXPECT_TRUE(boxes->lastText().startsWith(QStringLiteral("Banco de dados reparado com sucesso!"))) << qPrintable(boxes->lastText());
    EXPECT_TRUE(boxes->lastText().contains(QStringLiteral("InfEco"))) << qPrintable(boxes->lastText());
    ASSERT_EQ(keptFiles(database->folder()).size(), 1);

    // The program goes on with the repaired file: a company can be registered and opened.
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfEco")), 300 - lost);
    EXPECT_EQ(database->db().select(QStringLiteral("PRAGMA integrity_check")).rows.front().value(0).toString(), QStringLiteral("ok"));
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Construtora Alfa"));
    openCompany(QStringLiteral("11222333"));
    EXPECT_EQ(window->state().EmpresaAtual(), QStringLiteral("11222333"));
}

TEST_F(DatabaseRepairWindowTest, ADamagedFileAtStartUpIsOfferedForRepairAndTheProgramStartsOnIt)
{
    populate(database->db());
    const QString folder = database->folder();
    const QString path = database->db().filePath();
    dataModule.reset();
    window.reset();
    database->close();
    {
        auto db = Database::open(folder);
        const int lost = damageSecondLeaf(*db, path);
        db.reset();
        EXPECT_GT(lost, 0);
    }
    ASSERT_THROW(Database::open(folder), DbError);

    // Refused: nothing changes and the program does not start.
    ScriptedInteraction refusing;
    refusing.answers = {false};
    EXPECT_EQ(StartupDatabase::openOrInstall(folder, testsupport::sourceDataDir(), refusing), nullptr);
    ASSERT_EQ(refusing.messages.size(), 1);
    EXPECT_EQ(refusing.messages.first().kind, QStringLiteral("Confirmacao"));
    EXPECT_TRUE(refusing.messages.first().text.endsWith(StartupDatabase::repairQuestion()));
    EXPECT_TRUE(keptFiles(folder).isEmpty());

    ScriptedInteraction accepting;
    accepting.answers = {true};
    auto repaired = StartupDatabase::openOrInstall(folder, testsupport::sourceDataDir(), accepting);
    ASSERT_NE(repaired, nullptr);
    ASSERT_EQ(accepting.messages.size(), 2);
    EXPECT_EQ(accepting.messages.last().kind, QStringLiteral("Aviso"));
    EXPECT_TRUE(accepting.messages.last().text.startsWith(QStringLiteral("Banco de dados reparado com sucesso!")));
    EXPECT_EQ(keptFiles(folder).size(), 1);
    EXPECT_GT(repaired->select(QStringLiteral("select count(*) from InfEco")).rows.front().value(0).toInt(), 0);
}

TEST_F(DatabaseRepairWindowTest, AfterARepairTheCompanyCommandsFollowWhatInfCadHolds)
{
    // The companies registered before are gone from the file (as rows of a damaged page would be):
    // after the repair "Abrir CNPJ", the backup and the export follow, as after a restore.
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Construtora Alfa"));
    ASSERT_TRUE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
    database->db().execute(QStringLiteral("delete from InfCad"));

    showMainWindow();
    boxes->clear();
    window->handlers().mnRepararClick();
    for (const char* name : {"mnAbrir", "sbAbreCnpj", "mnBackup", "SbBackup", "mnTransmitir", "sbInternet"})
        EXPECT_FALSE(window->isCommandEnabled(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("mnCadastrar")));

    // And back: a company present again in the file is offered after the next repair.
    database->db().execute(QStringLiteral("insert into InfCad (EMPRESA, SUFXCNPJ, DVCNPJ, RAZAO) values ('11222333', '0001', '81', 'Construtora Alfa')"));
    window->handlers().mnRepararClick();
    for (const char* name : {"mnAbrir", "sbAbreCnpj", "mnBackup", "SbBackup", "mnTransmitir", "sbInternet"})
        EXPECT_TRUE(window->isCommandEnabled(QString::fromLatin1(name))) << name;
}
