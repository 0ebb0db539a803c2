/*
 * These tests fix the text form in which a database table is dumped, and check that the reader
 * accepts it and refuses malformed input. Small tables are created for each test, filled by plain
 * inserts, turned into bytes and compared either byte for byte or after being read back into
 * records. A record is an ordered list of name and value pairs, so tests address columns by
 * position.
 */
#include "FileBytes.h"
#include "TestDatabase.h"
#include "delivery/JsonTableDump.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonTableDump, GeneralNumberFormat)
{
    // The decimal sign is a comma and at most 15 significant digits are kept, so 2/3 ends in a
    // rounded 7. The pairs around the limits matter: 123456789012345 is written out but 1e15 turns
    // to exponent form, and 0.00001 stays plain while 0.000001234 does not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {12345, "12345"},        {-7, "-7"},
        {1.5, "1,5"},       {0.25, "0,25"},          {1234567.891, "1234567,891"},
        {100, "100"},       {0.00001, "0,00001"},    {0.000001234, "1,234E-6"},
        {1e15, "1E15"},     {123456789012345, "123456789012345"},
        {2.0 / 3.0, "0,666666666666667"},            {-1.25e20, "-1,25E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonTableDump::generalNumber(c.value), QString::fromUtf8(c.text)) << c.value;
}

class JsonTableDumpDb : public ::testing::Test {
protected:
    JsonTableDumpDb()
        : fixture(QStringLiteral("CREATE TABLE InfCad (ANOPESQ CHAR(4), EMPRESA CHAR(8));\n"
                                 "CREATE TABLE InfJust (ANOPESQ CHAR(4), EMPRESA CHAR(8), CODERRO CHAR(3), JUSTERRO CHAR(200));\n"
                                 "CREATE TABLE InfProdNovo (ANOPESQ CHAR(4), EMPRESA CHAR(8), VCONTRATANTE FLOAT, IND_IMPORTADO INT);\n")),
          db(fixture.path())
    {
    }
    // Declared before the database because members are built in this order and the database opens
    // the fixture's path.
    DataFixture fixture;
    TestDatabase db;
};

TEST_F(JsonTableDumpDb, EmptyTableIsOnePairOfBraces)
{
    EXPECT_EQ(JsonTableDump::text(db.db(), QStringLiteral("InfJust")), QByteArray("{ \"InfJust\":[{}] }"));
}

TEST_F(JsonTableDumpDb, RecordsInKeyOrderWithEscapesAndAnsiText)
{
    // The text combines an accented letter, quotes, backslashes and a line break. Quotes and
    // backslashes gain a backslash in the dump, while CR and LF pass through as they are.
    db.db().execute(QStringLiteral("insert into InfJust values ('2024', '87654321', '013', :j)"),
                    {{QStringLiteral("j"), QStringLiteral("Sócio \"único\" C:\\dados\r\nfim")}});
    // Stored second but expected first, because the company number sorts lower; its two null
    // columns come out as empty strings.
    db.db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA) values ('2024', '12345678')"));
    // Accented letters are single bytes here. The literal is split after \xf3 because the
    // following c would otherwise be read as another hex digit.
    const QByteArray expected = QByteArray("{ \"InfJust\":[")
        + "{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"12345678\",\"CODERRO\":\"\",\"JUSTERRO\":\"\"}, "
        + "{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"87654321\",\"CODERRO\":\"013\",\"JUSTERRO\":\"S\xf3" "cio \\\"\xfanico\\\" C:\\\\dados\r\nfim\"}] }";
    EXPECT_EQ(JsonTableDump::text(db.db(), QStringLiteral("InfJust")), expected);
}

