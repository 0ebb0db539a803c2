#pragma once

#include <QRectF>
#include <QtGlobal>

// The sheet every report is laid out on: A4 portrait, 10 mm margins, in millimetres. Every page has
// the title band at the top and a footer line with the page number at the bottom; bands fill the body
// between them.
namespace ReportGeometry {
inline constexpr qreal kPageWidth = 210.0;
inline constexpr qreal kPageHeight = 297.0;
inline constexpr qreal kMargin = 10.0;
inline constexpr qreal kContentWidth = kPageWidth - 2 * kMargin;   // 190
inline constexpr qreal kHeaderHeight = 21.0;
inline constexpr qreal kFooterHeight = 6.0;
inline constexpr qreal kBodyTop = kMargin + kHeaderHeight + 2.0;
inline constexpr qreal kBodyBottom = kPageHeight - kMargin - kFooterHeight - 1.0;
inline constexpr qreal kBodyHeight = kBodyBottom - kBodyTop;

// Millimetres to the pixels of a device of `dpi` dots per inch, and back.
inline qreal toDots(qreal mm, qreal dpi) { return mm * dpi / 25.4; }
inline qreal toMm(qreal dots, qreal dpi) { return dots * 25.4 / dpi; }
inline QRectF toDots(const QRectF& mm, qreal dpiX, qreal dpiY)
{
    return QRectF(toDots(mm.x(), dpiX), toDots(mm.y(), dpiY), toDots(mm.width(), dpiX), toDots(mm.height(), dpiY));
}
}
