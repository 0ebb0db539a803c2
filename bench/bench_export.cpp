// Exporting one company into a delivery package, with 1 and with 10,000 companies in the database:
// the working copies start as copies of whole tables, so their cost grows with the database.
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

namespace {
void BM_ExportOneCompany(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    BenchDatabase& bench = BenchDatabase::shared(companies);
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    ui.defaultAnswer = true;   // replace the package of the previous iteration
    TDmquestionario dm(&bench.db(), &ui);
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
