#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The rows of a finished SELECT, read whole: the program's result sets are small (one company).
struct ResultSet {
    QStringList columns;
    std::vector<QVariantList> rows;

    bool isEmpty() const { return rows.empty(); }
    int size() const { return static_cast<int>(rows.size()); }
    // Column index by name without regard to case; -1 when absent.
    int column(const QString& name) const;
    QVariant value(int row, const QString& name) const;
};
