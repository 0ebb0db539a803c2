// Opening one company's live views and recomputing a total must not grow with the number of
// registered companies: compare a database of one company with one of 10,000.
#include "BenchDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {
// Measures three costs of the data module on one open company: opening its views, recomputing a
// total after a change, and posting the changed row. Each benchmark takes the shared database of
// its size and builds a data module on it before the loop, so neither is timed. Posted values stay
// in that shared database for the benchmarks that follow.
void BM_OpenCompanyViews(benchmark::State& state)
{
    BenchDatabase& bench = BenchDatabase::shared(static_cast<int>(state.range(0)));
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    TDmquestionario dm(&bench.db(), &ui);
    // The company in the middle of the list: index 0 (10000000) of one, index 5000 (10035000) of
    // 10,000.
    const QString root = BenchDatabase::rootOf(static_cast<int>(state.range(0)) / 2);
    for (auto _ : state) {
        dm.AbreEmpresa(root);
        benchmark::DoNotOptimize(dm.qryEco->rowCount());
    }
}

void BM_RecomputeTotalAfterOneChange(benchmark::State& state)
{
    BenchDatabase& bench = BenchDatabase::shared(static_cast<int>(state.range(0)));
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    TDmquestionario dm(&bench.db(), &ui);
    dm.AbreEmpresa(BenchDatabase::rootOf(static_cast<int>(state.range(0)) / 2));
    double value = 0;
    for (auto _ : state) {
        // The value grows each round, so no round sets what the previous one left.
        dm.qryEco->setValue(QStringLiteral("VA006"), ++value);
        // Reading the total inside the loop puts its computation in the time, whether it is done
        // at the write or at the read.
        benchmark::DoNotOptimize(dm.qryEco->number(QStringLiteral("VC046")));
    }
}

void BM_PostEconomicRow(benchmark::State& state)
{
    BenchDatabase& bench = BenchDatabase::shared(static_cast<int>(state.range(0)));
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    TDmquestionario dm(&bench.db(), &ui);
    dm.AbreEmpresa(BenchDatabase::rootOf(static_cast<int>(state.range(0)) / 2));
    double value = 0;
    for (auto _ : state) {
        dm.qryEco->setValue(QStringLiteral("VA006"), ++value);
        dm.postAll();
    }
}
}

BENCHMARK(BM_OpenCompanyViews)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeTotalAfterOneChange)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostEconomicRow)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
