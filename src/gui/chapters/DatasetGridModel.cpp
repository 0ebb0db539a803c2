/*
 * Presents a dataset's rows to a view without copying them: data() reads the dataset on demand,
 * and the columns set by setColumns() map a column number to a field, a title and a format. Any
 * change of dataset, columns or rows is announced as a full model reset, which makes the view ask
 * for everything again. A closed, destroyed or absent dataset shows as zero rows.
 */
#include "DatasetGridModel.h"

#include "store/Dataset.h"

DatasetGridModel::DatasetGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetGridModel::setDataset(Dataset* dataset)
{
    beginResetModel();
    // The old dataset's signals are cut first, or its opening and closing would still reset this
    // model.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_dataset = dataset;
    if (dataset) {
        m_connections << connect(dataset, &Dataset::opened, this, &DatasetGridModel::reload)
                      << connect(dataset, &Dataset::closed, this, &DatasetGridModel::reload)
                      << connect(dataset, &Dataset::posted, this, &DatasetGridModel::reload);
    }
    endResetModel();
}

void DatasetGridModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DatasetGridModel::reload()
{
    // Nothing is cached, so the empty pair is enough to refresh the view.
    beginResetModel();
    endResetModel();
}

int DatasetGridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, hence 0 under a valid parent.
    if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
        return 0;
    return m_dataset->rowCount();
}

int DatasetGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DatasetGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataset || index.column() >= m_columns.size())
        return {};
    const Column& column = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Calculated fields are not read per row: give such columns a formatter over a stored field.
    const QVariant value = m_dataset->value(index.row(), column.field);
    // The formatter also receives null values and must handle them.
    if (column.format)
        return column.format(value);
    return value.isNull() ? QString() : value.toString();
}

QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].title;
    // Vertical headers and other roles get Qt's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}
