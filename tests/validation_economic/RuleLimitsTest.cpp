// Both sides of every limit that a rule sets on an average or a ratio. Where the limit is an average
// the cases include one strictly between two integers (an average of 19.5 against "above 19"), so that
// a limit moved by one, or a strict comparison made loose, changes the outcome of some case.

#include "EconomicFixture.h"

#include <gtest/gtest.h>

namespace {

struct LimitCase {
    const char* name;
    Changes changes;
    int code;
    bool listed;
};

// January, then the months February to December; a month at zero does not count in the average.
Changes staff(int january, std::initializer_list<int> others)
{
    static const char* const fields[] = {"VA009", "VA010", "VA011", "VA012", "VA013", "VA014",
                                         "VA015", "VA016", "VA017", "VA018", "VA019", "VA020"};
    Changes c{{fields[0], january}};
    int i = 1;
    for (int v : others)
        c.emplace_back(fields[i++], v);
    for (; i < 12; ++i)
        c.emplace_back(fields[i], 0);
    return c;
}

// November and December only: the average is their mean.
Changes novemberDecember(int november, int december)
{
    return staff(0, {0, 0, 0, 0, 0, 0, 0, 0, 0, november, december});
}

Changes with(Changes a, const Changes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The clean company pays R$ 400.000,00 of remunerations (items 5 to 7), R$ 360.000,00 of salaries
// (items 5 and 6), has R$ 400.000,00 in item 40, a net revenue of R$ 983.500,00 and R$ 1.000.000,00 of works.
std::vector<LimitCase> cases()
{
    const Changes thirty{{"VA004", 30}};
    const Changes twentyNine{{"VA004", 29}};
    return {
        // 258: an average above 19 persons with fewer than 5 in December.
        {"average 19", novemberDecember(34, 4), 258, false},
        {"average 19.5", novemberDecember(35, 4), 258, true},
        {"average 20", novemberDecember(36, 4), 258, true},
        // 16 (January): below an average of 50 a month may exceed it by 50 ...
        {"average 49.5, January 99", staff(99, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45}), 16, false},
        {"average 49.5, January 100", staff(100, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 44}), 16, true},
        // ... from 50 on it stays between a quarter below and three quarters above.
        {"average 50.5, January 88", staff(88, {47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 48}), 16, false},
        {"average 50.5, January 89", staff(89, {47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47}), 16, true},
        {"average 50.5, January 13", staff(13, {54, 54, 54, 54, 54, 54, 54, 54, 54, 54, 53}), 16, false},
        {"average 50.5, January 12", staff(12, {54, 54, 54, 54, 54, 54, 54, 54, 54, 54, 54}), 16, true},
        // 259: December above six times the average; nine months of 1 and December 13 average 2.2
        // (limit 13.2), with December 14 they average 2.3 (limit 13.8).
        {"December 13 over 2.2", staff(1, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 13}), 259, false},
        {"December 14 over 2.3", staff(1, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 14}), 259, true},
        // 32: revenue abroad above half the net revenue.
        {"abroad exactly half", {{"VB038", 491750}}, 32, false},
        {"abroad half and one real", {{"VB038", 491751}}, 32, true},
        // 204: other activities above half the works.
        {"other activities half the works", {{"VB027", 500000}}, 204, false},
        {"other activities half and a cent", {{"VB027", 500000.01}}, 204, true},
        // 35: social security below 6 % of the remunerations when not in the simplified regime.
        {"INSS 6 %", {{"VB320", "0"}, {"VC041", 24000}}, 35, false},
        {"INSS below 6 %", {{"VB320", "0"}, {"VC041", 23999.5}}, 35, true},
        // 36: social security above 40 %.
        {"INSS 40 %", {{"VC041", 160000}}, 36, false},
        {"INSS above 40 %", {{"VC041", 160000.5}}, 36, true},
        // 37 and 38: FGTS between 6 % and 16 % of the salaries.
        {"FGTS 6 %", {{"VC042", 21600}}, 37, false},
        {"FGTS below 6 %", {{"VC042", 21599.5}}, 37, true},
        {"FGTS 16 %", {{"VC042", 57600}}, 38, false},
        {"FGTS above 16 %", {{"VC042", 57600.5}}, 38, true},
        // 263 and 265: pension above 40 % and benefits above 70 % of item 40, from 30 persons on.
        {"pension 40 %", with(thirty, {{"VC043", 160000}}), 263, false},
        {"pension above 40 %", with(thirty, {{"VC043", 160000.5}}), 263, true},
        {"pension above 40 % with 29 persons", with(twentyNine, {{"VC043", 200000}}), 263, false},
        {"benefits 70 %", with(thirty, {{"VC045", 280000}}), 265, false},
        {"benefits above 70 %", with(thirty, {{"VC045", 280000.5}}), 265, true},
    };
}

class RuleLimits : public EconomicFixture {};
}

TEST_F(RuleLimits, EachSideOfEveryAverageAndRatioLimit)
{
    for (const LimitCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const ValidationResult result = runWith(c.changes);
        ASSERT_TRUE(result.completed) << result.failure.toStdString();
        EXPECT_EQ(!entriesOf(result, c.code).isEmpty(), c.listed) << "code " << c.code;
    }
}
