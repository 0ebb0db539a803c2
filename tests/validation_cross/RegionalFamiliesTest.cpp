/*
 * Checks four families of regional rules, with one rule per state in each, by filling the share
 * columns of a company's regional grid and running the validation. A position i from 1 to 27 in
 * kStates ties everything together: it gives the code of a rule, the columns of that state and the
 * entry in the expected-text tables. The looping tests go through the states on one open company
 * and empty the shares they set before moving on. Tables of cases then cover totals and rounding,
 * and the last two tests build validators lacking one code to show which rules that code switches.
 */
#include "CrossFixture.h"
#include "ExpectedTexts.h"
#include "QtPrinters.h"

#include "validation/AcknowledgementCheck.h"
#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

// The four per-state families on the regional grid, state by state.

namespace {
// The position in the array, not the state's code, is what the formulas below count with: São
// Paulo has code 35 but is entry 20, hence rules 81, 108, 177 and 240 and columns VR230, VR257,
// VR284 and VR311. Reordering the entries would pair states with the rules of others.
struct State {
    const char* sigla;
    // Written to the registration field UF to make this state the head office.
    const char* code;
};
// The grid's order with each state's code.
const State kStates[27] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
                           {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
                           {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
                           {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};

// Builds the whole line of a report: 63 is padded to 063, a space goes in front and a period at
// the end, so texts are passed without their final period.
QString caption(int codigo, const QString& texto)
{
    return QStringLiteral(" %1: %2.").arg(codigo, 3, 10, QLatin1Char('0')).arg(texto);
}
QString vr(int numero)
{
    return QStringLiteral("VR%1").arg(numero);
}
// The form in which a report's campos refer to a grid column: VR257 becomes dbREGVR257.
QString foco(int numero)
{
    return QStringLiteral("dbREGVR%1").arg(numero);
}

// The setters write straight to the open datasets, since the loops compute their column numbers
// while set() takes a prefixed name.
class RegionalFamilies : public CrossFixture {
protected:
    void setReg(int numero, const QString& value) { reg().setValue(vr(numero), value); }
    void setUf(const char* code) { cad().setValue(QStringLiteral("UF"), QString::fromLatin1(code)); }
};

// Validators with one code of a family left out of the catalogue.
template <int Codigo>
class ValidatorWithout : public TCriticaQARIINF {
protected:
    // Lets Cria reach the protected constructor.
    friend class TCustomCritica;
    explicit ValidatorWithout(quint8 tipoBanco)
        : TCriticaQARIINF(tipoBanco) {}
    // Does not forward to the inherited version; removing the one code is all that happens here.
    void CarregaExtras() override { RemoveErro(Codigo); }
};
}

// Rule 88 + i concerns a head office in state i whose salaries share is empty or 0. Collecting the
// codes over the whole range 89 to 115 makes a report for a wrong state fail as well.
TEST_F(RegionalFamilies, HeadOfficeStateWithoutSalariesShare)
{
    for (int i = 1; i <= 27; ++i) {
        SCOPED_TRACE(kStates[i - 1].sigla);
        const int codigo = 88 + i;
        const int salarios = 237 + i;
        setUf(kStates[i - 1].code);
        ValidationResult result = run();
        EXPECT_EQ(codesBetween(result, 89, 115), QList<int>{codigo});
        EXPECT_EQ(captionsOf(result, codigo),
                  QStringList{caption(codigo, kNoRegionalDataTexts.at(i - 1).first + QStringLiteral(". Favor retificar ou justificar"))});
        // Stops before the next lines dereference a null pointer. The result is kept in a variable
        // because firstOf points into its entries.
        ASSERT_NE(firstOf(result, codigo), nullptr);
        EXPECT_EQ(firstOf(result, codigo)->campos, QStringList{foco(salarios)});
        EXPECT_EQ(firstOf(result, codigo)->kind, ErrorKind::Justifique);

        setReg(salarios, QStringLiteral("0"));
        EXPECT_EQ(codesBetween(run(), 89, 115), QList<int>{codigo}) << "a share of 0 is no regional data";
        setReg(salarios, QStringLiteral("100"));
        EXPECT_TRUE(codesBetween(run(), 89, 115).isEmpty());
        setReg(salarios, QString());
    }
}

// None of these values is a code in kStates, so no state's rule applies although the salaries
// column is just as empty.
TEST_F(RegionalFamilies, NoHeadOfficeStateNoRegionalDataRule)
{
    for (const char* uf : {"", "00", "99"}) {
        SCOPED_TRACE(uf);
        setUf(uf);
        EXPECT_TRUE(codesBetween(run(), 89, 115).isEmpty());
    }
}

TEST_F(RegionalFamilies, StateCostsAboveItsWorks)
{
    // Costs of works and developments 1000, works and developments 1000: a state's costs share above its
    // works share turns into costs above works.
    apply({{"ECO.VC047", "600"}, {"ECO.VC052A", "400"}, {"ATV.VH098", "700"}, {"ECO.VB022A", "300"}});
    for (int i = 1; i <= 27; ++i) {
        SCOPED_TRACE(kStates[i - 1].sigla);
        const int codigo = 157 + i;
        const int custos = 264 + i;
        const int obras = 291 + i;
        // 60% of 1000 is 600 in costs against 500 in works. Raising the works share to 60 makes
        // both 600, and equality is accepted.
        setReg(custos, QStringLiteral("60"));
        setReg(obras, QStringLiteral("50"));
        ValidationResult result = run();
        EXPECT_EQ(codesBetween(result, 158, 184), QList<int>{codigo});
        EXPECT_EQ(captionsOf(result, codigo),
                  QStringList{caption(codigo, kCostAboveWorksTitles.at(i - 1) + QStringLiteral(". Confirme ou Retifique"))});
        ASSERT_NE(firstOf(result, codigo), nullptr);
        EXPECT_EQ(firstOf(result, codigo)->campos, QStringList{foco(custos)});
        EXPECT_EQ(firstOf(result, codigo)->kind, ErrorKind::Confirme);

        setReg(obras, QStringLiteral("60"));
        EXPECT_TRUE(codesBetween(run(), 158, 184).isEmpty());
        setReg(custos, QString());
        setReg(obras, QString());
    }
}

// The rule compares amounts, not percentages. Costs of 500 at 100% equal works of 1000 at 50%, so
// nothing is reported, while 1000 at 50% is 500 against 499.5 from 999 and is. An empty works
// share counts as 0; a costs share without costs still amounts to 0.
TEST_F(RegionalFamilies, CostAboveWorksWeighsTheSharesWithTheTotals)
{
    struct Case {
        const char* name;
        FieldValues changes;
        bool fires;
    };
    // São Paulo's costs share VR284 and works share VR311 (code 177).
    const std::vector<Case> cases = {
        {"equal totals, equal shares", {{"ECO.VC047", "1000"}, {"ATV.VH098", "1000"}, {"REG.VR284", "50"}, {"REG.VR311", "50"}}, false},
        {"equal totals, costs share one above", {{"ECO.VC047", "1000"}, {"ATV.VH098", "1000"}, {"REG.VR284", "51"}, {"REG.VR311", "50"}}, true},
        {"costs half the works, double share", {{"ECO.VC047", "500"}, {"ATV.VH098", "1000"}, {"REG.VR284", "100"}, {"REG.VR311", "50"}}, false},
        {"development costs and revenue count", {{"ECO.VC052A", "1000"}, {"ECO.VB022A", "999"}, {"REG.VR284", "50"}, {"REG.VR311", "50"}}, true},
        {"no costs share", {{"ECO.VC047", "1000"}, {"REG.VR311", "0"}}, false},
        {"costs share without works share", {{"ECO.VC047", "1000"}, {"ATV.VH098", "1000"}, {"REG.VR284", "1"}}, true},
        {"costs share without any costs", {{"ATV.VH098", "1000"}, {"REG.VR284", "10"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases set different fields, so values left by one would distort the next.
        fresh();
        apply(c.changes);
        EXPECT_EQ(run().contains(177), c.fires);
    }
}

// Rule 220 + i needs a head office in state i with a salaries share of 100 and nothing in costs or
// in works; one of the two missing is enough. Here the works are filled and the costs left empty.
TEST_F(RegionalFamilies, HeadOfficeStateWithAllSalariesButNoCostsOrWorks)
{
    for (int i = 1; i <= 27; ++i) {
        SCOPED_TRACE(kStates[i - 1].sigla);
        const int codigo = 220 + i;
        const int salarios = 237 + i;
        const int custos = 264 + i;
        const int obras = 291 + i;
        setUf(kStates[i - 1].code);
        setReg(salarios, QStringLiteral("100"));
        setReg(obras, QStringLiteral("100"));
        ValidationResult result = run();
        EXPECT_EQ(codesBetween(result, 221, 247), QList<int>{codigo});
        EXPECT_EQ(captionsOf(result, codigo),
                  QStringList{caption(codigo, kNoCostsOrWorksTexts.at(i - 1).first + QStringLiteral(". Favor retificar ou justificar"))});
        ASSERT_NE(firstOf(result, codigo), nullptr);
        EXPECT_EQ(firstOf(result, codigo)->campos, (QStringList{foco(salarios), foco(custos), foco(obras)}));

        setReg(custos, QStringLiteral("100"));
        EXPECT_TRUE(codesBetween(run(), 221, 247).isEmpty());
        for (int numero : {salarios, custos, obras})
            setReg(numero, QString());
    }
}

// The rule looks at rounded shares: salaries must round to 100 and costs or works to 0. Halves go
// to the even neighbour, so 99.5 and 100.5 both become 100, but 98.5 becomes 98 and 101.5 becomes
// 102; likewise 0.5 becomes 0 and 1.5 becomes 2.
TEST_F(RegionalFamilies, NoCostsOrWorksRoundsTheSharesHalfToEven)
{
    struct Case {
        const char* salarios;
        const char* custos;
        const char* obras;
        bool fires;
    };
    // Paraíba (code 25): salaries VR249, costs VR276, works VR303; code 232.
    const std::vector<Case> cases = {
        {"100", "0", "50", true},      {"100", "50", "0", true},     {"100", "50", "", true},
        {"100", "50", "50", false},    {"99.5", "0", "50", true},    {"100.5", "0", "50", true},
        {"98.5", "0", "50", false},    {"101.5", "0", "50", false},  {"100.4", "0", "50", true},
        {"100", "0.5", "50", true},    {"100", "1.5", "50", false},  {"100", "50", "0.4", true},
        {"100", "50", "0.6", false},   {"99", "0", "0", false},
    };
    // No fresh() is needed between these cases, since each one overwrites all three shares.
    setUf("25");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.salarios) + " " + c.custos + " " + c.obras);
        setReg(249, QString::fromLatin1(c.salarios));
        setReg(276, QString::fromLatin1(c.custos));
        setReg(303, QString::fromLatin1(c.obras));
        EXPECT_EQ(run().contains(232), c.fires);
    }
}

// The salaries share decides which family speaks for the head office: at 0 it is rule 100, at 100
// it is rule 232 as soon as costs or works are 0.
TEST_F(RegionalFamilies, ParaibaWithoutSalariesOrWithoutCostsAndWorks)
{
    setUf("25");
    setReg(249, QStringLiteral("0"));
    ValidationResult result = run();
    EXPECT_TRUE(result.contains(100));
    EXPECT_FALSE(result.contains(232));

    setReg(249, QStringLiteral("100"));
    setReg(276, QStringLiteral("0"));
    setReg(303, QStringLiteral("100"));
    result = run();
    EXPECT_FALSE(result.contains(100));
    EXPECT_TRUE(result.contains(232));

    setReg(276, QStringLiteral("100"));
    setReg(303, QStringLiteral("0"));
    EXPECT_TRUE(run().contains(232));

    // Another head-office state: Paraíba's shares concern nobody.
    setUf("26");
    result = run();
    EXPECT_FALSE(result.contains(232));
    // Pernambuco, entry 13, has no salaries share of its own and so gets rule 101.
    EXPECT_TRUE(result.contains(101));
}

// Rule 61 + i does not depend on the head office, which stays unchanged here. Unlike in rules 89
// to 115, an empty salaries share and a share of 0 differ: only the empty one is reported.
TEST_F(RegionalFamilies, PersonsWithoutSalariesNameTheirState)
{
    for (int i = 1; i <= 27; ++i) {
        SCOPED_TRACE(kStates[i - 1].sigla);
        const int codigo = 61 + i;
        const int pessoas = 210 + i;
        const int salarios = 237 + i;
        setReg(pessoas, QStringLiteral("3"));
        ValidationResult result = run();
        EXPECT_EQ(codesBetween(result, 62, 88), QList<int>{codigo});
        // replace() changes the string it is called on, so it works on a copy of the title.
        const QString titulo = QString(kStaffWithoutSalariesTitles.at(i - 1)).replace(QStringLiteral("%s"), QString::fromLatin1(kStates[i - 1].sigla));
        EXPECT_EQ(captionsOf(result, codigo), QStringList{caption(codigo, titulo + QStringLiteral(". Favor retificar ou justificar"))});
        ASSERT_NE(firstOf(result, codigo), nullptr);
        EXPECT_EQ(firstOf(result, codigo)->campos, (QStringList{foco(pessoas), foco(salarios)}));

        setReg(salarios, QStringLiteral("0"));
        EXPECT_TRUE(codesBetween(run(), 62, 88).isEmpty()) << "a share of 0 answers the question";
        setReg(salarios, QString());
        setReg(pessoas, QStringLiteral("0"));
        EXPECT_TRUE(codesBetween(run(), 62, 88).isEmpty()) << "no persons";
        setReg(pessoas, QString());
    }
}

// The caption is written out in full to check the wording without the tables and caption().
TEST_F(RegionalFamilies, PersonsInAcreWithoutSalaries)
{
    set("REG.VR212", "3");
    EXPECT_EQ(captionsOf(run(), 63),
              QStringList{QStringLiteral(" 063: Regionalização - Informou pessoal no AC e não informou salários. Favor retificar ou justificar.")});
    set("REG.VR239", "0");
    EXPECT_FALSE(run().contains(63));
    set("REG.VR212", "-2");
    set("REG.VR239", "");
    EXPECT_FALSE(run().contains(63)) << "only a positive number of persons asks for salaries";
}

// Code 62 is Rondônia's own rule and also the switch of the whole family, so dropping it from the
// catalogue silences the other states too.
TEST_F(RegionalFamilies, PersonsWithoutSalariesAreCheckedOnlyWhileCode62IsRegistered)
{
    TDmquestionario& dm = validation->dm();
    // Repeats the regional step by hand with the reduced validator. The acknowledgement check is
    // declared before the validator because the callback holds a reference to it, and it is
    // concluded only after the rules have asked their questions.
    const auto runWithout62 = [&]() {
        AcknowledgementCheck check(*dm.QryJust, cad(), &ui);
        auto critica = TCustomCritica::Cria<ValidatorWithout<62>>(0);
        critica->setDatabase(&test.db());
        critica->reporter().setAcknowledgement([&check](const QString& c, bool v) { return check.ErroPendente(c, v); });
        critica->CriticaRegionalTotais(*dm.QryReg, *dm.qryEco, *dm.QryCad);
        check.Conclui();
        return critica->reporter().result();
    };
    set("REG.VR212", "3");
    EXPECT_TRUE(run().contains(63));
    EXPECT_TRUE(codesBetween(runWithout62(), 62, 88).isEmpty()) << "not even Acre's own code 63";

    // Without 62 the family neither uses nor prunes an acknowledgement; the full validator prunes a
    // stale one.
    set("REG.VR239", "0");
    // With the salaries share at 0, rule 63 no longer fires, which makes this acknowledgement
    // stale.
    addAcknowledgement("063", "Sem salários no Acre.");
    runWithout62();
    EXPECT_TRUE(hasAcknowledgement("063"));
    run();
    EXPECT_FALSE(hasAcknowledgement("063"));
}

// In contrast to code 62, these codes switch off just their own state's rule. No UF is set: rule
// 108 relies on the registered company already having its head office in São Paulo.
TEST_F(RegionalFamilies, EachStateRuleAsksForItsOwnCode)
{
    TDmquestionario& dm = validation->dm();
    // São Paulo: no regional data (108), costs above works (177), persons without salaries (81).
    apply({{"ECO.VC047", "1000"}, {"ATV.VH098", "1000"}, {"REG.VR284", "60"}, {"REG.VR311", "50"}, {"REG.VR230", "2"}});
    auto without108 = TCustomCritica::Cria<ValidatorWithout<108>>(0);
    without108->setDatabase(&test.db());
    without108->CriticaCruzada(*dm.QryCad, *dm.qryEco, *dm.QryAtv, *dm.QryReg);
    EXPECT_FALSE(without108->reporter().result().contains(108));
    EXPECT_TRUE(without108->reporter().result().contains(177));

    auto without177 = TCustomCritica::Cria<ValidatorWithout<177>>(0);
    without177->setDatabase(&test.db());
    without177->CriticaCruzada(*dm.QryCad, *dm.qryEco, *dm.QryAtv, *dm.QryReg);
    EXPECT_TRUE(without177->reporter().result().contains(108));
    EXPECT_FALSE(without177->reporter().result().contains(177));

    // Acre's persons without salaries still count when only another state's code is left out.
    set("REG.VR212", "3");
    auto without81 = TCustomCritica::Cria<ValidatorWithout<81>>(0);
    without81->setDatabase(&test.db());
    without81->CriticaRegionalTotais(*dm.QryReg, *dm.qryEco, *dm.QryCad);
    EXPECT_TRUE(without81->reporter().result().contains(63));
    EXPECT_FALSE(without81->reporter().result().contains(81)) << "São Paulo's persons without salaries";
}
