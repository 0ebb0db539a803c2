/*
 * Checks what RegistrationNormalisation::apply does to a company's InfCad row in a test database.
 * The column tests hand raw values to the fixture's normalised(), which leaves one row in the
 * table, runs apply on it and returns the requested columns as text for comparison. The cases
 * cover corrected spelling, codes filled in beside the names, values cleared when they match
 * nothing, and a company that has no row.
 */
#include "TestDatabase.h"
#include "backup/RegistrationNormalisation.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {
using Columns = QMap<QString, QString>;

class RegistrationNormalisationTest : public ::testing::Test {
protected:
    // One registration row with the given columns, normalised; the row afterwards.
    Columns normalised(const Columns& columns, const QStringList& wanted)
    {
        Database& db = database.db();
        // The neighbourhood test calls this helper twelve times on one fixture. Without the
        // delete, earlier rows for the same EMPRESA could remain, and row 0 below might not be the
        // one just inserted.
        db.execute(QStringLiteral("delete from InfCad"));
        QStringList names{QStringLiteral("ANOPESQ"), QStringLiteral("EMPRESA")};
        QStringList values{QStringLiteral(":pAno"), QStringLiteral(":pEmpresa")};
        SqlParams params{{QStringLiteral("pAno"), QStringLiteral("2024")}, {QStringLiteral("pEmpresa"), kRoot}};
        // Each key serves as column name and as parameter name: UF = "sp" adds UF to the names,
        // :pUF to the values, and binds pUF to "sp". Callers must not pass ANOPESQ or EMPRESA,
        // which are already in both lists.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << it.key();
            values << QStringLiteral(":p%1").arg(it.key());
            params.set(QStringLiteral("p%1").arg(it.key()), it.value());
        }
        db.execute(QStringLiteral("insert into InfCad (%1) values (%2)").arg(names.join(','), values.join(',')), params);
        RegistrationNormalisation::apply(db, kRoot);
        // Every column is read, so a caller can ask for codes such as CODUFEMP that it did not
        // insert.
        const ResultSet row = db.select(QStringLiteral("select * from InfCad where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});
        Columns result;
        for (const QString& column : wanted)
            result.insert(column, row.value(0, column).toString());
        return result;
    }

    const QString kRoot = QStringLiteral("12345678");
    TestDatabase database;
};
}

TEST_F(RegistrationNormalisationTest, NamesTakeTheSpellingOfTheReferenceTables)
{
    const Columns row = normalised({{"SIGLAUF", "sp"}, {"MUNICIP", "SÃO PAULO"}, {"DESC_LOG", "RUA"}, {"NDISTREMP", "sé"},
                                    {"BAIRRO", "LIBERDADE"}, {"UF", "sp"}, {"MARCAERRO", " "},
                                    {"SGLUFUC", "RO"}, {"NMUNUC", "alta floresta d´oeste"}, {"DESC_LOG_UC", "Beco Torto"},
                                    {"NDISTRUC", "Centro Velho"}},
                                   {"SIGLAUF", "CODUFEMP", "MUNICIP", "CODMUNEMP", "DESC_LOG", "NDISTREMP", "CODDISTREMP",
                                    "BAIRRO", "CODBAIRROEMP", "UF", "MARCAERRO", "CODUFUC", "NMUNUC", "CODMUNUC",
                                    "DESC_LOG_UC", "NDISTRUC", "CODDISTRUC"});
    // The maps are compared whole, so this one must hold exactly the columns asked for above. The
    // neighbourhood code begins with the other expected codes: 35, 50308 and 05, then 0000.
    const Columns expected{{"SIGLAUF", "SP"}, {"CODUFEMP", "35"}, {"MUNICIP", "São Paulo"}, {"CODMUNEMP", "50308"},
                           {"DESC_LOG", "Rua"}, {"NDISTREMP", "Sé"}, {"CODDISTREMP", "05"}, {"BAIRRO", "LIBERDADE"},
                           {"CODBAIRROEMP", "3550308050000"}, {"UF", "SP"}, {"MARCAERRO", "E"}, {"CODUFUC", "11"},
                           {"NMUNUC", "Alta Floresta D'Oeste"}, {"CODMUNUC", "00015"}, {"DESC_LOG_UC", ""},
                           {"NDISTRUC", "Centro Velho"}, {"CODDISTRUC", "05"}};
    EXPECT_EQ(row, expected);
}

