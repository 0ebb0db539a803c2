/*
 * Holds the SQL of the print queries and opens data sets with it. The simple statements carry a
 * quoted marker that abre swaps for a named parameter, while the products statement has its own
 * parameters and goes through abreProdutos. Both openers close the query first, then set the SQL,
 * bind the values and open.
 */
#include "PrintStatement.h"

#include "store/Dataset.h"

namespace {
// The quotes belong to the marker: "empresa = '%s'" becomes "empresa = :pEmpresa". Were they left
// behind, the parameter name would be read as a string literal.
const QString kRootMarker = QStringLiteral("'%s'");
const QString kRootParameter = QStringLiteral(":pEmpresa");
}

namespace PrintStatement {
QString cadastro() { return QStringLiteral("select * from infcad  where empresa = '%s'"); }
QString economico() { return QStringLiteral("select * from infeco  where empresa = '%s'"); }
QString atividade() { return QStringLiteral("select * from infatv  where empresa = '%s'"); }
QString regional() { return QStringLiteral("select * from infreg  where empresa = '%s'"); }
QString justificativas() { return QStringLiteral("select * from infjust where empresa = '%s' order by coderro"); }

QString produtos()
{
    // UNION drops identical rows, and the final ORDER BY sorts both halves together. In the second
    // half a product whose code is not in PRODLIST yields no row.
    return QStringLiteral("SELECT INFPRODNOVO.ANOPESQ, INFPRODNOVO.EMPRESA, INFPRODNOVO.CODPROD, INFPRODNOVO.NPRODUTO, "
                          "INFPRODNOVO.VCONTRATANTE, INFPRODNOVO.VSUBCONTRATADA "
                          "FROM INFPRODNOVO WHERE INFPRODNOVO.ANOPESQ = :pAno AND INFPRODNOVO.EMPRESA = :pEmp "
                          "UNION "
                          "SELECT INFPRODZENA.ANOPESQ, INFPRODZENA.EMPRESA, INFPRODZENA.CODPROD, PRODLIST.NPRODUTO, "
                          "INFPRODZENA.VCONTRATANTE, INFPRODZENA.VSUBCONTRATADA "
                          "FROM INFPRODZENA, PRODLIST WHERE INFPRODZENA.CODPROD = PRODLIST.CODPROD AND INFPRODZENA.ANOPESQ  = :pAno "
                          "AND INFPRODZENA.EMPRESA = :pEmp ORDER BY CODPROD ");
}

void abre(Dataset& query, const QString& statement, const QString& root)
{
    query.close();
    QString sql = statement;
    sql.replace(kRootMarker, kRootParameter);
    query.setSql(sql);
    query.setParam(QStringLiteral("pEmpresa"), root);
    query.open();
}

void abreProdutos(Dataset& query, const QString& year, const QString& root)
{
    query.close();
    // A union of two tables: read only.
    query.setLive(false);
    query.setSql(produtos());
    // Each name appears in both halves of the union but is bound once, without its colon.
    query.setParam(QStringLiteral("pAno"), year);
    query.setParam(QStringLiteral("pEmp"), root);
    query.open();
}
}
