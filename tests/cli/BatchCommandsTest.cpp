/*
 * Runs the batch commands of qari-cli (validate, export, status, backup) on a database with three
 * companies and compares their output, exit status and effects on tables and files. The fixture's
 * companies differ in state: marked() carries an error mark but has no errors, clean() has
 * neither, and incomplete() has real errors. Validation brings the mark in line with the data, and
 * export refuses a company while its mark stands, so the order of the commands matters in these
 * tests. With --all, one refused or failing company is enough for status 1, even when others
 * succeed.
 */
#include "BatchFixture.h"

#include "delivery/QuestionnaireExport.h"
#include "text/TextRoutines.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The expected package name carries the full CNPJ: root, branch 0001 and check digits. Root
// 11222333 with digits 81 gives SPQARIX2400-11222333000181.pck.
QString packageOf(const QString& root)
{
    return QStringLiteral("SPQARIX2400-%1.pck").arg(root + QStringLiteral("0001") + Cnpj::DigitosVerificadores(root + QStringLiteral("0001")));
}

class BatchCommands : public BatchFixture {};
}

TEST_F(BatchCommands, ValidateLeavesTheMarkAndWorkstationThatClosingLeaves)
{
    const Run run = cli({QStringLiteral("validate"), QStringLiteral("--all")});
    // Status 1 comes from the incomplete company alone; the other two pass, as their empty marks
    // below show.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(run.lines().size(), 3) << run.out.toStdString();

    // This company starts with the mark "E", so an empty value proves that the check removed it.
    // QString() also equals an empty string, so null and empty both pass.
    EXPECT_EQ(value(marked(), QStringLiteral("MARCAERRO")), QString());
    EXPECT_EQ(value(clean(), QStringLiteral("MARCAERRO")), QString());
    EXPECT_EQ(value(incomplete(), QStringLiteral("MARCAERRO")), QStringLiteral("E"));
    // The workstation is written for every company, including the one that fails. The expected
    // name is cut to 60 characters, so a longer station name still compares equal.
    for (const QString& root : all())
        EXPECT_EQ(value(root, QStringLiteral("NOMEMAQ")), TextRoutines::IdentificaEstacao().left(60)) << root.toStdString();

    // The mark follows the data: a clean company that gains an error is marked again, and one company alone works too.
    test.db().execute(QStringLiteral("update InfCad set SITCAD = '' where EMPRESA = :e"), {{QStringLiteral("e"), clean()}});
    // Emptying SITCAD is what makes the clean company fail.
    EXPECT_EQ(cli({QStringLiteral("validate"), clean()}).status, 1);
    EXPECT_EQ(value(clean(), QStringLiteral("MARCAERRO")), QStringLiteral("E"));
    EXPECT_EQ(cli({QStringLiteral("validate"), marked()}).status, 0);
    EXPECT_EQ(value(marked(), QStringLiteral("MARCAERRO")), QString());
}

TEST_F(BatchCommands, ACompanyCheckedOnlyFromTheCommandLineCanBeExported)
{
    const QString out = scratch.filePath(QStringLiteral("pacotes"));
    // The old mark alone blocks the export: this company has no errors, but nothing has checked it
    // yet.
    Run run = cli({QStringLiteral("export"), marked(), QStringLiteral("--out"), out});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Existem pendências para o Cnpj selecionado: %1.\nNão será possível efetuar a Gravação.").arg(marked())))
        << run.err.toStdString();

    EXPECT_EQ(cli({QStringLiteral("validate"), marked()}).status, 0);
    // The same command now succeeds, since the validation in between cleared the mark.
    run = cli({QStringLiteral("export"), marked(), QStringLiteral("--out"), out});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(packageOf(marked()))));
}

