/*
 * Checks the lookups over the 27 Brazilian federative units: abbreviation to code and back, and
 * whether a unit accepts a telephone area code or a postal code. The unit's index, 1 to 27, links
 * them, since the area and postal checks take an index and not an abbreviation. Index 0 means "no
 * such unit", and the checks must answer false for it, so the result of a failed lookup can be
 * passed straight on.
 */
#include "store/UnidadesFederacao.h"

#include <gtest/gtest.h>

using namespace UnidadesFederacao;

TEST(UnidadesFederacao, IndexAbbreviationAndCodeOfEveryUnit)
{
    // The index is a position in ascending code order and not the code itself: SP has index 20 and
    // code 35.
    const std::tuple<int, const char*, const char*> units[] = {
        {1, "RO", "11"},  {2, "AC", "12"},  {3, "AM", "13"},  {4, "RR", "14"},  {5, "PA", "15"},  {6, "AP", "16"},
        {7, "TO", "17"},  {8, "MA", "21"},  {9, "PI", "22"},  {10, "CE", "23"}, {11, "RN", "24"}, {12, "PB", "25"},
        {13, "PE", "26"}, {14, "AL", "27"}, {15, "SE", "28"}, {16, "BA", "29"}, {17, "MG", "31"}, {18, "ES", "32"},
        {19, "RJ", "33"}, {20, "SP", "35"}, {21, "PR", "41"}, {22, "SC", "42"}, {23, "RS", "43"}, {24, "MS", "50"},
        {25, "MT", "51"}, {26, "GO", "52"}, {27, "DF", "53"},
    };
    for (const auto& [index, sigla, codigo] : units) {
        const QString s = QString::fromLatin1(sigla);
        const QString c = QString::fromLatin1(codigo);
        // Each row is looked up from both sides, so an abbreviation paired with the wrong code
        // fails in at least one direction.
        EXPECT_EQ(IndiceDaSigla(s), index) << sigla;
        EXPECT_EQ(IndiceDoCodigo(c), index) << codigo;
        EXPECT_EQ(CodigoDaUF(s), c) << sigla;
        EXPECT_EQ(SiglaDaUF(c), s) << codigo;
    }
}

TEST(UnidadesFederacao, UnknownOrEmptyGivesNothing)
{
    EXPECT_EQ(SiglaDaUF(QStringLiteral("35")), QStringLiteral("SP"));
    EXPECT_EQ(CodigoDaUF(QStringLiteral("df")), QString());  // abbreviations are compared exactly
    EXPECT_EQ(IndiceDaSigla(QStringLiteral("df")), 0);
    EXPECT_EQ(IndiceDaSigla(QString()), 0);
    EXPECT_EQ(IndiceDoCodigo(QStringLiteral("99")), 0);
    EXPECT_EQ(IndiceDoCodigo(QString()), 0);
    // A failed conversion gives an empty string, while a failed index lookup gives 0.
    EXPECT_EQ(SiglaDaUF(QStringLiteral("10")), QString());
    EXPECT_EQ(SiglaDaUF(QString()), QString());
}