// The same rows give the same dump whatever order they were stored in: by company, then by code.
TEST_F(JsonTableDumpDb, RecordsFollowTheKeyNotTheOrderOfStoring)
{
    const struct {
        const char* empresa;
        const char* codigo;
    } stored[] = {{"22222222", "122"}, {"11111111", "016"}, {"22222222", "016"}, {"11111111", "122"}, {"11111111", "001"}};
    for (const auto& row : stored) {
        db.db().execute(QStringLiteral("insert into InfJust values ('2024', :e, :c, 'x')"),
                        {{QStringLiteral("e"), QString::fromLatin1(row.empresa)}, {QStringLiteral("c"), QString::fromLatin1(row.codigo)}});
        // One company row is added per stored pair, so InfCad holds three rows for the first
        // company and two for the second.
        db.db().execute(QStringLiteral("insert into InfCad values ('2024', :e)"), {{QStringLiteral("e"), QString::fromLatin1(row.empresa)}});
    }
    QList<JsonTableDump::Record> records;
    ASSERT_TRUE(JsonTableDump::read(JsonTableDump::text(db.db(), QStringLiteral("InfJust")), nullptr, &records));
    QStringList keys;
    // Positions 1 and 2 are EMPRESA and CODERRO, following the column order of the table.
    for (const JsonTableDump::Record& record : records)
        keys << record[1].second + QLatin1Char('/') + record[2].second;
    EXPECT_EQ(keys, QStringList({"11111111/001", "11111111/016", "11111111/122", "22222222/016", "22222222/122"}));

    // The same list is passed again, and exactly five companies are expected, so reading has to
    // replace the old records and not append to them.
    ASSERT_TRUE(JsonTableDump::read(JsonTableDump::text(db.db(), QStringLiteral("InfCad")), nullptr, &records));
    QStringList companies;
    for (const JsonTableDump::Record& record : records)
        companies << record[1].second;
    EXPECT_EQ(companies, QStringList({"11111111", "11111111", "11111111", "22222222", "22222222"}));
}

TEST_F(JsonTableDumpDb, NumbersByColumnType)
{
    db.db().execute(QStringLiteral("insert into InfProdNovo values ('2024', '12345678', 1500.75, 1)"));
    // A whole float is written without decimals, and a null integer as an empty string rather than
    // 0.
    db.db().execute(QStringLiteral("insert into InfProdNovo values ('2024', '12345678', 200, null)"));
    EXPECT_EQ(JsonTableDump::text(db.db(), QStringLiteral("InfProdNovo")),
              QByteArray("{ \"InfProdNovo\":[{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"12345678\",\"VCONTRATANTE\":\"1500,75\",\"IND_IMPORTADO\":\"1\"}, "
                         "{\"ANOPESQ\":\"2024\",\"EMPRESA\":\"12345678\",\"VCONTRATANTE\":\"200\",\"IND_IMPORTADO\":\"\"}] }"));
}

TEST_F(JsonTableDumpDb, WrittenFileReadsBack)
{
    // The value holds a backslash directly before a quote, plus braces, a colon and a comma, so a
    // reader that splits on punctuation or undoes escapes in the wrong order would fail.
    db.db().execute(QStringLiteral("insert into InfJust values ('2024', '87654321', '013', :j)"),
                    {{QStringLiteral("j"), QStringLiteral("a \\\" b, {c}: \"d\"")}});
    QString error;
    ASSERT_TRUE(JsonTableDump::write(db.db(), QStringLiteral("InfJust"), db.folder(), &error)) << error.toStdString();
    QString table;
    QList<JsonTableDump::Record> records;
    ASSERT_TRUE(JsonTableDump::read(filebytes::readFile(db.folder() + QStringLiteral("/InfJust.json")), &table, &records));
    EXPECT_EQ(table, QStringLiteral("InfJust"));
    ASSERT_EQ(records.size(), 1);
    // Stops the test before position 3 is used on a shorter record.
    ASSERT_EQ(records[0].size(), 4);
    EXPECT_EQ(records[0][3], JsonTableDump::Field(QStringLiteral("JUSTERRO"), QStringLiteral("a \\\" b, {c}: \"d\"")));
}

TEST(JsonTableDump, ReadRefusesWhatIsNotADump)
{
    // Each input breaks one thing: nothing at all, a missing final brace, a comma without a record
    // after it, an unclosed string, text after the end, and a different JSON shape.
    for (const char* bytes : {"", "{ \"T\":[{}]", "{ \"T\":[{\"A\":\"1\"}, ] }", "{ \"T\":[{\"A\":\"1} ] }",
                              "{ \"T\":[{}] } x", "[1,2]"})
        EXPECT_FALSE(JsonTableDump::read(QByteArray(bytes), nullptr, nullptr)) << bytes;
    QList<JsonTableDump::Record> records;
    // An empty pair of braces means no records, not one record without fields, which mirrors how
    // an empty table is written.
    EXPECT_TRUE(JsonTableDump::read("{ \"GInfJust\":[{}] }", nullptr, &records));
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(JsonTableDumpDb, TableNameMustBeAPlainName)
{
    EXPECT_ANY_THROW(JsonTableDump::text(db.db(), QStringLiteral("InfJust; drop table InfJust")));
}

}
