// Exporting one company into a delivery package, with 1 and with 10,000 companies in the database.
// The working copies are made with the company's rows only, so the two should cost about the same
// (the target: 10,000 companies within 1.2 times of one). Compare them interleaved, as a busy machine
// drifts: --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true.
// The check is left out here (bench_validation measures it): every step after it runs as in the program.
#include "BenchDatabase.h"

#include "context/ScriptedInteraction.h"
#include "delivery/QuestionnaireExport.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {
void BM_ExportOneCompany(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    // The database as the program finds it when it starts: opened afresh, not through the connection
    // that has just filled it with thousands of companies (whose memory would be measured too).
    const std::unique_ptr<Database> db = Database::open(BenchDatabase::shared(companies).folder());
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    ui.defaultAnswer = true;   // replace the package of the previous iteration
    TDmquestionario dm(db.get(), &ui);
    QTemporaryDir out;
    const QString root = BenchDatabase::rootOf(companies / 2);
    qint64 bytes = 0;
    for (auto _ : state) {
        ui.paths = {out.path()};
        QuestionnaireExport exportacao(dm, &ui);
        exportacao.setCheck([] { return false; });
        exportacao.setRemovableTest([](const QString&) { return false; });
        const QuestionnaireExport::Result result = exportacao.Grava(root);
        if (!result.gravado) {
            state.SkipWithError(ui.lastText().toStdString().c_str());
            break;
        }
        bytes = QFile(result.pacote).size();
    }
    state.counters["package_bytes"] = double(bytes);
}
}

BENCHMARK(BM_ExportOneCompany)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