TEST(UnidadesFederacao, AreaCodes)
{
    struct Case {
        const char* sigla;
        const char* ddd;
        bool accepted;
    };
    // An area code may belong to two units, so acceptance depends on the pair: 61 holds for DF and
    // GO, 42 for SC and PR.
    const Case cases[] = {
        {"RJ", "21", true}, {"RJ", "22", true}, {"RJ", "24", true}, {"RJ", "23", false}, {"RJ", "25", false},
        {"SP", "11", true}, {"SP", "15", true}, {"SP", "19", true}, {"SP", "20", false}, {"SP", "10", false},
        {"BA", "71", true}, {"BA", "77", true}, {"BA", "73", true}, {"BA", "75", true}, {"BA", "76", false},
        {"MG", "38", true}, {"MG", "34", true}, {"MG", "36", false}, {"PA", "91", true}, {"PA", "94", true},
        {"PA", "92", false}, {"SC", "42", true}, {"SC", "48", true}, {"SC", "43", false}, {"PR", "42", true},
        {"GO", "64", true}, {"GO", "63", false}, {"DF", "61", true}, {"GO", "61", true}, {"DF", "62", false},
        {"RO", "69", true}, {"AM", "97", true},
        // "00" only marks an empty slot of the table
        {"RO", "00", false}, {"SP", "00", false}, {"RO", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DddDaUF(IndiceDaSigla(QString::fromLatin1(c.sigla)), QString::fromLatin1(c.ddd)), c.accepted)
            << c.sigla << " " << c.ddd;
    // Area code 21 is valid for RJ, so these two refusals come from the index alone. 0 and 28 lie
    // just outside the range of 1 to 27.
    EXPECT_FALSE(DddDaUF(0, QStringLiteral("21")));
    EXPECT_FALSE(DddDaUF(28, QStringLiteral("21")));
}

TEST(UnidadesFederacao, AnyUnitAcceptingTheAreaCode)
{
    for (const char* ddd : {"11", "21", "24", "27", "41", "51", "61", "63", "69", "79", "81", "91", "99"})
        EXPECT_TRUE(DddValido(QString::fromLatin1(ddd))) << ddd;
    // The gaps between codes in use are tried along with "00" and the empty text, neither of which
    // may match an unused table slot.
    for (const char* ddd : {"00", "10", "20", "23", "25", "26", "29", "30", "36", "39", "40", "50", "52", "56", "57", "58", "59", "60", "70", "72", "76", "78", "80", "90", ""})
        EXPECT_FALSE(DddValido(QString::fromLatin1(ddd))) << ddd;
}

TEST(UnidadesFederacao, PostalCodes)
{
    struct Case {
        const char* cep;
        const char* sigla;  // the only unit that accepts it; "" for none
    };
    // Many rows sit on the edges of ranges, and a unit may own several: 72799999 is DF, 72800000
    // is GO, 73000000 is DF again and 73700000 is GO again.
    const Case cases[] = {
        {"73500000", "DF"}, {"73699999", "DF"}, {"70000000", "DF"}, {"72799999", "DF"},
        {"73800000", "GO"}, {"72800000", "GO"}, {"72999999", "GO"}, {"76799999", "GO"},
        {"73000000", "DF"}, {"73700000", "GO"},
        {"01000000", "SP"}, {"19999999", "SP"}, {"20000000", "RJ"}, {"28999999", "RJ"},
        {"69300000", "RR"}, {"69900000", "AC"}, {"69100000", "AM"}, {"69400000", "AM"},
        {"68900000", "AP"}, {"66000000", "PA"}, {"76800000", "RO"}, {"77000000", "TO"},
        {"99999999", "RS"}, {"88000000", "SC"}, {"79000000", "MS"}, {"78000000", "MT"}, {"78899999", "MT"},
        {"00999999", ""}, {"00000000", ""},
    };
    for (const Case& c : cases) {
        const QString cep = QString::fromLatin1(c.cep);
        // Every unit is asked about every postal code, so overlapping ranges would show up as a
        // second unit accepting it. A row with an empty abbreviation expects a refusal from each
        // unit.
        for (int index = 1; index <= kCount; ++index) {
            const bool expected = QString::fromLatin1(c.sigla) == QLatin1String(unidade(index)->sigla);
            EXPECT_EQ(CepDaUF(index, cep), expected) << c.cep << " " << unidade(index)->sigla;
        }
    }
    // DF accepts this same postal code in the table above, so only the index 0 can cause the
    // refusal.
    EXPECT_FALSE(CepDaUF(0, QStringLiteral("73500000")));
    EXPECT_FALSE(CepDaUF(IndiceDaSigla(QStringLiteral("DF")), QString()));
}
