// The companies' overview at the size of a large accounting office: 10,000 companies. Opening the
// window (reading every company's status and showing the table) should stay under 100 ms, and each
// keystroke in the filter box (filtering, the totals line, repainting the table) under 20 ms.
#include "BenchDatabase.h"

#include "GuiInteraction.h"
#include "TFrmQariInf.h"
#include "overview/CompanyStatusFilter.h"
#include "overview/TFrmSituacaoEmpresas.h"
#include "status/BackupLog.h"
#include "validation/CheckLog.h"
#include "status/CompanyStatus.h"
#include "delivery/ExportLog.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"
#include "store/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

namespace {
// The shared database of `companies` registrations, given names, answers in some chapters and the
// records of checks, exports and backups that a season of work leaves.
BenchDatabase& overviewDatabase(int companies)
{
    static std::map<int, bool> filled;
    BenchDatabase& bench = BenchDatabase::shared(companies);
    if (filled[companies])
        return bench;
    filled[companies] = true;
    Database& db = bench.db();
    ExportLog exports(db);
    CheckLog checks(db);
    BackupLog backups(db);
    Transaction transaction(db);
    const QDateTime when(QDate(2025, 4, 10), QTime(9, 30));
    static const char* const kNames[] = {"CONSTRUTORA", "ENGENHARIA", "OBRAS", "CONSTRUÇÕES", "INCORPORADORA"};
    for (int i = 0; i < companies; ++i) {
        const QString root = BenchDatabase::rootOf(i);
        const SqlParams key{{QStringLiteral("e"), root}};
        SqlParams cad = key;
        cad.set(QStringLiteral("r"), QStringLiteral("%1 %2 LTDA").arg(QString::fromUtf8(kNames[i % 5])).arg(i));
        cad.set(QStringLiteral("m"), i % 3 == 0 ? QStringLiteral("E") : QString());
        db.execute(QStringLiteral("update InfCad set SUFXCNPJ = '0001', DVCNPJ = '81', RAZAO = :r, MARCAERRO = :m where EMPRESA = :e"), cad);
        if (i % 2 == 0)
            db.execute(QStringLiteral("update InfEco set VA001 = 10, VB022 = 5000 where EMPRESA = :e"), key);
        if (i % 4 == 0)
            db.execute(QStringLiteral("update InfAtv set VG092 = 300 where EMPRESA = :e"), key);
        CheckLog::Entry entry;
        entry.valid = true;
        entry.corrija = i % 3;
        entry.confirme = i % 5;
        entry.justifique = i % 2;
        entry.verificadaEm = when.addSecs(i);
        checks.Registra(QStringLiteral("2024"), root, entry);
        if (i % 2 == 1)
            exports.Registra(QStringLiteral("2024"), root, QStringLiteral("/pacotes/SPQARIX2400-%10001%2.pck").arg(root).arg(81), when.addSecs(i));
        if (i % 3 == 1)
            backups.Registra(QStringLiteral("2024"), root, QStringLiteral("/copias/BkpQari24_%1.dat").arg(root), when.addSecs(i));
    }
    transaction.commit();
    return bench;
}

struct Shell {
    explicit Shell(BenchDatabase& bench)
    {
        DbUtils::ClearDatabaseDefault();
        window = std::make_unique<TFrmQariInf>();
        window->AvisoMostrado = true;
        dataModule = std::make_unique<TDmquestionario>(&bench.db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
    }
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
};

// Every company's status read from the database, without a window; with the chapters counted (what
// `qari-cli status` reads) and without (what the window reads before it shows the list).
void BM_OverviewStatusList(benchmark::State& state)
{
    BenchDatabase& bench = overviewDatabase(static_cast<int>(state.range(0)));
    const bool chapters = state.range(1) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CompanyStatus::Lista(bench.db(), QStringLiteral("2024"), chapters).size());
}

// The window opened as the command opens it: statuses read, table filled and sorted, first paint (the
// chapter count follows, measured apart).
void BM_OverviewOpen(benchmark::State& state)
{
    Shell shell(overviewDatabase(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        TFrmSituacaoEmpresas window(shell.window.get());
        window.show();
        window.grdEmpresas->viewport()->repaint();
        benchmark::DoNotOptimize(window.filtro()->rowCount());
        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The chapters with answers, counted once the window shows the list: every item of every company.
void BM_OverviewChapterCount(benchmark::State& state)
{
    BenchDatabase& bench = overviewDatabase(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CompanyStatus::Capitulos(bench.db(), QStringLiteral("2024")).size());
}

// One keystroke in the filter box: the text grows letter by letter, then is erased, as a user types;
// each step filters every company, recounts the totals and repaints the table.
void BM_OverviewFilterKeystroke(benchmark::State& state)
{
    Shell shell(overviewDatabase(static_cast<int>(state.range(0))));
    TFrmSituacaoEmpresas window(shell.window.get());
    window.show();
    QApplication::processEvents();
    const QStringList typed = {QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("con"), QStringLiteral("cons"),
                               QStringLiteral("const"), QStringLiteral("constr"), QStringLiteral("constru"), QStringLiteral("construc"),
                               QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000"),
                               QStringLiteral("10001"), QString()};
    int step = 0;
    for (auto _ : state) {
        window.edtFiltro->setText(typed.at(step++ % typed.size()));
        window.grdEmpresas->viewport()->repaint();
        benchmark::DoNotOptimize(window.filtro()->rowCount());
    }
}

// A click on a column header: 10,000 companies sorted by their pending errors.
void BM_OverviewSort(benchmark::State& state)
{
    Shell shell(overviewDatabase(static_cast<int>(state.range(0))));
    TFrmSituacaoEmpresas window(shell.window.get());
    window.show();
    QApplication::processEvents();
    int column = 0;
    for (auto _ : state) {
        window.grdEmpresas->sortByColumn(3 + (column++ % 3), Qt::DescendingOrder);
        window.grdEmpresas->viewport()->repaint();
        benchmark::DoNotOptimize(window.filtro()->rowCount());
    }
}
}

BENCHMARK(BM_OverviewStatusList)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewChapterCount)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewFilterKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewSort)->Arg(10000)->Unit(benchmark::kMillisecond);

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
