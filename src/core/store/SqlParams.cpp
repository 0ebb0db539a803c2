/*
 * Keeps the parameters as a list in the order they were first set, searched from the front, with
 * each name stored once in the lower-case form that key() gives.
 */
#include "SqlParams.h"

namespace {
QString key(const QString& name)
{
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toLower();
}
}

SqlParams::SqlParams(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        set(name, value);
}

void SqlParams::set(const QString& name, const QVariant& value)
{
    const QString k = key(name);
    for (auto& entry : m_values) {
        if (entry.first == k) {
            entry.second = value;
            return;
        }
    }
    m_values.emplace_back(k, value);
}

// Gives a null QVariant both for an absent name and for a stored NULL; contains() tells them
// apart.
QVariant SqlParams::value(const QString& name) const
{
    const QString k = key(name);
    for (const auto& entry : m_values) {
        if (entry.first == k)
            return entry.second;
    }
    return {};
}

bool SqlParams::contains(const QString& name) const
{
    const QString k = key(name);
    for (const auto& entry : m_values) {
        if (entry.first == k)
            return true;
    }
    return false;
}

// The pointer lasts until set() adds a name or clear() runs.
const QVariant* SqlParams::find(const QString& key) const
{
    for (const auto& entry : m_values) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}
