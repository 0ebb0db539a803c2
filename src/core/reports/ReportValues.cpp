/*
 * Turns stored fields and plain values into the strings printed in boxes; the number formatters
 * give an empty string for null. The regra functions wrap a formatter, or a comparison with the
 * stored text, in a closure that a report item can keep and call when it prints.
 */
#include "ReportValues.h"

#include "store/Dataset.h"
#include "text/NumberFormat.h"

#include <cmath>

namespace {
const QString kWholeUnits = QStringLiteral("#,##0");
}

QString ReportValues::texto(const Dataset& data, const QString& field)
{
    // As stored: a head count of zero prints "0", not the blank of a display pattern.
    return data.text(field);
}

QString ReportValues::moeda(const Dataset& data, const QString& field, const QString& zero)
{
    if (data.isNull(field))
        return {};
    const QString stored = data.text(field);
    // Only the exact text "0" gets the caller's zero; a text of "0.00" goes on through the
    // pattern.
    if (stored == QLatin1String("0"))
        return zero;
    bool ok = false;
    const double number = data.value(field).toDouble(&ok);
    // A text that is not a number is printed unchanged rather than lost.
    return ok ? NumberFormat::format(number, kWholeUnits) : stored;
}

QString ReportValues::contagem(const Dataset& data, const QString& field)
{
    if (data.isNull(field))
        return {};
    const double number = data.number(field);
    return number == 0.0 ? QStringLiteral("0") : NumberFormat::format(number, QStringLiteral("#,##"));
}

QString ReportValues::numero(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text, infinities and NaN cannot go through the pattern and fall back to the variant's own
    // text.
    if (!ok || !std::isfinite(number))
        return value.toString();
    return NumberFormat::format(number, kWholeUnits);
}

QString ReportValues::cnpjLigacao(const QString& cnpj)
{
    const QString text = cnpj.trimmed();
    if (text.isEmpty())
        return {};
    // "12345678000195" becomes "12345678/0001-95"; characters past the fourteenth are dropped.
    return text.left(8) + QLatin1Char('/') + text.mid(8, 4) + QLatin1Char('-') + text.mid(12, 2);
}

QString ReportValues::dataHora(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

ValueRule ReportValues::regraMoeda(const QString& zero)
{
    // Captured by value, since the rule is called after the argument may be gone.
    return [zero](const Dataset& data, const QString& field) { return moeda(data, field, zero); };
}

ValueRule ReportValues::regraContagem()
{
    return [](const Dataset& data, const QString& field) { return contagem(data, field); };
}

ValueRule ReportValues::regraExceto(const QString& omitted)
{
    return [omitted](const Dataset& data, const QString& field) {
        const QString text = data.text(field);
        return text == omitted ? QString() : text;
    };
}

ValueRule ReportValues::regraMarca(const QString& marked)
{
    return [marked](const Dataset& data, const QString& field) {
        return data.text(field) == marked ? QStringLiteral("[X]") : QString();
    };
}
