// One check of a company must cost far less than a person notices, empty or fully filled, and a batch
// check of every company (qari-cli validate --all) must stay practical for 10,000 companies.
// `bench_validation --write-db=FOLDER --companies=N` installs a database in FOLDER with N filled companies
// whose answers differ (so that their error lists differ), for timing and profiling `qari-cli validate --all`.
#include "BenchDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"
#include "validation/HeadlessValidation.h"
#include "validation/JustificationStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {
// Every answer of the company given: registration data, every number of the economic, activity and
// regional rows, products of both kinds and a few acknowledgements.
void fill(Database& db, const QString& root)
{
    // Each pair is a column name and the text stored in it. Values stay text, so codes such as
    // 0001 or 05 keep their leading zeros.
    const QList<std::pair<const char*, const char*>> cad = {
        {"SUFXCNPJ", "0001"}, {"DVCNPJ", "81"}, {"RAZAO", "CONSTRUTORA EXEMPLO LTDA"}, {"RAZAOALT", "CONSTRUTORA EXEMPLO LTDA"},
        {"LOGRAD", "DAS FLORES"}, {"DESC_LOG", "RUA"}, {"NUMLOG", "100"}, {"BAIRRO", "CENTRO"}, {"MUNICIP", "SAO PAULO"},
        {"CEP", "01001000"}, {"SIGLAUF", "SP"}, {"UF", "35"}, {"DDD", "11"}, {"TELEFONE", "32223333"}, {"CNAE", "4120"},
        {"DVCNAE", "4"}, {"CODUFEMP", "35"}, {"CODMUNEMP", "50308"}, {"NDISTREMP", "SE"}, {"SITE", "www.exemplo.com.br"},
        {"SITCAD", "01"}, {"MUDEST", "01"}, {"MESOCOR", "05"}, {"ANOCOR", "2024"}, {"OUTFORMASLIG", "00"},
        {"CNPJLIG1", "99888777000100"}, {"CNPJLIG2", "77666555000100"}, {"CONSORCIO", "01"},
        {"CNPJ_CONS", "99888777000282"}, {"RAZAO_CONS", "CONSORCIO X"}, {"PART_CONS", "50"}, {"NRESP", "MARIA SILVA"},
        {"DDDRESP", "11"}, {"TELRESP", "32223333"}, {"EMAILRESP", "maria@exemplo.com.br"}, {"UCALT", "0001"},
        {"DVUCALT", "81"}, {"NOMLOGUC", "DAS FLORES"}, {"DESC_LOG_UC", "RUA"}, {"NUMLOGUC", "100"}, {"BAIRROUC", "CENTRO"},
        {"NMUNUC", "SAO PAULO"}, {"CEPUC", "01001000"}, {"SGLUFUC", "SP"}, {"DDDUC", "11"}, {"TELUC", "32223333"},
        {"CODUFUC", "35"}, {"CODMUNUC", "50308"}, {"NDISTRUC", "SE"}};
    // A column name cannot be a bound parameter, so it is placed into the statement text while the
    // value is bound. These are updates, so the company's InfCad row must exist beforehand;
    // without it they would match nothing.
    for (const auto& [field, value] : cad) {
        db.execute(QStringLiteral("update InfCad set %1 = :v where EMPRESA = :e").arg(QString::fromLatin1(field)),
                   {{QStringLiteral("v"), QString::fromUtf8(value)}, {QStringLiteral("e"), root}});
    }
    // The columns come from the schema, so a column added there is filled without a change here.
    // Float columns get 1000, text columns starting with V get a description, and the rest keep
    // what they have.
    for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
        QStringList sets;
        for (const ColumnInfo& column : db.columns(QString::fromLatin1(table))) {
            if (column.type == ColumnInfo::Type::Float)
                sets.append(column.name + QStringLiteral(" = 1000"));
            else if (column.name.startsWith(QLatin1Char('V')) && column.type == ColumnInfo::Type::Text)
                sets.append(column.name + QStringLiteral(" = 'descrição da obra'"));
        }
        // One update sets the whole row: float columns X and Y give "X = 1000, Y = 1000". Each of
        // the three tables needs at least one matching column, since an empty list would not be
        // valid SQL.
        db.execute(QStringLiteral("update %1 set %2 where EMPRESA = :e").arg(QString::fromLatin1(table), sets.join(QStringLiteral(", "))),
                   {{QStringLiteral("e"), root}});
    }
    // The codes are taken from the product list, at most twenty. Without an "order by", the
    // database decides which ones.
    const ResultSet products = db.select(QStringLiteral("select CODPROD from PRODLIST limit 20"));
    for (int row = 0; row < products.size(); ++row) {
        // Products are inserted, not updated, so fill is meant to run once per company; a second
        // run would try to add the same products again.
        db.execute(QStringLiteral("insert into InfProdZena (ANOPESQ, EMPRESA, CODPROD, VCONTRATANTE, VSUBCONTRATADA) "
                                  "values ('2024', :e, :c, 1000, 500)"),
                   {{QStringLiteral("e"), root}, {QStringLiteral("c"), products.value(row, QStringLiteral("CODPROD"))}});
    }
    // These products are not taken from PRODLIST. Their codes run from 990000000 to 990000004; the
    // length stays the same only while i is a single digit.
    for (int i = 0; i < 5; ++i) {
        db.execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA) "
                                  "values ('2024', :e, :c, :n, 1000, 0)"),
                   {{QStringLiteral("e"), root}, {QStringLiteral("c"), QStringLiteral("99000000%1").arg(i)},
                    {QStringLiteral("n"), QStringLiteral("Pintura de paredes e tetos %1").arg(i)}});
    }
    for (const char* codigo : {"122", "149", "272", "275"})
        JustificationStore::InsereJustificativa(db, QStringLiteral("2024"), root, QString::fromLatin1(codigo),
                                                QStringLiteral("Justificativa do exemplo"));
}

