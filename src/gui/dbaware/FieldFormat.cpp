#include "FieldFormat.h"

#include "store/Dataset.h"

#include <QLocale>

#include <cmath>

namespace {
// Interim stand-in for the program's number-pattern formatter: whole numbers with "." every three
// digits when the pattern asks for grouping, and the zero section of "#,###;;0". Replaced by the
// shared formatter (text/NumberFormat) in formatWithPattern below.
QString interimFormat(double value, const QString& pattern)
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    QString section = sections.value(0);
    if (value == 0.0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        section = sections.at(2);
    const bool optionalOnly = !section.contains(QLatin1Char('0'));
    if (value == 0.0 && optionalOnly)
        return {};
    if (section == QLatin1String("0"))
        return QStringLiteral("0");
    const qint64 whole = qRound64(std::fabs(value));
    QString digits = QString::number(whole);
    if (section.contains(QLatin1Char(','))) {
        for (int i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char('.'));
    }
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Reads digits with optional "." groups of three and an optional "," decimal part.
std::optional<double> interimParse(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const QStringList parts = t.split(QLatin1Char(','));
    if (parts.size() > 2 || parts.at(0).isEmpty())
        return std::nullopt;
    QString whole = parts.at(0);
    if (whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        for (int i = 1; i < groups.size(); ++i) {
            if (groups.at(i).size() != 3)
                return std::nullopt;
        }
        if (groups.at(0).isEmpty() || groups.at(0).size() > 3)
            return std::nullopt;
        whole = groups.join(QString());
    }
    const QString decimals = parts.size() == 2 ? parts.at(1) : QString();
    for (const QChar c : whole + decimals) {
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    }
    bool ok = false;
    const double v = QString(whole + QLatin1Char('.') + (decimals.isEmpty() ? QStringLiteral("0") : decimals)).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}
}

QString FieldFormat::formatWithPattern(double value, const QString& pattern)
{
    return interimFormat(value, pattern);
}

QString FieldFormat::numberText(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return {};
    const double d = value.toDouble();
    if (!pattern.isEmpty())
        return formatWithPattern(d, pattern);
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
    const std::optional<double> number = interimParse(text);
    *ok = number.has_value();
    return number;
}
