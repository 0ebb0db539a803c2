/*
 * Turns doubles into text by a pattern and typed text back into doubles. For output, format()
 * splits the pattern into sections, converts the magnitude to decimal digits, rounds it to the
 * section's decimals and only then picks the section to render. Rendering takes two passes over
 * the section: shapeOf() counts what it asks for, then render() walks it again and places digits
 * and literals. Both passes must therefore treat quotes, commas and the first point alike. parse()
 * is independent of patterns and shares only the two separator constants.
 */
#include "NumberFormat.h"

#include <QStringList>

#include <cmath>

namespace {
// A non-negative decimal value: 0.d1d2d3… × 10^exponent, no trailing zeros ("" is zero).
struct Decimal {
    // The digits carry no point and no sign: 1200 is "12" with exponent 4, and 0.05 is "5" with
    // exponent -1.
    QString digits;
    int exponent = 0;
};

// 15 significant digits, as the value is read back by a person; rounding then works on decimal digits,
// so 2.675 rounds up to 2.68 as it reads.
Decimal toDecimal(double magnitude)
{
    Decimal result;
    if (magnitude == 0.0)
        return result;
    const QString text = QString::number(magnitude, 'e', 14);  // d.dddddddddddddde±XX
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // Dropping the point turns d.ddd into 0.dddd, which is why the exponent grows by one: 2.675
    // arrives as "2.67500000000000e+00" and becomes "2675" with exponent 1.
    result.digits = text.left(1) + text.mid(2, e - 2);
    result.exponent = text.mid(e + 1).toInt() + 1;
    while (result.digits.endsWith(QLatin1Char('0')))
        result.digits.chop(1);
    return result;
}

void roundTo(Decimal& value, int decimals)
{
    // Number of leading digits that survive. For 2.675 at two decimals it is 1 + 2 = 3, so the
    // digit at index 3, the "5", decides.
    const int keep = value.exponent + decimals;
    if (keep >= value.digits.size())
        return;
    // The first digit lies beyond the place after the last one kept, so the value is below half a
    // unit: 0.0006 at two decimals gives -1 and becomes zero. A result of 0 must go on, since
    // 0.006 still rounds up to 0.01.
    if (keep < 0) {
        value = {};
        return;
    }
    const bool up = value.digits[keep] >= QLatin1Char('5');
    value.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && value.digits[i] == QLatin1Char('9')) {
            value.digits[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0) {
            value.digits[i] = QChar(value.digits[i].unicode() + 1);
        } else {
            // The carry ran past the first digit: 9.996 at two decimals turns "999" into "000",
            // then "1000" with exponent 2, which is 10 once the zeros are trimmed.
            value.digits.prepend(QLatin1Char('1'));
            ++value.exponent;
        }
    }
    while (value.digits.endsWith(QLatin1Char('0')))
        value.digits.chop(1);
    // Resets the exponent too, so that a value rounded away is the same zero as one that started
    // as zero.
    if (value.digits.isEmpty())
        value = {};
}

bool isZero(const Decimal& value)
{
    return value.digits.isEmpty();
}

// Quotes only protect a ";" from splitting here; they stay in the section, because shapeOf() and
// render() need them to recognise literal text.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

// What a section asks for, read once before rendering.
struct SectionShape {
    int integerPlaceholders = 0;
    // For "#0##" this is 3: the first "0" is the second of four placeholders, and those after it
    // are forced as well.
    int forcedIntegerDigits = 0;   // placeholders from the first "0" before the point to the point
    int maxDecimals = 0;
    int minDecimals = 0;           // up to the last "0" after the point
    bool thousands = false;
    bool hasPoint = false;
};

SectionShape shapeOf(const QString& section)
{
    SectionShape shape;
    QChar quote;
    int firstZero = -1;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(',')) {
            shape.thousands = true;
        } else if (c == QLatin1Char('.') && !shape.hasPoint) {
            shape.hasPoint = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (shape.hasPoint) {
                ++shape.maxDecimals;
                // Each "0" raises the minimum to the decimals counted so far, so a "#" before it
                // is forced too: "0.#0" always shows two.
                if (c == QLatin1Char('0'))
                    shape.minDecimals = shape.maxDecimals;
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = shape.integerPlaceholders;
                ++shape.integerPlaceholders;
            }
        }
    }
    if (firstZero >= 0)
        shape.forcedIntegerDigits = shape.integerPlaceholders - firstZero;
    return shape;
}

