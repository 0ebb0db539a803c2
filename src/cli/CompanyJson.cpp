/*
 * Builds the parts of a JSON document about companies. One function starts the document with its
 * format and survey year, another makes a company's object from its registration record, and
 * addCheck then adds the validation result to that same object. Readers depend on the key names,
 * so a change to them changes the format.
 */
#include "CompanyJson.h"

#include "context/SurveyEdition.h"
#include "store/Dataset.h"
#include "validation/ErrorKind.h"
#include "validation/ValidationResult.h"

#include <QJsonArray>

namespace CompanyJson {
QJsonObject document(const QString& format)
{
    QJsonObject object;
    object.insert(QStringLiteral("format"), format);
    object.insert(QStringLiteral("version"), 1);
    object.insert(QStringLiteral("surveyYear"), SurveyEdition::year());
    return object;
}

QJsonObject identity(const Dataset& cad)
{
    QJsonObject object;
    object.insert(QStringLiteral("company"), cad.text(QStringLiteral("EMPRESA")).trimmed());
    // Spaces are removed from the joined text, not just from its ends, so padding in any of the
    // three columns does not split the number.
    QString cnpj = cad.text(QStringLiteral("EMPRESA")) + cad.text(QStringLiteral("SUFXCNPJ")) + cad.text(QStringLiteral("DVCNPJ"));
    object.insert(QStringLiteral("cnpj"), cnpj.remove(QLatin1Char(' ')));
    object.insert(QStringLiteral("name"), cad.text(QStringLiteral("RAZAO")).trimmed());
    object.insert(QStringLiteral("errorMark"), cad.text(QStringLiteral("MARCAERRO")).trimmed());
    return object;
}

QString chapterOf(const QString& reference)
{
    // The chapter is the three characters after the first two: "xxcad01" gives "CAD". A reference
    // of two characters or fewer gives an empty text.
    return reference.mid(2, 3).toUpper();
}

void addCheck(QJsonObject& company, const ValidationResult& result, bool withEntries)
{
    company.insert(QStringLiteral("completed"), result.completed);
    // The key is present either way, as null when the check ran to its end.
    company.insert(QStringLiteral("failure"), result.completed ? QJsonValue() : QJsonValue(result.failure));
    company.insert(QStringLiteral("errorCount"), result.count());
    // The count above is written even when the list of errors is not wanted.
    if (!withEntries)
        return;
    QJsonArray errors;
    for (const ValidationEntry& entry : result.sorted()) {
        QJsonObject error;
        error.insert(QStringLiteral("code"), entry.codigoTexto());
        error.insert(QStringLiteral("kind"), kindName(entry.kind));
        error.insert(QStringLiteral("caption"), entry.caption);
        // An error may name no field; its chapter is then empty, otherwise the first field decides
        // it.
        error.insert(QStringLiteral("chapter"), entry.campos.isEmpty() ? QString() : chapterOf(entry.campos.first()));
        error.insert(QStringLiteral("fields"), QJsonArray::fromStringList(entry.campos));
        errors.append(error);
    }
    company.insert(QStringLiteral("errors"), errors);
}
}
