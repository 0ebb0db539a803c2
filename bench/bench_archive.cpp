// Adding and extracting backup archive members of 1 MB and 100 MB, and the peak memory of a 200 MB
// member. The data are the same rows that bench_packer writes.

#include "backup/TZLBArchive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <map>

namespace {

constexpr qint64 kMB = 1024 * 1024;

// Rows shaped like the program's JSON table dumps, or noise (the same generator as bench_packer).
bool writeData(const QString& path, qint64 size, bool noise)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    quint32 x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    QByteArray chunk;
    for (qint64 written = 0; written < size;) {
        chunk.clear();
        while (chunk.size() < kMB) {
            if (noise) {
                const quint32 value = next();
                chunk.append(reinterpret_cast<const char*>(&value), 4);
            } else {
                chunk += QStringLiteral("{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"%1\",\"VA%2\":\"%3\",\"VB022A\":\"%4\"},\r\n")
                             .arg(next() % 100000000, 8, 10, QLatin1Char('0'))
                             .arg(next() % 300, 3, 10, QLatin1Char('0'))
                             .arg(next() % 1000000)
                             .arg(next() % 50)
                             .toLatin1();
            }
        }
        const qint64 part = qMin<qint64>(chunk.size(), size - written);
        if (file.write(chunk.constData(), part) != part)
            return false;
        written += part;
    }
    return true;
}

QString benchFolder()
{
    static QTemporaryDir dir(QDir(qEnvironmentVariable("QARI_BENCH_TMP", QDir::tempPath())).filePath(QStringLiteral("qari-bench-XXXXXX")));
    return dir.path();
}

QString dataFile(qint64 size, bool noise = false)
{
    static std::map<std::pair<qint64, bool>, QString> files;
    QString& path = files[{size, noise}];
    if (path.isEmpty()) {
        path = QDir(benchFolder()).filePath(QStringLiteral("InfCad%1%2.json").arg(size).arg(noise ? "n" : "t"));
        writeData(path, size, noise);
    }
    return path;
}

QString archivePath()
{
    return QDir(benchFolder()).filePath(QStringLiteral("bench.dat"));
}

void build(const QString& source, TFileCompressionLevel level = fcDefault)
{
    QFile::remove(archivePath());
    TZLBArchive archive;
    archive.SetCompressionLevel(level);
    archive.New(archivePath());
    archive.Add(source);
}

void BM_ArchiveAdd(benchmark::State& state)
{
    const qint64 size = state.range(0) * kMB;
    const QString source = dataFile(size);
    for (auto _ : state)
        build(source, TFileCompressionLevel(state.range(1)));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["archive_MB"] = double(QFile(archivePath()).size()) / double(kMB);
}
BENCHMARK(BM_ArchiveAdd)->Args({1, fcDefault})->Args({100, fcDefault})->Args({100, fcFastest})->Args({100, fcMaximum})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArchiveExtract(benchmark::State& state)
{
    const qint64 size = state.range(0) * kMB;
    build(dataFile(size));
    const QString target = QDir(benchFolder()).filePath(QStringLiteral("out"));
    for (auto _ : state) {
        TZLBArchive archive;
        archive.SetCheckCRC(state.range(1) != 0);
        archive.Open(archivePath());
        archive.ExtractAll(target);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ArchiveExtract)->Args({1, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// A 200 MB member added and extracted: both stream, so the process's peak memory stays far below
// the member's size. Run it alone (--benchmark_filter=PeakMemory) to read max RSS.
void BM_PeakMemory200MB(benchmark::State& state)
{
    const qint64 size = 200 * kMB;
    const QString source = dataFile(size, state.range(0) != 0);
    const QString target = QDir(benchFolder()).filePath(QStringLiteral("out200"));
    for (auto _ : state) {
        build(source);
        TZLBArchive archive;
        archive.SetCheckCRC(true);
        archive.Open(archivePath());
        archive.ExtractAll(target);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["member_MB"] = double(size) / double(kMB);
    state.counters["max_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemory200MB)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}

BENCHMARK_MAIN();
