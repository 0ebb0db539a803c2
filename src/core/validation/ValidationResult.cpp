/*
 * Answers questions about the entries of a run without disturbing their stored order. The list
 * view of them, captions and toJson alike, goes through the sorted copy and so shares one order,
 * while byIndex and contains walk the stored entries directly.
 */
#include "ValidationResult.h"

#include "ErrorCaption.h"

#include <QJsonObject>

#include <algorithm>

QString ValidationEntry::codigoTexto() const
{
    return FormataCodigo(codigo);
}

QList<ValidationEntry> ValidationResult::sorted() const
{
    QList<ValidationEntry> list = entries;
    // QString's operator< compares character values, not locale order, so a caption with "É" sorts
    // after one with "z" in the same place.
    std::stable_sort(list.begin(), list.end(),
                     [](const ValidationEntry& a, const ValidationEntry& b) { return a.caption < b.caption; });
    return list;
}

QStringList ValidationResult::captions() const
{
    QStringList list;
    for (const ValidationEntry& entry : sorted())
        list.append(entry.caption);
    return list;
}

const ValidationEntry* ValidationResult::byIndex(int indice) const
{
    for (const ValidationEntry& entry : entries) {
        // The pointer leads into entries itself, so it must not be kept across a change to that
        // list.
        if (entry.indice == indice)
            return &entry;
    }
    return nullptr;
}

bool ValidationResult::contains(int codigo) const
{
    return std::any_of(entries.begin(), entries.end(), [codigo](const ValidationEntry& e) { return e.codigo == codigo; });
}

QJsonArray ValidationResult::toJson() const
{
    QJsonArray array;
    for (const ValidationEntry& entry : sorted()) {
        QJsonObject object;
        object.insert(QStringLiteral("code"), entry.codigoTexto());
        object.insert(QStringLiteral("kind"), kindName(entry.kind));
        object.insert(QStringLiteral("caption"), entry.caption);
        object.insert(QStringLiteral("fields"), QJsonArray::fromStringList(entry.campos));
        array.append(object);
    }
    return array;
}
