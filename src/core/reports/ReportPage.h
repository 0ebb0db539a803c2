#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

// What one laid-out page draws: its title-band texts and the primitives of its bands, in page
// millimetres. Pages are plain values, so a document can be drawn on any device any number of times.
struct ReportPrimitive {
    enum class Kind { Text, Box, Line, Fill };
    Kind kind = Kind::Text;
    QString name;       // the item's name (a field's box is named after the field)
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    qreal lineWidth = 0.2;
    QColor colour;
};

struct ReportPage {
    QString report;     // the report that laid it out ("TrptQuest02")
    QString nomePesq;   // lblNomePesq
    QString empresa;    // lblEmpresa
    QList<ReportPrimitive> items;

    // The page's own texts in drawing order (the title band's excluded), for tests and diagnostics.
    QStringList texts() const;
    // The texts printed by the items of that name, in drawing order.
    QStringList textsOf(const QString& name) const;
};
