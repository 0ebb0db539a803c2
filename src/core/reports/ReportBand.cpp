/*
 * Holds a band's items and finds them by name with a linear search in which the first match wins.
 */
#include "ReportBand.h"

ReportBand::ReportBand(Kind kind, qreal height, const QString& name)
    : kind(kind), height(height), name(name)
{
}

ReportItem& ReportBand::add(const ReportItem& item)
{
    // The list stores a copy; the returned reference lets the caller adjust it, but only until the
    // list next changes.
    items.append(item);
    return items.last();
}

ReportItem* ReportBand::item(const QString& name)
{
    for (ReportItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

const ReportItem* ReportBand::item(const QString& name) const
{
    for (const ReportItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

bool ReportBand::setText(const QString& name, const QString& text)
{
    ReportItem* found = item(name);
    if (!found)
        return false;
    found->text = text;
    return true;
}
