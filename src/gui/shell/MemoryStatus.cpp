/*
 * Turns the text of the Linux kernel's meminfo into kilobyte counts and derives the free share of
 * swap and of all memory as whole percentages, with zeros standing for figures that could not be
 * read.
 */
#include "MemoryStatus.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

MemoryStatus MemoryStatus::parse(const QString& meminfo)
{
    MemoryStatus status;
    // Names with brackets, such as "Active(anon)", do not match and are skipped. The figure is
    // taken without its unit.
    static const QRegularExpression line(QStringLiteral("^(\\w+):\\s+(\\d+)"), QRegularExpression::MultilineOption);
    // -1 marks a text without a MemFree line.
    qint64 freeKb = -1;
    auto it = line.globalMatch(meminfo);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString key = match.captured(1);
        const qint64 value = match.captured(2).toLongLong();
        if (key == QLatin1String("MemTotal"))
            status.totalPhysicalKb = value;
        else if (key == QLatin1String("MemAvailable"))
            status.availablePhysicalKb = value;
        else if (key == QLatin1String("MemFree"))
            freeKb = value;
        else if (key == QLatin1String("SwapTotal"))
            status.totalSwapKb = value;
        else if (key == QLatin1String("SwapFree"))
            status.freeSwapKb = value;
    }
    // Kernels before 3.14 have no MemAvailable line, so plain free memory stands in for it.
    if (status.availablePhysicalKb == 0 && freeKb > 0)
        status.availablePhysicalKb = freeKb;
    return status;
}

MemoryStatus MemoryStatus::read()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parse(QString::fromLatin1(file.readAll()));
}

int MemoryStatus::swapAvailablePercent() const
{
    // A machine without swap gives 0 rather than a division by zero. With 1000 of 3000 kB free,
    // 33.3 rounds to 33.
    if (totalSwapKb <= 0)
        return 0;
    return static_cast<int>(std::lround(100.0 * freeSwapKb / totalSwapKb));
}

int MemoryStatus::virtualAvailablePercent() const
{
    const qint64 total = totalPhysicalKb + totalSwapKb;
    if (total <= 0)
        return 0;
    return static_cast<int>(std::lround(100.0 * (availablePhysicalKb + freeSwapKb) / total));
}
