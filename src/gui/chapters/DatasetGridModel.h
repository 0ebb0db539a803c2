#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <functional>

class Dataset;

// A read-only table model over the rows of a dataset, one column per field, for the grids of the
// products chapter and the code searches. It follows the dataset: opening, closing and posting refresh
// it.
class DatasetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant& value)>;
    struct Column {
        QString field;
        QString title;
        Formatter format;   // empty: the value's text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit DatasetGridModel(QObject* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Re-reads the dataset (after its rows changed without a signal).
    void reload();

private:
    QPointer<Dataset> m_dataset;
    QList<Column> m_columns;
    QList<QMetaObject::Connection> m_connections;
};
