#pragma once

#include <QString>

#include <optional>

// Numbers rendered with the program's pattern texts ("###,###,###,##0", "#,###;;0", "\"R$ \"##,###,##0.00")
// and read back from what the user typed. The separators are the program's: "." for thousands and ","
// for decimals.
//
// A pattern has up to three sections separated by ";": positive;negative;zero. An absent or empty
// negative section uses the positive one with a leading "-"; an absent or empty zero section uses the
// positive one. In a section "0" is a digit that is always shown, "#" a digit shown only when significant,
// the first "." places the decimal separator, any "," asks for thousands separators, text between
// quotes (single or double) is shown as it is, and every other character is shown as it is.
// Values are rounded half away from zero to the decimals the section holds.
class NumberFormat {
public:
    static constexpr char16_t kThousands = u'.';
    static constexpr char16_t kDecimal = u',';

    static QString format(double value, const QString& pattern);

    // "1.234.567", "-12,5", "1234": optional sign, digits whose thousands points (when present) sit every
    // three digits, optional "," and decimals. Blank or malformed text is not a number (nullopt); a caller
    // that binds a field stores null for blank text.
    static std::optional<double> parse(const QString& text);
};
