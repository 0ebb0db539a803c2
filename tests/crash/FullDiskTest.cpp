// Full disk: the operations that write files run with their folders on a filesystem that fills up part
// way. Each either finishes as it would on a roomy disk, or says why it stopped and leaves the database
// as it was (integrity sound, the same rows), no partial file at the destination and no working file.

#include "CrashOperation.h"
#include "CrashWorld.h"
#include "DatabaseState.h"
#include "RunReview.h"
#include "SmallFilesystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {
struct DiskCase {
    CrashOperation operation;
    bool destinationOnly;   // only the destination folder is small; the database has room
};

QString caseName(const DiskCase& c);

void PrintTo(const DiskCase& c, std::ostream* os)
{
    *os << caseName(c).toStdString();
}

std::vector<DiskCase> diskCases()
{
    std::vector<DiskCase> cases;
    for (const CrashOperation& operation : crashOperations()) {
        if (!operation.fullDisk)
            continue;
        cases.push_back({operation, false});
        if (operation.product != CrashOperation::Product::None)
            cases.push_back({operation, true});
    }
    return cases;
}

QString caseName(const DiskCase& c)
{
    QString name = c.operation.name + (c.destinationOnly ? QStringLiteral("_destination") : QStringLiteral("_everything"));
    return name.replace(QLatin1Char('-'), QLatin1Char('_'));
}

QStringList& reportLines()
{
    static QStringList lines;
    return lines;
}

class ReportPrinter : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (reportLines().isEmpty())
            return;
        const QString text = QStringLiteral("Full disk (%1):\n").arg(SmallFilesystem::methodName()) + reportLines().join(QLatin1Char('\n')) + QLatin1Char('\n');
        printf("\n%s", text.toUtf8().constData());
        QFile file(testsupport::outputDir() + QStringLiteral("/full-disk-report.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            file.write(text.toUtf8());
    }
};
const auto* const kPrinter = ::testing::AddGlobalTestEnvironment(new ReportPrinter);

class FullDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(FullDisk, FinishesOrStopsWithAMessageLeavingNothingHalfWritten)
{
    const DiskCase& diskCase = GetParam();
    const CrashOperation& operation = diskCase.operation;
    const CrashWorld& world = CrashWorld::instance();
    ASSERT_TRUE(world.failure().isEmpty()) << world.failure().toStdString();
    if (!world.knows(operation.command))
        GTEST_SKIP() << "qari-cli has no command " << operation.command.toStdString();
    if (diskCase.destinationOnly && SmallFilesystem::method() != SmallFilesystem::Method::Tmpfs)
        GTEST_SKIP() << "a file size limit cannot be given to one folder";

    const DatabaseState& before = world.before();
    const QString base = world.scratch() + QStringLiteral("/disk-") + caseName(diskCase);

    // The reference: the operation on a roomy disk, and a product it wrote for the destination to hold.
    const RunFolders reference = RunReview::prepare(world, base + QStringLiteral("-reference"));
    const ChildProcess::Outcome roomy = ChildProcess::run(world.cli(), commandLine(operation, world, reference),
                                                          base + QStringLiteral("-reference.run"));
    ASSERT_TRUE(operation.firstRunExits.contains(roomy.exitCode) && !roomy.signalled) << roomy.err.toStdString();
    const DatabaseState after = DatabaseState::read(reference.db);
    const QString earlier = operation.product == CrashOperation::Product::None ? QString()
                                                                               : QDir(reference.out).filePath(operation.productName);

