/*
 * Splits a command's tokens into options and positional arguments in a single pass, checking each
 * against the declared options as it goes. The first fault ends the parse with no result and, if
 * the caller asked, the argument at fault. The queries then search the options in the order given,
 * so repeated ones stay available.
 */
#include "CliArguments.h"

#include <algorithm>

std::optional<CliArguments> CliArguments::parse(const QStringList& tokens, const QList<CliOption>& options, int minimum,
                                                int maximum, Failure* failure)
{
    CliArguments parsed;
    auto fail = [failure](const QString& argument) {
        if (failure)
            failure->argument = argument;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens.at(i);
        // Only a double dash marks an option, so "-x" counts as positional.
        if (!token.startsWith(QLatin1String("--"))) {
            if (maximum >= 0 && parsed.m_positional.size() >= maximum)
                return fail(token);
            parsed.m_positional << token;
            continue;
        }
        // The first equals sign splits name from value: "--to=a=b" gives "--to" and "a=b".
        const qsizetype equals = token.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? token : token.left(equals);
        const auto option = std::find_if(options.begin(), options.end(), [&name](const CliOption& o) { return o.name == name; });
        // A flag written with a value, such as "--all=1", is an error.
        if (option == options.end() || (!option->takesValue() && equals >= 0))
            return fail(token);
        if (!option->takesValue()) {
            parsed.m_options.append({name, QString()});
        } else if (equals >= 0) {
            parsed.m_options.append({name, token.mid(equals + 1)});
        } else if (i + 1 < tokens.size()) {
            // The next token is taken as the value whatever it looks like: "--to --yes" sets --to
            // to "--yes".
            parsed.m_options.append({name, tokens.at(++i)});
        } else {
            return fail(token);
        }
    }
    // An empty argument tells the caller that something is missing, not wrong.
    if (parsed.m_positional.size() < minimum)
        return fail(QString());
    return parsed;
}

bool CliArguments::has(const QString& option) const
{
    return std::any_of(m_options.begin(), m_options.end(), [&option](const auto& given) { return given.first == option; });
}

QString CliArguments::value(const QString& option) const
{
    const QStringList all = values(option);
    return all.isEmpty() ? QString() : all.last();
}

QStringList CliArguments::values(const QString& option) const
{
    QStringList found;
    for (const auto& [name, value] : m_options) {
        if (name == option)
            found << value;
    }
    return found;
}

QStringList CliArguments::given() const
{
    QStringList names;
    for (const auto& option : m_options) {
        if (!names.contains(option.first))
            names << option.first;
    }
    return names;
}
