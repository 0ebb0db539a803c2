// Power cuts under qari-cli: each operation of the crash harness runs with a preloaded library that cuts
// the power at a random sync of a file or folder of its run (or as it ends): what was written since the
// last sync of each file is dropped or torn at sectors, each folder lists its files as at its last sync or
// as now. Then the checks of the crash harness: the engine's integrity check, whole companies, nothing
// half changed, nothing at the destination that does not read back, a next run that finishes the work;
// and, for a run that had finished and said so, its work kept (the database as after, the product there).
// QARI_POWER_CUTS sets the cuts per operation (4 by default, 200 for the long form), QARI_POWER_CUT_SEED
// the seed (printed with the report).

#include "ChildProcess.h"
#include "CrashOperation.h"
#include "CrashWorld.h"
#include "DatabaseState.h"
#include "RunReview.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <map>
#include <random>

namespace {
int cutsPerOperation()
{
    bool ok = false;
    const int cuts = qEnvironmentVariableIntValue("QARI_POWER_CUTS", &ok);
    return ok && cuts > 0 ? cuts : 4;
}

quint64 seed()
{
    bool ok = false;
    const quint64 given = qEnvironmentVariable("QARI_POWER_CUT_SEED").toULongLong(&ok);
    return ok ? given : 2612;
}

struct ReportRow {
    long long syncs = 0;
    int cuts = 0;
    int atExit = 0;
    int changed = 0;
    int violations = 0;
};

std::map<QString, ReportRow>& report()
{
    static std::map<QString, ReportRow> rows;
    return rows;
}

class ReportPrinter : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (report().empty())
            return;
        QString text;
        QTextStream stream(&text);
        stream << "Power cuts: " << cutsPerOperation() << " per operation, QARI_POWER_CUT_SEED=" << seed() << "\n";
        stream << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                      .arg(QStringLiteral("operation"), -16)
                      .arg(QStringLiteral("syncs"), 6)
                      .arg(QStringLiteral("cuts"), 5)
                      .arg(QStringLiteral("at the end"), 11)
                      .arg(QStringLiteral("files changed"), 14)
                      .arg(QStringLiteral("violations"), 11);
        for (const auto& [name, row] : report()) {
            stream << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                          .arg(name, -16)
                          .arg(row.syncs, 6)
                          .arg(row.cuts, 5)
                          .arg(row.atExit, 11)
                          .arg(row.changed, 14)
                          .arg(row.violations, 11);
        }
        stream.flush();
        printf("\n%s", text.toUtf8().constData());
        QFile file(testsupport::outputDir() + QStringLiteral("/power-cut-report.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            file.write(text.toUtf8());
    }
};
const auto* const kPrinter = ::testing::AddGlobalTestEnvironment(new ReportPrinter);

struct CutRun {
    ChildProcess::Outcome outcome;
    QString how;        // "sync", "exit" or "none"
    long long syncs = 0;
    int changed = 0;
};

// Runs the operation with the power-cut library preloaded; cutAt 0 only counts the syncs.
CutRun runCut(const CrashOperation& operation, const CrashWorld& world, const RunFolders& run, const QString& runFolder,
              long long cutAt, quint64 cutSeed, const QString& stem)
{
    const QString reportFile = runFolder + QStringLiteral("/cut-report.txt");
    QFile::remove(reportFile);
    qputenv("LD_PRELOAD", QARI_POWER_CUT_LIBRARY);
    qputenv("QARI_POWER_CUT_ROOT", QFile::encodeName(runFolder));
    qputenv("QARI_POWER_CUT_AT", QByteArray::number(cutAt));
    qputenv("QARI_POWER_CUT_SEED", QByteArray::number(cutSeed));
    qputenv("QARI_POWER_CUT_REPORT", QFile::encodeName(reportFile));
    CutRun cut;
    cut.outcome = ChildProcess::run(world.cli(), commandLine(operation, world, run), runFolder + QLatin1Char('/') + stem);
    for (const char* name : {"LD_PRELOAD", "QARI_POWER_CUT_ROOT", "QARI_POWER_CUT_AT", "QARI_POWER_CUT_SEED", "QARI_POWER_CUT_REPORT"})
        qunsetenv(name);
    QFile file(reportFile);
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList words = QString::fromUtf8(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 6) {
            cut.syncs = words[1].toLongLong();
            cut.how = words[3];
            cut.changed = words[5].trimmed().toInt();
        }
    }
    QFile::remove(reportFile);
    return cut;
}

constexpr int kCutStatus = 86;   // the library's exit status when it stops the program

class PowerCut : public ::testing::TestWithParam<CrashOperation> {
protected:
    QString folder(const QString& what) const
    {
        return CrashWorld::instance().scratch() + QStringLiteral("/cut-") + GetParam().name + QLatin1Char('-') + what;
    }
    void keep(const QString& runFolder, int index) const
    {
        const QString target = testsupport::outputDir() + QStringLiteral("/power-cut/%1-%2").arg(GetParam().name).arg(index);
        QDir(target).removeRecursively();
        for (const QString& sub : {QStringLiteral("db"), QStringLiteral("out"), QStringLiteral("TMP")})
            copyFolderFiles(runFolder + QLatin1Char('/') + sub, target + QLatin1Char('/') + sub);
        for (const QString& name : QDir(runFolder).entryList({QStringLiteral("*.out"), QStringLiteral("*.err")}, QDir::Files))
            QFile::copy(runFolder + QLatin1Char('/') + name, target + QLatin1Char('/') + name);
    }
};

