// Adding and extracting backup archive members of 1 MB and 100 MB, and the peak memory of a 200 MB
// member. The data are the same rows that bench_packer writes.

#include "BenchData.h"
#include "backup/TZLBArchive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <map>

namespace {

using benchdata::benchFolder;
using benchdata::kMB;
using benchdata::writeData;

// Times the archive class on generated files and reports throughput, archive size and peak memory.
// Each benchmark gets its input from a cache that writes a file once per size and kind, then packs
// it into the one archive path they all share. Extraction opens what the last build left there, so
// a build must come first.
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
    // The archive of the previous round goes first, so each call starts from no file.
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
    // Throughput counts the bytes of the source, not of the archive: 100 MB is 104857600 bytes a
    // round at every level.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["archive_MB"] = double(QFile(archivePath()).size()) / double(kMB);
}
BENCHMARK(BM_ArchiveAdd)->Args({1, fcDefault})->Args({100, fcDefault})->Args({100, fcFastest})->Args({100, fcMaximum})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArchiveExtract(benchmark::State& state)
{
    const qint64 size = state.range(0) * kMB;
    // Built once before the loop, so only opening and extracting are timed.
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
    // Argument 0 packs the JSON rows, 1 the noise, which hardly compresses.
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
    // Linux gives ru_maxrss in KB, hence the division by 1024. It is the highest value since the
    // process started, so a later benchmark in the same run can't show less than an earlier one.
    state.counters["max_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemory200MB)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}

BENCHMARK_MAIN();
