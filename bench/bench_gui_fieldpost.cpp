// Leaving a changed field posts its row: what that costs in the chapter A of an open company, with one
// company in the database and with 10,000. The typing itself writes only to the row in memory.
#include "BenchDatabase.h"

#include "GuiInteraction.h"
#include "dbaware/FieldBinder.h"
#include "dbaware/TDBEdit.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace {
struct Chapter {
    explicit Chapter(BenchDatabase& bench, const QString& root)
    {
        DbUtils::ClearDatabaseDefault();
        dataModule = std::make_unique<TDmquestionario>(&bench.db(), &GuiInteraction::shared());
        dataModule->AbreEmpresa(root);
        auto* layout = new QVBoxLayout(&window);
        for (const char* field : {"VA001", "VA002", "VA003", "VA004"})
            layout->addWidget(new TDBEdit(dataModule->qryEco, QString::fromLatin1(field)));
        window.show();
        QApplication::processEvents();
    }
    ~Chapter() { dataModule->FechaEmpresa(); }
    TDBEdit* field(int i) const { return window.findChildren<TDBEdit*>().at(i); }

    std::unique_ptr<TDmquestionario> dataModule;
    QWidget window;
};

// A digit typed into VA001 (the total follows in memory), then the cursor leaves for VA002.
void BM_TypeAndLeaveField(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    BenchDatabase& bench = BenchDatabase::shared(companies);
    Chapter chapter(bench, BenchDatabase::rootOf(companies / 2));
    TDBEdit* first = chapter.field(0);
    int value = 0;
    for (auto _ : state) {
        first->binder()->write(++value);
        first->binder()->fieldLeft();
    }
}

// Leaving a field that was not changed: nothing to write.
void BM_LeaveUnchangedField(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    Chapter chapter(BenchDatabase::shared(companies), BenchDatabase::rootOf(companies / 2));
    for (auto _ : state)
        chapter.field(0)->binder()->fieldLeft();
}
}

BENCHMARK(BM_TypeAndLeaveField)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaveUnchangedField)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
