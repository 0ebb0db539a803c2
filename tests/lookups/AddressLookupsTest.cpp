/*
 * Checks the address look-ups: municipality, neighbourhood and district codes, and the
 * neighbourhood list with the entry to select. The expected values rest on the rows TestDatabase
 * provides, so a change to that data can break them. One database serves the whole fixture, and a
 * test that inserts rows creates its own. Much of the behaviour depends on the kind of city: those
 * where the user chooses the district, those with a neighbourhood list of their own, and all
 * others.
 */
#include "TestDatabase.h"
#include "store/AddressLookups.h"
#include "store/DbError.h"
#include "store/DbUtils.h"

#include <gtest/gtest.h>

using namespace AddressLookups;

namespace {
// The installation database, built once for the look-ups (they only read).
class AddressLookupsTest : public testing::Test {
protected:
    // Lives from before the first test until after the last; db() dereferences the pointer and is
    // valid only in between.
    static void SetUpTestSuite() { s_database = new TestDatabase(); }
    static void TearDownTestSuite()
    {
        delete s_database;
        s_database = nullptr;
    }
    static Database& db() { return s_database->db(); }
    static TestDatabase* s_database;
};
TestDatabase* AddressLookupsTest::s_database = nullptr;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}
}

TEST_F(AddressLookupsTest, MunicipalityCodeByNameInCapitals)
{
    EXPECT_EQ(CodigoMunicipio(db(), u("35"), u("São Paulo")), u("50308"));
    // Case must be ignored for accented letters too, not just for A to Z.
    EXPECT_EQ(CodigoMunicipio(db(), u("35"), u("são paulo")), u("50308"));
    EXPECT_EQ(CodigoMunicipio(db(), u("52"), u("GOIÂNIA")), u("08707"));
    // The apostrophe belongs to the name and must not disturb the query.
    EXPECT_EQ(CodigoMunicipio(db(), u("11"), u("alta floresta d'oeste")), u("00015"));
    // Goiânia exists under state 52, so the state has to limit the search. QString() equals any
    // empty string, so a null or an empty result passes.
    EXPECT_EQ(CodigoMunicipio(db(), u("35"), u("Goiânia")), QString());
    EXPECT_EQ(CodigoMunicipio(db(), u("35"), u("' OR '1'='1")), QString());
}

