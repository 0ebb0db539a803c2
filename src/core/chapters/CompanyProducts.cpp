/*
 * Reads and writes the products of one company and year, which are spread over two tables. The
 * first character of the code picks the table for each write, while totals and the largest value
 * are gathered from both. Salva and Exclui wrap the plain writes, turning a DbError into a result;
 * the plain writes, MaiorValor and the two lookups let it through to the caller.
 */
#include "CompanyProducts.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DbError.h"

namespace {
// There is no column list, so the values must stand in the column order of the table. That order
// differs between the two tables: the name comes fourth here and seventh in INFPRODZENA.
const QString kInsertNovo = QStringLiteral(
    "INSERT INTO INFPRODNOVO  VALUES (:pAno, :pEmp, :pCodProd, :pNProduto, :pVContratante, :pVSubContratada, :pIND_IMPORTADO)");
const QString kInsertZena = QStringLiteral(
    "INSERT INTO INFPRODZENA  VALUES (:pAno, :pEmp, :pCodProd, :pVContratante, :pVSubContratada, :pAtivProd, :pNProduto, :pIND_IMPORTADO)");
// The code appears only in the WHERE clause, so an edit changes the row of that code and cannot
// give it another one. The name is updated here but not in INFPRODZENA, where the activity is
// updated instead.
const QString kUpdateNovo = QStringLiteral(
    "UPDATE INFPRODNOVO  SET NPRODUTO = :pNProduto,  VCONTRATANTE = :pVContratante,  VSUBCONTRATADA = :pVSubContratada "
    " WHERE EMPRESA = :pEmp  AND ANOPESQ = :pAno  AND CODPROD = :pCodProd");
const QString kUpdateZena = QStringLiteral(
    "UPDATE INFPRODZENA  SET VCONTRATANTE = :pVContratante,  VSUBCONTRATADA = :pVSubContratada,  DESATIVIDADE = :pAtivProd "
    " WHERE EMPRESA = :pEmp  AND ANOPESQ = :pAno  AND CODPROD = :pCodProd");
const QString kDeleteNovo = QStringLiteral("DELETE FROM INFPRODNOVO WHERE EMPRESA = :pEmp AND ANOPESQ = :pAno AND CODPROD = :pCodProd");
const QString kDeleteZena = QStringLiteral("DELETE FROM INFPRODZENA WHERE EMPRESA = :pEmp AND ANOPESQ = :pAno AND CODPROD = :pCodProd");

double sumValue(const Dataset& list)
{
    return list.number(QStringLiteral("VCONTRATANTE")) + list.number(QStringLiteral("VSUBCONTRATADA"));
}
}

CompanyProducts::CompanyProducts(Database& database, const QString& ano, const QString& empresa)
    : m_database(database), m_ano(ano), m_empresa(empresa)
{
}

bool CompanyProducts::isNewProduct(const QString& code)
{
    return code.startsWith(QLatin1Char('9'));
}

CompanyProducts::Totals CompanyProducts::Totais(Interaction* ui) const
{
    Totals totals;
    try {
        const SqlParams params{{QStringLiteral("pAno"), m_ano}, {QStringLiteral("pEmp"), m_empresa}};
        // Table names cannot be bound as parameters, so these two fixed names are put into the
        // text with arg().
        for (const QString table : {QStringLiteral("INFPRODNOVO"), QStringLiteral("INFPRODZENA")}) {
            const ResultSet sums = m_database.select(
                QStringLiteral("SELECT SUM(VCONTRATANTE) AS CONTRATANTE, SUM(VSUBCONTRATADA) AS SUBCONTRATADA FROM %1 "
                               "WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp")
                    .arg(table),
                params);
            totals.contratante += sums.value(0, QStringLiteral("CONTRATANTE")).toDouble();
            totals.subcontratada += sums.value(0, QStringLiteral("SUBCONTRATADA")).toDouble();
        }
    } catch (const DbError&) {
        if (ui)
            ui->MsgAviso(msgErroTabela());
        // Returns fresh zeros rather than `totals`, which may already hold the sums of the first
        // table when the second one fails.
        return {};
    }
    return totals;
}

