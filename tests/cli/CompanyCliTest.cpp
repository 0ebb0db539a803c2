/*
 * Drives the commands that create a database and add, list and delete companies, each as a
 * separate run of the program. The runs of one test share nothing but the folder on disk, so what
 * one command stored is checked through the output of a later one. Tests that need a working
 * database call init first, because the fixture creates none. Messages are compared in Portuguese,
 * as the user sees them.
 */
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// qari-cli on a database folder of its own.
class CompanyCli : public testing::Test {
protected:
    CliRun cli(const QStringList& args) { return runCliOn(folder(), args); }
    // A subfolder that the fixture does not create, so each test starts with neither folder nor
    // database.
    QString folder() const { return m_dir.path() + QStringLiteral("/db"); }
    QString databaseFile() const { return folder() + QStringLiteral("/DbQari.db"); }

private:
    QTemporaryDir m_dir;
};
}

TEST_F(CompanyCli, WithoutDatabaseCommandsFailClearlyAndCreateNothing)
{
    const CliRun run = cli({QStringLiteral("companies")});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("não foi encontrado"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("qari-cli init")));
    // A failed command must not leave an empty file behind: the next one would then complain of an
    // empty database instead of an absent one.
    EXPECT_FALSE(QFileInfo::exists(databaseFile()));
}

TEST_F(CompanyCli, InitBuildsTheDatabaseOnceAndNeverOverwrites)
{
    const CliRun first = cli({QStringLiteral("init")});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Banco de dados criado")));
    EXPECT_TRUE(QFileInfo::exists(databaseFile()));
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/srcjcomum.dat")));

    // This company is the witness: if the second init rebuilt the database, it would be gone from
    // the list below.
    ASSERT_EQ(cli({QStringLiteral("register"), QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")}).status, 0);
    const CliRun again = cli({QStringLiteral("init")});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("já existe")));
    EXPECT_TRUE(cli({QStringLiteral("companies")}).out.contains(QStringLiteral("11222333")));
}

TEST_F(CompanyCli, RegisterListAndDelete)
{
    ASSERT_EQ(cli({QStringLiteral("init")}).status, 0);
    const CliRun registered = cli({QStringLiteral("register"), QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")});
    EXPECT_EQ(registered.status, 0) << registered.err.toStdString();
    EXPECT_TRUE(registered.out.contains(QStringLiteral("11.222.333/0001-81")));
    ASSERT_EQ(cli({QStringLiteral("register"), QStringLiteral("12345678"), QStringLiteral("0001"), QStringLiteral("95")}).status, 0);

    const CliRun list = cli({QStringLiteral("companies")});
    EXPECT_EQ(list.status, 0);
    // The whole output is compared, so column order, tabs and row order all count. A company just
    // registered has an empty fourth column and already carries the mark E.
    EXPECT_EQ(list.out, QStringLiteral("11222333\t0001\t81\t\tE\n12345678\t0001\t95\t\tE\n"));

    const CliRun unconfirmed = cli({QStringLiteral("delete"), QStringLiteral("11222333")});
    // Without --yes the question itself goes to standard error and the command fails; the list
    // that follows shows that nothing was deleted.
    EXPECT_NE(unconfirmed.status, 0);
    EXPECT_TRUE(unconfirmed.err.contains(QStringLiteral("Confirma a exclusão do questionário?")));
    EXPECT_TRUE(cli({QStringLiteral("companies")}).out.contains(QStringLiteral("11222333")));

    const CliRun deleted = cli({QStringLiteral("delete"), QStringLiteral("11222333"), QStringLiteral("--yes")});
    EXPECT_EQ(deleted.status, 0) << deleted.err.toStdString();
    EXPECT_TRUE(deleted.out.contains(QStringLiteral("CNPJ excluído")));
    EXPECT_EQ(cli({QStringLiteral("companies")}).out, QStringLiteral("12345678\t0001\t95\t\tE\n"));

    // Deleting the same root again must be refused, not passed over as already done.
    const CliRun unknown = cli({QStringLiteral("delete"), QStringLiteral("11222333"), QStringLiteral("--yes")});
    EXPECT_NE(unknown.status, 0);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("não cadastrada")));
}

TEST_F(CompanyCli, RegisterRefusalsGiveTheDialogsMessages)
{
    ASSERT_EQ(cli({QStringLiteral("init")}).status, 0);
    ASSERT_EQ(cli({QStringLiteral("register"), QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")}).status, 0);
    // Each row breaks one rule or shows which rule comes first. 0002 with 62 has correct check
    // digits, so it is refused only because the root is already registered. For 12345678 with 0001
    // the weighted sums 222 and 237 leave 2 and 6 modulo 11, which gives 95 and makes 96 wrong.
    // With suffix 0000 the digits would be 04, so 00 is wrong too, yet the message about the
    // suffix has to win.
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("11222333"), QStringLiteral("0002"), QStringLiteral("62")}, QStringLiteral("Questionário já existente")},
        {{QStringLiteral("12345678"), QStringLiteral("0001"), QStringLiteral("96")}, QStringLiteral("CNPJ_ Inválido!!")},
        {{QStringLiteral("12345678"), QStringLiteral("0000"), QStringLiteral("00")}, QStringLiteral("Sufixo da sede inválido!!!")},
        {{QStringLiteral("1234567"), QStringLiteral("0001"), QStringLiteral("95")}, QStringLiteral("CNPJ Incompleto!!")},
        {{QStringLiteral("1234567x"), QStringLiteral("0001"), QStringLiteral("95")}, QStringLiteral("Raiz deve ser numérica!")},
        {{QStringLiteral("12345678"), QStringLiteral("00-1"), QStringLiteral("95")}, QStringLiteral("Sufixo deve ser numérico!")},
        {{QStringLiteral("12345678"), QStringLiteral("0001"), QStringLiteral("9 ")}, QStringLiteral("Dv deve ser numérico!")},
    };
    for (const auto& [args, message] : cases) {
        const CliRun run = cli(QStringList{QStringLiteral("register")} + args);
        EXPECT_NE(run.status, 0) << args.join(QLatin1Char(' ')).toStdString();
        // Equality on the whole of standard error means that one refusal prints one message.
        EXPECT_EQ(run.err.trimmed(), message) << args.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(cli({QStringLiteral("companies")}).out, QStringLiteral("11222333\t0001\t81\t\tE\n"));
}

TEST_F(CompanyCli, DamagedOrEmptyDatabaseGivesTheStoresMessage)
{
    ASSERT_EQ(cli({QStringLiteral("init")}).status, 0);
    QFile file(databaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file exists but its content is no database, which must be told apart from an absent
    // file.
    file.write(QByteArray(8192, 'x'));
    file.close();
    // A command that reads, one that adds and one that deletes must all stop with the same message
    // before doing their work.
    for (const QStringList& args : {QStringList{QStringLiteral("companies")},
                                    QStringList{QStringLiteral("register"), QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")},
                                    QStringList{QStringLiteral("delete"), QStringLiteral("11222333"), QStringLiteral("--yes")}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 3) << args.first().toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("danificado"))) << run.err.toStdString();
    }

    // Reopening with Truncate leaves a file of zero bytes, which has a message of its own.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    const CliRun empty = cli({QStringLiteral("companies")});
    EXPECT_EQ(empty.status, 3);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("vazio"))) << empty.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("init")}).status, 0);
    EXPECT_EQ(QFileInfo(databaseFile()).size(), 0);  // init never replaces an existing file
}
