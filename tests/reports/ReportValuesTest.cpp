/*
 * Pins down how stored values turn into printed texts: money, counts, plain values, check marks,
 * company numbers and time stamps. The data-set rules are tested on a real InfEco row, written by
 * the fixture and read back through the data module's query, so that null, zero and the column
 * formats take part. The remaining functions take plain values and need no database.
 */
#include "ReportTestSupport.h"

#include "reports/ReportValues.h"
#include "store/Dataset.h"

namespace {
// One economic row with the values given, read through a data set with the data module's formats.
class ValueRules : public ReportFixture {
protected:
    // The row must exist before setValues, which updates and never inserts. The query is closed
    // before its SQL is replaced. The reference returned belongs to dm, so it ends with the
    // fixture's TearDown.
    Dataset& economic(const QList<std::pair<QString, QVariant>>& values)
    {
        addCompany(root());
        setValues(QStringLiteral("InfEco"), root(), values);
        dm->qryEcoPrint->close();
        dm->qryEcoPrint->setSql(QStringLiteral("select * from InfEco where EMPRESA = :e"));
        dm->qryEcoPrint->setParam(QStringLiteral("e"), root());
        dm->qryEcoPrint->open();
        return *dm->qryEcoPrint;
    }
};
}

TEST_F(ValueRules, MoneyRuleWithEachPagesZeroText)
{
    Dataset& eco = economic({{QStringLiteral("VB022"), 0.0},
                             {QStringLiteral("VB023"), 1234567.0},
                             {QStringLiteral("VB024"), QVariant()},
                             {QStringLiteral("VB025"), -45210.0},
                             {QStringLiteral("VB026"), 999.0},
                             {QStringLiteral("VB027"), 1000.0}});
    // A zero prints as the text the page passes in and null as nothing. Other amounts print in
    // whole units with dots between thousands: 999 stays 999, 1000 becomes 1.000, and a minus sign
    // is kept.
    const struct {
        const char* field;
        const char* zero;
        const char* expected;
    } cases[] = {
        {"VB022", "0.00", "0.00"},   {"VB022", "0,00", "0,00"},   {"VB023", "0.00", "1.234.567"}, {"VB024", "0.00", ""},
        {"VB025", "0.00", "-45.210"}, {"VB026", "0,00", "999"},   {"VB027", "0,00", "1.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportValues::moeda(eco, QString::fromLatin1(c.field), QString::fromLatin1(c.zero)), QString::fromUtf8(c.expected))
            << c.field << " with zero text " << c.zero;
    }
}

TEST_F(ValueRules, CountsAndMarksAndExceptions)
{
    Dataset& eco = economic({{QStringLiteral("VF321"), 0.0},
                             {QStringLiteral("VF322"), 12345.0},
                             {QStringLiteral("VA001"), 1234.0},
                             {QStringLiteral("VB320"), QStringLiteral("1")}});
    EXPECT_EQ(ReportValues::contagem(eco, QStringLiteral("VF321")), QStringLiteral("0"));
    EXPECT_EQ(ReportValues::contagem(eco, QStringLiteral("VF322")), QStringLiteral("12.345"));
    EXPECT_EQ(ReportValues::contagem(eco, QStringLiteral("VA002")), QString());
    // Staff counts print as stored, a zero included.
    EXPECT_EQ(ReportValues::texto(eco, QStringLiteral("VA001")), QStringLiteral("1234"));
    EXPECT_EQ(ReportValues::texto(eco, QStringLiteral("VF321")), QStringLiteral("0"));
    // regraMarca makes the rule for one option: the stored 1 marks the box for 1 and leaves the
    // box for 0 empty.
    EXPECT_EQ(ReportValues::regraMarca(QStringLiteral("1"))(eco, QStringLiteral("VB320")), QStringLiteral("[X]"));
    EXPECT_EQ(ReportValues::regraMarca(QStringLiteral("0"))(eco, QStringLiteral("VB320")), QString());
}

TEST(ReportValueTexts, LinkedCnpjAndMoment)
{
    // Fourteen digits are split into eight, four and two.
    EXPECT_EQ(ReportValues::cnpjLigacao(QStringLiteral("11222333000181")), QStringLiteral("11222333/0001-81"));
    EXPECT_EQ(ReportValues::cnpjLigacao(QStringLiteral("  ")), QString());
    EXPECT_EQ(ReportValues::dataHora(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 1))), QStringLiteral("07/03/2025 09:05:01"));
    EXPECT_EQ(ReportValues::numero(QVariant(1234567.0)), QStringLiteral("1.234.567"));
    EXPECT_EQ(ReportValues::numero(QVariant()), QString());
}
