/*
 * Turns field values into text for the bound controls and typed text back into numbers. Display
 * and edit text differ only in which of the dataset's patterns is used, and for numbers both end
 * in numberText; other fields pass through as plain text, with null shown as empty.
 */
#include "FieldFormat.h"

#include "store/Dataset.h"
#include "text/NumberFormat.h"

#include <cmath>

QString FieldFormat::formatWithPattern(double value, const QString& pattern)
{
    return NumberFormat::format(value, pattern);
}

QString FieldFormat::numberText(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return {};
    const double d = value.toDouble();
    if (!pattern.isEmpty())
        return formatWithPattern(d, pattern);
    // Whole numbers go through qint64 to print all their digits: 1234567.0 gives "1234567".
    // Fractions, and values from 1e15 up, take the 15-digit form below, where 2.5 becomes "2,5".
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    QString text = QString::number(d, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString FieldFormat::displayText(const Dataset* dataset, const QString& field, const QVariant& value, bool isNumber)
{
    if (!isNumber)
        return value.isNull() ? QString() : value.toString();
    return numberText(value, dataset ? dataset->displayFormat(field) : QString());
}

QString FieldFormat::editText(const Dataset* dataset, const QString& field, const QVariant& value, bool isNumber)
{
    if (!isNumber)
        return value.isNull() ? QString() : value.toString();
    return numberText(value, dataset ? dataset->editFormat(field) : QString());
}

std::optional<double> FieldFormat::parseNumber(const QString& text, bool* ok)
{
    if (text.trimmed().isEmpty()) {
        *ok = true;
        return std::nullopt;
    }
    std::optional<double> number = NumberFormat::parse(text);
    // An infinity or NaN counts as unreadable, so the caller gets ok false.
    if (number && !std::isfinite(*number))
        number.reset();
    *ok = number.has_value();
    return number;
}