// Filled companies that differ: every few companies one answer is changed or removed, so that a batch
// meets companies with different errors, acknowledgements that hold and acknowledgements gone stale.
void vary(Database& db, const QString& root, int variant)
{
    // Table and field become part of the statement, so pass only literal names; the value is
    // bound.
    auto set = [&db, &root](const char* table, const char* field, const QVariant& value) {
        db.execute(QStringLiteral("update %1 set %2 = :v where EMPRESA = :e").arg(QString::fromLatin1(table), QString::fromLatin1(field)),
                   {{QStringLiteral("v"), value}, {QStringLiteral("e"), root}});
    };
    auto acknowledge = [&db, &root](std::initializer_list<const char*> codigos) {
        for (const char* codigo : codigos)
            JustificationStore::InsereJustificativa(db, QStringLiteral("2024"), root, QString::fromLatin1(codigo),
                                                    QStringLiteral("Justificativa do exemplo"));
    };
    // This runs before the switch, so a later case can still undo it: variant 6 is given these
    // three, then its case deletes every acknowledgement, including those from fill.
    if (variant % 3 == 0)
        acknowledge({"038", "128", "260"});
    // Since 3 and 8 share no factor, the combinations repeat every 24 companies. Variant 9, for
    // example, gets the extra acknowledgements (9 % 3 = 0) and an emptied SITCAD (9 % 8 = 1). A
    // remainder of 0 leaves the answers as filled.
    switch (variant % 8) {
    case 1: set("InfCad", "SITCAD", QString()); break;
    case 2: set("InfCad", "SIGLAUF", QStringLiteral("RJ")); break;
    case 3: set("InfEco", "VA001", 0); set("InfEco", "VA009", 5000); acknowledge({"016", "126"}); break;
    case 4: db.execute(QStringLiteral("delete from InfProdZena where EMPRESA = :e"), {{QStringLiteral("e"), root}}); break;
    case 5: set("InfEco", "VB022", 0); set("InfReg", "VR211", QVariant()); break;
    case 6: db.execute(QStringLiteral("delete from InfJust where EMPRESA = :e"), {{QStringLiteral("e"), root}}); break;
    case 7: set("InfCad", "TELEFONE", QStringLiteral("12")); set("InfAtv", "VG092", 0); break;
    default: break;
    }
}

// Installs a database in `folder` with `companies` filled companies; false when it cannot.
bool writeDatabase(const QString& folder, int companies)
{
    // An exception derived from std::exception ends here as false, which main turns into exit
    // status 1.
    try {
        // The environment variable, when set, takes precedence over the directory compiled in.
        const QString data = qEnvironmentVariable("QARI_TEST_DATA_DIR", QStringLiteral(QARI_SOURCE_DATA_DIR));
        DatabaseInstaller::install(data, folder);
        auto db = Database::open(folder);
        // All companies share one transaction, committed only after the last is written. It is
        // declared after db and therefore destroyed before it.
        Transaction transaction(*db);
        for (int i = 0; i < companies; ++i) {
            const QString root = BenchDatabase::rootOf(i);
            // The four bare rows come first because fill only updates these tables.
            for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
                db->execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QString::fromLatin1(table)),
                            {{QStringLiteral("e"), root}});
            fill(*db, root);
            // Must follow fill, which would otherwise overwrite the changed answers. The index
            // doubles as the variant.
            vary(*db, root, i);
        }
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

