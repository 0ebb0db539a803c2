#pragma once

#include <QString>

class QWidget;

// What a screen reader says for a chapter's field: its item code and the caption the respondent reads
// beside it ("01 Ligado à construção"), or the caption alone for a field without an item code.
namespace AccessibleName {
QString of(const QString& itemCode, const QString& caption);
void set(QWidget* field, const QString& itemCode, const QString& caption);
}
