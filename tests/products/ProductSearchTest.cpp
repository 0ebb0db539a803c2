/*
 * Checks the searches that fill a Dataset with products or with CNAE activities matching a typed
 * text. The caller owns the Dataset and passes it to run, which replaces its rows, so one query
 * serves several searches in a row. The tests then walk the rows with first and next, or compare
 * the row count with a plain select on the installed lists. Rows with special characters are added
 * by the tests that need them.
 */
#include "TestDatabase.h"
#include "chapters/CnaeSearch.h"
#include "chapters/ProductSearch.h"
#include "store/Database.h"
#include "store/Dataset.h"

#include <gtest/gtest.h>

namespace {
// Collects one field in the order of the result, which the sorting check relies on. With no rows,
// first returns false and the list stays empty.
QStringList column(Dataset& query, const QString& field)
{
    QStringList values;
    for (bool more = query.first(); more; more = query.next())
        values.append(query.text(field));
    return values;
}
}

class ProductSearchTest : public ::testing::Test {
protected:
    ProductSearchTest() : query(&db.db(), QStringLiteral("qryDetProdList")) {}
    void addDetail(const QString& code, const QString& name, const QString& unaccented)
    {
        // The unaccented name is stored as given and not derived, so callers must pass a matching
        // pair. The activity code must exist in CNAE, because the search joins the two tables and
        // would drop the row otherwise.
        db.db().execute(QStringLiteral("INSERT INTO DETPRODLIST VALUES (:c, '2024', :n, :u, '4120')"),
                        {{QStringLiteral("c"), code}, {QStringLiteral("n"), name}, {QStringLiteral("u"), unaccented}});
    }
    // Declared before query, which takes its connection from it: members are built in this order
    // and destroyed in reverse.
    TestDatabase db;
    Dataset query;
};

TEST_F(ProductSearchTest, AccentsAreStrippedPositionByPosition)
{
    // Case is kept, and ñ passes through unchanged because it is not among the letters replaced.
    EXPECT_EQ(ProductSearch::RetiraAcentos(QStringLiteral("FUNDAÇÃO fundação Ünico ü ñ")), QStringLiteral("FUNDACAO fundacao Unico u ñ"));
    EXPECT_EQ(ProductSearch::RetiraAcentos(QStringLiteral("ÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜáçéíóúàèìòùâêîôûãõëü")),
              QStringLiteral("ACEIOUAEIOUAEIOUAOEUaceiouaeiouaeiouaoeu"));
}

TEST_F(ProductSearchTest, NameSearchWithAccentsFindsTheUnaccentedName)
{
    ProductSearch::run(query, ProductSearch::Field::Name, QStringLiteral("Fundação"));
    // Without this check an empty result would pass, as the loop below would have nothing to look
    // at.
    ASSERT_GT(query.rowCount(), 0);
    for (const QString& name : column(query, QStringLiteral("NDETPRODUTO")))
        EXPECT_TRUE(name.contains(QStringLiteral("fundaç"), Qt::CaseInsensitive)) << name.toStdString();
    // The result carries the columns the window shows.
    EXPECT_TRUE(query.hasField(QStringLiteral("CODPROD")));
    EXPECT_TRUE(query.hasField(QStringLiteral("DSCCNAE")));
}

