#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

TEST(Cli, HelpListsUsageAndUnknownCommandFails)
{
    const QString cli = QStringLiteral(QARI_BINARY_DIR "/qari-cli");
    QProcess help;
    help.start(cli, {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(help.readAllStandardOutput()).contains(QStringLiteral("Uso: qari-cli")));

    QProcess unknown;
    unknown.start(cli, {QStringLiteral("no-such-command")});
    ASSERT_TRUE(unknown.waitForFinished(30000));
    EXPECT_NE(unknown.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(unknown.readAllStandardError()).contains(QStringLiteral("Comando desconhecido")));
}
