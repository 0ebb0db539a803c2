/*
 * Presents the company rows as a table, with one extra last column for the result of an operation
 * on each company. The other columns get their texts, headers and sort keys from
 * CompanyStatusTable. Results live in a separate hash keyed by empresa, so they survive setRows()
 * and reappear beside the same company after a reload. Names are folded once when rows are set,
 * which keeps matches() cheap when the filter tests every row.
 */
#include "CompanyStatusModel.h"

#include "status/CompanyStatusTable.h"

#include <QBrush>
#include <QColor>
#include <QDir>

CompanyStatusModel::CompanyStatusModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

QString CompanyStatusModel::foldText(const QString& text)
{
    // Decomposition splits an accented letter into its base letter and a combining mark, and the
    // loop drops the mark: "São" becomes "sao". Both the names and the filter text must pass
    // through here, or they would not match.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c.toLower());
    }
    return folded;
}

void CompanyStatusModel::setRows(QList<CompanyStatus::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Entry i here belongs to row i of m_rows, and matches() reads both with the same index, so
    // the two lists must be rebuilt together inside the reset.
    m_folded.clear();
    m_folded.reserve(m_rows.size());
    for (const CompanyStatus::Row& row : m_rows)
        m_folded.append(foldText(row.razao));
    endResetModel();
}

void CompanyStatusModel::setCapitulos(const QHash<QString, int>& capitulos)
{
    // A company that is absent from the hash gets 0, not its earlier count.
    for (CompanyStatus::Row& row : m_rows)
        row.capitulos = capitulos.value(row.empresa);
    // With no rows the last index would be -1, so there is no valid range to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, CompanyStatusTable::Capitulos), index(static_cast<int>(m_rows.size()) - 1, CompanyStatusTable::Capitulos));
}

void CompanyStatusModel::setResultado(const QString& empresa, const QString& texto, bool ok)
{
    // Stored even if no row has this empresa at the moment; the result shows once such a row is
    // set.
    m_results.insert(empresa, {texto, ok});
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).empresa == empresa) {
            const QModelIndex cell = index(i, kResultado);
            emit dataChanged(cell, cell);
            break;
        }
    }
}

void CompanyStatusModel::clearResultados()
{
    m_results.clear();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, kResultado), index(static_cast<int>(m_rows.size()) - 1, kResultado));
}

bool CompanyStatusModel::matches(int index, const QString& digits, const QString& text) const
{
    if (digits.isEmpty() && text.isEmpty())
        return true;
    // Digits and text are alternatives, so a row passes if either one is found. A miss in the CNPJ
    // still falls through to the name.
    if (!digits.isEmpty() && m_rows.at(index).cnpj.contains(digits))
        return true;
    return !text.isEmpty() && m_folded.at(index).contains(text);
}

int CompanyStatusModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CompanyStatusModel::columnCount(const QModelIndex& parent) const
{
    // The result column has the highest number, so the count follows from it. Cells have no
    // children, hence 0 for a valid parent.
    return parent.isValid() ? 0 : kResultado + 1;
}

QString CompanyStatusModel::text(int row, int column) const
{
    if (column == kResultado)
        return m_results.value(m_rows.at(row).empresa).texto;
    return CompanyStatusTable::text(m_rows.at(row), column);
}

QVariant CompanyStatusModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    const CompanyStatus::Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), column);
    case Qt::AccessibleTextRole: {
        // A screen reader says which column a cell belongs to.
        const QString value = text(index.row(), column);
        // An empty cell is read as "vazio", so the user hears that there is no value instead of
        // the column name alone.
        return headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") + (value.isEmpty() ? QStringLiteral("vazio") : value);
    }
    case Qt::ToolTipRole:
        if (column == CompanyStatusTable::Pacote && !row.pacote.isEmpty())
            return QDir::toNativeSeparators(row.pacote);
        if (column == CompanyStatusTable::Copia && !row.copia.isEmpty())
            return QDir::toNativeSeparators(row.copia);
        if (column == kResultado)
            return text(index.row(), column);
        return {};
    case Qt::TextAlignmentRole:
        // Relies on the enumeration order: a column placed between Capitulos and Justifique is
        // right-aligned as well.
        if (column >= CompanyStatusTable::Capitulos && column <= CompanyStatusTable::Justifique)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (column == CompanyStatusTable::MarcaErro)
            return int(Qt::AlignCenter);
        return {};
    case Qt::ForegroundRole:
        // Failed results are dark red. A company without a result has an empty text here, so its
        // colour does not show.
        if (column == kResultado && !m_results.value(row.empresa).ok)
            return QBrush(QColor(Qt::darkRed));
        return {};
    case SortRole:
        return column == kResultado ? QVariant(text(index.row(), column)) : CompanyStatusTable::sortKey(row, column);
    case RootRole:
        // Gives the row's key from any column, so a caller can identify the company whatever the
        // sort order.
        return row.empresa;
    default:
        return {};
    }
}

QVariant CompanyStatusModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal texts are supplied here; row headers and other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == kResultado ? QStringLiteral("Resultado") : CompanyStatusTable::header(section);
}