TEST_F(BatchCommands, ExportAllWritesEveryCleanCompanyAndListsTheOthers)
{
    const QString out = scratch.filePath(QStringLiteral("pacotes"));
    // Counted in the test process, independently of the command's own output. It must be above
    // zero, or the incomplete company would not exercise the refusal.
    const int pending = inProcess(incomplete()).count();
    ASSERT_GT(pending, 0);

    Run run = cli({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), out});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    // The first line shows a refusal with 0 pendências: the mark blocks the company, not the error
    // count. The lines must come in this order, because the lists are compared whole.
    const QStringList expected{
        marked() + QStringLiteral("\tnão gravado\t0 pendências"),
        clean() + QStringLiteral("\tgravado\t") + QDir::toNativeSeparators(QDir(out).filePath(packageOf(clean()))),
        incomplete() + QStringLiteral("\tnão gravado\t%1 pendências").arg(pending),
    };
    EXPECT_EQ(run.lines(), expected) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 de 3 empresas gravadas.")));
    // A refused company must leave no package behind, not even a partial one.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{packageOf(clean())});
    // The export must also leave no file whose name starts with G in the database folder. QDir
    // name filters ignore case by default, so a lower-case g counts too.
    EXPECT_TRUE(QDir(test.folder()).entryList({QStringLiteral("G*")}, QDir::Files).isEmpty());

    // Checked, the marked company goes too; with the incomplete one deleted, every company is exported.
    EXPECT_EQ(cli({QStringLiteral("validate"), QStringLiteral("--all")}).status, 1);
    // Removing the one company with errors is what lets a later export of all return 0.
    EXPECT_EQ(cli({QStringLiteral("delete"), incomplete(), QStringLiteral("--yes")}).status, 0);
    // The clean company's package is still there from the first export, which is enough for status
    // 1.
    run = cli({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), out});
    EXPECT_EQ(run.status, 1) << "an existing package is replaced only when told";
    run = cli({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), out, QStringLiteral("--overwrite")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Sorting by name makes the order predictable. The extra parentheses are needed because the
    // macro would take the comma inside the braces as an argument separator.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{packageOf(marked()), packageOf(clean())}));
}

