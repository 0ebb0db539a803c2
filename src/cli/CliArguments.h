#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// An option a command declares: a flag ("--all") or an option with a value ("--to PASTA", also
// written "--to=PASTA").
struct CliOption {
    QString name;        // with its dashes
    QString value;       // the value's placeholder; empty for a flag
    bool takesValue() const { return !value.isEmpty(); }
};

// A command's arguments after parsing against its declared options: options (in the order given,
// an option given twice keeps both values) and the positional arguments.
class CliArguments {
public:
    struct Failure {
        QString argument;   // the argument at fault; empty when one is missing
    };

    // Parses `tokens`; any argument beginning with "--" must be a declared option, and the number of
    // positional arguments must lie within [minimum, maximum] (maximum < 0: no limit).
    static std::optional<CliArguments> parse(const QStringList& tokens, const QList<CliOption>& options, int minimum,
                                             int maximum, Failure* failure);

    bool has(const QString& option) const;
    QString value(const QString& option) const;          // the last value given; empty when none
    QStringList values(const QString& option) const;     // every value given, in order
    QStringList given() const;                           // the options given, each once
    const QStringList& positional() const { return m_positional; }
    QString at(int index) const { return m_positional.value(index); }

private:
    QList<std::pair<QString, QString>> m_options;
    QStringList m_positional;
};
