/*
 * Looks up cells of a finished result by row number and column name, answering gaps with -1 or a
 * null QVariant.
 */
#include "ResultSet.h"

int ResultSet::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ResultSet::value(int row, const QString& name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= size())
        return {};
    return rows[static_cast<size_t>(row)][c];
}
