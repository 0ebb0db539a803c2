/*
 * Keeps the grid's selected row and the dataset's current row equal. A move in the grid goes
 * through selectionMoved() to the dataset; a move in the dataset, or a reset of the model, comes
 * back through followDataset(). Both set m_syncing while they work, so that one direction does not
 * set off the other.
 */
#include "DatasetGrid.h"

#include "store/Dataset.h"

#include <QHeaderView>

DatasetGrid::DatasetGrid(QWidget* parent) : QTableView(parent), m_model(new DatasetGridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // setModel() creates the selection model, so this connection must come after it; another
    // setModel() call would leave it on the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectionMoved(current); });
    // A reset drops the view's current index, so the dataset's row is selected again afterwards.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DatasetGrid::followDataset);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
}

void DatasetGrid::setDataset(Dataset* dataset, const QList<DatasetGridModel::Column>& columns)
{
    // Without this the previous dataset would go on moving the selection.
    disconnect(m_rowConnection);
    m_model->setColumns(columns);
    m_model->setDataset(dataset);
    if (dataset)
        m_rowConnection = connect(dataset, &Dataset::currentRowChanged, this, &DatasetGrid::followDataset);
    followDataset();
}

void DatasetGrid::setUpdatesSuspended(bool suspended)
{
    m_suspended = suspended;
    setUpdatesEnabled(!suspended);
    // Catches up with the moves ignored while suspended.
    if (!suspended)
        followDataset();
}

void DatasetGrid::followDataset()
{
    Dataset* data = m_model->dataset();
    if (m_suspended || m_syncing || !data)
        return;
    m_syncing = true;
    const int row = data->isOpen() ? data->currentRow() : -1;
    if (row >= 0 && row < m_model->rowCount()) {
        // With no current cell the column is -1, and qMax makes it 0.
        const QModelIndex index = m_model->index(row, qMax(0, currentIndex().column()));
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        clearSelection();
    }
    viewport()->update();
    m_syncing = false;
}

void DatasetGrid::selectionMoved(const QModelIndex& current)
{
    Dataset* data = m_model->dataset();
    if (m_syncing || !data || !current.isValid() || !data->isOpen())
        return;
    m_syncing = true;
    data->setCurrentRow(current.row());
    m_syncing = false;
}
