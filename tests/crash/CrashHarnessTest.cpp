// Crash harness: each operation of qari-cli is killed with SIGKILL at a random moment of its run, on a
// copy of a populated database, and what it leaves is checked: the engine's integrity check, whole
// companies, no company half changed, no partial product at the destination, and a next run that
// finishes the work. QARI_CRASH_KILLS sets the kills per operation (10 by default; 200 for the long
// form), QARI_CRASH_SEED the random seed (printed with the report, for a run to be repeated).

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

#include <algorithm>
#include <map>
#include <random>

namespace {
using namespace std::chrono;

// Unset, not a number, zero or negative all fall back to 10.
int killsPerOperation()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("QARI_CRASH_KILLS", &ok);
    return ok && kills > 0 ? kills : 10;
}

quint64 seed()
{
    // Drawn once and kept, so that each operation and the printed report use the same number. A
    // value that does not parse counts as not given.
    static const quint64 value = [] {
        bool ok = false;
        const quint64 given = qEnvironmentVariable("QARI_CRASH_SEED").toULongLong(&ok);
        return ok ? given : std::random_device{}();
    }();
    return value;
}

// One operation's line in the report. A skipped operation fills in only the note, and its counts
// stay 0.
struct ReportRow {
    int kills = 0;
    int endedBeforeKill = 0;
    int violations = 0;
    double medianMs = 0;
    QString note;
    QString changes;   // what an uninterrupted run changes
};

// Shared by the tests, which fill it, and the printer, which reads it at the end. Being a map, it
// lists operations by name, not in the order they ran. A test's operator[] creates its row on
// first use.
std::map<QString, ReportRow>& report()
{
    static std::map<QString, ReportRow> rows;
    return rows;
}

