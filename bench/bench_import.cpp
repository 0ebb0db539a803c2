// The CSV import of 10,000 questionnaires, each followed by three product lines, into an empty database
// and into one that already holds 10,000 companies; and the import's peak memory for files of two sizes
// (it reads line by line, so the peak should not follow the file).
//
// For bench/compare-import.sh, which times the same rows written by the sqlite3 tool:
//   bench_import --write-csv=PATH [--records=N]          writes the file to import
//   bench_import --write-sql=PATH --csv=PATH             imports it into a scratch database and writes
//                                                        the rows it got as plain INSERT statements, one
//                                                        transaction per record
#include "BenchDatabase.h"

#include "import/QuestionnaireImport.h"
#include "register/Cnpj.h"
#include "store/Database.h"
#include "store/DatabaseInstaller.h"
#include "text/Windows1252.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Generates questionnaires as CSV, imports them into scratch databases and reports speed and peak
// memory. The CSV files and the template databases are made once per size and kept for the run;
// each import works on its own copy of a template, so no run sees the rows of another. Memory is
// measured in a forked child that sends its figure back through a pipe. The command-line modes use
// the same generator and import, but end before the benchmark library starts.
constexpr int kRecords = 10000;

QString dataFolder()
{
    return qEnvironmentVariable("QARI_TEST_DATA_DIR", QStringLiteral(QARI_SOURCE_DATA_DIR));
}

struct Place {
    const char* uf;
    const char* municipio;
    const char* distrito;
    const char* bairro;
    const char* cep;
    const char* ddd;
};
// Record i takes row i % 6, so records 5, 11, 17 and so on carry the lower-case state and the town
// with an apostrophe.
const Place kPlaces[] = {
    {"SP", "São Paulo", "Sé", "LIBERDADE", "01310100", "11"},
    {"RJ", "Rio de Janeiro", "Centro", "CENTRO", "20040000", "21"},
    {"MG", "Belo Horizonte", "Barreiro", "BARREIRO", "30130000", "31"},
    {"DF", "Brasília", "Gama", "SETOR LESTE", "72400000", "61"},
    {"RS", "Porto Alegre", "Centro", "CENTRO HISTÓRICO", "90010000", "51"},
    {"ro", "alta floresta d'oeste", "Sede", "CENTRO", "76870000", "69"},
};

// Eight digits, in a range apart from BenchDatabase::rootOf, whose 10,000 companies end at
// 10069993: the imported companies are new to the filled database too.
QString rootOf(int i)
{
    return QString::number(30000000 + i);
}

// One questionnaire record and its three products (two of the institute's list, one new).
QString record(int i)
{
    const Place& place = kPlaces[i % (sizeof kPlaces / sizeof kPlaces[0])];
    const QString root = rootOf(i);
    // The check digits are computed from the root and the branch number, so they change with every
    // record.
    const QString dv = Cnpj::DigitosVerificadores(root + QStringLiteral("0001"));
    QStringList f(265, QString());
    const QStringList head = {
        "0", root, "0001", dv, QStringLiteral("Construtora Número %1 Ltda").arg(i), place.uf, place.municipio, place.distrito,
        "Rua", "DAS FLORES", QString::number(i % 2000), "SALA 1", place.bairro, place.cep, place.ddd, "33334444", "4120", "4",
        "www.exemplo.com.br", "0001", dv, place.uf, place.municipio, place.distrito, "Avenida", "Central", "S/N", "",
        place.bairro, place.cep, place.ddd, "33335555", "1", "1", "01", "", "", "00", "", "", "", "02", "35",
        "Maria Souza", "Contadora", "11", "33336666", "12", "maria@exemplo.com.br", "", "", ""};
    // The head fills positions 1 to 52 (indexes 0 to 51); the numbers below take over at position
    // 53.
    for (int p = 0; p < head.size(); ++p)
        f[p] = head[p];
    // The seed depends on i alone, so a record is the same in every run. It must not be zero, as
    // this generator would then give only zeros.
    quint32 x = 2463534242u + static_cast<quint32>(i);
    for (int p = 53; p <= 265; ++p) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        f[p - 1] = QString::number(x % 1000000);
    }
    // From here on, fixed values replace some of the random numbers, so these lines must stay
    // after the loop. Here the index counts from 0 (position 70), while the list below holds
    // positions counted from 1.
    f[69] = QStringLiteral("1");           // VB320
    for (int p : {118, 120, 122})
        f[p - 1] = QStringLiteral("outros");
    f[263] = QStringLiteral("00");         // OUTFORMASLIG
    QString text = f.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    text += QStringLiteral("1;0;%1;4120.2010;%2;0\r\n").arg(root).arg(i * 10);
    text += QStringLiteral("1;0;%1;4211.2030;%2;%3\r\n").arg(root).arg(i).arg(i * 2);
    // For record 7 the product lines hold root 30000007, with 70 and 0, then 7 and 14, then the
    // code 9999.0007. The code's last four digits repeat after 10,000 records, but under another
    // root.
    text += QStringLiteral("1;1;%1;9999.%2;100;200;Obra especial %3\r\n").arg(root).arg(i % 10000, 4, 10, QLatin1Char('0')).arg(i);
    return text;
}

