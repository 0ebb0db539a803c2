#pragma once

// What a PDF file holds, read back with poppler's tools: its text, its page count, its sheet.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

inline QString pdfToolOutput(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString& path)
{
    return pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

inline int pdfPages(const QString& path)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfToolOutput(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The first page's sheet in points, "595 x 842" for A4 portrait (rounded; a turned page as shown).
inline QString pdfSheet(const QString& path)
{
    const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (!match.hasMatch())
        return {};
    int width = qRound(match.captured(1).toDouble());
    int height = qRound(match.captured(2).toDouble());
    const QRegularExpressionMatch rotation = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(info);
    if (rotation.hasMatch() && rotation.captured(1).toInt() % 180 == 90)
        std::swap(width, height);
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}
