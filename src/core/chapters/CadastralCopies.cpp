/*
 * Copies, splits and empties column values within the one row a Dataset stands on, without moving
 * it or saving it. The file-local helpers do the groundwork: one copies a column to another, one
 * keeps only digits and one turns an empty text into null. The CNPJ code splits a number into
 * three columns and joins them again, and the methods that empty columns all end in clear().
 */
#include "CadastralCopies.h"

#include "store/Dataset.h"

namespace {
void copy(Dataset& cad, const char* from, const char* to, bool upper = false)
{
    // A null takes the plain branch even when capitals are asked for, so it is copied as it is
    // instead of going through a text conversion.
    const QVariant value = cad.value(QLatin1String(from));
    if (upper && !value.isNull())
        cad.setValue(QLatin1String(to), value.toString().toUpper());
    else
        cad.setValue(QLatin1String(to), value);
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // Compared with '0' to '9' because QChar::isDigit() would also accept the digits of other
        // scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
}

void CadastralCopies::copyIdentity(Dataset& cad)
{
    copy(cad, "RAZAO", "RAZAOALT");
    copy(cad, "EMPRESA", "RAIZALT");
    copy(cad, "SUFXCNPJ", "SUFXALT");
    copy(cad, "DVCNPJ", "DVALT");
}

void CadastralCopies::setAlternativeCnpj(Dataset& cad, const QString& cnpj)
{
    // "12.345.678/0001-95" becomes "12345678000195" and is stored as "12345678", "0001" and "95".
    // A shorter number leaves the missing parts null, and digits after the fourteenth are ignored.
    const QString digits = digitsOf(cnpj);
    cad.setValue(QStringLiteral("RAIZALT"), textOrNull(digits.mid(0, 8)));
    cad.setValue(QStringLiteral("SUFXALT"), textOrNull(digits.mid(8, 4)));
    cad.setValue(QStringLiteral("DVALT"), textOrNull(digits.mid(12, 2)));
}

QString CadastralCopies::alternativeCnpj(const Dataset& cad)
{
    return cad.text(QStringLiteral("RAIZALT")) + cad.text(QStringLiteral("SUFXALT")) + cad.text(QStringLiteral("DVALT"));
}

void CadastralCopies::copyHeadOfficeToUnit(Dataset& cad)
{
    copy(cad, "SUFXCNPJ", "UCALT");
    copy(cad, "DVCNPJ", "DVUCALT");
    copy(cad, "LOGRAD", "NOMLOGUC", true);
    copy(cad, "NUMLOG", "NUMLOGUC");
    copy(cad, "COMPLEM", "COMPLUC", true);
    copy(cad, "BAIRRO", "BAIRROUC");
    copy(cad, "CODBAIRROEMP", "CODBAIRROUC");
    copy(cad, "CEP", "CEPUC");
    copy(cad, "DDD", "DDDUC");
    copy(cad, "TELEFONE", "TELUC");
    copy(cad, "FAX", "FAXUC");
    copy(cad, "SIGLAUF", "SGLUFUC");
    copy(cad, "MUNICIP", "NMUNUC");
    copy(cad, "CODUFEMP", "CODUFUC");
    copy(cad, "CODMUNEMP", "CODMUNUC");
    copy(cad, "CODDISTREMP", "CODDISTRUC");
    copy(cad, "NDISTREMP", "NDISTRUC");
    copy(cad, "MUDLOGEMP", "MUDLOGUC");
    copy(cad, "DESC_LOG", "DESC_LOG_UC");
}

QStringList CadastralCopies::unitAddressColumns()
{
    // UCALT, DVUCALT and MUDLOGUC are filled by copyHeadOfficeToUnit() but are not listed here, so
    // clearing the address leaves them as they are.
    return {QStringLiteral("NOMLOGUC"), QStringLiteral("NUMLOGUC"), QStringLiteral("COMPLUC"), QStringLiteral("BAIRROUC"),
            QStringLiteral("CODBAIRROUC"), QStringLiteral("CEPUC"), QStringLiteral("DDDUC"), QStringLiteral("TELUC"),
            QStringLiteral("FAXUC"), QStringLiteral("SGLUFUC"), QStringLiteral("CODUFUC"), QStringLiteral("NMUNUC"),
            QStringLiteral("CODMUNUC"), QStringLiteral("NDISTRUC"), QStringLiteral("CODDISTRUC")};
}

void CadastralCopies::clearUnitAddress(Dataset& cad, bool streetTypeToo)
{
    QStringList columns = unitAddressColumns();
    if (streetTypeToo)
        columns.append(QStringLiteral("DESC_LOG_UC"));
    clear(cad, columns);
}

void CadastralCopies::clearUnitChangeAnswer(Dataset& cad)
{
    if (cad.text(QStringLiteral("MUDLOGUC")) != QLatin1String("3"))
        clear(cad, {QStringLiteral("MUDLOGUC")});
}

void CadastralCopies::clear(Dataset& cad, const QStringList& columns)
{
    for (const QString& column : columns) {
        if (!cad.isNull(column))
            cad.setValue(column, QVariant());
    }
}
