#include "TextMeasure.h"

#include "ReportGeometry.h"

#include <QFontMetricsF>
#include <QImage>

namespace {
constexpr qreal kDpi = 1200.0;

const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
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

qreal TextMeasure::wrappedHeightMm(const QFont& font, const QString& text, qreal widthMm)
{
    if (text.isEmpty())
        return lineHeightMm(font);
    const qreal width = ReportGeometry::toDots(widthMm, kDpi);
    const QRectF bounds = metrics(font).boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return ReportGeometry::toMm(bounds.height(), kDpi);
}

qreal TextMeasure::fittingPointSize(const QFont& font, const QString& text, qreal widthMm, qreal minimum)
{
    qreal size = font.pointSizeF();
    QFont probe(font);
    while (size > minimum) {
        probe.setPointSizeF(size);
        if (TextMeasure::widthMm(probe, text) <= widthMm)
            return size;
        size -= 0.25;
    }
    return minimum;
}