TEST_F(BatchCommands, StatusReportsEachCompanyAndChangesNothing)
{
    const QString out = scratch.filePath(QStringLiteral("pacotes"));
    // One export beforehand gives one company a lastExport entry, while the other two must report
    // null.
    ASSERT_EQ(cli({QStringLiteral("export"), clean(), QStringLiteral("--out"), out}).status, 0);
    // Taken after the export has finished, so it is an upper limit for the time that status
    // reports.
    const QDateTime afterExport = QDateTime::currentDateTime();
    // An acknowledgement of an error that does not occur: any check deletes it, a report must not.
    test.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, '122', 'Confirmada.')"),
                      {{QStringLiteral("e"), clean()}});

    Run run = cli({QStringLiteral("status"), QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(document.value(QStringLiteral("format")).toString(), QStringLiteral("qari-status"));
    const QJsonArray companies = document.value(QStringLiteral("companies")).toArray();
    ASSERT_EQ(companies.size(), 3) << run.out.toStdString();
    for (int i = 0; i < 3; ++i) {
        const QJsonObject company = companies.at(i).toObject();
        const QString root = all().at(i);
        EXPECT_EQ(company.value(QStringLiteral("company")).toString(), root);
        EXPECT_EQ(company.value(QStringLiteral("cnpj")).toString().left(12), root + QStringLiteral("0001"));
        EXPECT_EQ(company.value(QStringLiteral("name")).toString(), QStringLiteral("CONSTRUTORA EXEMPLO LTDA"));
        EXPECT_EQ(company.value(QStringLiteral("errorMark")).toString(), value(root, QStringLiteral("MARCAERRO")).trimmed());
        // The default -1 makes a missing or non-numeric errorCount fail instead of passing as 0.
        // The marked company must report 0 although its errorMark is "E".
        EXPECT_EQ(company.value(QStringLiteral("errorCount")).toInt(-1), root == incomplete() ? inProcess(root).count() : 0);
        const QJsonValue last = company.value(QStringLiteral("lastExport"));
        if (root != clean()) {
            EXPECT_TRUE(last.isNull()) << root.toStdString();
            continue;
        }
        EXPECT_EQ(last[QStringLiteral("package")].toString(), packageOf(clean()));
        // ISODate text as parsed here may lack milliseconds: an export at 10:00:05.700 would read
        // 10:00:05, which still satisfies the upper limit. The 120 seconds below leave room for a
        // slow run.
        const QDateTime time = QDateTime::fromString(last[QStringLiteral("time")].toString(), Qt::ISODate);
        EXPECT_TRUE(time.isValid());
        EXPECT_LE(time, afterExport);
        EXPECT_GE(time.secsTo(afterExport), 0);
        EXPECT_LT(time.secsTo(afterExport), 120);
    }
    // The row must still be there after the report; the validation at the end of this test removes
    // it, which shows that the two commands differ.
    EXPECT_EQ(test.db().select(QStringLiteral("select 1 from InfJust where EMPRESA = :e and CODERRO = '122'"), {{QStringLiteral("e"), clean()}}).size(), 1);
    EXPECT_EQ(value(marked(), QStringLiteral("MARCAERRO")), QStringLiteral("E")) << "status leaves the marks alone";

    run = cli({QStringLiteral("status")});
    ASSERT_EQ(run.status, 0);
    const QStringList lines = run.lines();
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    const QStringList first = lines.at(0).split(QLatin1Char('\t'));
    // The text form writes "-" where the JSON has null, for both the package and its time. The
    // mark "E" again stands beside an error count of 0.
    EXPECT_EQ(first.mid(0, 6), (QStringList{TextRoutines::FormataCnpj(marked() + QStringLiteral("0001") + Cnpj::DigitosVerificadores(marked() + QStringLiteral("0001"))),
                                             QStringLiteral("CONSTRUTORA EXEMPLO LTDA"), QStringLiteral("E"), QStringLiteral("0"),
                                             QStringLiteral("-"), QStringLiteral("-")}));
    const QStringList second = lines.at(1).split(QLatin1Char('\t'));
    // Stops the test on a short line, since at() below must not go past the end of the list.
    ASSERT_EQ(second.size(), 6);
    EXPECT_EQ(second.at(2), QStringLiteral("-"));
    EXPECT_EQ(second.at(4), packageOf(clean()));
    // This format has no seconds, so just its validity is checked; the JSON part has already
    // compared the time itself.
    EXPECT_TRUE(QDateTime::fromString(second.at(5), QStringLiteral("dd/MM/yyyy HH:mm")).isValid()) << second.at(5).toStdString();

    // The stale acknowledgement was one: the check itself deletes it.
    EXPECT_EQ(cli({QStringLiteral("validate"), clean()}).status, 0);
    EXPECT_EQ(test.db().select(QStringLiteral("select 1 from InfJust where EMPRESA = :e and CODERRO = '122'"), {{QStringLiteral("e"), clean()}}).size(), 0);
}

TEST_F(BatchCommands, BackupAllWritesOneArchivePerCompany)
{
    const QString to = scratch.filePath(QStringLiteral("copias"));
    Run run = cli({QStringLiteral("backup"), QStringLiteral("--all"), QStringLiteral("--to"), to});
    // All three companies are copied: unlike export, backup is not stopped by a mark or by errors.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QStringList archives;
    for (const QString& root : all())
        archives << QStringLiteral("BkpQari24_%1.dat").arg(root);
    // The folder is listed by name, so this also relies on all() returning the roots in ascending
    // order.
    EXPECT_EQ(QDir(to).entryList(QDir::Files, QDir::Name), archives);
    ASSERT_EQ(run.lines().size(), 3);
    EXPECT_EQ(run.lines().at(0), marked() + QStringLiteral("\tcopiada\t") + QDir::toNativeSeparators(QDir(to).filePath(archives.at(0))));

    // Existing archives stay unless --yes is given.
    const QDateTime before = QFileInfo(QDir(to).filePath(archives.at(1))).lastModified();
    // The same command again must be refused and point to --yes. The unchanged modification time
    // below shows that the second archive was not rewritten.
    run = cli({QStringLiteral("backup"), QStringLiteral("--all"), QStringLiteral("--to"), to});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--yes")));
    EXPECT_EQ(QFileInfo(QDir(to).filePath(archives.at(1))).lastModified(), before);
    EXPECT_EQ(cli({QStringLiteral("backup"), QStringLiteral("--all"), QStringLiteral("--to"), to, QStringLiteral("--yes")}).status, 0);

    // Each archive holds its own company: restored into a new database, it brings back that company alone.
    TestDatabase other;
    // The third archive belongs to the incomplete company, so its errors do not prevent a restore
    // either.
    const Run restore = runCliOn(other.folder(), {QStringLiteral("restore"), QDir(to).filePath(archives.at(2)), QStringLiteral("--yes")});
    EXPECT_EQ(restore.status, 0) << restore.err.toStdString();
    const ResultSet rows = other.db().select(QStringLiteral("select EMPRESA from InfCad"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("EMPRESA")).toString(), incomplete());
}

TEST_F(BatchCommands, BadArgumentsAreRefusedWithTheUsage)
{
    // The cases combine --all with a named company, leave out --out or --to, or give an option
    // that the command does not take with --all or at all.
    const QList<QStringList> cases{
        {QStringLiteral("export"), QStringLiteral("--all"), marked(), QStringLiteral("--out"), scratch.path()},
        {QStringLiteral("export"), QStringLiteral("--all")},
        {QStringLiteral("backup"), QStringLiteral("--all")},
        {QStringLiteral("backup"), QStringLiteral("--all"), marked(), QStringLiteral("--to"), scratch.path()},
        {QStringLiteral("status"), QStringLiteral("--all")},
        {QStringLiteral("validate"), QStringLiteral("--all"), QStringLiteral("--xml")},
    };
    for (const QStringList& args : cases) {
        const Run run = cli(args);
        // Status 2 sets a wrong command line apart from status 1, which the tests above expect for
        // refusals and errors. Standard output must stay empty, so a script reading it gets no
        // partial result.
        EXPECT_EQ(run.status, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Uso: qari-cli"))) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
