#pragma once

#include "ColumnInfo.h"

#include <QList>
#include <QStringList>

// Triggers that cut text to its column's declared size after every insert and update, so that no
// path of writing (live views, INSERT … SELECT, bulk loads) can store more than the column holds.
namespace SchemaTriggers {
QStringList truncationTriggers(const QString& table, const QList<ColumnInfo>& columns);
}