    // Free space from nothing upwards, four times more each time until the operation has room; then
    // steps between the last size that failed and the first that was enough, where it fails at its
    // latest stage.
    QList<qint64> sizes;
    QStringList outcomes;
    int failures = 0;
    qint64 lastFailure = -1;
    qint64 firstSuccess = -1;
    QStringList problems;
    auto attempt = [&](qint64 freeBytes) -> bool {
        if (sizes.contains(freeBytes))
            return false;
        sizes << freeBytes;
        const QString runFolder = base + QStringLiteral("-%1").arg(freeBytes);
        // Half the cases find last year's product at the destination; it must survive a failure.
        const RunFolders run = RunReview::prepare(world, runFolder, diskCase.destinationOnly ? earlier : QString());
        const QString mounted = diskCase.destinationOnly ? run.out : runFolder;
        const SmallFilesystem::Result result =
            SmallFilesystem::run(mounted, freeBytes, world.cli(), commandLine(operation, world, run), runFolder + QStringLiteral(".run"));
        if (!result.setupError.isEmpty()) {
            problems << result.setupError;
            return true;
        }
        const ChildProcess::Outcome& outcome = result.outcome;
        const DatabaseState state = DatabaseState::read(run.db);
        QStringList found;
        if (outcome.signalled)
            found << QStringLiteral("ended by a signal");
        if (!state.sound())
            found << QStringLiteral("integrity: ") + state.integrity << state.violations;
        for (const QString& leftover : RunReview::leftovers(world, run))
            found << QStringLiteral("left behind: ") + leftover;
        const bool finished = operation.firstRunExits.contains(outcome.exitCode) && !outcome.signalled
                              && RunReview::companyDifferences(after, state).isEmpty()
                              && RunReview::destinationProblems(world, operation, run, true).isEmpty();
        QString line = QStringLiteral("  %1 bytes free: ").arg(freeBytes, 9);
        if (finished) {
            line += QStringLiteral("finished");
        } else {
            ++failures;
            // The messages, the question of an existing product aside.
            QStringList messages = outcome.err.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            messages.removeIf([](const QString& m) {
                return m.startsWith(QStringLiteral("Já existe")) || m.startsWith(QLatin1String("Deseja sobrescrever"));
            });
            line += QStringLiteral("stopped, exit %1: %2").arg(outcome.exitCode).arg(messages.join(QStringLiteral(" / ")));
            if (outcome.exitCode == 0 || messages.isEmpty())
                found << QStringLiteral("failed without a message (exit %1)").arg(outcome.exitCode);
            // A full disk is no damage: telling the user to restore a copy or reinstall would be wrong.
            if (outcome.err.contains(QStringLiteral("está danificado ou não é um banco")))
                found << QStringLiteral("a full disk reported as a damaged database");
            // Companies written one at a time may keep those already written; none is half written. The
            // import commits each record alone: it keeps the records written before the disk filled, each
            // whole (a company may have its questionnaire and not yet its product lines).
            found << RunReview::halfWritten(operation, before, after, state);
            const int changed = int(RunReview::companyDifferences(before, state).size());
            line += changed ? QStringLiteral(" [%1 companies written before the disk filled]").arg(changed)
                            : QStringLiteral(" [database unchanged]");
            if (operation.name != QLatin1String("import") && operation.name != QLatin1String("restore"))
                found << RunReview::companyDifferences(before, state);
            found << RunReview::destinationProblems(world, operation, run, false);
            if (diskCase.destinationOnly && !QFileInfo::exists(QDir(run.out).filePath(operation.productName)))
                found << QStringLiteral("the earlier %1 at the destination is gone").arg(operation.productName);
        }
        outcomes << line;
        if (!found.isEmpty())
            problems << line + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    "));
        else
            QDir(runFolder).removeRecursively();
        return finished;
    };

    for (qint64 freeBytes = 0; freeBytes <= (qint64(1) << 30); freeBytes = freeBytes ? freeBytes * 4 : 16384) {
        if (attempt(freeBytes)) {
            firstSuccess = freeBytes;
            break;
        }
        lastFailure = freeBytes;
    }
    ASSERT_GT(firstSuccess, 0) << problems.join(QLatin1Char('\n')).toStdString();
    if (lastFailure >= 0) {
        for (int step = 1; step <= 4; ++step)
            attempt((lastFailure + (firstSuccess - lastFailure) * step / 5) / 4096 * 4096);
    }
    reportLines() << QStringLiteral("%1: %2 runs, %3 stopped for lack of space, %4 problems")
                         .arg(caseName(diskCase))
                         .arg(outcomes.size())
                         .arg(failures)
                         .arg(problems.size())
                  << outcomes;
    EXPECT_GT(failures, 0) << "the disk never ran out";
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operations, FullDisk, ::testing::ValuesIn(diskCases()),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return caseName(info.param).toStdString(); });
}
