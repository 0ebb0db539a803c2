#pragma once

#include "ValidationEntry.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>

// What a validation run leaves: its entries in reporting order, and whether the run went to its end.
// The error list shows the entries sorted by caption.
class ValidationResult {
public:
    QList<ValidationEntry> entries;   // reporting order; entries[i].indice == i
    bool completed = true;            // false when a failure ended the run early
    QString failure;                  // the failure's message when not completed

    bool isEmpty() const { return entries.isEmpty(); }
    int count() const { return static_cast<int>(entries.size()); }

    // The list order: by caption, entries with the same caption in reporting order.
    QList<ValidationEntry> sorted() const;
    QStringList captions() const;     // in list order
    // The entry of a running number, or null.
    const ValidationEntry* byIndex(int indice) const;
    bool contains(int codigo) const;
    // The entries in list order as JSON objects: code, kind, caption, focus references.
    QJsonArray toJson() const;
};