QString CompanyProducts::ProximoCodigoNovo(Interaction* ui) const
{
    try {
        const ResultSet top = m_database.select(
            QStringLiteral("SELECT MAX(CODPROD) VALOR FROM INFPRODNOVO WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp"),
            {{QStringLiteral("pAno"), m_ano}, {QStringLiteral("pEmp"), m_empresa}});
        const QVariant value = top.value(0, QStringLiteral("VALOR"));
        // MAX over no rows is null, which means that the company has no new product yet this year.
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return firstNewCode();
        // toLongLong() gives 0 for text that is not a number, so `ok` is needed to tell that from
        // a real value.
        bool ok = false;
        const qlonglong largest = value.toString().trimmed().toLongLong(&ok);
        // A code that is not a number (never written by this window) cannot be followed; the column
        // holds nine characters, so the series ends at 999999999.
        if (!ok || largest >= 999999999)
            throw DbError(QStringLiteral("Código de produto novo fora da série: %1").arg(value.toString()));
        // With 900000004 as the largest code the next is 900000005. If the largest is below the
        // series, such as 12, qMax lifts the result to 900000000, so that it still begins with "9"
        // and isNewProduct() recognises it.
        return QString::number(qMax(largest + 1, firstNewCode().toLongLong()));
    } catch (const DbError&) {
        if (ui)
            ui->MsgAviso(msgErroTabela());
        return {};
    }
}

double CompanyProducts::MaiorValor() const
{
    const SqlParams params{{QStringLiteral("pAno"), m_ano}, {QStringLiteral("pEmp"), m_empresa}};
    double top = 0.0;
    for (const QString table : {QStringLiteral("INFPRODNOVO"), QStringLiteral("INFPRODZENA")}) {
        // IFNULL is applied to each column because in SQL a null operand makes the whole sum null,
        // and MAX would then skip a product with only one value filled.
        const ResultSet max = m_database.select(
            QStringLiteral("SELECT MAX(IFNULL(VCONTRATANTE, 0) + IFNULL(VSUBCONTRATADA, 0)) AS VALOR FROM %1 "
                           "WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp")
                .arg(table),
            params);
        const QVariant value = max.value(0, QStringLiteral("VALOR"));
        if (!value.isNull())
            top = qMax(top, value.toDouble());
    }
    return top;
}

bool CompanyProducts::EmpateMaiorValor(Dataset& productList, Interaction* ui) const
{
    double top = 0.0;
    try {
        // The largest value comes from the tables but the products counted come from the list, so
        // a tie is found only when the list shows the same values as the tables.
        top = MaiorValor();
    } catch (const DbError&) {
        if (ui)
            ui->MsgAviso(msgErroTabela());
        return false;
    }
    // A largest value of zero is no tie, however many products share it.
    if (top == 0.0 || !productList.isOpen())
        return false;
    int count = 0;
    for (bool more = productList.first(); more; more = productList.next()) {
        // The two values count as one sum: 300 + 200 ties with 500 + 0. The comparison is exact,
        // without tolerance, and the walk ends at the second match.
        if (sumValue(productList) == top && ++count > 1)
            return true;
    }
    return false;
}

bool CompanyProducts::JaDeclarado(const QString& code) const
{
    return m_database.exists(
        QStringLiteral("SELECT CODPROD FROM INFPRODZENA WHERE CODPROD = :pCodProd AND EMPRESA = :pEmp AND ANOPESQ = :pAno"),
        {{QStringLiteral("pCodProd"), code}, {QStringLiteral("pEmp"), m_empresa}, {QStringLiteral("pAno"), m_ano}});
}

