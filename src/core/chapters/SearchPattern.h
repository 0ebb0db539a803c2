#pragma once

#include <QString>

// LIKE patterns for the search windows. The user's text goes into a bound parameter with "%", "_"
// and the escape character itself escaped, so that an apostrophe or a percent sign typed in a search
// is looked for as it is instead of ending the literal or matching anything.
class SearchPattern {
public:
    // The escape character, to be written after LIKE as "ESCAPE '\'".
    static QChar escapeCharacter() { return QLatin1Char('\\'); }
    static QString escapeClause() { return QStringLiteral(" ESCAPE '\\'"); }
    // "%" + text with its wildcards escaped + "%".
    static QString contains(const QString& text);
    // text with its wildcards escaped + "%".
    static QString startsWith(const QString& text);
    static QString escaped(const QString& text);
};
