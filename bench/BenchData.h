#pragma once

// Data for the file-format benchmarks: rows shaped like the program's JSON table dumps
// (compressible as real dumps are) or noise, written in 1 MB chunks so that any size fits in memory.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace benchdata {

inline constexpr qint64 kMB = 1024 * 1024;

inline bool writeData(const QString& path, qint64 size, bool noise)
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

// A scratch folder for the whole run (QARI_BENCH_TMP chooses where).
inline QString benchFolder()
{
    static QTemporaryDir dir(QDir(qEnvironmentVariable("QARI_BENCH_TMP", QDir::tempPath())).filePath(QStringLiteral("qari-bench-XXXXXX")));
    return dir.path();
}

}