bool writeCsv(const QString& path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Encoded and written one record at a time, so memory doesn't grow with the number of records.
    for (int i = 0; i < records; ++i)
        file.write(Windows1252::encode(record(i)));
    return file.error() == QFileDevice::NoError;
}

QString csvOf(int records)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q%1.csv").arg(records));
    // The static folder lasts as long as the process, so a file of a given size is written by the
    // first call and reused by later ones.
    if (!QFile::exists(path))
        writeCsv(path, records);
    return path;
}

// A database file to copy for every run: installed from the data, with `companies` companies already in it.
QString templateOf(int companies)
{
    static QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("t%1").arg(companies));
    if (!QFile::exists(folder + QLatin1Char('/') + QLatin1String(Database::kFileName))) {
        DatabaseInstaller::install(dataFolder(), folder);
        auto db = Database::open(folder);
        // One transaction for all the companies, so that filling the template doesn't commit row
        // by row.
        Transaction transaction(*db);
        for (int i = 0; i < companies; ++i) {
            for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
                db->execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QLatin1String(table)),
                            {{QStringLiteral("e"), BenchDatabase::rootOf(i)}});
        }
        transaction.commit();
        // Moves what is still in the write-ahead log into the database file. copyOf copies that
        // file alone, so without this step the copies could miss the companies. It has to follow
        // the commit, as a checkpoint can't run inside an open write transaction.
        db->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return folder;
}

// A fresh copy of a template's database in a folder of its own.
QString copyOf(const QString& templateFolder, QTemporaryDir& dir)
{
    const QString folder = dir.filePath(QStringLiteral("db"));
    // QFile::copy doesn't overwrite, so a database left from an earlier call with the same folder
    // has to go first. The copy lives as long as the caller's temporary folder.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(templateFolder + QLatin1Char('/') + QLatin1String(Database::kFileName),
                folder + QLatin1Char('/') + QLatin1String(Database::kFileName));
    return folder;
}

QuestionnaireImport::Result importInto(const QString& folder, const QString& csv, qint64* logLines = nullptr)
{
    // The connection is local, so opening and closing it count in the time, and the caller may
    // open the folder again afterwards.
    auto db = Database::open(folder);
    QuestionnaireImport job(*db, QStringLiteral("2024"), QStringLiteral("bench"));
    qint64 lines = 0;
    // The log lines are only counted, so the time has no output to a screen or file in it.
    job.setLog([&lines](const QString&) { ++lines; });
    const QuestionnaireImport::Result result = job.run(csv);
    if (logLines)
        *logLines = lines;
    return result;
}

void importBenchmark(benchmark::State& state, int companies)
{
    // The file and the template are ready before the loop; inside it, copying the template is kept
    // out of the time.
    const QString csv = csvOf(kRecords);
    const QString source = templateOf(companies);
    qint64 lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString folder = copyOf(source, dir);
        state.ResumeTiming();
        const QuestionnaireImport::Result result = importInto(folder, csv, &lines);
        // The rate below assumes that all the records went in, so a partial import ends the
        // benchmark with an error instead of a figure.
        if (result.questionnairesImported != kRecords) {
            state.SkipWithError("not every questionnaire was imported");
            break;
        }
    }
    state.counters["records"] = kRecords;
    state.counters["log_lines"] = double(lines);
    // The library divides this by the elapsed time: 10,000 questionnaires in 4 seconds show as
    // 2,500 per second. Product lines aren't counted.
    state.counters["records_per_s"] = benchmark::Counter(double(kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * QFileInfo(csv).size());
}

