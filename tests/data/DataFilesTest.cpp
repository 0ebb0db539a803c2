// Consistency of the installation data: the schema, the reference tables and the text lists that a
// fresh database is built from.
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <QDir>
#include <QSet>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QString dataPath(const QString &name)
{
    return testsupport::sourceDataDir() + QLatin1Char('/') + name;
}

// A missing file and an empty one both give an empty array; callers test for that.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The store keeps text in Windows-1252; anything outside it would come back as "?".
bool inWindows1252(char32_t c)
{
    static const char32_t extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                     0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    // U+0080 to U+009F are control characters and refused. Windows-1252 uses those byte values for
    // the 27 characters listed above: "é" (U+00E9) passes here, "€" (U+20AC) by the list, U+0085
    // by neither. Control characters below U+0020 pass too; the loader tests for them itself.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::find(std::begin(extra), std::end(extra), c) != std::end(extra);
}

struct Column {
    QString name;
    QString type;
};

// The tests share one in-memory database, built once for the suite from the schema and the table
// files. They only read it, so their order does not matter; a test that wrote to it would change
// what the others see.
class DataFilesTest : public ::testing::Test
{
protected:
    // Problems are collected here and reported by a test of their own, which lists them all at
    // once. The table files are loaded only into a schema that ran without error, otherwise one
    // bad statement would bring a flood of follow-up messages.
    static void SetUpTestSuite()
    {
        sqlite3_open(":memory:", &db);
        const QByteArray schema = readFile(dataPath(QStringLiteral("schema.sql")));
        char *message = nullptr;
        if (schema.isEmpty())
            problems << QStringLiteral("schema.sql is missing or empty");
        else if (sqlite3_exec(db, schema.constData(), nullptr, nullptr, &message) != SQLITE_OK)
            problems << QStringLiteral("schema.sql: ") + QString::fromUtf8(message);
        sqlite3_free(message);
        if (problems.isEmpty())
            loadTableFiles();
    }

    static void TearDownTestSuite()
    {
        // sqlite3_close refuses while a statement is still open, so the helpers below finalize
        // what they prepare.
        sqlite3_close(db);
        db = nullptr;
        // A repeated run sets the suite up again in the same process and must not inherit old
        // messages.
        problems.clear();
    }

