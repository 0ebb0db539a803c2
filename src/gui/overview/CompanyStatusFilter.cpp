/*
 * Turns the text of the filter box into two search keys, digits and folded text, once per change,
 * and lets the model test each row against them. Sorting uses the model's SortRole instead of the
 * displayed text.
 */
#include "CompanyStatusFilter.h"

#include "CompanyStatusModel.h"

CompanyStatusFilter::CompanyStatusFilter(CompanyStatusModel* model, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_model(model)
{
    setSourceModel(model);
    setSortRole(CompanyStatusModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void CompanyStatusFilter::setFiltro(const QString& filtro)
{
    const QString trimmed = filtro.trimmed();
    if (trimmed == m_filtro)
        return;
    m_filtro = trimmed;
    m_digits.clear();
    bool onlyCnpjCharacters = !trimmed.isEmpty();
    for (const QChar c : trimmed) {
        if (c.isDigit())
            m_digits.append(c);
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            onlyCnpjCharacters = false;
    }
    // "11.222" looks for digits in the CNPJ; anything with letters looks in the name as typed.
    if (!onlyCnpjCharacters)
        m_digits.clear();
    // Set even when digits were found, so "11.222" looks for 11222 in the CNPJ and also for
    // "11.222" in the name.
    m_text = CompanyStatusModel::foldText(trimmed);
    invalidateFilter();
}

bool CompanyStatusFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return m_model->matches(sourceRow, m_digits, m_text);
}
