// Every derived total of the data module against its formula, one operand at a time: each operand set
// in turn must move its total by exactly its own (signed) value, from the first operand to the last,
// so that a total that drops or doubles an operand is caught.

#include "TestDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <gtest/gtest.h>

namespace {

QStringList items(const char* prefix, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 3, 10, QLatin1Char('0'));
    return names;
}

struct Total {
    const char* total;
    bool activity;            // a column of the activity row, else of the economic row
    QStringList added;        // in the order of the formula: ascending items, suffixed items last
    QStringList subtracted;
};

// The formulas, written out from the questionnaire's definition of its totals.
std::vector<Total> totals()
{
    return {
        {"VA004", false, items("VA", 1, 3), {}},
        {"VA020", false, items("VA", 1, 3), {}},
        {"VA008", false, items("VA", 5, 7), {}},
        {"VC040", false, items("VA", 5, 7), {}},
        {"VB030", false, items("VB", 22, 27) << QStringLiteral("VB022A"), items("VB", 28, 29) << QStringLiteral("VB029A")},
        {"VB037", false, items("VB", 31, 36), {}},
        {"VC046", false, items("VC", 40, 45), {}},
        {"VC052", false, items("VC", 47, 51), {}},
        {"VC052E", false, {QStringLiteral("VC052A"), QStringLiteral("VC052B"), QStringLiteral("VC052C"), QStringLiteral("VC052D")}, {}},
        {"VC067", false, items("VC", 53, 66) << QStringLiteral("VC055A") << QStringLiteral("VC062A") << QStringLiteral("VC063A"), {}},
        {"VE074", false, items("VE", 70, 73) << QStringLiteral("VE070A"), {}},
        {"VE078", false, items("VE", 75, 77), {}},
        {"VE083", false, items("VE", 79, 82) << QStringLiteral("VE079A"), {}},
        {"VE088", false, items("VE", 84, 87) << QStringLiteral("VE084A"), {}},
        {"VG097", true, items("VG", 92, 96), {}},
        {"VH100", true, items("VH", 98, 99), {}},
        {"VI155", true, items("VI", 101, 154), {}},
        {"VI210", true, items("VI", 156, 209), {}},
    };
}

class DerivedTotalsOperands : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
            test.db().execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', '11222333')").arg(QLatin1String(table)));
        dm = std::make_unique<TDmquestionario>(&test.db(), &ui);
        dm->AbreEmpresa(QStringLiteral("11222333"));
    }
    void TearDown() override { dm.reset(); }

    TestDatabase test;
    ScriptedInteraction ui;
    std::unique_ptr<TDmquestionario> dm;
};

}

TEST_F(DerivedTotalsOperands, EachOperandMovesItsTotalByItsOwnValue)
{
    for (const Total& t : totals()) {
        SCOPED_TRACE(t.total);
        Dataset& view = t.activity ? *dm->QryAtv : *dm->qryEco;
        const QStringList operands = t.added + t.subtracted;
        for (const QString& operand : operands)
            view.setValue(operand, 0.0);
        ASSERT_EQ(view.number(QLatin1String(t.total)), 0.0);
        // Each operand checked as it is set: a sum that lost or doubled it cannot come out right.
        double expected = 0;
        double value = 0;
        for (const QString& operand : operands) {
            value += 1;
            view.setValue(operand, value);
            expected += t.added.contains(operand) ? value : -value;
            EXPECT_EQ(view.number(QLatin1String(t.total)), expected) << "after " << qPrintable(operand);
        }
        // The first and the last operand cleared again: an empty part counts as zero.
        for (const QString& operand : {operands.first(), operands.last()}) {
            const double old = view.number(operand);
            view.setValue(operand, QString());
            expected -= t.added.contains(operand) ? old : -old;
            EXPECT_EQ(view.number(QLatin1String(t.total)), expected) << "after clearing " << qPrintable(operand);
        }
    }
    // The totals reach the tables.
    ASSERT_TRUE(dm->postAll());
    EXPECT_EQ(test.db().select(QStringLiteral("select VC046 from InfEco")).rows.front().value(0).toDouble(),
              dm->qryEco->number(QStringLiteral("VC046")));
}
