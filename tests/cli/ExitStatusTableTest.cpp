// Every command of qari-cli ends with the statuses of one table (docs/CLI.md): 0 done, 1 something
// left undone, 2 a usage error, 3 could not run (unreadable input, unwritable output, missing or
// damaged database). Each row below is a case of a command; its status follows from its kind alone.

#include "../backup_restore/LastYearArchive.h"
#include "BatchFixture.h"

#include "CommandRegistry.h"
#include "ExitStatus.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>
#include <set>

namespace {

// The kind of a case fixes the status expected and, for some kinds, the conditions of the run:
// folderFor() picks another folder for the two database kinds and run() redirects the output for
// LostOutput. The other kinds get their outcome from the arguments alone. nameOf() uses the values
// as indexes, so the order matters.
enum class Kind { Done, LeftUndone, Usage, MissingDatabase, DamagedDatabase, UnreadableInput, UnwritableOutput, LostOutput };

// The five kinds from MissingDatabase to LostOutput share the default. A kind added to the enum
// without a case of its own is expected to end as CouldNotRun too.
int statusOf(Kind kind)
{
    switch (kind) {
    case Kind::Done: return ExitStatus::Done;
    case Kind::LeftUndone: return ExitStatus::LeftUndone;
    case Kind::Usage: return ExitStatus::UsageError;
    default: return ExitStatus::CouldNotRun;
    }
}

const char* nameOf(Kind kind)
{
    // One name for each Kind, in the order of the enum: Done is 0 and gives "done", LostOutput is
    // 7 and gives "lost output". A new kind needs its name at the same position, or the index runs
    // past the array.
    static const char* names[] = {"done", "left undone", "usage", "missing database", "damaged database",
                                  "unreadable input", "unwritable output", "lost output"};
    return names[static_cast<int>(kind)];
}

// One row of the table. The expected status is not stored, so a row cannot disagree with its kind.
struct Case {
    Kind kind;
    QStringList args;   // the command and its arguments
};

// Runs the rows of the table on the companies of BatchFixture. It starts the process itself
// instead of using cli(), because the folder and the standard output depend on the kind.
class ExitStatusTable : public BatchFixture {
protected:
    QString path(const QString& name) const { return scratch.filePath(name); }

    // The database folder a case runs on.
    QString folderFor(Kind kind)
    {
        if (kind == Kind::MissingDatabase) {
            // The folder exists but holds no database, so the failure comes from the absent file
            // and not from an absent folder.
            QDir().mkpath(path(QStringLiteral("sem-banco")));
            return path(QStringLiteral("sem-banco"));
        }
        if (kind == Kind::DamagedDatabase) {
            const QString folder = path(QStringLiteral("banco-danificado"));
            QDir().mkpath(folder);
            QFile file(QDir(folder).filePath(QStringLiteral("DbQari.db")));
            // EXPECT and not ASSERT: a fatal assertion needs a function that returns void.
            // Truncate writes the damaged content afresh on each call, whatever an earlier case
            // did to the file.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(8192, 'x'));
            // The QFile is flushed and closed as it goes out of scope, before the program starts
            // to read it.
            return folder;
        }
        // The remaining kinds share one database, so what a case changes is seen by the cases
        // after it.
        return test.folder();
    }

