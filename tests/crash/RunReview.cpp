/*
 * Sets up the folders for one run of an operation and then judges what the run left on disk. A run
 * folder starts as a copy of the seed database plus a destination, optionally with an earlier
 * product in it. After the run, the destination and the work folder are listed and any product is
 * read back through the command line program, while the database is judged from DatabaseState
 * snapshots taken by the caller. Each check returns its problems as text, so an empty list means
 * it found nothing to report.
 */
#include "RunReview.h"

#include "ChildProcess.h"
#include "CrashWorld.h"
#include "DatabaseState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace RunReview {
// Wipes the folder first, because callers reuse the same path for successive runs and an earlier
// run's database, product or TMP folder would otherwise be taken for this one's. An empty product
// leaves the destination empty.
RunFolders prepare(const CrashWorld& world, const QString& folder, const QString& product)
{
    QDir(folder).removeRecursively();
    RunFolders run{folder + QStringLiteral("/db"), folder + QStringLiteral("/out")};
    copyFolderFiles(world.seedDb(), run.db);
    // Must come before the copy below, since QFile::copy does not create missing folders.
    QDir().mkpath(run.out);
    if (!product.isEmpty())
        QFile::copy(product, QDir(run.out).filePath(QFileInfo(product).fileName()));
    return run;
}

namespace {
// Returns an empty string when the product reads back whole, otherwise the problem. The child's
// output files are created beside the product, inside the destination, so they are removed before
// returning; a later look at the destination would report them as unexpected.
QString verifyProduct(const CrashWorld& world, CrashOperation::Product kind, const QString& path)
{
    const QString stem = path + QStringLiteral(".check");
    if (kind == CrashOperation::Product::Package) {
        const ChildProcess::Outcome verify =
            ChildProcess::run(world.cli(), {QStringLiteral("package"), QStringLiteral("verify"), path}, stem);
        QFile::remove(stem + QStringLiteral(".out"));
        QFile::remove(stem + QStringLiteral(".err"));
        if (!verify.exitedWith(0))
            return QStringLiteral("package %1 does not verify (%2): %3").arg(QFileInfo(path).fileName(), verify.describe(),
                                                                            (verify.out + verify.err).trimmed());
        return {};
    }
    const QString extracted = path + QStringLiteral(".extracted");
    const ChildProcess::Outcome extract = ChildProcess::run(
        world.cli(), {QStringLiteral("archive"), QStringLiteral("extract"), QStringLiteral("--check-crc"), path, extracted}, stem);
    // Counted before the folder is removed. The exit status alone does not pass an archive:
    // exactly 14 files must have come out, and a folder that was never created counts as 0.
    const int members = QDir(extracted).entryList(QDir::Files).size();
    QDir(extracted).removeRecursively();
    QFile::remove(stem + QStringLiteral(".out"));
    QFile::remove(stem + QStringLiteral(".err"));
    if (!extract.exitedWith(0) || members != 14)
        return QStringLiteral("archive %1 is not whole (%2, %3 members): %4")
            .arg(QFileInfo(path).fileName(), extract.describe())
            .arg(members)
            .arg(extract.err.trimmed());
    return {};
}
}

// With required false a missing product is accepted, as after a run cut short, but one that is
// present must still read back whole.
QStringList destinationProblems(const CrashWorld& world, const CrashOperation& operation, const RunFolders& run,
                                bool required)
{
    QStringList problems;
    const QDir out(run.out);
    bool found = false;
    // Hidden files and folders are listed too, so a temporary name such as .qari-x.part is
    // reported. The list is taken once, before verifyProduct adds its own files.
    for (const QString& name : out.entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (operation.product == CrashOperation::Product::None || name != operation.productName) {
            problems << QStringLiteral("unexpected file at the destination: %1 (%2 bytes)")
                            .arg(name)
                            .arg(QFileInfo(out.filePath(name)).size());
            continue;
        }
        found = true;
        const QString problem = verifyProduct(world, operation.product, out.filePath(name));
        if (!problem.isEmpty())
            problems << problem;
    }
    if (required && !found && operation.product != CrashOperation::Product::None)
        problems << QStringLiteral("no %1 at the destination").arg(operation.productName);
    return problems;
}