void runOneCompany(benchmark::State& state, bool filled)
{
    // The two cases ask for different sizes, so the answers filled in for one stay out of the
    // other as long as shared() keeps a database per size.
    BenchDatabase& bench = BenchDatabase::shared(filled ? 2 : 1);
    const QString root = BenchDatabase::rootOf(0);
    // Static because the library calls this function several times, for repetitions and to settle
    // the iteration count, while the inserts in fill should happen once.
    static bool prepared = false;
    if (filled && !prepared) {
        fill(bench.db(), root);
        prepared = true;
    }
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    HeadlessValidation validation(bench.db(), &ui);
    // Opens the company and does the first check outside the timing; the loop then measures only
    // rechecks of the open company.
    validation.Valida(root);
    int entries = 0;
    for (auto _ : state) {
        const ValidationResult result = validation.ValidaAberta();
        entries = result.count();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = entries;
}

void BM_CheckEmptyCompany(benchmark::State& state)
{
    runOneCompany(state, false);
}

void BM_CheckFilledCompany(benchmark::State& state)
{
    runOneCompany(state, true);
}

// What "qari-cli validate --all" does after opening the database: open and check every company.
void BM_CheckAllCompanies(benchmark::State& state)
{
    BenchDatabase& bench = BenchDatabase::shared(static_cast<int>(state.range(0)));
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    HeadlessValidation validation(bench.db(), &ui);
    for (auto _ : state) {
        int withErrors = 0;
        // A company counts once however many entries it has: results of 0, 3 and 1 entries give 2.
        for (const QString& root : validation.Empresas())
            withErrors += validation.Valida(root).isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(withErrors);
    }
    state.counters["companies"] = static_cast<double>(state.range(0));
}
}

// Five repetitions are run, and only their aggregates, such as mean and median, are printed.
BENCHMARK(BM_CheckEmptyCompany)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckFilledCompany)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// One iteration is already a pass over 10,000 companies, so the count is fixed instead of letting
// the library choose it.
BENCHMARK(BM_CheckAllCompanies)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The checks of the filled company, apart from every preparation, so that an instruction-count profile
// can collect them alone: valgrind --tool=callgrind --toggle-collect='*repeatedChecks*' bench_validation --repeat-check=N
Q_NEVER_INLINE int repeatedChecks(HeadlessValidation& validation, int times)
{
    // Adding up the counts makes every check contribute to the result: 3 checks of 4 entries
    // return 12.
    int entries = 0;
    for (int i = 0; i < times; ++i)
        entries += validation.ValidaAberta().count();
    return entries;
}

int repeatCheck(int times)
{
    // No guard around fill is needed here, as main calls this once and exits without running the
    // benchmarks.
    BenchDatabase& bench = BenchDatabase::shared(2);
    const QString root = BenchDatabase::rootOf(0);
    fill(bench.db(), root);
    ScriptedInteraction ui;
    HeadlessValidation validation(bench.db(), &ui);
    validation.Valida(root);   // the first check prunes the stale acknowledgements and loads the matchers
    const int entries = repeatedChecks(validation, times);
    std::printf("%d checks, %d entries\n", times, entries);
    return 0;
}

int main(int argc, char** argv)
{
    QString folder;
    int companies = 300;
    int repeat = 0;
    // The number in each comparison is the length of the option with its equals sign, and also
    // where its value starts. If an option is repeated, the last one wins; other arguments are
    // left for the benchmark library.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-db=", 11) == 0)
            folder = QString::fromLocal8Bit(argv[i] + 11);
        else if (std::strncmp(argv[i], "--companies=", 12) == 0)
            companies = std::atoi(argv[i] + 12);
        else if (std::strncmp(argv[i], "--repeat-check=", 15) == 0)
            repeat = std::atoi(argv[i] + 15);
    }
    // Writing a database takes precedence over repeated checks, and both return before any
    // benchmark starts. An empty folder counts as not given.
    if (!folder.isEmpty())
        return writeDatabase(folder, companies) ? 0 : 1;
    // Text that is not a number is read as 0, which leads on to the benchmarks.
    if (repeat > 0)
        return repeatCheck(repeat);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
