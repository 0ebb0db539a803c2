#pragma once

#include <QSortFilterProxyModel>

class CompanyStatusModel;

// Sorts the overview by the value each column means (numbers, times, texts) and keeps the companies
// whose CNPJ or name matches the filter box: digits typed are looked for in the CNPJ (dots, slash and
// dash ignored), letters in the name, without regard to case or accents.
class CompanyStatusFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CompanyStatusFilter(CompanyStatusModel* model, QObject* parent = nullptr);

    void setFiltro(const QString& filtro);
    QString filtro() const { return m_filtro; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CompanyStatusModel* m_model;
    QString m_filtro;
    QString m_digits;
    QString m_text;
};