    // The columns in schema order, with the type as the schema spells it, such as "CHAR(9)". A
    // table that does not exist gives an empty list and no error, which loadTableFile relies on.
    static QList<Column> columns(const QString &table)
    {
        QList<Column> result;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &stmt, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            result.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))});
        sqlite3_finalize(stmt);
        return result;
    }

    static QStringList columnNames(const QString &table)
    {
        QStringList names;
        for (const Column &c : columns(table))
            names << c.name;
        return names;
    }

    // The first column of the first row. It gives -1 when the SQL does not compile or yields no
    // row, so a comparison with 0 fails then as well. A NULL reads as 0.
    static qint64 scalar(const QString &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
            return -1;
        }
        const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }

    // SQLite's default order compares bytes, capitals before small letters, which for these names
    // is also how std::sort orders QStrings.
    static QStringList tables()
    {
        QStringList names;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &stmt,
                           nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return names;
    }

    // Each file loads into the table of its name, exactly as the installer reads it: header of column
    // names in schema order, one row per line, empty field = NULL.
    static void loadTableFiles()
    {
        const QDir dir(dataPath(QStringLiteral("tables")));
        const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            problems << QStringLiteral("no table files");
        // One transaction around all files spares a commit per row. A row that is refused does not
        // undo the others.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Drops ".tsv": "Cnae.tsv" goes into table Cnae.
        for (const QString &file : files)
            loadTableFile(dir.filePath(file), file.chopped(4));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // A fault that concerns the whole file (unknown table, bad encoding, wrong header) ends its
    // loading; a fault in one row is noted and the next row is tried, so that one run shows as
    // many problems as possible.
    static void loadTableFile(const QString &path, const QString &table)
    {
        const QList<Column> cols = columns(table);
        if (cols.isEmpty()) {
            problems << table + QStringLiteral(": no such table in the schema");
            return;
        }
        const QByteArray bytes = readFile(path);
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoding happens in the conversion to QString, so hasError says something only after
        // this line.
        const QString text = utf8(bytes);
        if (utf8.hasError()) {
            problems << table + QStringLiteral(": not valid UTF-8");
            return;
        }
        QStringList lines = text.split(QLatin1Char('\n'));
        // The final line break leaves one empty piece, which is no row. Just one is removed: a
        // further blank line counts as a row with a single empty field.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QStringList header;
        for (const Column &c : cols)
            header << c.name;
        // The order counts as well as the names, since the INSERT below names no columns and fills
        // them by position. A file with CR LF line ends is caught here too, by the CR after the
        // last name.
        if (lines.isEmpty() || lines.first() != header.join(QLatin1Char('\t'))) {
            problems << table + QStringLiteral(": header differs from the columns ") + header.join(QLatin1Char(' '));
            return;
        }
        // Three columns give "VALUES (?,?,?)".
        QStringList marks(cols.size(), QStringLiteral("?"));
        const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                      .arg(table, marks.join(QLatin1Char(',')))
                                      .toUtf8();
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString where = QStringLiteral("%1 line %2").arg(table).arg(i + 1);
            // Empty pieces are kept: "a", two tabs and "b" are three fields, the middle one NULL.
            const QStringList fields = lines[i].split(QLatin1Char('\t'));
            if (fields.size() != cols.size()) {
                problems << where + QStringLiteral(": %1 fields, expected %2").arg(fields.size()).arg(cols.size());
                continue;
            }
            // A statement that has been stepped must be reset before it takes new values, also
            // after a failed step. Old bindings survive a reset, but the loop below binds every
            // column again.
            sqlite3_reset(stmt);
            for (qsizetype f = 0; f < fields.size(); ++f) {
                const QString &value = fields[f];
                // Goes by code points, so a character outside the basic plane is tested as one and
                // not as two surrogates.
                for (char32_t c : value.toUcs4())
                    if (c < 0x20 || !inWindows1252(c))
                        problems << where + QStringLiteral(": control character or one outside Windows-1252 in ")
                                        + cols[f].name;
                if (value.isEmpty())
                    sqlite3_bind_null(stmt, int(f + 1));
                else
                    sqlite3_bind_text(stmt, int(f + 1), value.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            }
            if (sqlite3_step(stmt) != SQLITE_DONE)
                problems << where + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(stmt);

        // Text longer than its column would be cut by the store.
        static const QRegularExpression charType(QStringLiteral("^CHAR\\((\\d+)\\)$"));
        // SQLite does not enforce the size in CHAR(n), so it is compared here after loading.
        // length() counts characters, which equals the bytes stored, as Windows-1252 has one byte
        // for each. For CHAR(9) the query counts values longer than 9.
        for (const Column &c : cols) {
            const QRegularExpressionMatch m = charType.match(c.type);
            if (m.hasMatch()
                && scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE length(%2) > %3")
                              .arg(table, c.name, m.captured(1)))
                       > 0)
                problems << table + QStringLiteral(": values longer than ") + c.type + QStringLiteral(" in ") + c.name;
        }
    }

    static sqlite3 *db;
    // Filled during the set-up of the suite, where there is no single test yet to fail.
    static QStringList problems;
};

sqlite3 *DataFilesTest::db = nullptr;
QStringList DataFilesTest::problems;

