#pragma once

#include "ReportFonts.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>

class Dataset;

// The text a data-bound item shows for the current row of its data set.
using ValueRule = std::function<QString(const Dataset& data, const QString& field)>;

// One element of a band: a text (static or bound to a field of a data set), a box, a line or a shaded
// area. Positions are millimetres from the band's top-left corner, the band's left edge being the left
// margin of the page.
struct ReportItem {
    enum class Kind { Text, Box, Line, Fill };

    Kind kind = Kind::Text;
    QString name;                 // "lblEmpresa", "QrrtErros", a field's box ("VA001")
    QRectF rect;
    QString text;                 // the static text, or the text set before printing
    ReportFont font = ReportFont::Caption;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool frame = false;           // a thin box around the text
    bool wrap = false;            // broken into lines at word boundaries
    bool stretch = false;         // the band grows so that the wrapped text fits
    bool growWithBand = false;    // the frame and shading follow the band when another item stretches it
    QColor fill;                  // shading behind the item; none when invalid
    qreal lineWidth = 0.2;        // mm, for frames and lines

    // Binding: a field of a data set, shown by its rule (the field's display text by default).
    QString field;
    ValueRule rule;
    Dataset* dataset = nullptr;
    bool followsReport = true;    // binding the report's data set points this item at it

    bool isBound() const { return !field.isEmpty() || static_cast<bool>(rule); }

    static ReportItem label(const QRectF& rect, const QString& text, ReportFont font = ReportFont::Caption,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A framed value box bound to a field.
    static ReportItem value(const QRectF& rect, const QString& field, ValueRule rule = {},
                            Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    static ReportItem box(const QRectF& rect, qreal lineWidth = 0.2);
    static ReportItem line(qreal x1, qreal y1, qreal x2, qreal y2, qreal lineWidth = 0.2);
    static ReportItem shade(const QRectF& rect, const QColor& colour);
};
