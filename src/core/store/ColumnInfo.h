#pragma once

#include <QString>

// A column as the schema declares it: CHAR(n), FLOAT or INT.
struct ColumnInfo {
    enum class Type { Text, Float, Integer, Other };
    QString name;
    Type type = Type::Other;
    int size = 0;  // characters, for text columns

    static ColumnInfo fromDeclaration(const QString& name, const QString& declaredType);
};