TEST_F(DataFilesTest, SchemaAndTableFilesLoadWithoutProblems)
{
    // One message with a line per problem. The other tests run regardless, on whatever could be
    // loaded.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DataFilesTest, SchemaHoldsEveryTableWithPlainTypesOnly)
{
    // The full list: a table added to the schema or dropped from it fails the comparison until
    // this list follows.
    QStringList expected = {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"),
                            QStringLiteral("InfReg"), QStringLiteral("InfJust"), QStringLiteral("InfProdZena"),
                            QStringLiteral("InfProdNovo"), QStringLiteral("Cnae"), QStringLiteral("cnaesel"),
                            QStringLiteral("MUNICIPIOS"), QStringLiteral("Distritos"), QStringLiteral("V_BAIRRO"),
                            QStringLiteral("v_cep"), QStringLiteral("LOGRAD"), QStringLiteral("LOGRAD_DF"),
                            QStringLiteral("PRODLIST"), QStringLiteral("DETPRODLIST"), QStringLiteral("T_CadEmpresa"),
                            QStringLiteral("V_EMISSAO1"), QStringLiteral("T_CADUL"), QStringLiteral("INFCADUL"),
                            QStringLiteral("T_DEF_INF"), QStringLiteral("T_DEF_INF_PRODUTO")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tables(), expected);
    // Rules out views and triggers.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type NOT IN ('table', 'index')")), 0);

    // Other checks depend on these spellings: the length check reads the number out of "CHAR(n)",
    // and the layout rules compare with "FLOAT" and "CHAR(" literally.
    static const QRegularExpression plainType(QStringLiteral("^(CHAR\\(\\d+\\)|FLOAT|INT)$"));
    for (const QString &table : expected)
        for (const Column &c : columns(table))
            EXPECT_TRUE(plainType.match(c.type).hasMatch()) << table.toStdString() << "." << c.name.toStdString();

    // The installer runs the file statement by statement: each ends with ";" at the end of a line.
    const QString schema = QString::fromUtf8(readFile(dataPath(QStringLiteral("schema.sql"))));
    // Gathers lines until one ends with ";". "CREATE TABLE A (" and "X INT);" become one
    // statement, tested by how it starts. Two statements on one line would be taken as one, and
    // "CREATE UNIQUE INDEX" would not pass.
    QString statement;
    for (const QString &line : schema.split(QLatin1Char('\n'))) {
        // Cuts at the first "--" wherever it stands, so that text may not occur inside a quoted
        // value either.
        const QString code = line.section(QStringLiteral("--"), 0, 0).trimmed();
        if (code.isEmpty())
            continue;
        statement += code + QLatin1Char(' ');
        if (code.endsWith(QLatin1Char(';'))) {
            EXPECT_TRUE(statement.startsWith(QLatin1String("CREATE TABLE ")) ||
                        statement.startsWith(QLatin1String("CREATE INDEX ")))
                << statement.toStdString();
            statement.clear();
        }
    }
    // Whatever is still gathered here never met its ";".
    EXPECT_TRUE(statement.isEmpty()) << "unterminated: " << statement.toStdString();
}

TEST_F(DataFilesTest, QuestionnaireTablesHaveTheirColumns)
{
    const QStringList eco = columnNames(QStringLiteral("InfEco"));
    // ASSERT, because the positions below only make sense at this length: ANOPESQ and EMPRESA plus
    // 113 more are 115, so mid(113) is the last two.
    ASSERT_EQ(eco.size(), 2 + 113);
    EXPECT_EQ(eco.mid(0, 3), QStringList({"ANOPESQ", "EMPRESA", "VA001"}));
    EXPECT_EQ(eco.mid(113), QStringList({"VF090", "VF091"}));
    EXPECT_EQ(QSet<QString>(eco.begin(), eco.end()).size(), eco.size());

    EXPECT_EQ(columnNames(QStringLiteral("InfAtv")).size(), 2 + 6 + 3 + 110 + 6);
    EXPECT_EQ(columnNames(QStringLiteral("InfReg")).size(), 2 + 108);
    // Rows are inserted into the product tables by position, so their order is part of the format.
    EXPECT_EQ(columnNames(QStringLiteral("InfProdZena")),
              QStringList({"ANOPESQ", "EMPRESA", "CODPROD", "VCONTRATANTE", "VSUBCONTRATADA", "DESATIVIDADE",
                           "NPRODUTO", "IND_IMPORTADO"}));
    // NPRODUTO is fourth here but seventh in InfProdZena, so values lined up for one table do not
    // fit the other.
    EXPECT_EQ(columnNames(QStringLiteral("InfProdNovo")),
              QStringList({"ANOPESQ", "EMPRESA", "CODPROD", "NPRODUTO", "VCONTRATANTE", "VSUBCONTRATADA",
                           "IND_IMPORTADO"}));
    // These seven tables start empty in a fresh database, so a data file for one of them is an
    // error. Their first two columns are the same throughout.
    for (const QString &table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"}) {
        EXPECT_FALSE(QFile::exists(dataPath("tables/" + table + ".tsv"))) << table.toStdString();
        EXPECT_EQ(columnNames(table).mid(0, 2), QStringList({"ANOPESQ", "EMPRESA"})) << table.toStdString();
    }
}

TEST_F(DataFilesTest, TablesHoldTheirRowCounts)
{
    // Exact counts, so a cut-off or doubled file shows up. A deliberate change of the data has to
    // change the number here too.
    const struct {
        const char *table;
        qint64 rows;
    } cases[] = {{"MUNICIPIOS", 5570}, {"Cnae", 21}, {"T_DEF_INF", 265}, {"T_DEF_INF_PRODUTO", 7}};
    for (const auto &c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), c.rows) << c.table;
}