TEST_F(RegistrationNormalisationTest, UnknownStatesAndMunicipalitiesAreCleared)
{
    const Columns row = normalised({{"SIGLAUF", "XX"}, {"MUNICIP", "Atlântida"}, {"SGLUFUC", "DF"}, {"NMUNUC", "Atlântida"},
                                    {"DESC_LOG_UC", "QUADRA"}},
                                   {"SIGLAUF", "CODUFEMP", "MUNICIP", "CODMUNEMP", "SGLUFUC", "CODUFUC", "NMUNUC",
                                    "CODMUNUC", "DESC_LOG_UC"});
    // The unknown state XX takes its code and its municipality with it, while DF keeps code 53 and
    // loses just the municipality. QUADRA is still respelled, although the municipality beside it
    // was not found.
    const Columns expected{{"SIGLAUF", ""}, {"CODUFEMP", ""}, {"MUNICIP", ""}, {"CODMUNEMP", ""}, {"SGLUFUC", "DF"},
                           {"CODUFUC", "53"}, {"NMUNUC", ""}, {"CODMUNUC", ""}, {"DESC_LOG_UC", "Quadra"}};
    EXPECT_EQ(row, expected);
}

// In São Paulo, Brasília and Goiânia a neighbourhood must be one of the list; elsewhere any name stays.
TEST_F(RegistrationNormalisationTest, UnlistedNeighbourhoodsAreClearedOnlyInTheDistrictCities)
{
    struct Case {
        const char* state;
        const char* city;
        const char* neighbourhood;
        const char* kept;
    };
    // The last case is the counterpart of the second: same city, but a listed name, which stays
    // and keeps its capitals.
    for (const Case& c : {Case{"SP", "São Paulo", "Jardim Inventado", ""}, Case{"DF", "Brasília", "Jardim Inventado", ""},
                          Case{"GO", "Goiânia", "Jardim Inventado", ""},
                          Case{"RJ", "Rio de Janeiro", "Jardim Inventado", "Jardim Inventado"},
                          Case{"MG", "Uberaba", "Jardim Inventado", "Jardim Inventado"},
                          Case{"DF", "Brasília", "ASA SUL", "ASA SUL"}}) {
        SCOPED_TRACE(c.city);
        // Each case runs twice, on the SIGLAUF group of columns and on the SGLUFUC group, because
        // both must follow the same rule.
        for (const bool unit : {false, true}) {
            const QString state = QString::fromUtf8(unit ? "SGLUFUC" : "SIGLAUF");
            const QString city = QString::fromUtf8(unit ? "NMUNUC" : "MUNICIP");
            const QString bairro = QString::fromUtf8(unit ? "BAIRROUC" : "BAIRRO");
            const QString district = QString::fromUtf8(unit ? "NDISTRUC" : "NDISTREMP");
            const Columns row = normalised({{state, QString::fromUtf8(c.state)}, {city, QString::fromUtf8(c.city)},
                                            {bairro, QString::fromUtf8(c.neighbourhood)}, {district, QStringLiteral("Brasília")}},
                                           {bairro});
            EXPECT_EQ(row.value(bairro), QString::fromUtf8(c.kept)) << bairro.toStdString();
        }
    }
}

TEST_F(RegistrationNormalisationTest, ACompanyWithoutRowIsLeftAlone)
{
    // The table is empty here, so the check below also shows that apply inserts no row for an
    // unknown company.
    EXPECT_NO_THROW(RegistrationNormalisation::apply(database.db(), QStringLiteral("99999999")));
    EXPECT_TRUE(database.db().select(QStringLiteral("select * from InfCad")).isEmpty());
}
