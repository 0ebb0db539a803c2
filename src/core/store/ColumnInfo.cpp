/*
 * Turns a column's declared type into a broad type and, for sized text, its length.
 */
#include "ColumnInfo.h"

#include <QRegularExpression>

ColumnInfo ColumnInfo::fromDeclaration(const QString& name, const QString& declaredType)
{
    ColumnInfo info;
    info.name = name;
    const QString type = declaredType.trimmed().toUpper();
    // Matches CHAR(n) or VARCHAR(n) as a whole, with free spacing: "varchar( 40 )" gives Text of
    // size 40, while a bare TEXT falls to the prefix tests and keeps size 0.
    static const QRegularExpression textPattern(QStringLiteral("^(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto match = textPattern.match(type);
    if (match.hasMatch()) {
        info.type = Type::Text;
        info.size = match.captured(1).toInt();
    } else if (type.startsWith(QLatin1String("FLOAT")) || type.startsWith(QLatin1String("REAL"))
               || type.startsWith(QLatin1String("DOUBLE"))) {
        info.type = Type::Float;
    } else if (type.startsWith(QLatin1String("INT"))) {
        info.type = Type::Integer;
    } else if (type.startsWith(QLatin1String("TEXT")) || type.startsWith(QLatin1String("CHAR"))) {
        info.type = Type::Text;
    }
    return info;
}
