/*
 * Computes the two modulo 11 digits that end a 14-digit CNPJ and checks numbers against them. Both
 * validators recompute the digits from the first twelve and accept an empty text, while
 * CnpjCompleto looks only at lengths.
 */
#include "Cnpj.h"

#include "text/TextRoutines.h"

#include <stdexcept>

namespace {
bool isBlankCharacter(QChar c)
{
    return c.unicode() <= 0x20;
}

// Characters 13 and 14 against the digits computed from the first 12; false for anything but digits.
bool checkDigitsMatch(const QString& cnpj)
{
    if (cnpj.size() < 14 || !TextRoutines::SoDigitos(cnpj.left(14)))
        return false;
    return Cnpj::DigitosVerificadores(cnpj.left(12)) == cnpj.mid(12, 2);
}
}

namespace Cnpj {
QString CalculaDV(const QString& digits, int count)
{
    if (count < 0 || digits.size() < count)
        throw std::invalid_argument("CalculaDV: texto menor que a contagem");
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = digits[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument(QStringLiteral("'%1' não é um dígito").arg(c).toStdString());
        const int k = count - i;  // 1 for the last character
        // Weights run from 2 to 9 starting at the right, then begin again at 2: with 12 digits the
        // last has weight 2, the fifth 9, the fourth 2 and the first 5.
        const int weight = k <= 8 ? k + 1 : k - 7;
        sum += (c.unicode() - '0') * weight;
    }
    const int r = sum % 11;
    return r < 2 ? QStringLiteral("0") : QString::number(11 - r);
}

QString DigitosVerificadores(const QString& rootAndSuffix)
{
    const QString first = CalculaDV(rootAndSuffix, 12);
    // The second digit also covers the first, so the first must be computed before it.
    return first + CalculaDV(rootAndSuffix.left(12) + first, 13);
}

bool CnpjValido(const QString& cnpj)
{
    const QString trimmed = cnpj.trimmed();
    if (trimmed.isEmpty())
        return true;
    for (const QChar c : cnpj) {
        if (isBlankCharacter(c))
            return false;
    }
    if (trimmed.size() < 14)
        return false;
    return checkDigitsMatch(cnpj);
}

bool CnpjConfere(const QString& cnpj)
{
    if (cnpj.isEmpty())
        return true;
    // Fourteen zeros give a sum of 0 and check digits "00", which match, so they need their own
    // refusal.
    return checkDigitsMatch(cnpj) && cnpj != QLatin1String("00000000000000");
}

bool CnpjCompleto(const QString& root, const QString& suffix, const QString& checkDigits)
{
    return root.trimmed().size() >= 8 && suffix.trimmed().size() >= 4 && checkDigits.trimmed().size() >= 2;
}
}
