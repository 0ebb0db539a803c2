#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// Named statement parameters (":pEmpresa"), matched without regard to case.
// A null QVariant binds SQL NULL.
class SqlParams {
public:
    SqlParams() = default;
    SqlParams(std::initializer_list<std::pair<QString, QVariant>> values);

    void set(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;
    bool contains(const QString& name) const;
    // The value of a name given in lower case without its ':'; null when absent. Binding looks names
    // up this way without building a key for every value.
    const QVariant* find(const QString& key) const;
    void clear() { m_values.clear(); }
    const std::vector<std::pair<QString, QVariant>>& values() const { return m_values; }

private:
    std::vector<std::pair<QString, QVariant>> m_values;  // names kept in lower case
};