// Each query counts the rows that break one rule the look-ups, the product search or the import rely on.
TEST_F(DataFilesTest, ReferenceRowsAgreeWithEachOther)
{
    // In parentheses, so it can stand as a table after FROM or JOIN; two rules splice it in.
    // Columns that several of the tables have, such as EMPRESA, appear once per table, and in the
    // join every occurrence has to agree with the layout.
    const QString targetColumns = QStringLiteral(
        "(SELECT name, type FROM pragma_table_info('InfCad') UNION ALL SELECT name, type FROM pragma_table_info('InfEco')"
        " UNION ALL SELECT name, type FROM pragma_table_info('InfAtv') UNION ALL SELECT name, type FROM "
        "pragma_table_info('InfReg'))");
    // Comparisons yield 0 or 1 in SQLite, so they can be added to counts: "25 > count(*)" is 1 for
    // 20 products and 0 for 30. "11 - count(DISTINCT ...)" is 0 once all eleven cities are found.
    // Where two codes are glued with "|", as in "35|50308", the separator keeps the border between
    // state and city from shifting.
    const struct {
        const char *rule;
        // In the overlap rule a.rowid < b.rowid takes each pair once and no range with itself;
        // text comparison works as the codes all have 8 digits' length. In the layout rule,
        // positions 1, 2, 4 give 3 distinct values against a maximum of 4 and break it, while 1,
        // 1, 2 pass: a position may be shared.
        QString sql;
    } cases[] = {
        {"every product detail belongs to a CNAE class of the Cnae table",
         "SELECT count(*) FROM DETPRODLIST d WHERE NOT EXISTS (SELECT 1 FROM Cnae c WHERE c.CNAE = d.CNAE)"},
        {"every product has details and every detail a product",
         "SELECT (SELECT count(*) FROM PRODLIST p WHERE NOT EXISTS (SELECT 1 FROM DETPRODLIST d WHERE d.CODPROD = "
         "p.CODPROD AND d.ANOPESQ = p.ANOPESQ)) + (SELECT count(*) FROM DETPRODLIST d WHERE NOT EXISTS (SELECT 1 "
         "FROM PRODLIST p WHERE p.CODPROD = d.CODPROD AND p.ANOPESQ = d.ANOPESQ))"},
        {"at least 25 products of survey year 2024, none with a new-product code",
         "SELECT (SELECT 25 > count(*) FROM PRODLIST WHERE ANOPESQ = '2024') + (SELECT count(*) FROM PRODLIST WHERE "
         "length(CODPROD) <> 9 OR CODPROD >= '9')"},
        {"the search by name finds the unaccented 'fundacao'",
         "SELECT count(*) = 0 FROM DETPRODLIST D, Cnae C WHERE D.CNAE = C.CNAE AND LOWER(D.NDETPRODUTO_SEM_AC) LIKE "
         "'%fundacao%'"},
        {"districts belong to real municipalities",
         "SELECT count(*) FROM Distritos d WHERE NOT EXISTS (SELECT 1 FROM MUNICIPIOS m WHERE m.UF = d.UF AND "
         "m.CODMUNIC = d.CODMUNIC)"},
        {"the eleven district look-up cities have districts",
         "SELECT 11 - count(DISTINCT UF || CODMUNIC) FROM Distritos WHERE UF || CODMUNIC IN ('2611606', '3106200', "
         "'3304557', '4106902', '4314902', '2304400', '3550308', '5300108', '5208707', '1501402', '2927408')"},
        {"the twelve neighbourhood-list cities, and only they, have neighbourhoods",
         "SELECT (SELECT count(DISTINCT CODUF || CODMUNIC) <> 12 FROM V_BAIRRO)"
         " + (SELECT count(*) FROM V_BAIRRO WHERE CODUF || CODMUNIC NOT IN ('1501402', '2304400', '2507507', "
         "'2611606', '2927408', '3106200', '3304557', '3550308', '4106902', '4314902', '5208707', '5300108'))"},
        {"a neighbourhood's district exists where its city has districts",
         "SELECT count(*) FROM V_BAIRRO b WHERE EXISTS (SELECT 1 FROM Distritos d WHERE d.UF = b.CODUF AND "
         "d.CODMUNIC = b.CODMUNIC) AND NOT EXISTS (SELECT 1 FROM Distritos d WHERE d.UF = b.CODUF AND d.CODMUNIC = "
         "b.CODMUNIC AND d.CODDISTRITO = b.DIST)"},
        {"postal-code ranges point at real municipalities and every state has one",
         "SELECT (SELECT count(*) FROM v_cep WHERE substr(munic, 1, 2) || '|' || substr(munic, 3) NOT IN (SELECT "
         "UF || '|' || CODMUNIC FROM MUNICIPIOS)) + (SELECT 27 - count(DISTINCT substr(munic, 1, 2)) FROM v_cep)"},
        {"postal-code ranges are well formed and do not overlap",
         "SELECT (SELECT count(*) FROM v_cep WHERE length(cepini) <> 8 OR length(cepfin) <> 8 OR cepini > cepfin) + "
         "(SELECT count(*) FROM v_cep a, v_cep b WHERE a.rowid < b.rowid AND a.cepini <= b.cepfin AND b.cepini <= "
         "a.cepfin)"},
        {"the selected activity class and its check digit come from the Cnae table",
         "SELECT count(*) FROM cnaesel s WHERE NOT EXISTS (SELECT 1 FROM Cnae c WHERE c.CNAE = s.CNAESEL AND "
         "c.DVCNAE = s.DVCNAESEL)"},
        {"the street-type lists hold 'Outro'",
         "SELECT (SELECT count(*) = 0 FROM LOGRAD WHERE DESC_LOG = 'Outro') + (SELECT count(*) = 0 FROM LOGRAD_DF "
         "WHERE DESC_LOGRAD = 'Outro')"},
        {"layout positions run from 1 without gaps",
         "SELECT (SELECT count(DISTINCT POSICAO) <> max(POSICAO) OR min(POSICAO) <> 1 FROM T_DEF_INF) + (SELECT "
         "count(DISTINCT POSICAO) <> max(POSICAO) OR min(POSICAO) <> 1 FROM T_DEF_INF_PRODUTO)"},
        {"layout fields after the record kind name columns of the four questionnaire tables",
         "SELECT count(*) FROM T_DEF_INF WHERE POSICAO > 1 AND CAMPO NOT IN (SELECT name FROM " + targetColumns + ")"},
        {"layout types agree with the columns: F for numbers, S with the column's size for text",
         "SELECT count(*) FROM T_DEF_INF d JOIN " + targetColumns +
             " c ON c.name = d.CAMPO WHERE d.POSICAO > 1 AND NOT ((d.TIPO = 'F' AND c.type = 'FLOAT') OR (d.TIPO = "
             "'S' AND (c.type = 'CHAR(' || d.TAMANHO || ')' OR d.CAMPO = 'EMPRESA')))"},
        {"product layout fields name columns of InfProdNovo",
         "SELECT count(*) FROM T_DEF_INF_PRODUTO WHERE POSICAO > 2 AND CAMPO NOT IN (SELECT name FROM "
         "pragma_table_info('InfProdNovo'))"},
    };
    // All rules are tried even if one fails, and the message is the rule in words. An empty layout
    // table would make its rule NULL, which reads as 0; the row counts tested above exclude that.
    for (const auto &c : cases)
        EXPECT_EQ(scalar(c.sql), 0) << c.rule;
}

