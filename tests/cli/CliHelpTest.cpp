/*
 * Runs the program without naming a database folder: help must succeed, and an unknown command
 * must fail with its message on standard error.
 */
#include "CliProcess.h"

#include <gtest/gtest.h>

TEST(Cli, HelpListsUsageAndUnknownCommandFails)
{
    const CliRun help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Uso: qari-cli")));

    const CliRun unknown = runCli({QStringLiteral("no-such-command")});
    EXPECT_NE(unknown.status, 0);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Comando desconhecido")));
}
