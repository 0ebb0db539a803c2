/*
 * Holds the layout rows stored in the database against the position table compiled into the import
 * and against the real columns. The three have to agree, as the layout decides how a value is
 * checked and the position table where it is written. The first two tests compare the
 * questionnaire and product layouts position by position; the last damages the questionnaire
 * layout and checks that the load reports it.
 */
#include "QtPrinters.h"
#include "TestDatabase.h"

#include "import/ImportLayout.h"
#include "import/QuestionnairePositions.h"
#include "store/Database.h"

#include <gtest/gtest.h>

namespace {
using QuestionnairePositions::Table;
using QuestionnairePositions::Writing;

class ImportLayoutTest : public ::testing::Test {
protected:
    // Built anew by gtest for each test; the last test edits layout rows through it.
    TestDatabase test;
};
}

// The layout rows delivered with the database name, for every position, the column the import writes
// it to, with the type of that column; a text is never longer than the column keeps.
TEST_F(ImportLayoutTest, QuestionnaireRowsAgreeWithThePositionTable)
{
    const ImportLayout layout = ImportLayout::load(test.db(), ImportLayout::questionnaireTable());
    // 0 means that no position is unusable, which is unambiguous because positions start at 1.
    EXPECT_EQ(layout.firstUnusablePosition(QuestionnairePositions::current().count()), 0);
    ASSERT_EQ(QuestionnairePositions::all().size(), 265u);
    // The layout must end where the position table does, with no row left over.
    EXPECT_EQ(layout.row(266), nullptr);

    for (const QuestionnairePositions::Position& p : QuestionnairePositions::all()) {
        SCOPED_TRACE(p.position);
        const ImportLayoutRow* row = layout.row(p.position);
        // Fatal, because the row is dereferenced next.
        ASSERT_NE(row, nullptr);
        // Position 1 holds the record kind, which the layout calls TIPOREG, so its name is not
        // taken from the position table.
        EXPECT_EQ(row->campo, p.position == 1 ? QStringLiteral("TIPOREG") : p.column);
        // The field processor fails any value under this key, so a position still in use must not
        // carry it.
        EXPECT_NE(row->validacao, QStringLiteral("IGNORAR"));
        // The first two positions have had their names checked; the column comparison starts at 3.
        if (p.position <= 2)
            continue;
        const QString table = QuestionnairePositions::tableName(p.table);
        const QList<ColumnInfo> columns = test.db().columns(table);
        // Names are matched without regard to case, as SQLite treats column names.
        const auto column = std::find_if(columns.cbegin(), columns.cend(),
                                         [&p](const ColumnInfo& c) { return c.name.compare(p.column, Qt::CaseInsensitive) == 0; });
        // Stops here when the column is missing, since the iterator is dereferenced below.
        ASSERT_NE(column, columns.cend()) << p.column.toStdString() << " is not a column of " << table.toStdString();
        if (p.writing == Writing::Number) {
            EXPECT_EQ(row->tipo, QStringLiteral("F"));
            EXPECT_EQ(column->type, ColumnInfo::Type::Float);
        } else {
            EXPECT_EQ(row->tipo, QStringLiteral("S"));
            EXPECT_EQ(column->type, ColumnInfo::Type::Text);
            // Texts are cut at the layout's size, so a size above the column's would let through
            // more than the column keeps.
            EXPECT_LE(row->tamanho, column->size) << p.column.toStdString();
        }
    }
    // Where each block of the record goes.
    EXPECT_EQ(QuestionnairePositions::at(52).column, QStringLiteral("PART_CONS"));
    // Fixed points that would expose a shifted block, which the loop could miss if both tables
    // moved together. VR211 at 156 and VR318 at 263 fit a run without gaps: 263 - 156 and 318 -
    // 211 are both 107.
    EXPECT_EQ(QuestionnairePositions::at(53).column, QStringLiteral("VA001"));
    EXPECT_EQ(QuestionnairePositions::at(70).writing, Writing::NullableText);
    EXPECT_EQ(QuestionnairePositions::at(118).writing, Writing::Capitals);
    EXPECT_EQ(QuestionnairePositions::at(149).table, Table::InfAtv);
    EXPECT_EQ(QuestionnairePositions::at(156).column, QStringLiteral("VR211"));
    EXPECT_EQ(QuestionnairePositions::at(263).column, QStringLiteral("VR318"));
    // The last two positions leave the VR run: 264 returns to InfCad and 265 is VC055A, so the
    // order of positions does not follow the order of tables.
    EXPECT_EQ(QuestionnairePositions::at(264).table, Table::InfCad);
    EXPECT_EQ(QuestionnairePositions::at(265).column, QStringLiteral("VC055A"));
}

TEST_F(ImportLayoutTest, ProductRowsAgreeWithTheProductRecord)
{
    const ImportLayout layout = ImportLayout::load(test.db(), ImportLayout::productTable());
    // The product record has seven positions, the same number as the two lists below.
    EXPECT_EQ(layout.firstUnusablePosition(7), 0);
    const QStringList campos{QStringLiteral("TIPOREG"), QStringLiteral("ORIGEM"), QStringLiteral("EMPRESA"), QStringLiteral("CODPROD"),
                             QStringLiteral("VCONTRATANTE"), QStringLiteral("VSUBCONTRATADA"), QStringLiteral("NPRODUTO")};
    const QStringList tipos{QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S"),
                            QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("S")};
    for (int position = 1; position <= 7; ++position) {
        SCOPED_TRACE(position);
        ASSERT_NE(layout.row(position), nullptr);
        // Positions count from 1, the lists from 0.
        EXPECT_EQ(layout.row(position)->campo, campos[position - 1]);
        EXPECT_EQ(layout.row(position)->tipo, tipos[position - 1]);
    }
    EXPECT_LE(layout.row(4)->tamanho, 9);     // CODPROD CHAR(9)
    EXPECT_LE(layout.row(7)->tamanho, 500);   // NPRODUTO CHAR(500)
}

// Covers both ways a position becomes unusable: its row is gone, or its type is neither "F" nor
// "S".
TEST_F(ImportLayoutTest, AMissingOrUntypedPositionMakesTheLayoutUnusable)
{
    test.db().execute(QStringLiteral("delete from T_DEF_INF where POSICAO = 100"));
    test.db().execute(QStringLiteral("update T_DEF_INF set TIPO = 'X' where POSICAO = 200"));
    const ImportLayout layout = ImportLayout::load(test.db(), ImportLayout::questionnaireTable());
    // With 100 and 200 both damaged, the lowest is reported.
    EXPECT_EQ(layout.firstUnusablePosition(265), 100);
    // The argument is the last position looked at, so a record of 99 positions is not affected by
    // the gap at 100.
    EXPECT_EQ(layout.firstUnusablePosition(99), 0);
    EXPECT_EQ(layout.row(100), nullptr);
}
