/*
 * Runs qari-cli import-previous on a fresh database folder and checks the exit status, the two
 * output streams and what the companies command lists afterwards. Each test writes its archives
 * into the fixture's temporary directory, beside the database, and passes their paths on the
 * command line. The first test builds state step by step: a company registered beforehand, then
 * three imports that each depend on what the earlier runs stored. The second feeds in refused
 * input and ends by checking that the database is still empty.
 */
#include "../backup_restore/LastYearArchive.h"
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString kAlfa = QStringLiteral("11222333");
const QString kBeta = QStringLiteral("44555666");

// qari-cli on a database folder of its own, importing archives written by last year's edition.
class ImportPreviousCli : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(cli({QStringLiteral("init")}).status, 0);
    }

    CliRun cli(const QStringList& args) { return runCliOn(m_dir.filePath(QStringLiteral("db")), args); }
    CliRun import(QStringList args)
    {
        args.prepend(QStringLiteral("import-previous"));
        return cli(args);
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
}

TEST_F(ImportPreviousCli, ImportsNewCompaniesAndReplacesAnExistingOneOnlyWithYes)
{
    const QString archive = lastyear::writeArchive(folder(), {{kAlfa, QStringLiteral("Alfa")}, {kBeta, QStringLiteral("Beta")}});
    ASSERT_FALSE(archive.isEmpty());
    // Beta is registered without a name, so the empty name column later tells the record made here
    // from the archive's one, which is called Beta.
    ASSERT_EQ(cli({QStringLiteral("register"), kBeta, QStringLiteral("0001"), QStringLiteral("81")}).status, 0);

    // With neither --yes nor --no the existing company is kept and the new one still goes in, and
    // the run counts as a success.
    const CliRun first = import({archive});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Importação efetuada com sucesso!"))) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Importada: 11222333\n")));
    EXPECT_TRUE(first.out.contains(QStringLiteral("Mantida sem alteração: 44555666\n")));
    EXPECT_TRUE(first.err.contains(QStringLiteral("44.555.666/0001-81 já existem no seu computador.")));
    EXPECT_TRUE(first.err.contains(QStringLiteral("--yes"))) << first.err.toStdString();
    // The two tabs in a row after Beta's 81 are its empty name: the archive did not overwrite it.
    EXPECT_EQ(cli({QStringLiteral("companies")}).out,
              QStringLiteral("11222333\t0001\t81\tAlfa\tE\n44555666\t0001\t81\t\tE\n"));

    // Alfa exists only because the first import stored it, so --no now has something to decline.
    const CliRun declined = import({archive, QStringLiteral("--root"), kAlfa, QStringLiteral("--no")});
    EXPECT_EQ(declined.status, 1);
    EXPECT_TRUE(declined.out.contains(QStringLiteral("Importação cancelada!"))) << declined.out.toStdString();
    EXPECT_FALSE(declined.out.contains(QStringLiteral("Importada:")));

    const CliRun replaced = import({archive, QStringLiteral("--root"), kBeta, QStringLiteral("--yes")});
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.contains(QStringLiteral("Importada: 44555666\n")));
    EXPECT_TRUE(cli({QStringLiteral("companies")}).out.contains(QStringLiteral("44555666\t0001\t81\tBeta\tE\n")));
}

TEST_F(ImportPreviousCli, BadInputIsRefusedWithAClearMessage)
{
    const QString archive = lastyear::writeArchive(folder(), {{kAlfa, QStringLiteral("Alfa")}});
    ASSERT_FALSE(archive.isEmpty());
    QDir(folder()).mkdir(QStringLiteral("este-ano"));
    const QString thisYear = lastyear::writeArchive(QDir(folder()).filePath(QStringLiteral("este-ano")),
                                                    {{kAlfa, QStringLiteral("Alfa"), QStringLiteral("LIBERDADE"), QStringLiteral("2024")}},
                                                    QStringLiteral("2024"));
    ASSERT_FALSE(thisYear.isEmpty());

    // Status 2 goes with a malformed command line, 3 with an archive that is not there, and 1 with
    // well-formed input that the import refuses. 1122 is rejected as a root, while 99999999 has
    // the right form and is merely absent from the archive.
    const struct {
        QStringList args;
        int status;
        const char* error;
    } cases[] = {
        {{}, 2, "Uso: qari-cli import-previous"},
        {{archive, QStringLiteral("--root")}, 2, "Uso: qari-cli import-previous"},
        {{archive, QStringLiteral("--yes"), QStringLiteral("--no")}, 2, "Uso: qari-cli import-previous"},
        {{archive, QStringLiteral("--root"), QStringLiteral("1122")}, 2, "Raiz inválida"},
        {{QDir(folder()).filePath(QStringLiteral("BkpQari23_00000000.dat"))}, 3, "Cópia de segurança não encontrada."},
        {{archive, QStringLiteral("--root"), QStringLiteral("99999999")}, 1, "99999999: Empresa não consta da cópia de segurança!!"},
        {{thisYear}, 1, "Ano da pesquisa inválido. Ano = 2024"},
    };
    for (const auto& c : cases) {
        const CliRun run = import(c.args);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << c.error << ": " << run.err.toStdString();
    }
    // Alfa is in the archives used above, so an import that stored anything before refusing would
    // show up here.
    EXPECT_EQ(cli({QStringLiteral("companies")}).out, QString());
}