    CliRun run(const Case& c)
    {
        QProcess process;
        process.setProcessEnvironment(cliEnvironment());
        // Each write to /dev/full fails as on a full disk. The command may have done its work by
        // then; what is lost is the report of it.
        if (c.kind == Kind::LostOutput)
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        QStringList args = c.args;
        // init builds its own folder; every other command runs on the database of its kind.
        if (!(c.args.first() == QLatin1String("init") && c.kind == Kind::Done))
            args = QStringList{QStringLiteral("--db-dir"), folderFor(c.kind)} + args;
        process.start(cliProgram(), args);
        CliRun result;
        // After a crash or two minutes without an end, the status keeps the value a new CliRun
        // starts with.
        if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
            result.status = process.exitCode();
        // Empty for LostOutput, because the output went to the device and not to the pipe.
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // A failed open leaves only this helper, so the test goes on and the rows that need the file
    // fail later. The file is closed on return and complete before a command reads it.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};
}

TEST_F(ExitStatusTable, EveryCommandEndsWithTheStatusOfWhatHappened)
{
    using K = Kind;
    // A company whose registration asks for a confirmation (122) and a justification (272).
    FieldValues changed = completeRegistration();
    changed.push_back({"RAIZALT", "99888777"});
    changed.push_back({"DDDUC", "21"});
    // The lost-output rows of confirm and justify use this company: its two errors can really be
    // answered, so the full device is what is left to make those commands fail.
    addCompany(test.db(), QStringLiteral("33444555"), changed);
    // A file that import can open and read but whose line it refuses, which makes the row
    // LeftUndone and not UnreadableInput.
    writeFile(QStringLiteral("recusado.csv"), "0;1234567\r\n");
    writeFile(QStringLiteral("membro.txt"), "conteúdo\n");
    writeFile(QStringLiteral("cabecalho.txt"), "QARI\n");
    // Holds company 44555666, which is not in the database at first. The import-previous rows
    // bring it in, and the last delete row removes it.
    const QString lastYear = lastyear::writeArchive(scratch.path(), {{QStringLiteral("44555666"), QStringLiteral("Alfa")}});
    ASSERT_FALSE(lastYear.isEmpty());
    const QString nowhere = QStringLiteral("/dev/null/nada");   // no folder can be made under a device
    const QString copies = path(QStringLiteral("copias"));
    // The name under which backup writes the archive, here BkpQari24_22333444.dat. The first
    // successful backup row creates it, the next row is refused because it exists, and the archive
    // and restore rows read it.
    const QString copy = QDir(copies).filePath(QStringLiteral("BkpQari24_%1.dat").arg(clean()));
    const QString packages = path(QStringLiteral("pacotes"));
    // The package that the successful export row leaves behind, SPQARIX2400-22333444000181.pck for
    // this company. The package rows verify and list it, so they have to come after that export.
    const QString package = QDir(packages).filePath(
        QStringLiteral("SPQARIX2400-%1.pck").arg(clean() + QStringLiteral("0001") + Cnpj::DigitosVerificadores(clean() + QStringLiteral("0001"))));
    // A root that no earlier row registers, with its true check digits, so the last register row
    // can fail on its output alone. 55666777 goes through a whole life instead: refused with 82,
    // registered with 81, refused as a duplicate, then deleted.
    const QString other = QStringLiteral("66777888");
    const QString otherDigits = Cnpj::DigitosVerificadores(other + QStringLiteral("0001"));
    // The print and errors rows write to this one path in turn, so a later row finds the file of
    // an earlier one.
    const QString pdf = path(QStringLiteral("saida.pdf"));
    // Nothing creates this file, so rows that read it end as UnreadableInput.
    const QString missing = path(QStringLiteral("nada.dat"));
    auto s = [](const char* text) { return QString::fromUtf8(text); };

    // In this order: a case may read what an earlier one wrote (a copy, a package).
    const QList<Case> cases{
        {K::Usage, {s("--no-such-option")}},
        {K::Usage, {s("no-such-command")}},

        {K::Usage, {s("companies"), s("extra")}},
        {K::MissingDatabase, {s("companies")}},
        {K::DamagedDatabase, {s("companies")}},
        {K::Done, {s("companies")}},
        {K::LostOutput, {s("companies")}},

        {K::Usage, {s("validate")}},
        {K::Usage, {s("validate"), clean(), s("--all")}},
        {K::Usage, {s("validate"), s("--no-such-option"), clean()}},
        {K::MissingDatabase, {s("validate"), s("--all")}},
        {K::DamagedDatabase, {s("validate"), clean()}},
        {K::Done, {s("validate"), clean()}},
        {K::LeftUndone, {s("validate"), incomplete()}},
        {K::LeftUndone, {s("validate"), s("12121212")}},
        {K::LostOutput, {s("validate"), clean()}},

        {K::Usage, {s("status"), s("extra")}},
        {K::MissingDatabase, {s("status")}},
        {K::DamagedDatabase, {s("status"), s("--json")}},
        {K::Done, {s("status")}},
        {K::LostOutput, {s("status"), s("--json")}},

        {K::Usage, {s("confirm"), clean()}},
        {K::MissingDatabase, {s("confirm"), clean(), s("122")}},
        {K::DamagedDatabase, {s("confirm"), clean(), s("122")}},
        {K::LeftUndone, {s("confirm"), incomplete(), s("999")}},
        {K::LostOutput, {s("confirm"), s("33444555"), s("122")}},

        {K::Usage, {s("justify"), clean(), s("272")}},
        {K::MissingDatabase, {s("justify"), clean(), s("272"), s("texto")}},
        {K::DamagedDatabase, {s("justify"), clean(), s("272"), s("texto")}},
        {K::LeftUndone, {s("justify"), incomplete(), s("999"), s("texto")}},
        {K::LostOutput, {s("justify"), s("33444555"), s("272"), s("Filial com telefone do Rio de Janeiro")}},

        {K::Usage, {s("export"), clean()}},
        {K::MissingDatabase, {s("export"), s("--all"), s("--out"), packages}},
        {K::DamagedDatabase, {s("export"), clean(), s("--out"), packages}},
        {K::UnwritableOutput, {s("export"), clean(), s("--out"), nowhere}},
        {K::Done, {s("export"), clean(), s("--out"), packages}},
        {K::LeftUndone, {s("export"), incomplete(), s("--out"), packages}},
        {K::LostOutput, {s("export"), clean(), s("--out"), packages, s("--overwrite")}},

        {K::Usage, {s("package")}},
        {K::Usage, {s("package"), s("list")}},
        {K::Usage, {s("package"), s("list"), s("--base"), packages, package}},
        {K::UnreadableInput, {s("package"), s("list"), missing}},
        {K::UnreadableInput, {s("package"), s("verify"), missing}},
        {K::Done, {s("package"), s("verify"), package}},
        {K::LostOutput, {s("package"), s("list"), package}},

        {K::Usage, {s("backup"), clean()}},
        {K::MissingDatabase, {s("backup"), s("--all"), s("--to"), copies}},
        {K::DamagedDatabase, {s("backup"), clean(), s("--to"), copies}},
        {K::UnwritableOutput, {s("backup"), clean(), s("--to"), nowhere}},
        {K::Done, {s("backup"), clean(), s("--to"), copies}},
        {K::LeftUndone, {s("backup"), clean(), s("--to"), copies}},   // an archive already there, kept
        {K::LeftUndone, {s("backup"), s("12121212"), s("--to"), copies}},
        {K::LostOutput, {s("backup"), clean(), s("--to"), copies, s("--yes")}},

        {K::Usage, {s("archive"), s("frobnicate")}},
        {K::Usage, {s("archive"), s("list"), s("--check-crc"), copy}},
        {K::UnreadableInput, {s("archive"), s("list"), missing}},
        {K::UnreadableInput, {s("archive"), s("create"), path(s("novo.dat")), missing}},
        {K::Done, {s("archive"), s("create"), path(s("novo.dat")), path(s("membro.txt"))}},
        {K::LostOutput, {s("archive"), s("list"), copy}},

        {K::Usage, {s("restore")}},
        {K::MissingDatabase, {s("restore"), copy}},
        {K::DamagedDatabase, {s("restore"), copy}},
        {K::UnreadableInput, {s("restore"), missing}},
        {K::LeftUndone, {s("restore"), copy, s("--root"), s("99999999")}},
        {K::LeftUndone, {s("restore"), copy}},   // the company exists: replaced only with --yes
        {K::Done, {s("restore"), copy, s("--yes")}},
        {K::LostOutput, {s("restore"), copy, s("--yes")}},

        {K::Usage, {s("import")}},
        {K::Usage, {s("import"), path(s("recusado.csv")), s("--log")}},
        {K::MissingDatabase, {s("import"), path(s("recusado.csv"))}},
        {K::DamagedDatabase, {s("import"), path(s("recusado.csv"))}},
        {K::UnreadableInput, {s("import"), path(s("nada.csv"))}},
        {K::UnwritableOutput, {s("import"), path(s("recusado.csv")), s("--log"), nowhere}},
        {K::LeftUndone, {s("import"), path(s("recusado.csv"))}},
        {K::LostOutput, {s("import"), path(s("recusado.csv"))}},

        {K::Usage, {s("import-previous")}},
        {K::Usage, {s("import-previous"), lastYear, s("--root"), s("1122")}},
        {K::MissingDatabase, {s("import-previous"), lastYear}},
        {K::DamagedDatabase, {s("import-previous"), lastYear}},
        {K::UnreadableInput, {s("import-previous"), path(s("BkpQari23_00000000.dat"))}},
        {K::LeftUndone, {s("import-previous"), lastYear, s("--root"), s("99999999")}},
        {K::Done, {s("import-previous"), lastYear}},
        {K::LostOutput, {s("import-previous"), lastYear}},

        {K::Usage, {s("print"), clean()}},
        {K::Usage, {s("print"), clean(), s("--blank"), s("--pdf"), pdf}},
        {K::Usage, {s("print"), clean(), s("extra"), s("--pdf"), pdf}},
        {K::MissingDatabase, {s("print"), clean(), s("--pdf"), pdf}},
        {K::DamagedDatabase, {s("print"), s("--blank"), s("--pdf"), pdf}},
        {K::UnwritableOutput, {s("print"), s("--blank"), s("--pdf"), QDir(nowhere).filePath(s("x.pdf"))}},
        {K::Done, {s("print"), s("--blank"), s("--pdf"), pdf}},
        {K::LeftUndone, {s("print"), s("12121212"), s("--pdf"), pdf}},
        {K::LostOutput, {s("print"), s("--blank"), s("--pdf"), pdf}},

        {K::Usage, {s("errors"), incomplete()}},
        {K::MissingDatabase, {s("errors"), incomplete(), s("--pdf"), pdf}},
        {K::DamagedDatabase, {s("errors"), incomplete(), s("--pdf"), pdf}},
        {K::UnwritableOutput, {s("errors"), incomplete(), s("--pdf"), QDir(nowhere).filePath(s("x.pdf"))}},
        {K::Done, {s("errors"), incomplete(), s("--pdf"), pdf}},
        {K::LeftUndone, {s("errors"), s("12121212"), s("--pdf"), pdf}},
        {K::LostOutput, {s("errors"), incomplete(), s("--pdf"), pdf}},

        {K::Usage, {s("register"), s("55666777")}},
        {K::MissingDatabase, {s("register"), s("55666777"), s("0001"), s("81")}},
        {K::DamagedDatabase, {s("register"), s("55666777"), s("0001"), s("81")}},
        {K::LeftUndone, {s("register"), s("55666777"), s("0001"), s("82")}},   // wrong check digits
        {K::Done, {s("register"), s("55666777"), s("0001"), s("81")}},
        {K::LeftUndone, {s("register"), s("55666777"), s("0001"), s("81")}},   // already registered
        {K::LostOutput, {s("register"), other, s("0001"), otherDigits}},

        {K::Usage, {s("delete")}},
        {K::MissingDatabase, {s("delete"), s("55666777"), s("--yes")}},
        {K::DamagedDatabase, {s("delete"), s("55666777"), s("--yes")}},
        {K::LeftUndone, {s("delete"), s("55666777")}},   // not confirmed
        {K::LeftUndone, {s("delete"), s("12121212"), s("--yes")}},
        {K::Done, {s("delete"), s("55666777"), s("--yes")}},
        {K::LostOutput, {s("delete"), s("44555666"), s("--yes")}},

        {K::Usage, {s("repair"), s("extra")}},
        {K::MissingDatabase, {s("repair")}},
        {K::Done, {s("repair")}},
        {K::LostOutput, {s("repair")}},

        {K::Usage, {s("init"), s("extra")}},
        {K::UnwritableOutput, {s("--db-dir"), nowhere, s("init")}},
        {K::Done, {s("--db-dir"), path(s("novo-banco")), s("init")}},
        {K::LostOutput, {s("init")}},
    };

    // The kinds tried for each command. The first two rows add keys that are no commands; they do
    // no harm, because the loop below goes by the names in the registry.
    std::map<QString, std::set<Kind>> covered;
    for (const Case& c : cases) {
        // The init rows that name a folder of their own start with --db-dir and the folder, so the
        // command is their third word.
        const QString command = c.args.first() == QLatin1String("--db-dir") ? c.args.at(2) : c.args.first();
        // One test runs the whole table, so the trace is what tells which row failed.
        SCOPED_TRACE((QStringLiteral("%1 (%2)").arg(c.args.join(QLatin1Char(' ')), QString::fromUtf8(nameOf(c.kind)))).toStdString());
        const CliRun result = run(c);
        // A mismatch does not stop the loop. When several rows fail, begin with the first: later
        // ones may only lack the copy or package it should have written.
        EXPECT_EQ(result.status, statusOf(c.kind)) << result.err.toStdString();
        // The two streams are joined because a refusal may be told on either. For LostOutput the
        // first is empty, so the message has to come on standard error.
        if (c.kind != Kind::Done)
            EXPECT_FALSE((result.out + result.err).trimmed().isEmpty()) << "a status other than 0 is never silent";
        // Recorded even if the status was wrong, since this only tracks which rows exist.
        covered[command].insert(c.kind);
    }

    // Every command is held to the table: a usage error and a lost output for all, and a missing and a
    // damaged database for those that open one.
    for (const auto& [name, command] : CommandRegistry::commands()) {
        SCOPED_TRACE(name.toStdString());
        // A command without rows gets an empty set here, so a command newly added to the registry
        // fails the checks below until the table has rows for it.
        const std::set<Kind>& kinds = covered[name];
        EXPECT_TRUE(kinds.count(Kind::Usage));
        EXPECT_TRUE(kinds.count(Kind::LostOutput));
        // Either kind shows that the command got as far as its work. The confirm, justify and
        // import rows have no Done case and rely on LeftUndone.
        EXPECT_TRUE(kinds.count(Kind::Done) || kinds.count(Kind::LeftUndone));
        // The repair rows try an absent database but not a damaged one, so this test passes only
        // while needsDatabase() is false for repair.
        if (command.needsDatabase()) {
            EXPECT_TRUE(kinds.count(Kind::MissingDatabase));
            EXPECT_TRUE(kinds.count(Kind::DamagedDatabase));
        }
    }
}

// Takes ExitStatus::table() and the command registry as the reference, and looks for their entries
// in the notes and in the page that the program prints.
TEST(ExitStatusDocuments, TheManualPageAndTheNotesListTheSameStatuses)
{
    // The macro is joined to the path as a string literal, so the build has to define it as a
    // quoted string.
    QFile notes(QStringLiteral(QARI_SOURCE_TESTS_DIR "/../docs/CLI.md"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(notes.readAll());
    const CliRun manual = runCli({QStringLiteral("--manual-page")});
    ASSERT_EQ(manual.status, 0) << manual.err.toStdString();
    // The first section() drops the text up to the heading and the second cuts at the next .SH. If
    // the heading changes, the result is empty and each status below is reported as absent.
    const QString exitSection = manual.out.section(QStringLiteral(".SH \"CÓDIGOS DE SAÍDA\""), 1).section(QStringLiteral(".SH"), 0, 0);
    for (const ExitStatus::Meaning& meaning : ExitStatus::table()) {
        // The pattern asks for the start of a Markdown table row, so the same number elsewhere in
        // the notes does not count.
        EXPECT_TRUE(text.contains(QStringLiteral("\n| %1 | ").arg(meaning.code))) << meaning.code;
        EXPECT_TRUE(exitSection.contains(QStringLiteral(".B %1\n").arg(meaning.code))) << meaning.code;
    }
    // The codes count up from 0 without a gap, so the size of the table is the first unused code:
    // with 0 to 3 in use, a row for 4 must not be in the notes.
    EXPECT_FALSE(text.contains(QStringLiteral("\n| %1 | ").arg(ExitStatus::table().size())));

    // Every command's usage is in the page, as the declarations give it.
    for (const auto& [name, command] : CommandRegistry::commands()) {
        const QString usage = command.usage().trimmed().section(QLatin1Char('\n'), 0, 0);
        // The page writes a hyphen as \-, so --all is searched for as \-\-all. replace() changes
        // its string in place, hence the copy of the constant usage.
        EXPECT_TRUE(manual.out.contains(QString(usage).replace(QLatin1Char('-'), QLatin1String("\\-")))) << name.toStdString();
    }
}
