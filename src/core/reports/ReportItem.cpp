/*
 * Factories that fill in only what each kind of item needs and leave the rest at the struct's
 * defaults.
 */
#include "ReportItem.h"

ReportItem ReportItem::label(const QRectF& rect, const QString& text, ReportFont font, Qt::Alignment align)
{
    ReportItem item;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.align = align;
    return item;
}

ReportItem ReportItem::value(const QRectF& rect, const QString& field, ValueRule rule, Qt::Alignment align)
{
    ReportItem item;
    // Sharing the field's name lets ReportBand::item and setText find the box by field.
    item.name = field;
    item.rect = rect;
    item.field = field;
    // An empty rule is allowed; the item still counts as bound through its field.
    item.rule = std::move(rule);
    item.font = ReportFont::Value;
    item.align = align;
    item.frame = true;
    return item;
}

ReportItem ReportItem::box(const QRectF& rect, qreal lineWidth)
{
    ReportItem item;
    item.kind = Kind::Box;
    item.rect = rect;
    item.lineWidth = lineWidth;
    return item;
}

ReportItem ReportItem::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal lineWidth)
{
    ReportItem item;
    item.kind = Kind::Line;
    // Keeps the direction: x1 = 10 and x2 = 5 give a width of -5, and the corners still return
    // both endpoints.
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    item.lineWidth = lineWidth;
    return item;
}

ReportItem ReportItem::shade(const QRectF& rect, const QColor& colour)
{
    ReportItem item;
    item.kind = Kind::Fill;
    item.rect = rect;
    item.fill = colour;
    return item;
}
