/*
 * Pins down the text helpers: survey codes, digit tests, CNPJ and money display, apostrophes,
 * proper names and the workstation label. Most tests compare fixed inputs with exact outputs,
 * including empty text. The workstation test depends on the machine it runs on, so it checks shape
 * and consistency instead of fixed values.
 */
#include "text/TextRoutines.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace TextRoutines;

TEST(TextRoutines, SurveyCodesAreComparedInCapitals)
{
    // Case is ignored but spaces are not trimmed: "qari" gives 7, "QARI " gives 0. Zero is the
    // answer for an unknown or empty acronym.
    const std::pair<const char*, int> cases[] = {
        {"VEQ", 1}, {"LORN", 2}, {"MIRT", 3}, {"DOSK", 4}, {"FENU", 5}, {"ZUB", 6}, {"QARI", 7},
        {"qari", 7}, {"XYZ", 0}, {"", 0}, {"QARI ", 0},
    };
    for (const auto& [acronym, code] : cases)
        EXPECT_EQ(CodigoDaPesquisa(QString::fromLatin1(acronym)), code) << acronym;
}

TEST(TextRoutines, DigitTestsAndFilter)
{
    // Empty text passes as all digits, so a caller that needs at least one digit must test for
    // emptiness itself.
    EXPECT_TRUE(SoDigitos(QString()));
    EXPECT_TRUE(SoDigitos(QStringLiteral("0123456789")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("12a")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("1 2")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("١٢")));  // digits of another script are not "0" to "9"
    EXPECT_EQ(ApenasDigitos(QStringLiteral("a1-2")), QStringLiteral("12"));
    EXPECT_EQ(ApenasDigitos(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    EXPECT_EQ(ApenasDigitos(QStringLiteral("abc")), QString());
}

TEST(TextRoutines, CnpjDisplayForm)
{
    // Fourteen digits are grouped 2, 3, 3, 4 and 2.
    EXPECT_EQ(FormataCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
}

TEST(TextRoutines, MoneyHasTwoDecimalsAndThousandsPoints)
{
    EXPECT_EQ(FormataMoeda(1.5), QStringLiteral("R$ 1,50"));
    EXPECT_EQ(FormataMoeda(1000000), QStringLiteral("R$ 1.000.000,00"));
    EXPECT_EQ(FormataMoeda(1000000).count(QLatin1Char('.')), 2);
    EXPECT_EQ(FormataMoeda(0), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(FormataMoeda(1234567.891), QStringLiteral("R$ 1.234.567,89"));
}

TEST(TextRoutines, ApostrophesBecomeAcuteAccents)
{
    EXPECT_EQ(TrocaApostrofo(QStringLiteral("D'ÁGUA d'ajuda")), QStringLiteral("D´ÁGUA d´ajuda"));
    EXPECT_EQ(TrocaApostrofo(QStringLiteral("sem")), QStringLiteral("sem"));
}

TEST(TextRoutines, ProperNames)
{
    // A capital starts again after a space, apostrophe, hyphen, bracket or point, and the
    // remaining letters go to lower case, accented ones included. The apostrophe also turns into
    // an acute accent, and blank text becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"  ", ""},
        {"", ""},
        {"JOÃO D'ÁVILA-SOUZA", "João D´Ávila-Souza"},
        {"maria (da) silva.jr", "Maria (Da) Silva.Jr"},
        {"CONSTRUTORA ÉTICA LTDA", "Construtora Ética Ltda"},
        {"x", "X"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NomeProprio(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(TextRoutines, WorkstationIdentification)
{
    EXPECT_FALSE(NomeUsuario().isEmpty());
    EXPECT_FALSE(EnderecoIP().isEmpty());
    const QString station = IdentificaEstacao();
    EXPECT_EQ(station, QStringLiteral("%1 (%2) - %3").arg(EnderecoIP(), NomeComputador(), NomeUsuario()));
    const QString ip = EnderecoIP();
    // The fallback word is accepted for a machine without a usable address. The expression checks
    // the shape alone, four groups of one to three digits, and not that each is at most 255.
    EXPECT_TRUE(ip == QLatin1String("Desconhecido")
                || QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$")).match(ip).hasMatch())
        << ip.toStdString();
}
