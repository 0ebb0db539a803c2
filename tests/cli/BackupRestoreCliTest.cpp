/*
 * Runs qari-cli through a whole backup and restore and checks exit status, messages and resulting
 * data. The steps form one chain: the archive written from "a" is restored into "b", and the later
 * restores rely on the company that the first one left there. Status 0 means done, 1 a refusal,
 * and 3 an archive that cannot be found.
 */
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// qari-cli on two database folders of its own: "a" is backed up, "b" receives the restore.
class BackupRestoreCli : public testing::Test {
protected:
    CliRun cli(const QString& database, const QStringList& args) { return runCliOn(m_dir.filePath(database), args); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
}

TEST_F(BackupRestoreCli, BackupPrintsTheArchiveAndRestoreAsksBeforeReplacing)
{
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    for (const QString& database : {a, b})
        ASSERT_EQ(cli(database, {QStringLiteral("init")}).status, 0);
    // 81 are the CNPJ check digits of 112223330001: the weighted sums 102 and 120 leave 3 and 10
    // modulo 11, which gives 8 and 1.
    ASSERT_EQ(cli(a, {QStringLiteral("register"), QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")}).status, 0);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("copias"))));

    const CliRun unknown = cli(a, {QStringLiteral("backup"), QStringLiteral("99999999"), QStringLiteral("--to"), path(QStringLiteral("copias"))});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("não cadastrada")));

    const CliRun saved = cli(a, {QStringLiteral("backup"), QStringLiteral("11222333"), QStringLiteral("--to"), path(QStringLiteral("copias"))});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    // The command prints the archive's path; trimming drops the line end so that the path can be
    // passed to restore.
    const QString archive = saved.out.trimmed();
    EXPECT_EQ(QFileInfo(archive).fileName(), QStringLiteral("BkpQari24_11222333.dat"));
    EXPECT_TRUE(QFileInfo::exists(archive));

    const CliRun again = cli(a, {QStringLiteral("backup"), QStringLiteral("11222333"), QStringLiteral("--to"), path(QStringLiteral("copias"))});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Já existe uma cópia de segurança"))) << again.err.toStdString();

    // No --yes is needed, because "b" holds no company yet.
    const CliRun restored = cli(b, {QStringLiteral("restore"), archive});
    EXPECT_EQ(restored.status, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains(QStringLiteral("Cópia de segurança foi restaurada com sucesso."))) << restored.out.toStdString();
    // Five fields separated by tabs, the fourth of them empty.
    EXPECT_EQ(cli(b, {QStringLiteral("companies")}).out, QStringLiteral("11222333\t0001\t81\t\tE\n"));

    // The company is now in "b", so the same archive is refused without --yes. The reason goes to
    // the error output and the summary to standard output.
    const CliRun declined = cli(b, {QStringLiteral("restore"), archive, QStringLiteral("--root"), QStringLiteral("11222333")});
    EXPECT_EQ(declined.status, 1);
    EXPECT_TRUE(declined.err.contains(QStringLiteral("já existem no seu computador"))) << declined.err.toStdString();
    EXPECT_TRUE(declined.out.contains(QStringLiteral("Nenhuma cópia de segurança foi restaurada.")));

    const CliRun replaced = cli(b, {QStringLiteral("restore"), archive, QStringLiteral("--yes")});
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();

    // The whole error text is compared here, so an extra message would fail the test.
    const CliRun missing = cli(b, {QStringLiteral("restore"), path(QStringLiteral("nada.dat"))});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err.trimmed(), QStringLiteral("Arquivo de backup não encontrado"));
}