TEST_P(PowerCut, NothingUnreadableAfterACut)
{
    const CrashOperation& operation = GetParam();
    const CrashWorld& world = CrashWorld::instance();
    ASSERT_TRUE(world.failure().isEmpty()) << world.failure().toStdString();
    if (!world.knows(operation.command))
        GTEST_SKIP() << "qari-cli has no command " << operation.command.toStdString();
    const DatabaseState& before = world.before();

    // An uncut run with the library counting: how many syncs, and what the operation leaves.
    const QString referenceFolder = folder(QStringLiteral("reference"));
    const RunFolders reference = RunReview::prepare(world, referenceFolder);
    const CutRun counted = runCut(operation, world, reference, referenceFolder, 0, 0, QStringLiteral("counted"));
    ASSERT_TRUE(operation.firstRunExits.contains(counted.outcome.exitCode) && !counted.outcome.signalled)
        << counted.outcome.describe().toStdString() << "\n" << counted.outcome.err.toStdString();
    ASSERT_EQ(counted.how, QStringLiteral("none")) << "the power-cut library did not run";
    ASSERT_GT(counted.syncs, 0);
    const int finishedExit = counted.outcome.exitCode;
    const DatabaseState after = DatabaseState::read(reference.db);
    ASSERT_TRUE(after.sound()) << after.integrity.toStdString();
    const QString product = operation.product != CrashOperation::Product::None
        ? QDir(reference.out).filePath(operation.productName) : QString();
    DatabaseState afterTwice = after;
    if (operation.rerunRepeats) {
        const ChildProcess::Outcome again =
            ChildProcess::run(world.cli(), commandLine(operation, world, reference), referenceFolder + QStringLiteral("/again"));
        ASSERT_TRUE(operation.rerunExits.contains(again.exitCode) && !again.signalled) << again.describe().toStdString();
        afterTwice = DatabaseState::read(reference.db);
    }

    ReportRow& row = report()[operation.name];
    row.syncs = counted.syncs;
    std::mt19937_64 random(seed() ^ qHash(operation.name));
    QStringList found;
    for (int k = 0; k < cutsPerOperation(); ++k) {
        const QString runFolder = folder(QStringLiteral("cut"));
        const RunFolders run = RunReview::prepare(world, runFolder, k % 2 ? product : QString());
        // Every fourth cut comes as the program ends (one past its last sync), where a finished run must
        // have kept its work, with no earlier product at the destination to stand in for a lost one; the
        // others at a random sync.
        const long long at = k % 4 == 2 ? counted.syncs + 1
                                         : 1 + static_cast<long long>(random() % static_cast<unsigned long long>(counted.syncs));
        // Drop and tear in turn (the library tears on an odd seed), also among the cuts at the end.
        const quint64 cutSeed = (random() & ~quint64(1)) | quint64((k % 2) ^ ((k / 4) % 2));
        const CutRun cut = runCut(operation, world, run, runFolder, at, cutSeed, QStringLiteral("cut"));
        ++row.cuts;
        row.atExit += cut.how == QLatin1String("exit");
        row.changed += cut.changed;
        QStringList problems;
        if (cut.how == QLatin1String("sync")) {
            if (!cut.outcome.exitedWith(kCutStatus))
                problems << QStringLiteral("cut at a sync, but %1").arg(cut.outcome.describe());
        } else if (cut.how != QLatin1String("exit")) {
            problems << QStringLiteral("no cut (%1): %2").arg(cut.outcome.describe(), cut.outcome.err.trimmed());
        }
        const DatabaseState state = DatabaseState::read(run.db);
        if (!state.opened || state.integrity != QLatin1String("ok"))
            problems << QStringLiteral("integrity: ") + state.integrity;
        problems << state.violations << RunReview::halfWritten(operation, before, after, state);
        // A run that finished and said so keeps its work through a cut as it ends.
        const bool finished = cut.how == QLatin1String("exit") && cut.outcome.exitedWith(finishedExit);
        problems << RunReview::destinationProblems(world, operation, run, finished);
        if (finished) {
            for (const QString& difference : RunReview::companyDifferences(after, state))
                problems << QStringLiteral("finished, but lost after the cut: ") + difference;
        }

        const ChildProcess::Outcome next =
            ChildProcess::run(world.cli(), commandLine(operation, world, run), runFolder + QStringLiteral("/next"));
        if (next.signalled || !operation.rerunExits.contains(next.exitCode))
            problems << QStringLiteral("next run: %1: %2").arg(next.describe(), next.err.trimmed());
        const DatabaseState finishedState = DatabaseState::read(run.db);
        if (!finishedState.sound())
            problems << QStringLiteral("after the next run: ") + finishedState.integrity << finishedState.violations;
        for (const QString& difference : RunReview::companyDifferences(after, finishedState)) {
            const QString root = difference.section(QLatin1Char(' '), 1, 1);
            if (operation.rerunRepeats && finishedState.companies.value(root) == afterTwice.companies.value(root))
                continue;
            problems << QStringLiteral("after the next run: ") + difference;
        }
        problems << RunReview::destinationProblems(world, operation, run, true);
        for (const QString& leftover : RunReview::leftovers(world, run))
            problems << QStringLiteral("left behind: ") + leftover;

        if (!problems.isEmpty()) {
            ++row.violations;
            keep(runFolder, k);
            found << QStringLiteral("cut %1 at sync %2 of %3 (%4, seed %5, %6 files changed):\n    ")
                         .arg(k).arg(at).arg(counted.syncs).arg(cut.how).arg(cutSeed).arg(cut.changed)
                         + problems.join(QStringLiteral("\n    "));
        }
    }
    EXPECT_TRUE(found.isEmpty()) << "QARI_POWER_CUT_SEED=" << seed() << "\n" << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operations, PowerCut, ::testing::ValuesIn(crashOperations()),
                         [](const ::testing::TestParamInfo<CrashOperation>& info) {
                             QString name = info.param.name;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });
}