QString CompanyProducts::NomeProdutoLista(const QString& code) const
{
    const ResultSet name = m_database.select(QStringLiteral("SELECT NPRODUTO FROM PRODLIST WHERE CODPROD = :pCodProd"),
                                             {{QStringLiteral("pCodProd"), code}});
    return name.value(0, QStringLiteral("NPRODUTO")).toString();
}

void CompanyProducts::insertProduct(const ProductEntry& product) const
{
    // One set of values serves both statements, although kInsertNovo has no :pAtivProd. A product
    // is inserted with the import indicator at 0, and neither update statement touches it.
    const SqlParams params{{QStringLiteral("pAno"), m_ano},
                           {QStringLiteral("pEmp"), m_empresa},
                           {QStringLiteral("pCodProd"), product.code},
                           {QStringLiteral("pNProduto"), product.name},
                           {QStringLiteral("pVContratante"), product.contratante},
                           {QStringLiteral("pVSubContratada"), product.subcontratada},
                           {QStringLiteral("pAtivProd"), product.activity},
                           {QStringLiteral("pIND_IMPORTADO"), 0}};
    m_database.execute(isNewProduct(product.code) ? kInsertNovo : kInsertZena, params);
}

void CompanyProducts::updateProduct(const ProductEntry& product) const
{
    const SqlParams params{{QStringLiteral("pAno"), m_ano},
                           {QStringLiteral("pEmp"), m_empresa},
                           {QStringLiteral("pCodProd"), product.code},
                           {QStringLiteral("pNProduto"), product.name},
                           {QStringLiteral("pVContratante"), product.contratante},
                           {QStringLiteral("pVSubContratada"), product.subcontratada},
                           {QStringLiteral("pAtivProd"), product.activity}};
    m_database.execute(isNewProduct(product.code) ? kUpdateNovo : kUpdateZena, params);
}

void CompanyProducts::deleteProduct(const QString& code) const
{
    m_database.execute(isNewProduct(code) ? kDeleteNovo : kDeleteZena,
                       {{QStringLiteral("pEmp"), m_empresa}, {QStringLiteral("pAno"), m_ano}, {QStringLiteral("pCodProd"), code}});
}

CompanyProducts::SaveOutcome CompanyProducts::Salva(const ProductEntry& product, bool appending, Interaction* ui) const
{
    // The values are checked before the code and name, so a completely empty entry gets the
    // message about the values.
    if (product.contratante + product.subcontratada == 0.0) {
        if (ui)
            ui->MsgAviso(msgValoresZero());
        return SaveOutcome::Refused;
    }
    ProductEntry trimmed = product;
    // Trimming must come before the write, because isNewProduct() looks at the very first
    // character: " 900000001" with its leading blank would go to INFPRODZENA.
    trimmed.code = product.code.trimmed();
    trimmed.name = product.name.trimmed();
    trimmed.activity = product.activity.trimmed();
    // A product without code or name would be a row nobody can identify.
    if (trimmed.code.isEmpty() || trimmed.name.isEmpty()) {
        if (ui)
            ui->MsgAviso(msgProdutoPrimeiro());
        return SaveOutcome::Refused;
    }
    try {
        if (appending)
            insertProduct(trimmed);
        else
            updateProduct(trimmed);
    } catch (const DbError&) {
        if (ui)
            ui->MsgAviso(appending ? msgErroSalvar() : msgErroEditar());
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

bool CompanyProducts::Exclui(const QString& code, Interaction* ui) const
{
    // Without a `ui` nobody can be asked, and the deletion goes ahead unconfirmed. A "No" and a
    // database error both return false, so the caller cannot tell them apart.
    if (ui && !ui->MsgQuestao(msgExcluir()))
        return false;
    try {
        // Trimmed as in Salva, so that the code picks the same table and matches the stored one.
        deleteProduct(code.trimmed());
    } catch (const DbError&) {
        return false;
    }
    return true;
}
