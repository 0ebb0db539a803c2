/*
 * Checks rules 117, 118 and 119, which want the salaries, costs and works columns of the regional
 * grid to add up to 100 under different conditions. Each function returns a table of cases, and
 * RuleTable::check rebuilds the company before applying each one, so the cases are independent. A
 * case with an empty caption list expects its code to be absent.
 */
#include "CrossFixture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <deque>

// The columns of the regional grid against the totals of the other chapters.

namespace {
const QString k117 = QStringLiteral(" 117: Total da regionalização diferente de 100% ou regionalizou os salários sem ter informação no item 08 do cap. A. Corrija.");

// The sum appears in the caption with a decimal comma, so 99.5 is passed as "99,5". In %1% the
// last sign is a literal percent.
QString k118(const char* soma)
{
    return QStringLiteral(" 118: Total da regionalização percentual dos custos da incorporação, obras e/ou serv. da construção diferente de 100% (%1% é diferente de 100%). Corrija.")
        .arg(QString::fromLatin1(soma));
}
QString k119(const char* soma)
{
    return QStringLiteral(" 119: Total da regionalização percentualdo valor da incorporação, obras e/ou serv. da construção diferente de 100% (%1% é diferente de 100%). Corrija.")
        .arg(QString::fromLatin1(soma));
}

// Shares that add up to 100 only in decimal arithmetic: 50 + ten times 0.1 + 40 + 9.
FieldValues tenthsAddingUpTo(int first)
{
    // The cases hold bare pointers to these names, so the storage must outlive this call.
    // Appending to a deque leaves its existing elements in place.
    static std::deque<QByteArray> names;   // keeps the field names alive for the cases
    FieldValues values;
    const auto add = [&values](int numero, const char* value) {
        names.push_back(QStringLiteral("REG.VR%1").arg(numero).toLatin1());
        values.push_back({names.back().constData(), value});
    };
    add(first, "50");
    for (int k = 1; k <= 10; ++k)
        add(first + k, "0.1");
    add(first + 11, "40");
    add(first + 12, "9");
    return values;
}

// Changes are applied in order, so on a repeated field the right-hand value wins.
FieldValues operator+(FieldValues a, const FieldValues& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Salaries, other pay or withdrawals (VA005, VA006, VA007) each suffice to demand a sum of exactly
// 100. Without them the sum must be 0: a lone share of 10 is reported.
std::vector<RuleCase> salaryShareCases()
{
    return {
        {"salaries shared out to 99.5", {{"ECO.VA005", "1000"}, {"REG.VR257", "99.5"}}, 117, one(k117), {"dbREGVR238"}},
        {"salaries shared out to 100", {{"ECO.VA005", "1000"}, {"REG.VR257", "100"}}, 117, {}},
        {"salaries shared between two states", {{"ECO.VA006", "1000"}, {"REG.VR238", "40"}, {"REG.VR264", "60"}}, 117, {}},
        {"salaries shared out beyond 100", {{"ECO.VA005", "1000"}, {"REG.VR238", "40"}, {"REG.VR264", "61"}}, 117, one(k117)},
        {"salaries not shared out", {{"ECO.VA005", "1000"}}, 117, one(k117)},
        {"withdrawals only, shared out", {{"ECO.VA007", "1000"}, {"REG.VR240", "100"}}, 117, {}},
        {"no salaries and no shares", {}, 117, {}},
        {"no salaries and shares of 0", {{"REG.VR257", "0"}}, 117, {}},
        {"no salaries but shares", {{"REG.VR257", "10"}}, 117, one(k117)},
        {"tenths adding up to 100", FieldValues{{"ECO.VA005", "1000"}} + tenthsAddingUpTo(238), 117, {}},
    };
}

// Rule 118 is silent when the costs come to 0, even with shares present; 1000 and -1000 cancel
// out. Otherwise the sum is taken as it stands, such as 999 + 999 = 1998.
std::vector<RuleCase> costShareCases()
{
    return {
        {"costs shared out to 90", {{"ECO.VC047", "1000"}, {"REG.VR284", "90"}}, 118, one(k118("90")),
         {"dbREGVR265", "db0C2VC052", "dbC2AVC052E"}},
        {"costs shared out to 99.5", {{"ECO.VC047", "1000"}, {"REG.VR284", "99.5"}}, 118, one(k118("99,5"))},
        {"development costs not shared out", {{"ECO.VC052A", "10"}}, 118, one(k118("0"))},
        {"costs shared out beyond 100", {{"ECO.VC047", "1000"}, {"REG.VR265", "999"}, {"REG.VR291", "999"}}, 118, one(k118("1998"))},
        {"costs shared out to 100", {{"ECO.VC047", "1000"}, {"REG.VR284", "100"}}, 118, {}},
        {"no costs, shares anyway", {{"REG.VR284", "50"}}, 118, {}},
        {"costs cancelling each other", {{"ECO.VC047", "1000"}, {"ECO.VC051", "-1000"}}, 118, {}},
        {"tenths adding up to 100", FieldValues{{"ECO.VC047", "1000"}} + tenthsAddingUpTo(265), 118, {}},
    };
}

// Rule 119 needs no amount of works: an unchanged company with no shares is already reported. Link
// form 01 silences it in that state.
std::vector<RuleCase> worksShareCases()
{
    return {
        {"works not shared out", {}, 119, one(k119("0")), {"dbREGVR292", "db004OUTFORMASLIG"}},
        {"works not shared out, link form empty", {{"OUTFORMASLIG", ""}}, 119, one(k119("0"))},
        {"works not shared out, another link form", {{"OUTFORMASLIG", "01"}}, 119, {}},
        {"works shared out to 100", {{"REG.VR311", "100"}}, 119, {}},
        {"works shared out to 150", {{"REG.VR311", "100"}, {"REG.VR292", "50"}}, 119, one(k119("150"))},
        {"works shared out to 0.5", {{"REG.VR318", "0.5"}}, 119, one(k119("0,5"))},
        {"tenths adding up to 100", tenthsAddingUpTo(292), 119, {}},
    };
}

class RegionalTotals : public RuleTable {};
}

TEST_F(RegionalTotals, SalariesSharesAgainstChapterA)
{
    check(salaryShareCases());
}

TEST_F(RegionalTotals, CostsSharesAgainstTheCostsOfWorksAndDevelopments)
{
    check(costShareCases());
}

TEST_F(RegionalTotals, WorksSharesUnlessAnotherFormOfLink)
{
    check(worksShareCases());
}
