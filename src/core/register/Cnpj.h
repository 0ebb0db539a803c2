#pragma once

#include <QString>

// The CNPJ rules the whole program shares. A CNPJ is 14 digits held as text in three parts: root (8,
// the company key), suffix (4, never "0000" for a head office) and check digits (2).
namespace Cnpj {
// The check digit over the first `count` characters: weights 2..9 then 2..6 read from the right, the
// sum mod 11 gives "0" for 0 or 1 and 11 - r otherwise. Every one of those characters must be a digit:
// throws std::invalid_argument otherwise (or when the text is shorter than `count`).
QString CalculaDV(const QString& digits, int count);
// Both check digits of root + suffix (12 digits).
QString DigitosVerificadores(const QString& rootAndSuffix);

// Strict test (confirmation, rules, delivery, import): true for a blank text; false with any blank or
// control character inside, fewer than 14 characters, or check digits that do not match. A text with
// characters other than digits is not a valid CNPJ either.
bool CnpjValido(const QString& cnpj);
// Typing-time test: both check digits match and the text is not fourteen zeros; true for the empty text.
bool CnpjConfere(const QString& cnpj);
// The dialog's completeness test: root, suffix and check digits filled to 8, 4 and 2 characters (trimmed).
bool CnpjCompleto(const QString& root, const QString& suffix, const QString& checkDigits);
}