// The report of the whole program: operations × kills × violations.
class ReportPrinter : public ::testing::Environment {
public:
    // GoogleTest calls this once the tests are over. The map is empty when a filter left out the
    // whole harness, and then nothing is printed or written.
    void TearDown() override
    {
        if (report().empty())
            return;
        QString text;
        QTextStream stream(&text);
        stream << "Crash harness: " << killsPerOperation() << " kills per operation, QARI_CRASH_SEED=" << seed() << "\n";
        // The field widths are the same as in the rows below, so the two formats must change
        // together. A negative width aligns to the left.
        stream << QStringLiteral("%1 %2 %3 %4 %5\n")
                      .arg(QStringLiteral("operation"), -16)
                      .arg(QStringLiteral("run (ms)"), 9)
                      .arg(QStringLiteral("kills"), 6)
                      .arg(QStringLiteral("ended first"), 12)
                      .arg(QStringLiteral("violations"), 11);
        for (const auto& [name, row] : report()) {
            stream << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                          .arg(name, -16)
                          .arg(row.medianMs, 9, 'f', 0)
                          .arg(row.kills, 6)
                          .arg(row.endedBeforeKill, 12)
                          .arg(row.violations, 11)
                          .arg(row.note);
        }
        stream << "Rows per table (InfCad InfEco InfAtv InfReg InfJust InfProdZena InfProdNovo) an uninterrupted run changes:\n";
        for (const auto& [name, row] : report()) {
            if (!row.changes.isEmpty())
                stream << "  " << name << ": " << row.changes << "\n";
        }
        // Makes sure the stream has passed everything to `text` before it is converted.
        stream.flush();
        printf("\n%s", text.toUtf8().constData());
        QFile file(testsupport::outputDir() + QStringLiteral("/crash-report.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            file.write(text.toUtf8());
    }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so it must not be deleted here.
const auto* const kPrinter = ::testing::AddGlobalTestEnvironment(new ReportPrinter);

class CrashHarness : public ::testing::TestWithParam<CrashOperation> {
protected:
    // A run folder of this operation.
    QString folder(const QString& what) const
    {
        // For example, operation backup with "kill" gives a folder backup-kill under the scratch
        // folder, so operations never share one.
        return CrashWorld::instance().scratch() + QLatin1Char('/') + GetParam().name + QLatin1Char('-') + what;
    }
    // Keeps a run that broke an invariant where it can be looked at.
    void keep(const QString& runFolder, int index) const
    {
        const QString target = testsupport::outputDir() + QStringLiteral("/crash/%1-%2").arg(GetParam().name).arg(index);
        // Removes what an earlier session kept under the same operation and kill number, so files
        // of two runs are not mixed.
        QDir(target).removeRecursively();
        for (const QString& sub : {QStringLiteral("db"), QStringLiteral("out"), QStringLiteral("TMP")})
            copyFolderFiles(runFolder + QLatin1Char('/') + sub, target + QLatin1Char('/') + sub);
        for (const QString& name : QDir(runFolder).entryList({QStringLiteral("*.out"), QStringLiteral("*.err")}, QDir::Files))
            QFile::copy(runFolder + QLatin1Char('/') + name, target + QLatin1Char('/') + name);
    }
};

// Three uninterrupted runs first give the expected result and the usual duration. Then, for each
// kill, the command is stopped at a random moment, the remains are checked, the same command is
// run again in the same folder, and its result is compared with the expected one. Problems are
// gathered over all kills and reported together at the end.
TEST_P(CrashHarness, NothingHalfWrittenAfterAKill)
{
    const CrashOperation& operation = GetParam();
    const CrashWorld& world = CrashWorld::instance();
    ASSERT_TRUE(world.failure().isEmpty()) << world.failure().toStdString();
    if (!world.knows(operation.command)) {
        report()[operation.name].note = QStringLiteral("skipped: qari-cli has no command ") + operation.command;
        GTEST_SKIP() << "qari-cli has no command " << operation.command.toStdString();
    }
    // Violations the harness finds that are still open work are listed here and skipped unless
    // QARI_CRASH_OPEN=1; none is open today.
    static const QStringList open;
    if (open.contains(operation.name) && !qEnvironmentVariableIsSet("QARI_CRASH_OPEN")) {
        report()[operation.name].note = QStringLiteral("skipped: open violation (QARI_CRASH_OPEN=1 runs it)");
        GTEST_SKIP() << "open violation found by the harness; QARI_CRASH_OPEN=1 runs it";
    }
    const DatabaseState& before = world.before();

    // Uninterrupted runs: what the operation leaves, and how long it takes.
    DatabaseState after;
    QString product;
    std::vector<double> durations;
    for (int r = 0; r < 3; ++r) {
        const QString runFolder = folder(QStringLiteral("reference%1").arg(r));
        const RunFolders run = RunReview::prepare(world, runFolder);
        const ChildProcess::Outcome outcome =
            ChildProcess::run(world.cli(), commandLine(operation, world, run), runFolder + QStringLiteral("/run"));
        // A program that could not be started fails here too, since its exit code stays -1. Some
        // operations accept more than 0: import may end with 0 or 1.
        ASSERT_TRUE(operation.firstRunExits.contains(outcome.exitCode) && !outcome.signalled)
            << outcome.describe().toStdString() << "\n" << outcome.err.toStdString();
        durations.push_back(duration<double, std::milli>(outcome.elapsed).count());
        const DatabaseState state = DatabaseState::read(run.db);
        ASSERT_TRUE(state.sound()) << state.integrity.toStdString() << state.violations.join(QLatin1Char('\n')).toStdString();
        // The last argument is true after a run that was left to finish and false right after a
        // kill.
        const QStringList problems = RunReview::destinationProblems(world, operation, run, true);
        ASSERT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(RunReview::leftovers(world, run).isEmpty()) << RunReview::leftovers(world, run).join(QLatin1Char(' ')).toStdString();
        // The first run sets the yardstick and the other two must match it. If uninterrupted runs
        // differed among themselves, a difference after a kill would say nothing about the kill.
        if (r == 0) {
            after = state;
            if (operation.product != CrashOperation::Product::None)
                product = QDir(run.out).filePath(operation.productName);
            ASSERT_TRUE(operation.product != CrashOperation::Product::None || state.companies != before.companies)
                << "the operation changes nothing: the kills would prove nothing";
            // What the operation does, for the report: each company it changes, its rows per table.
            QStringList changes;
            for (const QString& difference : RunReview::companyDifferences(before, state)) {
                // Takes the second word of the difference as the company root, so this depends on
                // the wording companyDifferences uses. The same is done after the kills.
                const QString root = difference.section(QLatin1Char(' '), 1, 1);
                // A company present on only one side shows "none" on the other, as when it was
                // deleted or newly registered.
                changes << QStringLiteral("%1 rows %2 -> %3")
                               .arg(root, before.rowCounts.value(root, QStringLiteral("none")), state.rowCounts.value(root, QStringLiteral("none")));
            }
            report()[operation.name].changes = changes.join(QStringLiteral("; "));
        } else {
            ASSERT_EQ(RunReview::companyDifferences(after, state), QStringList()) << "runs differ";
        }
    }
    // With three values, index 1 after sorting is the median: 55, 40 and 48 ms give 48. One slow
    // run therefore does not stretch the range of kill moments.
    std::sort(durations.begin(), durations.end());
    const double median = durations[1];

    // What a second uninterrupted run makes of the first one's result, for operations whose rerun repeats
    // the finished part.
    DatabaseState afterTwice = after;
    if (operation.rerunRepeats) {
        // The folder of the first reference run is used again without preparing it, because the
        // command has to meet its own finished result. The separate stem "again" keeps the earlier
        // output files.
        const QString runFolder = folder(QStringLiteral("reference0"));
        const RunFolders run{runFolder + QStringLiteral("/db"), runFolder + QStringLiteral("/out")};
        const ChildProcess::Outcome outcome =
            ChildProcess::run(world.cli(), commandLine(operation, world, run), runFolder + QStringLiteral("/again"));
        ASSERT_TRUE(operation.rerunExits.contains(outcome.exitCode) && !outcome.signalled)
            << outcome.describe().toStdString() << "\n" << outcome.err.toStdString();
        afterTwice = DatabaseState::read(run.db);
        ASSERT_TRUE(afterTwice.sound()) << afterTwice.integrity.toStdString();
    }

    // The reference stays valid while the map grows, as std::map does not move its elements.
    ReportRow& row = report()[operation.name];
    row.medianMs = median;
    // Mixing in the name gives each operation its own sequence, which does not depend on which
    // other operations run. The same seed and the same number of kills draw the same moments.
    std::mt19937_64 random(seed() ^ qHash(operation.name));
    std::uniform_real_distribution<double> moment(0.0, median);
    QStringList found;
    // All kills of an operation use one folder, so a bad run has to be copied by keep() before the
    // next pass prepares it again.
    for (int k = 0; k < killsPerOperation(); ++k) {
        const QString runFolder = folder(QStringLiteral("kill"));
        // Half the runs replace a product of an earlier run.
        const RunFolders run = RunReview::prepare(world, runFolder, k % 2 ? product : QString());
        // Drawn between 0 and the median in milliseconds. A run that happens to be faster than the
        // median can therefore end before its kill.
        const double at = moment(random);
        // The moment is converted to whole nanoseconds: 12.5 ms becomes 12,500,000. A draw below
        // one nanosecond becomes 0, which run() takes as no kill, and the pass then counts as
        // ended first.
        const ChildProcess::Outcome killed = ChildProcess::run(world.cli(), commandLine(operation, world, run),
                                                               runFolder + QStringLiteral("/killed"),
                                                               duration_cast<nanoseconds>(duration<double, std::milli>(at)));
        ++row.kills;
        QStringList problems;
        // Ending first is no violation in itself, but then the exit code must be one an
        // uninterrupted run may give. The checks below apply in either case.
        if (!killed.killed) {
            ++row.endedBeforeKill;
            if (killed.signalled || !operation.firstRunExits.contains(killed.exitCode))
                problems << QStringLiteral("ended by itself with %1: %2").arg(killed.describe(), killed.err.trimmed());
        }
        // Read before the next run, which would change the state the kill left.
        const DatabaseState state = DatabaseState::read(run.db);
        if (!state.opened || state.integrity != QLatin1String("ok"))
            problems << QStringLiteral("integrity: ") + state.integrity;
        // A half-written state is judged against both ends, the state before the operation and the
        // one after it.
        problems << state.violations << RunReview::halfWritten(operation, before, after, state)
                 << RunReview::destinationProblems(world, operation, run, false);

        // The next run finishes the work.
        const ChildProcess::Outcome next =
            ChildProcess::run(world.cli(), commandLine(operation, world, run), runFolder + QStringLiteral("/next"));
        // The rerun may have more permitted codes than the first run. A delete must first give 0,
        // but may give 1 here, since the killed run may already have finished the deletion.
        if (next.signalled || !operation.rerunExits.contains(next.exitCode))
            problems << QStringLiteral("next run: %1: %2").arg(next.describe(), next.err.trimmed());
        const DatabaseState finished = DatabaseState::read(run.db);
        if (!finished.sound())
            problems << QStringLiteral("after the next run: ") + finished.integrity << finished.violations;
        // A company must end as the uninterrupted run leaves it. Where rerunRepeats is set, the
        // result of two full runs is accepted as well, because the kill may have come after that
        // company was done and the next run then handled it a second time. The choice is made
        // company by company.
        for (const QString& difference : RunReview::companyDifferences(after, finished)) {
            const QString root = difference.section(QLatin1Char(' '), 1, 1);
            if (operation.rerunRepeats && finished.companies.value(root) == afterTwice.companies.value(root))
                continue;
            problems << QStringLiteral("after the next run: ") + difference;
        }
        problems << RunReview::destinationProblems(world, operation, run, true);
        for (const QString& leftover : RunReview::leftovers(world, run))
            problems << QStringLiteral("left behind: ") + leftover;

        // Counts runs, not problems: a kill with three problems adds one violation.
        if (!problems.isEmpty()) {
            ++row.violations;
            keep(runFolder, k);
            found << QStringLiteral("kill %1 at %2 ms (%3):\n    ").arg(k).arg(at, 0, 'f', 2).arg(killed.describe())
                         + problems.join(QStringLiteral("\n    "));
        }
    }
    // Checked after the loop, so one failure lists each bad kill with its moment, together with
    // the seed needed to repeat them.
    EXPECT_TRUE(found.isEmpty()) << "QARI_CRASH_SEED=" << seed() << "\n" << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashHarness, ::testing::ValuesIn(crashOperations()),
                         [](const ::testing::TestParamInfo<CrashOperation>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so import-previous becomes import_previous.
                             QString name = info.param.name;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });
}
