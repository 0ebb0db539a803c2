/*
 * Reads a layout table once into a vector indexed by position, so that row() answers without a
 * search, and lets the import find out before the first record whether a position it needs is
 * undefined.
 */
#include "ImportLayout.h"

#include "store/Database.h"

namespace {
// Positions beyond this are never read, so a damaged table cannot make the layout huge.
constexpr int kLargestPosition = 1000;
}

ImportLayout ImportLayout::load(Database& db, const QString& table)
{
    ImportLayout layout;
    layout.m_table = table;
    const ResultSet rows = db.select(QStringLiteral("select POSICAO, TIPO, TAMANHO, CAMPO, IND_SONUMEROS, IND_VALIDACAO from ")
                                     + table + QStringLiteral(" order by POSICAO"));
    for (int i = 0; i < rows.size(); ++i) {
        bool ok = false;
        const int position = rows.value(i, QStringLiteral("POSICAO")).toInt(&ok);
        // Such rows are passed over silently; a position left undefined by this shows up in
        // firstUnusablePosition().
        if (!ok || position < 1 || position > kLargestPosition)
            continue;
        // Positions start at 1, so slot 0 stays unused and position 7 needs 8 slots. Slots in
        // between are default rows, whose posicao 0 marks them as undefined. The reference below
        // is taken after the resize because growing may move the rows.
        if (layout.m_rows.size() <= static_cast<size_t>(position))
            layout.m_rows.resize(static_cast<size_t>(position) + 1);
        ImportLayoutRow& row = layout.m_rows[static_cast<size_t>(position)];
        if (row.posicao != 0)
            continue;   // the first row of a position counts
        row.posicao = position;
        row.tipo = rows.value(i, QStringLiteral("TIPO")).toString().trimmed().toUpper();
        row.tamanho = rows.value(i, QStringLiteral("TAMANHO")).toInt();
        row.campo = rows.value(i, QStringLiteral("CAMPO")).toString().trimmed();
        row.somenteNumeros = rows.value(i, QStringLiteral("IND_SONUMEROS")).toInt() == 1;
        row.validacao = rows.value(i, QStringLiteral("IND_VALIDACAO")).toString().trimmed();
    }
    return layout;
}

const ImportLayoutRow* ImportLayout::row(int position) const
{
    if (position < 1 || static_cast<size_t>(position) >= m_rows.size())
        return nullptr;
    const ImportLayoutRow& row = m_rows[static_cast<size_t>(position)];
    return row.posicao == 0 ? nullptr : &row;
}

int ImportLayout::firstUnusablePosition(int count) const
{
    for (int position = 1; position <= count; ++position) {
        const ImportLayoutRow* r = row(position);
        // The null test comes first, as the others read the row.
        if (!r || (r->tipo != QLatin1String("S") && r->tipo != QLatin1String("F")) || r->tamanho < 0)
            return position;
    }
    return 0;
}
