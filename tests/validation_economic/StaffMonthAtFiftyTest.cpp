// The monthly staff rules 16 to 27 change their limits at an average of 50 persons: below it a month
// may exceed the average by 50, from it on a month must stay between a quarter and seven quarters of
// the average. At an average of exactly 50 the second limits hold, for every month.

#include "EconomicFixture.h"

#include <gtest/gtest.h>

namespace {

class StaffMonthAtFifty : public EconomicFixture {
protected:
    // Month `month` (1 = January) holds `value`; the others bring the twelve to an average of 50.
    static Changes averageOfFifty(int month, int value)
    {
        const int base = value > 50 ? 46 : 53;
        int rest = 600 - value - 10 * base;
        Changes changes;
        for (int m = 1; m <= 12; ++m) {
            int v = base;
            if (m == month) {
                v = value;
            } else if (rest >= 0) {
                v = rest;
                rest = -1;
            }
            changes.emplace_back(monthField(m + 8), v);
        }
        return changes;
    }
};

}

TEST_F(StaffMonthAtFifty, EveryMonthIsHeldToAQuarterAndSevenQuartersOfTheAverage)
{
    struct Limit { int value; bool outside; };
    // 12.5 and 87.5 are the limits; above an average of 50 they would be 0 and 100.
    const Limit limits[] = {{88, true}, {87, false}, {12, true}, {13, false}};
    for (int month = 1; month <= 12; ++month) {
        for (const Limit& limit : limits) {
            SCOPED_TRACE(testing::Message() << "month " << month << " = " << limit.value);
            const Changes changes = averageOfFifty(month, limit.value);
            double sum = 0;
            for (const auto& change : changes)
                sum += change.second.toDouble();
            ASSERT_EQ(sum, 600);
            const ValidationResult result = runWith(changes);
            ASSERT_TRUE(result.completed) << result.failure.toStdString();
            for (int code = 16; code <= 27; ++code) {
                const QList<const ValidationEntry*> entries = entriesOf(result, code);
                const bool expected = limit.outside && code == 15 + month;
                EXPECT_EQ(entries.size(), expected ? 1 : 0) << "code " << code;
                for (const ValidationEntry* entry : entries)
                    EXPECT_EQ(entry->kind, ErrorKind::Confirme);
            }
        }
    }
}
