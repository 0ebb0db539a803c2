/*
 * Paints three buildings and a crane into whatever rectangle the caller gives. Coordinates are
 * written in a fixed design space, and two lambdas turn them into painter units. Filled shapes
 * come first without an outline, then the strokes, and the caller's painter state is restored at
 * the end.
 */
#include "ReportLogo.h"

#include <QPainter>
#include <QPainterPath>

void ReportLogo::paint(QPainter& painter, const QRectF& target)
{
    // Drawn in a 100 x 60 design box scaled into the target, proportions kept.
    const qreal scale = qMin(target.width() / 100.0, target.height() / 60.0);
    // The spare space is split evenly: a 200 x 60 target gives scale 1 and moves the drawing 50 to
    // the right.
    const QPointF origin(target.x() + (target.width() - 100.0 * scale) / 2.0, target.y() + (target.height() - 60.0 * scale) / 2.0);
    auto r = [&](qreal x, qreal y, qreal w, qreal h) { return QRectF(origin.x() + x * scale, origin.y() + y * scale, w * scale, h * scale); };
    auto p = [&](qreal x, qreal y) { return QPointF(origin.x() + x * scale, origin.y() + y * scale); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x2f, 0x4f, 0x7f);
    const QColor light(0x9c, 0xae, 0xc6);
    // A small skyline of buildings under construction, under a crane.
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawRect(r(6, 26, 16, 30));
    painter.setBrush(ink);
    painter.drawRect(r(24, 14, 18, 42));
    painter.setBrush(light);
    painter.drawRect(r(44, 34, 14, 22));
    painter.setBrush(Qt::white);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col)
            painter.drawRect(r(26.5 + col * 5.5, 18 + row * 7.5, 3, 4));
    }
    // Pen widths are multiplied by the scale here because the painter itself gets no transform.
    QPen crane(ink, 1.6 * scale);
    painter.setPen(crane);
    painter.drawLine(p(66, 56), p(66, 6));
    painter.drawLine(p(56, 8), p(96, 8));
    painter.drawLine(p(90, 8), p(90, 22));
    painter.drawLine(p(66, 14), p(74, 8));
    painter.setPen(QPen(ink, 2.0 * scale));
    painter.drawLine(p(2, 57), p(98, 57));
    painter.restore();
}
