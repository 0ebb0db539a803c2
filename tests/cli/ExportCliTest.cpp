/*
 * Runs the program's export command against a test database and checks its exit status, both
 * output streams and the files it leaves. Before each test the fixture stores two companies: one
 * whose findings are acknowledged in advance, and one whose registration has a blank field. The
 * tests then start the program on that database's folder and send the packages to a temporary
 * directory of their own.
 */
#include "../export/AcknowledgeAll.h"
#include "CliProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class ExportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        addCompany(test.db(), QStringLiteral("11222333"), completeRegistration());
        fillQuestionnaire(test.db(), QStringLiteral("11222333"));
        FieldValues incomplete = completeRegistration();
        // The binding is by reference, so the assignment changes this copy of the registration.
        // Wrapping both names in QLatin1String compares their text.
        for (auto& [field, value] : incomplete) {
            if (QLatin1String(field) == QLatin1String("SITCAD"))
                value = "";
        }
        addCompany(test.db(), QStringLiteral("99888777"), incomplete);
        DbUtils::ClearDatabaseDefault();
        ScriptedInteraction ui;
        HeadlessValidation validation(test.db(), &ui);
        // The returned list is kept instead of being checked here, because only the test that
        // expects a successful export depends on it being empty.
        mustCorrect = acknowledgeEverything(validation, QStringLiteral("11222333"));
    }

    using Run = CliRun;
    Run cli(const QStringList& args) { return runCliOn(test.folder(), args); }

    TestDatabase test;
    QTemporaryDir out;
    QStringList mustCorrect;
};
}

TEST_F(ExportCli, WritesThePackageOfACompanyWithoutPendingErrors)
{
    ASSERT_TRUE(mustCorrect.isEmpty()) << mustCorrect.join(QLatin1Char('\n')).toStdString();
    const Run run = cli({QStringLiteral("export"), QStringLiteral("11222333"), QStringLiteral("--out"), out.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QString package = QDir(out.path()).filePath(QStringLiteral("SPQARIX2400-11222333000181.pck"));
    // Standard output must hold the package's path and nothing else; trimming removes just the
    // surrounding white space, such as the line end.
    EXPECT_EQ(run.out.trimmed(), QDir::toNativeSeparators(package));
    EXPECT_TRUE(QFileInfo::exists(package));
    EXPECT_TRUE(QDir(test.folder()).entryList({QStringLiteral("G*")}, QDir::Files).isEmpty());

    // A second run does not replace the package unless told so.
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("11222333"), QStringLiteral("--out"), out.path()}).status, 1);
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("11222333"), QStringLiteral("--out"), out.path(),
                   QStringLiteral("--overwrite")}).status,
              0);
}

TEST_F(ExportCli, RefusesPendingErrorsUnknownCompaniesAndBadArguments)
{
    Run run = cli({QStringLiteral("export"), QStringLiteral("99888777"), QStringLiteral("--out"), out.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Existem Pendências para o Cnpj Selecionado: 99888777.\nNão foi possível efetuar a gravação!!")))
        << run.err.toStdString();
    // A refusal must leave nothing behind: no path on standard output and no file in the target
    // directory.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    run = cli({QStringLiteral("export"), QStringLiteral("12121212"), QStringLiteral("--out"), out.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Empresa não cadastrada: 12121212")));

    // Leaving out --out is a mistake in the arguments, reported as 2, while a company that cannot
    // be exported gives 1.
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("11222333")}).status, 2);
}
