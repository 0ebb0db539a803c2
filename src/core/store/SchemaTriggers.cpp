/*
 * Builds the SQL of one insert and one update trigger from a table's sized text columns, or an
 * empty list when it has none.
 */
#include "SchemaTriggers.h"

namespace SchemaTriggers {
QStringList truncationTriggers(const QString& table, const QList<ColumnInfo>& columns)
{
    QStringList conditions;
    QStringList assignments;
    for (const ColumnInfo& column : columns) {
        if (column.type != ColumnInfo::Type::Text || column.size <= 0)
            continue;
        conditions.append(QStringLiteral("length(NEW.\"%1\") > %2").arg(column.name).arg(column.size));
        assignments.append(QStringLiteral("\"%1\" = substr(\"%1\", 1, %2)").arg(column.name).arg(column.size));
    }
    if (conditions.isEmpty())
        return {};
    // Once the text is cut, WHEN is false for the row, so the inner UPDATE starts no further cut.
    // Columns already within their size pass through substr unchanged.
    const QString body = QStringLiteral(" WHEN %1 BEGIN UPDATE \"%2\" SET %3 WHERE rowid = NEW.rowid; END")
                             .arg(conditions.join(QLatin1String(" OR ")), table, assignments.join(QLatin1String(", ")));
    return {
        QStringLiteral("CREATE TRIGGER \"%1_cut_insert\" AFTER INSERT ON \"%1\"").arg(table) + body,
        QStringLiteral("CREATE TRIGGER \"%1_cut_update\" AFTER UPDATE ON \"%1\"").arg(table) + body,
    };
}
}
