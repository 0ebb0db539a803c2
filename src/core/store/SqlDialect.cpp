/*
 * Scans statements from left to right, one token at a time, copying what needs no change. Both
 * public functions and the argument splitter step over literals and quoted names with skipQuoted,
 * so keywords and colons inside them have no effect. translate calls itself on the three parts of
 * a REPLACE, which is how nested calls and the parameters inside them are converted too.
 */
#include "SqlDialect.h"

namespace {
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past the literal or quoted name that starts at i.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const QChar quote = s[i];
    const QChar close = quote == QLatin1Char('[') ? QLatin1Char(']') : quote;
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            // A doubled quote is an escaped one: 'it''s' is read as a single literal. Brackets
            // have no such escape here, so the first ] ends the name.
            if (close != QLatin1Char(']') && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed literal runs to the end of the text, so callers still move forward and finish.
    return i;
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[');
}

// Splits the argument text of REPLACE(... WITH ... IN ...) at its top-level keywords.
bool splitReplaceArguments(const QString& args, QString& what, QString& with, QString& in)
{
    int depth = 0;
    qsizetype withAt = -1;
    qsizetype inAt = -1;
    for (qsizetype i = 0; i < args.size();) {
        const QChar c = args[i];
        if (isQuote(c)) {
            i = skipQuoted(args, i);
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && isIdentStart(c) && (i == 0 || !isIdentChar(args[i - 1]))) {
            qsizetype j = i;
            while (j < args.size() && isIdentChar(args[j]))
                ++j;
            // Only the first WITH and the first IN after it count; an IN before WITH belongs to
            // the sought expression.
            const QString word = args.mid(i, j - i).toUpper();
            if (word == QLatin1String("WITH") && withAt < 0)
                withAt = i;
            else if (word == QLatin1String("IN") && withAt >= 0 && inAt < 0)
                inAt = i;
            i = j;
            continue;
        }
        ++i;
    }
    if (withAt < 0 || inAt < 0)
        return false;
    what = args.left(withAt);
    // The offsets 4 and 2 are the lengths of the keywords. In "x WITH y IN z" they stand at 2 and
    // 9, which leaves 3 characters from position 6, " y ", for this part.
    with = args.mid(withAt + 4, inAt - withAt - 4);
    in = args.mid(inAt + 2);
    return true;
}
}

namespace SqlDialect {
QString translate(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            const qsizetype end = skipQuoted(sql, i);
            out += sql.mid(i, end - i);
            i = end;
            continue;
        }
        // The colon must introduce a name and not follow another colon, so neither "::" nor a lone
        // ":" is taken for a parameter.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && isIdentStart(sql[i + 1])
            && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && isIdentChar(sql[j]))
                ++j;
            out += QLatin1Char(':') + sql.mid(i + 1, j - i - 1).toLower();
            i = j;
            continue;
        }
        if (isIdentStart(c) && (i == 0 || !isIdentChar(sql[i - 1]))) {
            qsizetype j = i;
            while (j < sql.size() && isIdentChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            qsizetype k = j;
            while (k < sql.size() && sql[k].isSpace())
                ++k;
            if (word.compare(QLatin1String("REPLACE"), Qt::CaseInsensitive) == 0 && k < sql.size()
                && sql[k] == QLatin1Char('(')) {
                // Find the matching parenthesis, then look for the WITH ... IN form.
                int depth = 0;
                qsizetype m = k;
                for (; m < sql.size(); ++m) {
                    if (isQuote(sql[m])) {
                        // Stops on the last character of the literal because the loop's own ++m
                        // steps past it.
                        m = skipQuoted(sql, m) - 1;
                        continue;
                    }
                    if (sql[m] == QLatin1Char('('))
                        ++depth;
                    else if (sql[m] == QLatin1Char(')') && --depth == 0)
                        break;
                }
                QString what, with, in;
                const QString args = sql.mid(k + 1, m - k - 1);
                // Without a closing parenthesis or the WITH and IN pair, as in replace(a, b, c),
                // only the word is copied and the scan goes on into the arguments.
                if (m < sql.size() && splitReplaceArguments(args, what, with, in)) {
                    out += QStringLiteral("replace(%1, %2, %3)")
                               .arg(translate(in).trimmed(), translate(what).trimmed(), translate(with).trimmed());
                    i = m + 1;
                    continue;
                }
            }
            out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QStringList identifiers(const QString& sql)
{
    QStringList result;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            i = skipQuoted(sql, i);
            continue;
        }
        // The colon test drops parameter names; keywords are kept, and so are repeats.
        if (isIdentStart(c) && (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != QLatin1Char(':')))) {
            qsizetype j = i;
            while (j < sql.size() && isIdentChar(sql[j]))
                ++j;
            result.append(sql.mid(i, j - i).toLower());
            i = j;
            continue;
        }
        ++i;
    }
    return result;
}
}