// Compares names only: a changed or missing seed file is not reported here.
QStringList leftovers(const CrashWorld& world, const RunFolders& run)
{
    // The database folder holds what the seed held (the engine's journal files aside), nothing more.
    static const QRegularExpression journal(QStringLiteral("^DbQari\\.db-(wal|shm|journal)$"), QRegularExpression::CaseInsensitiveOption);
    const QStringList seed = QDir(world.seedDb()).entryList(QDir::Files | QDir::Hidden);
    QStringList found;
    for (const QString& name : QDir(run.db).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!seed.contains(name) && !journal.match(name).hasMatch())
            found << QStringLiteral("db/") + name;
    }
    // The work folder is the database folder's sibling: for /x/cut/db it is /x/cut/TMP. If it does
    // not exist the list is empty, which counts as nothing left.
    const QDir work(QFileInfo(run.db).absolutePath() + QStringLiteral("/TMP"));
    for (const QString& name : work.entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot))
        found << QStringLiteral("TMP/") + name;
    return found;
}

// Goes through the companies of both states, so one found on either side alone is reported.
// PowerCutTest takes the root from the second word of each text, so "company", space, root must
// stay at the front.
QStringList companyDifferences(const DatabaseState& expected, const DatabaseState& found)
{
    QStringList differences;
    QSet<QString> roots;
    for (auto it = expected.companies.cbegin(); it != expected.companies.cend(); ++it)
        roots.insert(it.key());
    for (auto it = found.companies.cbegin(); it != found.companies.cend(); ++it)
        roots.insert(it.key());
    for (const QString& root : roots) {
        if (expected.companies.value(root) != found.companies.value(root))
            differences << QStringLiteral("company %1 %2").arg(root,
                                                               !found.companies.contains(root)      ? QStringLiteral("missing")
                                                               : !expected.companies.contains(root) ? QStringLiteral("not expected")
                                                                                                     : QStringLiteral("differs"));
    }
    // QSet has no fixed order; sorting keeps the report the same from run to run.
    differences.sort();
    return differences;
}

// Each company is judged by itself: with A before and C after, finding A or C passes and anything
// else is reported. One company may be as before while another is as after. An absent company
// reads as an empty value, so one the operation adds may still be missing.
QStringList halfDone(const DatabaseState& before, const DatabaseState& after, const DatabaseState& found)
{
    QStringList half;
    QSet<QString> roots;
    for (const DatabaseState* state : {&before, &after, &found}) {
        for (auto it = state->companies.cbegin(); it != state->companies.cend(); ++it)
            roots.insert(it.key());
    }
    for (const QString& root : roots) {
        const QByteArray now = found.companies.value(root);
        if (now != before.companies.value(root) && now != after.companies.value(root))
            half << QStringLiteral("company %1 is neither as before nor as after the operation").arg(root);
    }
    half.sort();
    return half;
}

// The same rule applied table by table: if two tables go from (a, b) to (c, d), finding (c, b)
// passes, but (c, x) reports the second.
QStringList halfRecords(const DatabaseState& before, const DatabaseState& after, const DatabaseState& found)
{
    QStringList half;
    const QStringList tables = DatabaseState::questionnaireTables();
    // Stands in for a company absent from a state: one empty digest per table, in the order of
    // questionnaireTables().
    const QList<QByteArray> none(tables.size());
    QSet<QString> roots;
    for (const DatabaseState* state : {&before, &after, &found}) {
        for (auto it = state->tableDigests.cbegin(); it != state->tableDigests.cend(); ++it)
            roots.insert(it.key());
    }
    for (const QString& root : roots) {
        const QList<QByteArray> was = before.tableDigests.value(root, none);
        const QList<QByteArray> will = after.tableDigests.value(root, none);
        const QList<QByteArray> now = found.tableDigests.value(root, none);
        for (int t = 0; t < tables.size(); ++t) {
            if (now.value(t) != was.value(t) && now.value(t) != will.value(t))
                half << QStringLiteral("company %1: its rows of %2 are neither as before nor as after the operation").arg(root, tables[t]);
        }
    }
    half.sort();
    return half;
}

// wholeRecords chooses the looser check, where tables of one company may differ in how far they
// got; otherwise the company must match one state as a whole.
QStringList halfWritten(const CrashOperation& operation, const DatabaseState& before, const DatabaseState& after,
                        const DatabaseState& found)
{
    return operation.wholeRecords ? halfRecords(before, after, found) : halfDone(before, after, found);
}
}
