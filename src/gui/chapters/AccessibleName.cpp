#include "AccessibleName.h"

#include <QWidget>

namespace AccessibleName {
QString of(const QString& itemCode, const QString& caption)
{
    // Captions end in a colon or carry the blanks of the printed form; the name is read aloud.
    QString text = caption.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    text = text.trimmed();
    const QString code = itemCode.trimmed();
    return code.isEmpty() ? text : code + QLatin1Char(' ') + text;
}

void set(QWidget* field, const QString& itemCode, const QString& caption)
{
    if (field)
        field->setAccessibleName(of(itemCode, caption));
}
}
