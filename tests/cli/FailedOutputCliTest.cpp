// A result that could not be written is a failure: every command, its standard output on a full device,
// says so on standard error and ends with the status of a command that could not run (3), never with
// that of a success or of errors found.

#include "../backup_restore/LastYearArchive.h"
#include "BatchFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// On Linux this device can be opened for writing, but each write to it fails as if the disk had no
// space left.
const QString kFull = QStringLiteral("/dev/full");
const QString kLostOutput = QStringLiteral("Não foi possível gravar a saída padrão: ");
constexpr int kNotDone = 3;

// qari-cli with one of its standard streams on a full device; the other is read back.
CliRun runWithFullStream(const QStringList& args, QProcess::ProcessChannel full)
{
    QProcess process;
    process.setProcessEnvironment(cliEnvironment());
    // The redirection has to be set before start() to take effect. The channel that is sent to the
    // device gives nothing to read back, so its text in the returned run is empty.
    if (full == QProcess::StandardOutput)
        process.setStandardOutputFile(kFull);
    else
        process.setStandardErrorFile(kFull);
    process.start(cliProgram(), args);
    CliRun run;
    // The status is filled in only when the program ends by itself within 120000 ms, two minutes.
    // After a crash or a timeout it keeps the initial value of CliRun, so an exit code is never
    // taken from a run that did not finish.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Adds the full device to the batch fixture. Commands go through withDb() to reach the fixture's
// database, and the files they read or write are placed under scratch.
class FailedOutputCli : public BatchFixture {
protected:
    CliRun toFullDevice(const QStringList& args) { return runWithFullStream(withDb(args), QProcess::StandardOutput); }
    QString path(const QString& name) const { return scratch.filePath(name); }

    // The trace puts the command line into each failure message, since many commands share these
    // two checks. They are EXPECT checks, so a failing command does not keep the later ones from
    // running.
    void expectReported(const QStringList& args)
    {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = toFullDevice(args);
        EXPECT_EQ(run.status, kNotDone) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(kLostOutput)) << run.err.toStdString();
    }
};
}

TEST_F(FailedOutputCli, EveryCommandThatCannotWriteItsResultSaysSoAndFails)
{
    EXPECT_TRUE(QFileInfo(kFull).isWritable()) << "this test needs a full device";
    const QString packages = path(QStringLiteral("pacotes"));
    const QString copies = path(QStringLiteral("copias"));
    const QString csv = path(QStringLiteral("questionarios.csv"));
    {
        // The inner block ends the life of the QFile, which closes it and flushes its contents
        // before a command reads the path.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0;11;nada\r\n");
    }

    // In this order: each run leaves what the next one reads (a package, an archive, a company).
    const QList<QStringList> commands{
        {QStringLiteral("--version")},
        {QStringLiteral("--help")},
        {QStringLiteral("companies")},
        {QStringLiteral("status")},
        {QStringLiteral("status"), QStringLiteral("--json")},
        {QStringLiteral("validate"), QStringLiteral("--all")},
        {QStringLiteral("validate"), QStringLiteral("--all"), QStringLiteral("--json")},
        {QStringLiteral("validate"), incomplete()},
        {QStringLiteral("export"), clean(), QStringLiteral("--out"), packages},
        {QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), packages, QStringLiteral("--overwrite")},
        {QStringLiteral("backup"), clean(), QStringLiteral("--to"), copies},
        {QStringLiteral("backup"), QStringLiteral("--all"), QStringLiteral("--to"), copies, QStringLiteral("--yes")},
        {QStringLiteral("restore"), QDir(copies).filePath(QStringLiteral("BkpQari24_%1.dat").arg(clean())), QStringLiteral("--yes")},
        {QStringLiteral("register"), QStringLiteral("55666777"), QStringLiteral("0001"), QStringLiteral("81")},
        {QStringLiteral("delete"), QStringLiteral("55666777"), QStringLiteral("--yes")},
        {QStringLiteral("import"), csv},
        {QStringLiteral("print"), QStringLiteral("--blank"), QStringLiteral("--pdf"), path(QStringLiteral("branco.pdf"))},
        {QStringLiteral("errors"), incomplete(), QStringLiteral("--pdf"), path(QStringLiteral("erros.pdf"))},
        {QStringLiteral("archive"), QStringLiteral("list"), QDir(copies).filePath(QStringLiteral("BkpQari24_%1.dat").arg(clean()))},
        {QStringLiteral("repair")},
    };
    // The order carries state from one command to the next: backup leaves the archive that restore
    // and archive list open, and register creates the company 55666777 that delete removes. Moving
    // an entry could make a command fail for want of its input, with a message other than the one
    // about lost output.
    for (const QStringList& args : commands)
        expectReported(args);

    // The work itself was done; only its report was lost.
    EXPECT_EQ(value(incomplete(), QStringLiteral("MARCAERRO")), QStringLiteral("E"));
    // No command above names marked(), so its archive can only come from the backup with --all.
    EXPECT_TRUE(QFileInfo::exists(QDir(copies).filePath(QStringLiteral("BkpQari24_%1.dat").arg(marked()))));
    // The delete came after the register, so no row may remain for this company.
    EXPECT_EQ(value(QStringLiteral("55666777"), QStringLiteral("EMPRESA")), QStringLiteral("<no row>"));
    const QStringList written = QDir(packages).entryList(QDir::Files);
    // first() must not be called on an empty list, so the test stops here if the exports left no
    // package. Any one of the packages will do for the two commands that follow.
    ASSERT_FALSE(written.isEmpty());
    expectReported({QStringLiteral("package"), QStringLiteral("list"), QDir(packages).filePath(written.first())});
    expectReported({QStringLiteral("package"), QStringLiteral("verify"), QDir(packages).filePath(written.first())});
}

