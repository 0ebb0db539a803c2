/*
 * Turns typed text into a query on the CNAE table and reads the chosen code back from it. Only the
 * first character decides the column: "0111" looks in CNAE, "SOJA" in DSCCNAE.
 */
#include "CnaeSearch.h"

#include "SearchPattern.h"
#include "store/Dataset.h"

QString CnaeSearch::column(const QString& text)
{
    return !text.isEmpty() && !text.front().isDigit() ? QStringLiteral("DSCCNAE") : QStringLiteral("CNAE");
}

QString CnaeSearch::statement(const QString& text)
{
    if (text.isEmpty())
        return allStatement();
    return QStringLiteral("SELECT * FROM CNAE WHERE UPPER(") + column(text) + QStringLiteral(") LIKE :pTexto")
           + SearchPattern::escapeClause() + QStringLiteral(" ORDER BY CNAE");
}

void CnaeSearch::run(Dataset& query, const QString& text)
{
    const QString sought = text.trimmed().toUpper();
    query.close();
    query.params().clear();
    query.setSql(statement(sought));
    // Bound under the same condition by which statement() writes :pTexto, since the full listing
    // has no parameter.
    if (!sought.isEmpty())
        query.setParam(QStringLiteral("pTexto"), SearchPattern::contains(sought));
    query.open();
}

QString CnaeSearch::result(const Dataset& query)
{
    if (!query.isOpen() || query.currentRow() < 0)
        return {};
    return query.text(QStringLiteral("CNAE")) + query.text(QStringLiteral("DVCNAE"));
}
