// qari-cli repair: a database the store refuses because of damaged pages is rebuilt from its readable
// rows and kept under a dated name; a sound one is only re-indexed; a missing one is reported.

#include "../recovery/PageMap.h"
#include "CliProcess.h"
#include "TestDatabase.h"
#include "store/Database.h"
#include "store/DatabaseInUse.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

CliRun repair(const QString& folder)
{
    QProcessEnvironment environment = cliEnvironment();
    environment.insert(QStringLiteral("QARI_DATA_DIR"), QStringLiteral(QARI_SOURCE_DATA_DIR));
    return runCliOn(folder, {QStringLiteral("repair")}, environment);
}

}

TEST(RepairCli, ADamagedFileIsRebuiltAndKeptASoundOneOnlyReindexed)
{
    TestDatabase test;
    Database& db = test.db();
    db.beginTransaction();
    for (int i = 0; i < 300; ++i)
        db.execute(QStringLiteral("insert into InfCad (ANOPESQ, EMPRESA, RAZAO) values ('2024', :e, 'Construtora')"),
                   {{QStringLiteral("e"), QStringLiteral("%1").arg(30000000 + i)}});
    db.commit();
    const int root = db.select(QStringLiteral("select rootpage from sqlite_master where name = 'InfCad'")).rows.front().value(0).toInt();
    const QString path = db.filePath();
    test.close();

    const CliRun sound = repair(test.folder());
    EXPECT_EQ(sound.status, 0) << qPrintable(sound.err);
    EXPECT_EQ(sound.out.trimmed(), QStringLiteral("Banco de dados reparado com sucesso!"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const pagemap::Leaf leaf = pagemap::leaves(bytes, root).value(1);
    pagemap::damage(bytes, leaf.page);
    file.seek(0);
    file.write(bytes);
    file.close();

    const CliRun run = repair(test.folder());
    EXPECT_EQ(run.status, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains(QStringLiteral("danificado"))) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Banco de dados reparado com sucesso!"))) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("%1 linhas").arg(300 - leaf.rowids.size()))) << qPrintable(run.out);
    EXPECT_EQ(QDir(test.folder()).entryList({QStringLiteral("DbQari-*.db")}, QDir::Files).size(), 1);
    test.reopen();
    EXPECT_EQ(test.db().select(QStringLiteral("select count(*) from InfCad")).rows.front().value(0).toInt(), 300 - leaf.rowids.size());
    test.close();

    const CliRun missing = repair(test.folder() + QStringLiteral("/nada"));
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("não foi encontrado"))) << qPrintable(missing.err);
}

TEST(RepairCli, RefusedWhileTheProgramHoldsTheDatabaseAndRunsOnceItIsClosed)
{
    TestDatabase test;
    const QString path = test.db().filePath();
    test.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    {
        // This process stands for the window: it holds the folder as the window does while it runs.
        const std::unique_ptr<DatabaseInUse> window = DatabaseInUse::claim(test.folder());
        ASSERT_TRUE(window);
        const CliRun refused = repair(test.folder());
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err.trimmed(), DatabaseInUse::heldByWindowMessage());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_TRUE(QDir(test.folder()).entryList({QStringLiteral("DbQari-*.db")}, QDir::Files).isEmpty());
    }

    const CliRun run = repair(test.folder());
    EXPECT_EQ(run.status, 0) << qPrintable(run.err);
    // The repair let go of the folder when it ended: the window can have it again.
    EXPECT_TRUE(DatabaseInUse::claim(test.folder()));
}

TEST(RepairCli, TheWindowDoesNotOpenADatabaseBeingRepaired)
{
    TestDatabase test;
    test.close();
    // This process stands for a repair in progress.
    const std::unique_ptr<DatabaseInUse> repairing = DatabaseInUse::claim(test.folder());
    ASSERT_TRUE(repairing);

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QARI_DATA_DIR"), QStringLiteral(QARI_SOURCE_DATA_DIR));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(QARI_BINARY_DIR "/qari"),
                 {QStringLiteral("--db-dir"), test.folder(), QStringLiteral("--no-splash"), QStringLiteral("--exit-after-show")});
    ASSERT_TRUE(window.waitForFinished(120000));
    EXPECT_EQ(window.exitCode(), 1);
    // The start-up check answers every box and writes its text to the error stream.
    EXPECT_TRUE(QString::fromUtf8(window.readAllStandardError()).contains(DatabaseInUse::heldByRepairMessage()));
}
