#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Dataset;

// How a bound field's value reads on screen: with the dataset's display pattern while the field is
// not being edited, with its edit pattern while it is, and how typed text goes back into a value.
class FieldFormat {
public:
    // Text of a number field: the pattern when there is one, otherwise the plain number
    // ("," as decimal separator, no grouping). Null shows as empty.
    static QString numberText(const QVariant& value, const QString& pattern);
    static QString displayText(const Dataset* dataset, const QString& field, const QVariant& value, bool isNumber);
    static QString editText(const Dataset* dataset, const QString& field, const QVariant& value, bool isNumber);

    // What typed text stores in a number field: blank is null (nullopt with ok), a number is the
    // number, anything else is refused (ok false).
    static std::optional<double> parseNumber(const QString& text, bool* ok);

private:
    static QString formatWithPattern(double value, const QString& pattern);
};
