/*
 * Builds LIKE patterns in which the typed characters stand for themselves and only the added "%"
 * is a wildcard.
 */
#include "SearchPattern.h"

QString SearchPattern::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // "5%_a" becomes "5\%\_a", and a typed backslash is doubled.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == escapeCharacter())
            out.append(escapeCharacter());
        out.append(c);
    }
    return out;
}

QString SearchPattern::contains(const QString& text)
{
    return QLatin1Char('%') + escaped(text) + QLatin1Char('%');
}

QString SearchPattern::startsWith(const QString& text)
{
    return escaped(text) + QLatin1Char('%');
}
