// Packing and verifying delivery packages of 1 MB and 100 MB, and the peak memory of a 200 MB item.
// `bench_packer --write-data=PATH --size-mb=N [--noise]` writes the benchmark's data to a file, so that
// bench/compare-tools.sh can time zip, md5sum and gzip on the very same bytes.

#include "BenchData.h"
#include "delivery/TPacker.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

using benchdata::benchFolder;
using benchdata::kMB;
using benchdata::writeData;

// One data file and one package per size, made once.
QString dataFolder(qint64 size, bool noise = false)
{
    static std::map<std::pair<qint64, bool>, QString> folders;
    QString& folder = folders[{size, noise}];
    if (folder.isEmpty()) {
        folder = QDir(benchFolder()).filePath(QStringLiteral("%1%2").arg(size).arg(noise ? "n" : "t"));
        QDir().mkpath(folder + QStringLiteral("/out"));
        writeData(QDir(folder).filePath(QStringLiteral("InfCad.json")), size, noise);
    }
    return folder;
}

void configure(TPacker& packer, const QString& folder)
{
    packer.SetBaseDirectory(folder);
    packer.SetTempDirectory(folder + QStringLiteral("/out"));
    packer.SetFileName(QDir(folder).filePath(QStringLiteral("bench.pck")));
    packer.SetFiles({QStringLiteral("InfCad.json")});
    packer.SetHeader({QStringLiteral("ANO=2024"), QStringLiteral("EMPRESA=12345678")});
}

double maxRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

void BM_Pack(benchmark::State& state)
{
    const qint64 size = state.range(0) * kMB;
    const QString folder = dataFolder(size);
    for (auto _ : state) {
        TPacker packer;
        configure(packer, folder);
        packer.Pack();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Pack)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The digest check over the whole package: what `package verify` does.
void BM_CheckSignature(benchmark::State& state)
{
    const qint64 size = state.range(0) * kMB;
    const QString folder = dataFolder(size, state.range(1) != 0);
    TPacker packer;
    configure(packer, folder);
    packer.Pack();
    const qint64 packageSize = QFile(packer.FullPath()).size();
    for (auto _ : state) {
        TPacker reader;
        reader.SetFileName(packer.FullPath());
        if (reader.CheckSignature() != 0)
            state.SkipWithError("package does not verify");
    }
    state.SetBytesProcessed(state.iterations() * packageSize);
    state.counters["package_MB"] = double(packageSize) / double(kMB);
}
BENCHMARK(BM_CheckSignature)->Args({1, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// Signature plus item-by-item comparison with the files: what the export does after packing.
void BM_TestIntegrity(benchmark::State& state)
{
    const qint64 size = state.range(0) * kMB;
    const QString folder = dataFolder(size);
    TPacker packer;
    configure(packer, folder);
    packer.Pack();
    for (auto _ : state) {
        if (packer.TestIntegrity(true) != 0)
            state.SkipWithError("integrity test failed");
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_TestIntegrity)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 200 MB item packed, verified and unpacked: every step streams, so the process's peak memory
// stays far below the item's size. Run it alone (--benchmark_filter=PeakMemory) to read max RSS.
void BM_PeakMemory200MB(benchmark::State& state)
{
    const qint64 size = 200 * kMB;
    const QString folder = dataFolder(size, true);
    for (auto _ : state) {
        TPacker packer;
        configure(packer, folder);
        packer.Pack();
        if (packer.CheckSignature() != 0)
            state.SkipWithError("package does not verify");
        packer.SetBaseDirectory(folder + QStringLiteral("/out"));
        packer.UnpackAll();
    }
    state.counters["item_MB"] = double(size) / double(kMB);
    state.counters["max_rss_MB"] = maxRssMB();
}
BENCHMARK(BM_PeakMemory200MB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    QString dataPath;
    qint64 sizeMB = 0;
    bool noise = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-data=", 13) == 0)
            dataPath = QString::fromLocal8Bit(argv[i] + 13);
        else if (std::strncmp(argv[i], "--size-mb=", 10) == 0)
            sizeMB = std::atoll(argv[i] + 10);
        else if (std::strcmp(argv[i], "--noise") == 0)
            noise = true;
    }
    if (!dataPath.isEmpty())
        return writeData(dataPath, sizeMB * kMB, noise) ? 0 : 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
