// Backing up and restoring one company should not grow much with the number of companies in the
// database: compare a database of one company with one of 10,000 (the target for the backup: within
// 1.2 times). The working copies hold the company's rows only. Compare them interleaved, as a busy
// machine drifts: --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true.
#include "BenchDatabase.h"

#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "context/ScriptedInteraction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {
// The database as the program finds it when it starts: opened afresh, not through the connection that
// has just filled it with thousands of companies (whose memory would be measured too).
std::unique_ptr<Database> openAfresh(int companies)
{
    return Database::open(BenchDatabase::shared(companies).folder());
}

// The backup of the first company: working copies, reduction, dumps, archive, copy to the destination.
void BM_BackupOneCompany(benchmark::State& state)
{
    const std::unique_ptr<Database> db = openAfresh(static_cast<int>(state.range(0)));
    QTemporaryDir destination;
    const QString root = BenchDatabase::rootOf(0);
    qint64 bytes = 0;
    for (auto _ : state) {
        ScriptedInteraction ui;
        ui.paths = {destination.path()};
        ui.defaultAnswer = true;   // replace the previous round's archive
        TBackup backup(*db, ui, QStringLiteral("2024"));
        if (!backup.Executa({root})) {
            state.SkipWithError("backup failed");
            break;
        }
        bytes = backup.archiveSize();
    }
    // The same archive whatever the database holds besides the company.
    state.counters["archive_bytes"] = double(bytes);
}

// The restore of the first company over itself (answering Yes): unpacking, staging, transfer.
void BM_RestoreOneCompany(benchmark::State& state)
{
    const std::unique_ptr<Database> db = openAfresh(static_cast<int>(state.range(0)));
    QTemporaryDir destination;
    const QString root = BenchDatabase::rootOf(0);
    ScriptedInteraction made;
    made.paths = {destination.path()};
    made.defaultAnswer = true;
    TBackup backup(*db, made, QStringLiteral("2024"));
    if (!backup.Executa({root})) {
        state.SkipWithError("backup failed");
        return;
    }
    for (auto _ : state) {
        ScriptedInteraction ui;
        ui.paths = {backup.archivePath()};
        ui.defaultAnswer = true;
        TRestore restore(*db, ui, QStringLiteral("2024"));
        if (!restore.Executa([root] { return QStringList{root}; })) {
            state.SkipWithError("restore failed");
            break;
        }
    }
}
}

BENCHMARK(BM_BackupOneCompany)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreOneCompany)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
