// Registering a company must cost about the same whatever the number of companies already registered:
// compare a database of one company with one of 10,000.
#include "BenchDatabase.h"

#include "context/ScriptedInteraction.h"
#include "register/Cnpj.h"
#include "register/CompanyRegistration.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>
#include <memory>

namespace {
// One more company through the whole OK path (checks, root look-up, question, the four rows in one
// transaction); it is removed again outside the timing so that every round meets the same database.
void BM_RegisterOneMoreCompany(benchmark::State& state)
{
    BenchDatabase& bench = BenchDatabase::shared(static_cast<int>(state.range(0)));
    ScriptedInteraction ui;  // answers No: a new questionnaire
    CompanyRegistration registration(bench.db(), ui, QStringLiteral("2024"));
    const QString root = QStringLiteral("90000001");
    const QString suffix = QStringLiteral("0001");
    const QString digits = Cnpj::DigitosVerificadores(root + suffix);
    for (auto _ : state) {
        if (registration.confirm(root, suffix, digits) != CompanyRegistration::Outcome::Registered) {
            state.SkipWithError("registration refused");
            break;
        }
        state.PauseTiming();
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
            bench.db().execute(QStringLiteral("delete from %1 where EMPRESA = :e").arg(QLatin1String(table)), {{QStringLiteral("e"), root}});
        ui.messages.clear();
        state.ResumeTiming();
    }
}
}

BENCHMARK(BM_RegisterOneMoreCompany)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