QString render(const QString& section, const Decimal& magnitude)
{
    const SectionShape shape = shapeOf(section);

    // Pads when the value has fewer digits than its integer part: "12" with exponent 4 becomes
    // "1200". Values below 1 give an empty text, so "#" shows nothing and only a "0" puts a digit
    // there.
    QString integerDigits = magnitude.exponent > 0
        ? magnitude.digits.left(magnitude.exponent).leftJustified(magnitude.exponent, QLatin1Char('0'))
        : QString();
    if (integerDigits.size() < shape.forcedIntegerDigits)
        integerDigits = integerDigits.rightJustified(shape.forcedIntegerDigits, QLatin1Char('0'));
    QString fraction;
    for (int i = 0; i < shape.maxDecimals; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 has exponent -1,
        // so its first decimal is "0" and its second is digits[0].
        const int index = magnitude.exponent + i;
        fraction.append(index >= 0 && index < magnitude.digits.size() ? magnitude.digits[index] : QLatin1Char('0'));
    }
    while (fraction.size() > shape.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    const int n = static_cast<int>(integerDigits.size());
    QString out;
    auto appendDigit = [&](int i) {
        out.append(integerDigits[i]);
        // Separators follow the count of digits still to come, not the place of the commas in the
        // pattern: in 1234567 they fall after the "1" and the "4".
        const int rest = n - 1 - i;
        if (shape.thousands && rest > 0 && rest % 3 == 0)
            out.append(QChar(NumberFormat::kThousands));
    };

    QChar quote;
    bool pastPoint = false;
    int integerIndex = 0;
    int fractionIndex = 0;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(',')) {
            // A flag, not a character of the output.
        } else if (c == QLatin1Char('.') && !pastPoint) {
            pastPoint = true;
            // A section such as ".00" has no placeholder to carry the integer digits, so they are
            // written before the point: 12.5 gives "12,50".
            if (shape.integerPlaceholders == 0) {
                for (int i = 0; i < n; ++i)
                    appendDigit(i);
            }
            // Once optional decimals are trimmed away the separator goes too: 3 under "0.##" is
            // "3", not "3,".
            if (!fraction.isEmpty())
                out.append(QChar(NumberFormat::kDecimal));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (pastPoint) {
                if (fractionIndex < fraction.size())
                    out.append(fraction[fractionIndex]);
                ++fractionIndex;
            } else {
                // Digits beyond the placeholders all go to the first one.
                const int position = integerIndex + (n - shape.integerPlaceholders);
                // With n = 7 and the four placeholders of "#,##0", the first one writes digits 0
                // to 3 and the others one each. With n = 2 the position starts at -2, so the first
                // two placeholders write nothing.
                if (integerIndex == 0) {
                    for (int i = 0; i <= position; ++i)
                        appendDigit(i);
                } else if (position >= 0) {
                    appendDigit(position);
                }
                ++integerIndex;
            }
        } else {
            out.append(c);
        }
    }
    return out;
}
}

QString NumberFormat::format(double value, const QString& pattern)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const QStringList sections = splitSections(pattern);
    const QString positive = sections.value(0);
    const QString negative = sections.value(1);
    const QString zero = sections.value(2);

    Decimal magnitude = toDecimal(std::fabs(value));
    // The zero decision uses the positive section's decimals, even for negative values. It comes
    // before the sign test, so -0.004 under "0.00" shows "0,00" without a minus.
    roundTo(magnitude, shapeOf(positive).maxDecimals);
    if (isZero(magnitude))
        return render(zero.isEmpty() ? positive : zero, magnitude);
    if (value > 0)
        return render(positive, magnitude);
    if (!negative.isEmpty()) {
        // Starts again from the value because the negative section may hold a different number of
        // decimals than the one already rounded to.
        Decimal own = toDecimal(std::fabs(value));
        roundTo(own, shapeOf(negative).maxDecimals);
        return render(negative, own);
    }
    return QLatin1Char('-') + render(positive, magnitude);
}

std::optional<double> NumberFormat::parse(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const QStringList parts = t.split(QChar(kDecimal));
    if (parts.size() > 2)
        return std::nullopt;
    const QString integerPart = parts.value(0);
    const QString fractionPart = parts.value(1);
    // Refuses a lone sign or a lone ","; one side may be empty, so ",5" and "5," are accepted.
    if (integerPart.isEmpty() && fractionPart.isEmpty())
        return std::nullopt;

    auto allDigits = [](const QString& s) {
        for (const QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    QString digits;
    const QStringList groups = integerPart.split(QChar(kThousands));
    for (int i = 0; i < groups.size(); ++i) {
        const QString& group = groups[i];
        // Without points a group may have any length; with them the first holds one to three
        // digits and the rest exactly three. "1.234" is therefore 1234, while "1.5" and ".500" are
        // refused.
        const bool sized = groups.size() == 1 || (i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3);
        if (!sized || !allDigits(group))
            return std::nullopt;
        digits += group;
    }
    if (!allDigits(fractionPart))
        return std::nullopt;
    bool ok = false;
    // The added zeros keep a digit on both sides of the point: ",5" is converted as "0.50" and
    // "5," as "05.0".
    const double magnitude = (QStringLiteral("0") + digits + QLatin1Char('.') + fractionPart + QLatin1Char('0')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}