TEST_F(FailedOutputCli, ConfirmJustifyInitAndImportPreviousToo)
{
    // The company's registration asks for a confirmation (122) and a justification (272).
    FieldValues changed = completeRegistration();
    changed.push_back({"RAIZALT", "99888777"});
    changed.push_back({"DDDUC", "21"});
    addCompany(test.db(), QStringLiteral("33444555"), changed);
    expectReported({QStringLiteral("confirm"), QStringLiteral("33444555"), QStringLiteral("122")});
    expectReported({QStringLiteral("justify"), QStringLiteral("33444555"), QStringLiteral("272"),
                    QStringLiteral("Filial com telefone do Rio de Janeiro")});
    // The confirmation and the justification are both stored in InfJust, so two rows show that
    // both commands saved their answer although their output was lost.
    EXPECT_EQ(test.db().select(QStringLiteral("select 1 from InfJust where EMPRESA = '33444555'")).size(), 2);

    const QString archive = lastyear::writeArchive(scratch.path(), {{QStringLiteral("44555666"), QStringLiteral("Alfa")}});
    // An empty path means there is no archive to import, and the command would then fail for
    // another reason.
    ASSERT_FALSE(archive.isEmpty());
    expectReported({QStringLiteral("import-previous"), archive});

    // This command gets its own --db-dir, a folder that the test has not created, and so cannot go
    // through expectReported(), which would add the fixture's database.
    const CliRun init = runWithFullStream({QStringLiteral("--db-dir"), path(QStringLiteral("novo")), QStringLiteral("init")},
                                          QProcess::StandardOutput);
    EXPECT_EQ(init.status, kNotDone);
    EXPECT_TRUE(init.err.contains(kLostOutput)) << init.err.toStdString();
}

TEST_F(FailedOutputCli, ALogFileThatCannotBeWrittenAndAFullErrorStreamFailToo)
{
    const QString csv = path(QStringLiteral("questionarios.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0;11;nada\r\n");
    }
    // Both standard streams are readable here and only the log is on the full device, so the
    // message must name that file instead of the standard output.
    const CliRun logged = cli({QStringLiteral("import"), csv, QStringLiteral("--log"), kFull});
    EXPECT_EQ(logged.status, kNotDone);
    EXPECT_TRUE(logged.err.contains(QStringLiteral("Não foi possível gravar o arquivo de registro /dev/full: "))) << logged.err.toStdString();

    // Nothing can tell of a lost error stream: the status alone does.
    const CliRun quiet = runWithFullStream(withDb({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), path(QStringLiteral("p"))}),
                                           QProcess::StandardError);
    EXPECT_EQ(quiet.status, kNotDone);
    // Standard output was still a pipe, so what the command wrote there arrives even though its
    // error stream was lost.
    EXPECT_FALSE(quiet.out.isEmpty());

    // And a readable output keeps the command's own status.
    EXPECT_EQ(cli({QStringLiteral("validate"), QStringLiteral("--all")}).status, 1);
    // Apart from the folder, this is the command that gave 3 above, so the difference comes from
    // the error stream. The new folder matters because packages already written to the first one
    // would not be replaced without --overwrite.
    EXPECT_EQ(cli({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), path(QStringLiteral("q"))}).status, 1);
}