TEST_F(AddressLookupsTest, NeighbourhoodCode)
{
    struct Case {
        const char* name;
        const char* municipality;
        const char* state;
        const char* district;
        const char* expected;
    };
    // The two forms differ in length. NAZARÉ gives 15 + 01402 + 05 + 0101 = 1501402050101, 13
    // digits, while SANT'ANA gives 35 + 50308 + 10 + 00000 = 35503081000000, 14 digits. In the
    // second form the neighbourhood must lie in the chosen district: with district 40 SANT'ANA
    // finds nothing.
    const Case cases[] = {
        // cities whose district comes from the neighbourhood's row: state + municipality + district + sector
        {"NAZARÉ", "01402", "15", "", "1501402050101"},
        {"OLHOS D'ÁGUA", "06200", "31", "", "3106200050107"},
        {"Nazaré", "01402", "15", "", ""},  // names are compared as they are stored
        {"NAZARÉ", "06200", "31", "", ""},
        // São Paulo, Brasília, Goiânia: the district the user chose, then "00000"
        {"SANT'ANA", "50308", "35", "10", "35503081000000"},
        {"SANT'ANA", "50308", "35", "40", ""},
        {"SETOR CENTRAL", "00108", "53", "15", "53001081500000"},
        {"NENHUM", "50308", "35", "10", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodigoBairro(db(), u(c.name), u(c.municipality), u(c.state), u(c.district)), u(c.expected)) << c.name;
}

TEST_F(AddressLookupsTest, DistrictCode)
{
    struct Case {
        const char* name;
        const char* district;
        const char* municipality;
        const char* state;
        const char* expected;
    };
    // A neighbourhood and district found together win everywhere, which is how VILA ESPERANÇA
    // gives 50 with Itaquera but 35 with PENHA. Only when the pair fails does the kind of city
    // decide. NAZARÉ with Icoaraci then gives its own 05, not Icoaraci's 10, and a city outside
    // the eleven gives 05 even for empty input.
    const Case cases[] = {
        // found together with the named district
        {"SANT'ANA", "Sant'Ana", "50308", "35", "10"},
        {"SANT'ANA", "SANT'ANA", "50308", "35", "10"},
        {"VILA ESPERANÇA", "Itaquera", "50308", "35", "50"},
        {"VILA ESPERANÇA", "PENHA", "50308", "35", "35"},
        {"SETOR CENTRAL", "taguatinga", "00108", "53", "15"},
        {"ASA SUL", "BUTANTÃ", "00108", "53", "05"},  // not a district of Brasília: the neighbourhood's own
        // user-chosen-district cities: the district by its name
        {"NENHUM", "Lapa", "50308", "35", "40"},
        {"SANT'ANA", "Lapa", "50308", "35", "40"},
        {"NENHUM", "Nenhum", "50308", "35", ""},
        // the other eight district cities: the neighbourhood's own district wins
        {"NAZARÉ", "Icoaraci", "01402", "15", "05"},
        {"NENHUM", "Icoaraci", "01402", "15", "10"},
        {"PARACURI", "", "01402", "15", "10"},
        {"NENHUM", "", "01402", "15", ""},
        // any other city: the seat district, even when the district name alone is found
        {"QUALQUER", "Barão Geraldo", "09502", "35", "05"},
        {"CENTRO", "", "07507", "25", "05"},
        {"", "", "", "", "05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodigoDistrito(db(), u(c.name), u(c.district), u(c.municipality), u(c.state)), u(c.expected))
            << c.name << " / " << c.district;
}

TEST_F(AddressLookupsTest, DistrictCodeOutsideTheElevenCitiesKeepsAPairFoundTogether)
{
    // A database of its own, because these inserts would change what the other tests read from the
    // shared one.
    TestDatabase own;
    own.db().execute(u("INSERT INTO Distritos (UF, CODMUNIC, CODDISTRITO, DSCDISTRITO) VALUES ('35', '09502', '10', 'Barão Geraldo')"));
    own.db().execute(u("INSERT INTO V_BAIRRO (CODUF, CODMUNIC, DIST, SETOR, BAIRRO) VALUES ('35', '09502', '10', '0001', 'CIDADE UNIVERSITÁRIA')"));
    EXPECT_EQ(CodigoDistrito(own.db(), u("CIDADE UNIVERSITÁRIA"), u("Barão Geraldo"), u("09502"), u("35")), u("10"));
    // The neighbourhood's row says 10, but it does not pair with Sousas, so the answer falls back
    // to the seat district 05.
    EXPECT_EQ(CodigoDistrito(own.db(), u("CIDADE UNIVERSITÁRIA"), u("Sousas"), u("09502"), u("35")), u("05"));
}

TEST_F(AddressLookupsTest, NeighbourhoodListOfACityWithoutListIsEmpty)
{
    // A city without a list keeps what the user typed: no entries, no selection and no request to
    // clear the text.
    const NeighbourhoodList campinas = CarregaBairros(db(), u("35"), u("05"), u("CAMBUÍ"), u("09502"));
    EXPECT_TRUE(campinas.entries.isEmpty());
    EXPECT_EQ(campinas.selectedIndex, -1);
    EXPECT_FALSE(campinas.clearText);

    // the typed text is cleared when the state, the municipality or the district is missing
    EXPECT_TRUE(CarregaBairros(db(), QString(), u("05"), u("X"), u("50308")).clearText);
    // Text of spaces only counts as missing, just like an empty string.
    EXPECT_TRUE(CarregaBairros(db(), u("35"), u("05"), u("X"), u("  ")).clearText);
    EXPECT_TRUE(CarregaBairros(db(), u("35"), u("  "), u("X"), u("09502")).clearText);
    EXPECT_TRUE(CarregaBairros(db(), u("35"), u("  "), u("X"), u("09502")).entries.isEmpty());
}

TEST_F(AddressLookupsTest, NeighbourhoodListOfAListedCity)
{
    const NeighbourhoodList belem = CarregaBairros(db(), u("15"), QString(), QString(), u("01402"));
    // The 16 entries are OUTRO BAIRRO, which stays first, and 15 names sorted after it.
    ASSERT_EQ(belem.entries.size(), 16);
    EXPECT_EQ(belem.entries.first(), u("OUTRO BAIRRO"));
    QStringList names = belem.entries.mid(1);
    QStringList sorted = names;
    // QString compares by character code, so ÁGUA BOA comes after the names starting with plain
    // letters; a locale-aware order would fail here.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_TRUE(names.contains(u("ÁGUA BOA")));
    EXPECT_TRUE(belem.clearText);
    EXPECT_EQ(belem.selectedIndex, -1);

    // The typed name matches in any case here, while CodigoBairro compares it exactly. This city
    // also needs no district, so leaving it empty does not clear the text.
    const NeighbourhoodList known = CarregaBairros(db(), u("15"), QString(), u("nazaré"), u("01402"));
    // Index 0 is OUTRO BAIRRO, so a real match is at least 1. The assertion also protects the
    // subscript on the next line from -1.
    ASSERT_GE(known.selectedIndex, 1);
    EXPECT_EQ(known.entries[known.selectedIndex], u("NAZARÉ"));
    EXPECT_FALSE(known.clearText);

    const NeighbourhoodList unknown = CarregaBairros(db(), u("15"), QString(), u("BAIRRO NOVO"), u("01402"));
    // A typed name that is not in the list selects OUTRO BAIRRO.
    EXPECT_EQ(unknown.selectedIndex, 0);
}

TEST_F(AddressLookupsTest, NeighbourhoodListOfAUserChosenDistrictCityHoldsTheDistrictOnly)
{
    // The characters after the two-digit district code must have no effect: "10xx" lists district
    // 10.
    const NeighbourhoodList santana = CarregaBairros(db(), u("35"), u("10xx"), u("SANT'ANA"), u("50308"));
    EXPECT_EQ(santana.entries, QStringList({u("OUTRO BAIRRO"), u("CASA VERDE"), u("JARDIM SÃO PAULO"), u("MANDAQUI"),
                                            u("SANT'ANA"), u("TUCURUVI")}));
    // Counted with OUTRO BAIRRO at 0, so SANT'ANA, the fourth name, is 4.
    EXPECT_EQ(santana.selectedIndex, 4);
}

TEST_F(AddressLookupsTest, DefaultDatabaseIsUsedWhenNoneIsGiven)
{
    // The default is global state, so it is cleared first to make sure the look-up below really
    // has none.
    DbUtils::ClearDatabaseDefault();
    EXPECT_THROW(CodigoMunicipio(u("35"), u("São Paulo")), DbError);
    DbUtils::RegistraDatabaseDefault(&db());
    EXPECT_EQ(CodigoMunicipio(u("35"), u("São Paulo")), u("50308"));
    EXPECT_EQ(CodigoBairro(u("SANT'ANA"), u("50308"), u("35"), u("10")), u("35503081000000"));
    EXPECT_EQ(CodigoDistrito(u("SANT'ANA"), u("Sant'Ana"), u("50308"), u("35")), u("10"));
    EXPECT_EQ(CarregaBairros(u("15"), QString(), QString(), u("01402")).entries.size(), 16);
    // The default points to the fixture's database, which is deleted after the last test, so it
    // must not stay registered.
    DbUtils::ClearDatabaseDefault();
}

TEST(AddressLookups, WholeNumbers)
{
    // Only digits count, with spaces allowed around them but not between; leading zeros pass and a
    // sign does not.
    EXPECT_TRUE(EhNumero(QStringLiteral("123")));
    EXPECT_TRUE(EhNumero(QStringLiteral(" 007 ")));
    EXPECT_FALSE(EhNumero(QString()));
    EXPECT_FALSE(EhNumero(QStringLiteral("   ")));
    EXPECT_FALSE(EhNumero(QStringLiteral("12a")));
    EXPECT_FALSE(EhNumero(QStringLiteral("-1")));
    EXPECT_FALSE(EhNumero(QStringLiteral("1 2")));
}
