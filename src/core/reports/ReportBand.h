#pragma once

#include "ReportItem.h"

#include <QList>
#include <QString>

#include <functional>

// A horizontal strip of a report. Static bands print once; a column header precedes the detail rows
// and is repeated at the top of every page they continue on; a detail band prints once per row of the
// report's data set; the summary only when there were rows; the empty band only when there were none.
class ReportBand {
public:
    enum class Kind { Static, ColumnHeader, Detail, Summary, Empty };

    explicit ReportBand(Kind kind = Kind::Static, qreal height = 0.0, const QString& name = {});

    Kind kind;
    qreal height;                 // mm; grows with stretching items
    QString name;
    QList<ReportItem> items;
    bool keepWithNext = false;    // never left alone at the foot of a page (headings)
    bool newPage = false;         // starts a new page
    // A band whose stretching memo runs over several pages: each line of the memo is placed on its own,
    // so that a long list continues on the next page instead of being cut.
    bool flowLines = false;
    // Runs before the band prints (for each row of a detail band): may set the items' texts; answering
    // false leaves the band out this time.
    std::function<bool(ReportBand& band)> beforePrint;

    ReportItem& add(const ReportItem& item);
    ReportItem* item(const QString& name);
    const ReportItem* item(const QString& name) const;
    // Sets the text of a named item; false when there is none.
    bool setText(const QString& name, const QString& text);
};
