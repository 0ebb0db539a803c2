// Opening a company in the main window and showing a chapter must not grow with the number of
// registered companies: compare a database of one company with one of 10,000. The company list of
// the selection dialog grows with the companies by nature; it is measured apart.
#include "BenchDatabase.h"

#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "GuiInteraction.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TmForm.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <map>

namespace {
// The main window on a database, as the program builds it at start-up.
struct Shell {
    explicit Shell(BenchDatabase& bench)
    {
        DbUtils::ClearDatabaseDefault();
        window = std::make_unique<TFrmQariInf>();
        window->AvisoMostrado = true;   // no welcome notice in the middle of the measurement
        dataModule = std::make_unique<TDmquestionario>(&bench.db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
        window->resize(1024, 700);
        window->show();
        QApplication::processEvents();
    }
    ~Shell()
    {
        window->fechaNavegador();
        window.reset();
        dataModule.reset();
    }
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
};

void BM_OpenCompanyAndShowChapter(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    Shell shell(BenchDatabase::shared(companies));
    const QString root = BenchDatabase::rootOf(companies / 2);
    for (auto _ : state) {
        // What the selection dialog's OK does once a row is chosen, then a chapter of the outline.
        shell.dataModule->AbreEmpresa(root);
        shell.window->abreNavegador();
        shell.window->preencheCabecalho();
        shell.window->mForm()->selectItem(8);
        QApplication::processEvents();
        benchmark::DoNotOptimize(shell.window->mForm()->FormularioAtual.data());
        state.PauseTiming();
        shell.window->fechaNavegador();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_SelectionDialogList(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    Shell shell(BenchDatabase::shared(companies));
    for (auto _ : state) {
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, shell.window.get());
        dialog.show();
        benchmark::DoNotOptimize(dialog.LstCnpjs->topLevelItemCount());
        dialog.hide();
    }
}
}

BENCHMARK(BM_OpenCompanyAndShowChapter)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionDialogList)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ChapterRegistry::registerBuiltIns();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