TEST_F(DataFilesTest, TextListsAreWindows1252WithCrLf)
{
    const struct {
        const char *file;
        int fields; // fields of a pattern line; 0 for plain lists
    } cases[] = {{"srcReg152.dat", 3}, {"srcReg192.dat", 3}, {"srcjcomum.dat", 0}, {"srcjust.dat", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = readFile(dataPath(QLatin1String(c.file)));
        // Ends the whole test, since the checks below say nothing about a file that is missing.
        ASSERT_FALSE(bytes.isEmpty());
        // Bytes left undefined by Windows-1252, and UTF-8 in disguise.
        for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D', '\0'})
            EXPECT_FALSE(bytes.contains(b));
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The text itself is not needed; making it runs the decoder, and hasError tells the
        // result.
        const QString asUtf8 = utf8(bytes);
        const bool accented = std::any_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; });
        // In Windows-1252 "ão" is E3 6F, which is invalid UTF-8, so a file with accents must fail
        // to decode. Saved as UTF-8 it would be C3 A3 6F and decode cleanly. A file of plain ASCII
        // has to decode without error.
        EXPECT_EQ(utf8.hasError(), accented) << "accented letters must be single bytes";
        // Equal counts mean that no LF stands without a CR before it.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));

        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // empty, after the final line break
        for (const QByteArray &line : lines) {
            // The checks on line ends above are what make the last byte a CR.
            const QByteArray text = line.chopped(1); // its CR
            EXPECT_LE(text.size(), 255);
            EXPECT_EQ(text, text.trimmed());
            // Blank lines and lines starting with "//" are allowed in the pattern files. The plain
            // lists have no fields to count, but their lines have passed the length and blank
            // checks by now.
            if (c.fields == 0 || text.isEmpty() || text.startsWith("//"))
                continue;
            const QList<QByteArray> fields = text.split(';');
            // Empty fields count: "a;;" has three. Only the first one must hold something, as the
            // next check demands.
            EXPECT_EQ(fields.size(), c.fields) << text.constData();
            EXPECT_FALSE(fields.first().trimmed().isEmpty()) << text.constData();
        }
    }
}

} // namespace
