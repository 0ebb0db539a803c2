/*
 * Checks the check-digit arithmetic of a CNPJ and the tests built on it. The digit calculation is
 * tried with known numbers and with inputs that isolate one weight or remainder. Two validity
 * tests, a strict one and one for typing time, are then run on similar lists that show where they
 * differ, and last comes the test that all three parts of a number are filled in.
 */
#include "register/Cnpj.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Cnpj;

TEST(Cnpj, CheckDigitsOfKnownCompanies)
{
    // For 112223330001 the weighted sum is 102, remainder 3, so the first digit is 11 - 3 = 8.
    // With the 8 appended the sum is 120, remainder 10, and the second digit is 1.
    const std::pair<const char*, const char*> cases[] = {
        {"112223330001", "81"}, {"123456780001", "95"}, {"459873210001", "60"},
        {"278657570001", "02"},  // remainder 1 for the first digit
        {"334851200001", "85"}, {"100000080001", "01"},  // remainder 0 for the first digit
        {"000000000000", "00"},
    };
    for (const auto& [twelve, expected] : cases)
        EXPECT_EQ(DigitosVerificadores(QString::fromLatin1(twelve)), QString::fromLatin1(expected)) << twelve;
}

TEST(Cnpj, CheckDigitWeightsAndRemainders)
{
    // weights from the right 2..9 then 2..: one "1" in a position gives its weight as the sum
    EXPECT_EQ(CalculaDV(QStringLiteral("000000000001"), 12), QStringLiteral("9"));  // 2 -> 11 - 2
    EXPECT_EQ(CalculaDV(QStringLiteral("100000000000"), 12), QStringLiteral("6"));  // weight 5 -> 11 - 5
    EXPECT_EQ(CalculaDV(QStringLiteral("1000000000000"), 13), QStringLiteral("5")); // weight 6 -> 11 - 6
    EXPECT_EQ(CalculaDV(QStringLiteral("000000000000"), 12), QStringLiteral("0"));  // remainder 0
    // A remainder of 1 would give 11 - 1 = 10, which is not a single digit, so 0 takes its place.
    EXPECT_EQ(CalculaDV(QStringLiteral("000000000006"), 12), QStringLiteral("0"));  // 12 mod 11 = 1
    EXPECT_EQ(CalculaDV(QStringLiteral("12x"), 2), QStringLiteral("4"));            // only the first n are read: 1x3 + 2x2
    // Unlike the "x" above, this letter lies within the first n characters and must throw, as must
    // a text shorter than n.
    EXPECT_THROW(CalculaDV(QStringLiteral("1122233300a1"), 12), std::invalid_argument);
    EXPECT_THROW(CalculaDV(QStringLiteral("1122"), 12), std::invalid_argument);
}

TEST(Cnpj, StrictTest)
{
    const std::pair<const char*, bool> cases[] = {
        {"11222333000181", true},  {"11222333000182", false}, {"11222333000191", false},
        {"00000000000000", true},   // fourteen zeros have matching digits
        {"", true},                 {"              ", true},  // not given
        {"1122233300018", false},   {"11222333 00181", false}, {" 11222333000181", false},
        {"11222333\t000181", false},
        {"1122233300018A", false},  {"A1222333000181", false},  // letters are no CNPJ, never a failure
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(CnpjValido(QString::fromLatin1(text)), valid) << '"' << text << '"';
}

TEST(Cnpj, TypingTimeTest)
{
    // Here fourteen zeros are refused although the strict test accepts them, while an empty text
    // passes both. The last case has fourteen characters and must give false, not an exception.
    const std::pair<const char*, bool> cases[] = {
        {"11222333000181", true}, {"11222333000182", false}, {"00000000000000", false},
        {"", true}, {"1122233300018", false}, {"1122233300018x", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(CnpjConfere(QString::fromLatin1(text)), valid) << '"' << text << '"';
}

TEST(Cnpj, Completeness)
{
    EXPECT_TRUE(CnpjCompleto(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")));
    EXPECT_FALSE(CnpjCompleto(QStringLiteral("1122233 "), QStringLiteral("0001"), QStringLiteral("81")));
    EXPECT_FALSE(CnpjCompleto(QStringLiteral("11222333"), QStringLiteral("001"), QStringLiteral("81")));
    EXPECT_FALSE(CnpjCompleto(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("8")));
    EXPECT_FALSE(CnpjCompleto(QString(), QString(), QString()));
}
