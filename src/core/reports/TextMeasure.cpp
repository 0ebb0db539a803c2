/*
 * Measures text against a one-pixel image set to 1200 dots per inch, so the results do not depend
 * on the screen's resolution. Widths and heights are converted between millimetres and dots at
 * that same resolution. The two wrapping functions must share the wrap option, the width and the
 * reference device, or the number of lines and the height would disagree.
 */
#include "TextMeasure.h"

#include "ReportGeometry.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace {
constexpr qreal kDpi = 1200.0;

const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 gives 47244 dots per metre, the unit in which QImage keeps its resolution.
        const int dotsPerMeter = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFontMetricsF metrics(const QFont& font)
{
    return QFontMetricsF(font, &referenceDevice());
}
}

qreal TextMeasure::widthMm(const QFont& font, const QString& text)
{
    return ReportGeometry::toMm(metrics(font).horizontalAdvance(text), kDpi);
}

qreal TextMeasure::lineHeightMm(const QFont& font)
{
    return ReportGeometry::toMm(metrics(font).height(), kDpi);
}

QTextOption TextMeasure::wrapOption(Qt::Alignment align)
{
    QTextOption option(align);
    // Words stay whole where they can; a word longer than the line (an address, a code) is broken.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal TextMeasure::wrappedHeightMm(const QFont& font, const QString& text, qreal widthMm)
{
    if (text.isEmpty())
        return lineHeightMm(font);
    QString laid = text;
    // QTextLayout does not end a line at "\n"; the line separator forces the break inside one
    // layout.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, const_cast<QImage*>(&referenceDevice()));
    layout.setTextOption(wrapOption(Qt::AlignLeft));
    const qreal width = ReportGeometry::toDots(widthMm, kDpi);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width decides how much text the line takes, so it must precede both the
        // height and the next createLine().
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return ReportGeometry::toMm(height, kDpi);
}

QStringList TextMeasure::wrappedLines(const QFont& font, const QString& text, qreal widthMm)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // A blank paragraph counts as one line, matching the single line height that
        // wrappedHeightMm returns for empty text.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, const_cast<QImage*>(&referenceDevice()));
        layout.setTextOption(wrapOption(Qt::AlignLeft));
        const qreal width = ReportGeometry::toDots(widthMm, kDpi);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

qreal TextMeasure::fittingPointSize(const QFont& font, const QString& text, qreal widthMm, qreal minimum)
{
    qreal size = font.pointSizeF();
    QFont probe(font);
    // From 10 points with a minimum of 9 it tries 10, 9.75, 9.5 and 9.25, then returns 9
    // unmeasured.
    while (size > minimum) {
        probe.setPointSizeF(size);
        if (TextMeasure::widthMm(probe, text) <= widthMm)
            return size;
        size -= 0.25;
    }
    return minimum;
}
