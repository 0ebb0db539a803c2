/*
 * Collects the texts of a page's primitives in stored order; the lookup by name keeps empty texts,
 * while the full list leaves them out.
 */
#include "ReportPage.h"

#include <QStringList>

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const ReportPrimitive& item : items) {
        if (item.kind == ReportPrimitive::Kind::Text && !item.text.isEmpty())
            result.append(item.text);
    }
    return result;
}

QStringList ReportPage::textsOf(const QString& name) const
{
    QStringList result;
    for (const ReportPrimitive& item : items) {
        if (item.kind == ReportPrimitive::Kind::Text && item.name == name)
            result.append(item.text);
    }
    return result;
}
