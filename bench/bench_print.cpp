// The whole filled questionnaire of one company laid out and written to PDF, with 1 and with 10,000
// companies in the database: the print queries select the company by its indexed root, so the time
// must not grow with the database. Run one argument alone (--benchmark_filter=.../10000) to read the
// process's peak memory for it.
#include "BenchDatabase.h"

#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "reports/ChapterFlags.h"
#include "reports/PdfOutput.h"
#include "reports/QuestionnairePrint.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {
double maxRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// Every item of the company answered, twenty types of works and a few justifications.
void fill(Database& db, const QString& root)
{
    const SqlParams company{{QStringLiteral("e"), root}};
    db.execute(QStringLiteral("update InfCad set SUFXCNPJ = '0001', DVCNPJ = '81', RAZAO = 'CONSTRUTORA EXEMPLO LTDA', "
                              "LOGRAD = 'DAS FLORES', NUMLOG = '100', BAIRRO = 'CENTRO', MUNICIP = 'SAO PAULO', CEP = '01001000', "
                              "SIGLAUF = 'SP', DDD = '11', TELEFONE = '32223333', CNAE = '4120', DVCNAE = '4', SITCAD = '01', "
                              "MUDEST = '00', OUTFORMASLIG = '00', CNPJLIG1 = '11444777000161', OBSGERAL = 'Questionário de medição.', "
                              "NRESP = 'MARIA SILVA', EMAILRESP = 'maria@exemplo.com.br' where EMPRESA = :e"),
               company);
    for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
        QStringList assignments;
        for (const QString& column : db.columnNames(QString::fromLatin1(table))) {
            if (column.startsWith(QLatin1Char('V')) && column != QLatin1String("VB320"))
                assignments.append(column + QStringLiteral(" = 1234567"));
        }
        db.execute(QStringLiteral("update %1 set %2 where EMPRESA = :e").arg(QString::fromLatin1(table), assignments.join(QStringLiteral(", "))),
                   company);
    }
    for (int i = 0; i < 20; ++i)
        db.execute(QStringLiteral("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO, VCONTRATANTE, VSUBCONTRATADA, IND_IMPORTADO) "
                                  "values ('2024', :e, :c, :n, 150000, 2500, 0)"),
                   {{QStringLiteral("e"), root}, {QStringLiteral("c"), QStringLiteral("9999.%1").arg(i, 4, 10, QLatin1Char('0'))},
                    {QStringLiteral("n"), QStringLiteral("Obra de construção número %1 declarada pelo informante").arg(i)}});
    for (const char* code : {"016", "045", "152"})
        db.execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, :c, 'Valor conferido com o balanço.')"),
                   {{QStringLiteral("e"), root}, {QStringLiteral("c"), QString::fromLatin1(code)}});
}

// The database of `companies` companies, the one in the middle filled in.
BenchDatabase& filledDatabase(int companies)
{
    BenchDatabase& bench = BenchDatabase::shared(companies);
    static QSet<int> filled;
    if (!filled.contains(companies)) {
        fill(bench.db(), BenchDatabase::rootOf(companies / 2));
        filled.insert(companies);
    }
    return bench;
}

// Queries, layout and drawing of every page into the PDF file (written whole, then renamed).
void BM_PrintFilledQuestionnaire(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    BenchDatabase& bench = filledDatabase(companies);
    const QString root = BenchDatabase::rootOf(companies / 2);
    HeadlessContext context;
    context.publish();
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    TDmquestionario dm(&bench.db(), &ui);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("questionario.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QuestionnairePrint job(dm, root);
        const ReportDocument document = job.imprime(ChapterFlags::todos());
        QString error;
        if (!PdfOutput::grava(document, pdf, QStringLiteral("bench"), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_KB"] = double(QFile(pdf).size()) / 1024.0;
    state.counters["max_rss_MB"] = maxRssMB();
}
}

BENCHMARK(BM_PrintFilledQuestionnaire)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without the file: the print queries and the layout of the pages, what the preview waits for.
void BM_LayoutFilledQuestionnaire(benchmark::State& state)
{
    const int companies = static_cast<int>(state.range(0));
    BenchDatabase& bench = filledDatabase(companies);
    const QString root = BenchDatabase::rootOf(companies / 2);
    HeadlessContext context;
    context.publish();
    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    TDmquestionario dm(&bench.db(), &ui);
    int pages = 0;
    for (auto _ : state) {
        QuestionnairePrint job(dm, root);
        pages = job.imprime(ChapterFlags::todos()).pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutFilledQuestionnaire)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