TEST_F(ProductSearchTest, EmptyTextListsTheWholeListInTheFieldsOrder)
{
    ProductSearch::run(query, ProductSearch::Field::Name, QString());
    const QStringList names = column(query, QStringLiteral("NDETPRODUTO"));
    // The expected count uses the same join, so details without a matching activity are left out
    // on both sides.
    EXPECT_EQ(names.size(), db.db().select(QStringLiteral("SELECT * FROM DETPRODLIST D, CNAE C WHERE D.CNAE = C.CNAE")).size());
    ProductSearch::run(query, ProductSearch::Field::Code, QString());
    const QStringList codes = column(query, QStringLiteral("CODPROD"));
    ASSERT_FALSE(codes.isEmpty());
    // The field chosen for the search also decides the order, here by code.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

TEST_F(ProductSearchTest, CodeAndCnaeSearchesMatchPartOfTheCode)
{
    ProductSearch::run(query, ProductSearch::Field::Code, QStringLiteral("4120.20"));
    ASSERT_GT(query.rowCount(), 0);
    for (const QString& code : column(query, QStringLiteral("CODPROD")))
        EXPECT_TRUE(code.startsWith(QStringLiteral("4120.20")));
    ProductSearch::run(query, ProductSearch::Field::Cnae, QStringLiteral("439"));
    ASSERT_GT(query.rowCount(), 0);
    for (const QString& cnae : column(query, QStringLiteral("CNAE")))
        EXPECT_TRUE(cnae.contains(QStringLiteral("439")));
}

TEST_F(ProductSearchTest, ApostrophePercentAndUnderscoreAreMatchedLiterally)
{
    // The three rows share one code and differ by name, so each search below can be pinned to a
    // single row.
    addDetail(QStringLiteral("4120.2010"), QStringLiteral("Caixa d'água elevada"), QStringLiteral("Caixa d'agua elevada"));
    addDetail(QStringLiteral("4120.2010"), QStringLiteral("Obra 100% concluída"), QStringLiteral("Obra 100% concluida"));
    addDetail(QStringLiteral("4120.2010"), QStringLiteral("Tubo_ligação"), QStringLiteral("Tubo_ligacao"));

    ProductSearch::run(query, ProductSearch::Field::Name, QStringLiteral("d'água"));
    EXPECT_EQ(column(query, QStringLiteral("NDETPRODUTO")), QStringList{QStringLiteral("Caixa d'água elevada")});
    // In LIKE a bare % matches any text and would list every product; taken literally it finds
    // only the one name that contains it.
    ProductSearch::run(query, ProductSearch::Field::Name, QStringLiteral("%"));
    EXPECT_EQ(column(query, QStringLiteral("NDETPRODUTO")), QStringList{QStringLiteral("Obra 100% concluída")});
    // An underscore in LIKE stands for any one character, so without escaping "o_l" would also
    // match names containing "o l".
    ProductSearch::run(query, ProductSearch::Field::Name, QStringLiteral("o_l"));
    EXPECT_EQ(column(query, QStringLiteral("NDETPRODUTO")), QStringList{QStringLiteral("Tubo_ligação")});
    ProductSearch::run(query, ProductSearch::Field::Name, QStringLiteral("\\"));
    EXPECT_EQ(query.rowCount(), 0);
    // The whole text is looked for as a code, so its apostrophes cannot end the SQL string and no
    // row matches.
    ProductSearch::run(query, ProductSearch::Field::Code, QStringLiteral("' OR '1'='1"));
    EXPECT_EQ(query.rowCount(), 0);
}

TEST(CnaeSearchTest, SearchesTheDescriptionForTextAndTheCodeForDigits)
{
    TestDatabase db;
    Dataset query(&db.db(), QStringLiteral("qryCnae"));
    // The blanks around the text are dropped and case is ignored, or this lower-case text would
    // miss descriptions in capitals.
    CnaeSearch::run(query, QStringLiteral("  construção "));
    ASSERT_GT(query.rowCount(), 0);
    for (bool more = query.first(); more; more = query.next())
        EXPECT_TRUE(query.text(QStringLiteral("DSCCNAE")).toUpper().contains(QStringLiteral("CONSTRUÇÃO")));
    CnaeSearch::run(query, QStringLiteral("412"));
    ASSERT_EQ(query.rowCount(), 1);
    EXPECT_EQ(CnaeSearch::result(query), QStringLiteral("41204"));
    CnaeSearch::run(query, QString());
    EXPECT_EQ(query.rowCount(), db.db().select(QStringLiteral("SELECT * FROM CNAE")).size());
    CnaeSearch::run(query, QStringLiteral("d'a%"));
    EXPECT_EQ(query.rowCount(), 0);
    // The start of the text decides which column is searched: "4" selects the code, while "x4"
    // selects the description although it contains a digit.
    EXPECT_EQ(CnaeSearch::column(QStringLiteral("4")), QStringLiteral("CNAE"));
    EXPECT_EQ(CnaeSearch::column(QStringLiteral("x4")), QStringLiteral("DSCCNAE"));
}