void BM_ImportIntoEmptyDatabase(benchmark::State& state)
{
    importBenchmark(state, 0);
}
BENCHMARK(BM_ImportIntoEmptyDatabase)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ImportInto10000Companies(benchmark::State& state)
{
    importBenchmark(state, 10000);
}
BENCHMARK(BM_ImportInto10000Companies)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The peak memory of a process that imports a file of `records` records (a child of its own, so that
// nothing else weighs on the figure).
double childPeakMB(int records)
{
    // Both are made in the parent, so the child only copies the template and imports, and later
    // calls find them ready.
    const QString csv = csvOf(records);
    const QString source = templateOf(0);
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        QTemporaryDir dir;
        importInto(copyOf(source, dir), csv);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long kb = usage.ru_maxrss;
        [[maybe_unused]] const ssize_t written = write(channel[1], &kb, sizeof kb);
        // Leaves without running static destructors, which in the child would delete the temporary
        // folders the parent still uses.
        _exit(0);
    }
    // The parent's own write end must be closed before the read. Otherwise a child that died
    // without writing would leave the read waiting forever; now it returns 0 bytes and kb becomes
    // -1.
    close(channel[1]);
    long kb = -1;
    if (read(channel[0], &kb, sizeof kb) != sizeof kb)
        kb = -1;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    // KB to MB: 51200 gives 50. A negative result means that no figure was obtained.
    return double(kb) / 1024.0;
}

void BM_PeakMemory(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    double peak = 0;
    for (auto _ : state)
        peak = childPeakMB(records);
    // The file's size stands beside the peak, so the runs of 1,000 and 10,000 records show whether
    // memory follows the file.
    state.counters["file_MB"] = double(QFileInfo(csvOf(records)).size()) / (1024.0 * 1024.0);
    state.counters["max_rss_MB"] = peak;
}
BENCHMARK(BM_PeakMemory)->Arg(1000)->Arg(kRecords)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

QString sqlValue(const QVariant& value)
{
    // Tested before the type, as a null text would otherwise be written as an empty string.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Double:
        // 17 significant digits are enough to read back exactly the same double; 0.1 becomes
        // 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toString();
    default:
        // A quote inside the text is doubled: d'oeste becomes 'd''oeste'.
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
}

QString insertOf(const QString& table, const ResultSet& rows, int row)
{
    QStringList values;
    for (const QVariant& value : rows.rows[static_cast<size_t>(row)])
        values << sqlValue(value);
    // The three texts go in with a single arg call, so a %1 inside a value isn't taken for a
    // placeholder.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n").arg(table, rows.columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

// The rows an import of the file writes, as the statements a plain SQL client would run for them.
bool writeSql(const QString& path, const QString& csv)
{
    QTemporaryDir dir;
    const QString folder = copyOf(templateOf(0), dir);
    if (importInto(folder, csv).questionnairesRead == 0)
        return false;
    // The import has closed its own connection by now, so this one reads what was committed to the
    // file.
    auto db = Database::open(folder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const ResultSet companies = db->select(QStringLiteral("select EMPRESA from InfCad order by rowid"));
    for (int c = 0; c < companies.size(); ++c) {
        const SqlParams params{{QStringLiteral("e"), companies.rows[static_cast<size_t>(c)].front()}};
        QString text = QStringLiteral("BEGIN;\n");
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"}) {
            const ResultSet rows = db->select(QStringLiteral("select * from %1 where EMPRESA = :e").arg(QLatin1String(table)), params);
            // Takes the first row only: these four tables hold one row per company, and each must
            // have it.
            text += insertOf(QString::fromLatin1(table), rows, 0);
        }
        text += QStringLiteral("COMMIT;\n");
        for (const char* table : {"InfProdZena", "InfProdNovo"}) {
            const ResultSet rows = db->select(QStringLiteral("select * from %1 where EMPRESA = :e order by rowid").arg(QLatin1String(table)), params);
            // Each product has a transaction of its own, so a company with three products gives
            // four: one for its four single rows and three for the products.
            for (int r = 0; r < rows.size(); ++r)
                text += QStringLiteral("BEGIN;\n") + insertOf(QString::fromLatin1(table), rows, r) + QStringLiteral("COMMIT;\n");
        }
        file.write(text.toUtf8());
    }
    return file.error() == QFileDevice::NoError;
}
}

int main(int argc, char** argv)
{
    QString csvPath;
    QString sqlPath;
    int records = kRecords;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-csv=", 12) == 0)
            csvPath = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--write-sql=", 12) == 0)
            sqlPath = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--csv=", 6) == 0)
            csvPath = QString::fromLocal8Bit(argv[i] + 6);
        else if (std::strncmp(argv[i], "--records=", 10) == 0)
            records = std::atoi(argv[i] + 10);
    }
    // Tested first, because --csv= and --write-csv= fill the same variable: with --write-sql= it
    // names the file to read, otherwise the file to write. The exit status is 0 on success and 1
    // on failure, for the calling script.
    if (!sqlPath.isEmpty())
        return writeSql(sqlPath, csvPath) ? 0 : 1;
    if (!csvPath.isEmpty())
        return writeCsv(csvPath, records) ? 0 : 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
