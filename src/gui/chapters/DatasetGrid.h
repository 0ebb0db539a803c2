#pragma once

#include "DatasetGridModel.h"

#include <QTableView>

// A read-only grid over a dataset whose selected row is the dataset's current row, both ways.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset, const QList<DatasetGridModel::Column>& columns);
    Dataset* dataset() const { return m_model->dataset(); }
    DatasetGridModel* gridModel() const { return m_model; }
    // Stops following the dataset's current row (a walk over every row would otherwise repaint).
    void setUpdatesSuspended(bool suspended);

signals:
    void rowDoubleClicked(int row);

private:
    void followDataset();
    void selectionMoved(const QModelIndex& current);

    DatasetGridModel* m_model;
    QMetaObject::Connection m_rowConnection;
    bool m_syncing = false;
    bool m_suspended = false;
};
