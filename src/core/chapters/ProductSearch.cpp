/*
 * Builds and runs the product search in three variants, one for each field. run() asks statement()
 * for the SQL and pattern() for the bound value, and both must treat the text alike: the SQL
 * lowers the column, the pattern lowers the text.
 */
#include "ProductSearch.h"

#include "SearchPattern.h"
#include "store/Dataset.h"

namespace {
// The two strings correspond position by position, so a letter added to one needs its plain form
// at the same index in the other.
const QString kAccented = QStringLiteral("ÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜáçéíóúàèìòùâêîôûãõëü");
const QString kPlain = QStringLiteral("ACEIOUAEIOUAEIOUAOEUaceiouaeiouaeiouaoeu");
}

QString ProductSearch::RetiraAcentos(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype at = kAccented.indexOf(out[i]);
        if (at >= 0)
            out[i] = kPlain[at];
    }
    return out;
}

QString ProductSearch::statement(Field field, bool withText)
{
    QString sql = field == Field::Code
                      ? QStringLiteral("SELECT b.CODPROD, d.NDETPRODUTO,c.CNAE, c.DSCCNAE  FROM PRODLIST b, cnae C, detprodlist d "
                                       " Where b.Codprod = d.Codprod  and b.anopesq = d.anopesq  and d.cnae = c.cnae ")
                      : QStringLiteral("SELECT D.CODPROD, D.NDETPRODUTO, D.CNAE, C.DSCCNAE  FROM DETPRODLIST D, CNAE C  WHERE D.CNAE = C.CNAE ");
    if (withText) {
        switch (field) {
        case Field::Code: sql += QStringLiteral(" and LOWER(b.CODPROD) LIKE :pTexto"); break;
        case Field::Name: sql += QStringLiteral(" AND LOWER(D.NDETPRODUTO_SEM_AC) LIKE :pTexto"); break;
        case Field::Cnae: sql += QStringLiteral(" AND LOWER(D.CNAE) LIKE :pTexto"); break;
        }
        sql += SearchPattern::escapeClause() + QLatin1Char(' ');
    }
    switch (field) {
    case Field::Code: sql += QStringLiteral(" Order By b.CODPROD"); break;   // CODPROD alone is ambiguous in the join
    case Field::Name: sql += QStringLiteral(" Order By NDETPRODUTO"); break;
    case Field::Cnae: sql += QStringLiteral(" Order By D.CNAE"); break;
    }
    return sql;
}

QString ProductSearch::pattern(Field field, const QString& text)
{
    QString sought = text.toLower();
    // Only the name is compared with an unaccented column, so only here are the accents removed:
    // "Fundação" becomes "%fundacao%".
    if (field == Field::Name)
        sought = RetiraAcentos(sought);
    return SearchPattern::contains(sought);
}

void ProductSearch::run(Dataset& query, Field field, const QString& text)
{
    query.close();
    query.params().clear();
    query.setSql(statement(field, !text.isEmpty()));
    // The same test decides above whether the SQL contains :pTexto, so parameter and statement
    // stay in step.
    if (!text.isEmpty())
        query.setParam(QStringLiteral("pTexto"), pattern(field, text));
    query.open();
}
