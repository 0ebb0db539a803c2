#pragma once

#include "status/CompanyStatus.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// The companies' overview as a table model over plain rows: a cell's text is made only when the view
// asks for it, so that ten thousand companies cost no more than the rows on screen. The last column
// shows the outcome of the last batch operation run on each company in this window.
class CompanyStatusModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { SortRole = Qt::UserRole + 1, RootRole };
    static constexpr int kResultado = 12;   // after CompanyStatusTable's columns

    explicit CompanyStatusModel(QObject* parent = nullptr);

    // New rows; the outcomes of earlier operations stay with their companies.
    void setRows(QList<CompanyStatus::Row> rows);
    const QList<CompanyStatus::Row>& rows() const { return m_rows; }
    const CompanyStatus::Row& row(int index) const { return m_rows.at(index); }

    // The chapter counts, once known (the rows come without them, to show sooner).
    void setCapitulos(const QHash<QString, int>& capitulos);

    void setResultado(const QString& empresa, const QString& texto, bool ok);
    QString resultado(const QString& empresa) const { return m_results.value(empresa).texto; }
    void clearResultados();

    // Whether a row matches the filter: `digits` against the CNPJ's digits, `text` (folded with
    // foldText) against the company name. An empty filter matches every row.
    bool matches(int index, const QString& digits, const QString& text) const;
    // Lower case without accents, so that "construcao" finds "CONSTRUÇÃO".
    static QString foldText(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Result {
        QString texto;
        bool ok = true;
    };
    QString text(int row, int column) const;

    QList<CompanyStatus::Row> m_rows;
    QList<QString> m_folded;   // folded names, for the filter
    QHash<QString, Result> m_results;
};
