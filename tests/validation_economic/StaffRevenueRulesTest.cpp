/*
 * Checks the rules on staff, salaries, revenue and outsourcing by changing a few fields of a
 * company that raises none of the economic errors. Three functions build tables of cases, and the
 * tests hand each table to check() of the fixture. A case holds a name, the changed fields, one
 * error code, the entries expected under that code and, in some cases, the fields the entry points
 * to; an empty list of entries means that the code must stay silent. One change can raise several
 * codes: VA005 at zero stands under both 11 and 140.
 */
#include "EconomicFixture.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// The twelve months January to December.
Changes months(std::initializer_list<int> values)
{
    // The position of a value picks its field, so this order is the calendar order: the tenth
    // value goes to VA018, October. The list may hold at most twelve values. A month left out gets
    // no change at all, which is not the same as a month given as 0.
    static const char* const fields[] = {"VA009", "VA010", "VA011", "VA012", "VA013", "VA014",
                                         "VA015", "VA016", "VA017", "VA018", "VA019", "VA020"};
    Changes c;
    int i = 0;
    for (int v : values)
        c.emplace_back(fields[i++], v);
    return c;
}

// Takes the first list by value and appends the second, so a shared list such as noStaff stays as
// it was. C++ accepts no bare braced list as an operand of +, hence the explicit Changes{...} in
// the cases. A field named in both lists stays in twice, in that order.
Changes operator+(Changes a, const Changes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The same text serves a January that is too high and one that is too low.
const QString kJaneiro = QStringLiteral("Capítulo A item 9 - Pessoal ocupado em janeiro fora do limite");
// %1 takes the computed average as an amount in reais, with a point for thousands and a comma
// before the cents.
const QString kSalario = QStringLiteral("Capítulo A - Verificar salário médio (%1)");
// One text covers two causes, a field left empty and a value equal to item 1 or item 4. It ends in
// a full stop, which k49 does not.
const QString k48 = QStringLiteral("Capítulo F item 321 - Não registrou zero ou valor é igual ao item 1 ou 4 do cap. A.");
const QString k49 = QStringLiteral("Capítulo F item 322 - Não registrou zero ou valor é igual ao item 2 ou 4 do cap. A");
const QString k252 = QStringLiteral("Capítulo B1/B3 - Empresa com a receita igual à atividade no exterior. Corrija");

// The average salary of 28 is the salaries without the withdrawals, divided by the person-months
// of salaried staff. The 144 person-months are twelve months of 12 persons, the total of 13 less
// the one in VA003. With 40000 + 144 * 1000 + 72 in VA008, 144072 / 144 gives 1000.50. Both ends
// of the band belong to it: 1412 and 14120 are silent, 1411 and 14121 are listed.
std::vector<RuleCase> staffCases()
{
    // The last month absorbs the step of the tested one, so the average stays put: 61 + 10 * 5 + 9
    // and 60 + 10 * 5 + 10 both make 120, an average of 10. For 258, 11 * 25 + 4 = 279 averages
    // 23.25, while 10 * 20 + 24 + 4 = 228 averages exactly 19, which is not above the limit. For
    // 259, seven months of 1 and a December of 22 average 29 / 8 = 3.625; six times that is 21.75,
    // so 22 is listed.
    return {
        {"linked staff without salaries", {{"VA005", 0}}, 11,
         {corrija(11, "Capítulo A item 5 - Tem pessoal ligado sem salários. Corrija")}, {"db00AVA001", "db00AVA005"}},
        {"no linked staff and no salaries", {{"VA001", 0}, {"VA005", 0}}, 11, {}},
        {"non-linked staff without salaries", {{"VA006", 0}}, 12,
         {corrija(12, "Capítulo A item 6 - Tem pessoal não ligado sem salários. Corrija")}, {"db00AVA002", "db00AVA006"}},
        {"no non-linked staff and no salaries", {{"VA002", 0}, {"VA006", 0}}, 12, {}},
        {"no salaries at all", {{"VA008", 0}}, 13, {justifique(13, "Capítulo A item 8 - Empresa não pagou salários")},
         {"db00AVA005"}},
        {"staff total differs", {{"VA004", 14}}, 14,
         {corrija(14, "Soma das parcelas do pessoal ocupado não confere com o total")},
         {"db00AVA001", "db00AVA002", "db00AVA003", "db00AVA004"}},
        {"salary total differs", {{"VA008", 400001}}, 15, {corrija(15, "Soma das parcelas dos salários não confere com o total")},
         {"db00AVA005", "db00AVA006", "db00AVA007", "db00AVA008"}},
        // Average 10: a month may reach 60.
        {"month 61 over an average of 10", months({61, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 9}), 16, {confirme(16, kJaneiro)},
         {"db00AVA009"}},
        {"month 60 over an average of 10", months({60, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10}), 16, {}},
        {"month 0 never out of limits", months({0, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80}), 16, {}},
        // Average 100: a month must stay between 25 and 175.
        {"month 25 over an average of 100", months({25, 107, 107, 107, 107, 107, 107, 107, 107, 107, 107, 105}), 16, {}},
        {"month 24 over an average of 100", months({24, 107, 107, 107, 107, 107, 107, 107, 107, 107, 107, 106}), 16,
         {confirme(16, kJaneiro)}},
        {"month 175 over an average of 100", months({175, 93, 93, 93, 93, 93, 93, 93, 93, 93, 93, 95}), 16, {}},
        {"month 176 over an average of 100", months({176, 93, 93, 93, 93, 93, 93, 93, 93, 93, 93, 94}), 16,
         {confirme(16, kJaneiro)}},
        {"October keeps its title", months({93, 93, 93, 93, 93, 93, 93, 93, 93, 176, 93, 94}), 25,
         {confirme(25, "Capítulo A item 18- Pessoal ocupado em outubro fora do limite")}, {"db00AVA018"}},
        {"December", months({100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 10}), 27,
         {confirme(27, "Capítulo A item 20 - Pessoal ocupado em dezembro fora do limite")}, {"db00AVA020"}},
        // 1 000 person-months, salaries of 1 200 000: R$ 1.200,00 a month.
        {"average salary below the band",
         Changes{{"VA003", 0}, {"VA007", 0}, {"VA008", 1200000}} + months({84, 84, 84, 84, 83, 83, 83, 83, 83, 83, 83, 83}), 28,
         {confirme(28, kSalario.arg("R$ 1.200,00"))}, {"db00AVA003", "db00AVA007", "db00AVA008"}},
        // The clean company: 144 person-months of salaried staff, R$ 40.000,00 of withdrawals.
        {"average salary 1411", {{"VA008", 40000 + 1411 * 144}}, 28, {confirme(28, kSalario.arg("R$ 1.411,00"))}},
        {"average salary 1412", {{"VA008", 40000 + 1412 * 144}}, 28, {}},
        {"average salary 14120", {{"VA008", 40000 + 14120 * 144}}, 28, {}},
        {"average salary 14121", {{"VA008", 40000 + 14121 * 144}}, 28, {confirme(28, kSalario.arg("R$ 14.121,00"))}},
        {"average salary with cents", {{"VA008", 40000 + 144 * 1000 + 72}}, 28, {confirme(28, kSalario.arg("R$ 1.000,50"))}},
        {"December differs from the total", {{"VA020", 12}}, 29, {corrija(29, "Diferença de informação do pessoal em dezembro")},
         {"db00AVA004", "db00AVA020"}},
        {"only non-linked salaries", {{"VA005", 0}}, 140,
         {justifique(140, "Capitulo A item 05 - Empresa não pagou salários ao pessoal ligado à construção")},
         {"db00AVA005", "db00AVA006", "db0B1VB022"}},
        {"only non-linked salaries without revenue of works", {{"VA005", 0}, {"VB022", 0}}, 140, {}},
        {"no month filled in", months({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 143,
         {justifique(143, "Capitulo A - Não informou o número de pessoas ocupadas por mês.")},
         {"db00AVA009", "db00AVA010", "db00AVA011", "db00AVA012", "db00AVA013", "db00AVA014", "db00AVA015", "db00AVA016",
          "db00AVA017", "db00AVA018", "db00AVA019", "db00AVA020"}},
        {"December far below an average above 19", months({25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 4}), 258,
         {justifique(258, "Capítulo A - Empresa em operação com Pessoal ocupado em dezembro fora do limite")},
         {"db00AVA020", "db004SITCAD"}},
        {"December low over an average of 19", months({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 24, 4}), 258, {}},
        {"December 5 over an average above 19", months({25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 5}), 258, {}},
        {"December low in a stopped company",
         Changes{{"CAD.SITCAD", "03"}} + months({25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 4}), 258, {}},
        // Seven months of 1 and December: the average is 3.5 with December 21.
        {"December six times the average", months({1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 21}), 259, {}},
        {"December above six times the average", months({1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 22}), 259,
         {justifique(259, "Capítulo A - Pessoal ocupado em dezembro semelhante ao total do ano")}, {"db00AVA020", "db004SITCAD"}},
        {"December high in an extinct company", Changes{{"CAD.SITCAD", "04"}} + months({1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 22}), 259,
         {}},
    };
}

// An empty QVariant in VB320 means unanswered and "0" means no, and the rules tell them apart:
// unanswered raises 121, while 220 needs an explicit "0" together with a zero VB029A. Codes 128 to
// 132 compare VB022, which is 1000000 here, with one other revenue each; for 128 a case shows that
// two equal zeros do not count as a duplicate.
std::vector<RuleCase> revenueCases()
{
    // Revenue abroad is the sum of VB038 and VB039. For 32, 400000 + 100000 exceeds 491750, half
    // of the net revenue of 983500. For 138, 600000 + 400001 passes the 1000000 of works by one
    // real, and equality is allowed. Code 252 looks for equality instead, in three forms: with the
    // works alone, with the developments alone (300000), and with both together (1000000 +
    // 300000). With zero on both sides it stays silent.
    return {
        {"net revenue one real off", {{"VB030", 983501}}, 30,
         {corrija(30, "Soma das parcelas da receita líquida não confere com o total")},
         {"db0B1VB022", "db0B1VB023", "db0B1VB024", "db0B1VB025", "db0B1VB026", "db0B1VB027", "db0B1VB028", "db0B1VB029",
          "db0B1VB030"}},
        {"net revenue one cent off", {{"VB030", 983500.01}}, 30,
         {corrija(30, "Soma das parcelas da receita líquida não confere com o total")}},
        {"net revenue with development revenue", {{"VB022A", 1000}, {"VB030", 984500}}, 30, {}},
        {"other revenues differ", {{"VB037", 1001}}, 31,
         {corrija(31, "Soma das parcelas de outras receitas  não confere com o total")},
         {"db0B2VB031", "db0B2VB032", "db0B2VB033", "db0B2VB034", "db0B2VB035", "db0B2VB036"}},
        {"revenue abroad above half", {{"VB038", 400000}, {"VB039", 100000}}, 32,
         {confirme(32, "Capítulo B3 - Empresa com maior parte da receita proveniente de atividade no exterior")},
         {"db0B3VB038", "db0B3VB039", "db0B1VB030"}},
        {"revenue abroad exactly half", {{"VB038", 491750}}, 32, {}},
        {"revenue abroad without net revenue", {{"VB038", 491750}, {"VB030", 0}}, 32, {}},
        {"simplified regime unanswered", {{"VB320", QVariant()}}, 121,
         {corrija(121, "Capítulo B - Empresa não informou a opção (sim ou não) ao Simples Nacional.")}, {"db0B1VB320"}},
        {"simplified regime unanswered without PIS", {{"VB320", QVariant()}, {"VB029A", 0}}, 220, {}},
        {"simplified regime no", {{"VB320", "0"}}, 121, {}},
        {"simplified regime yes without PIS", {{"VB029A", 0}}, 220, {}},
        {"not in the simplified regime without PIS", {{"VB320", "0"}, {"VB029A", 0}}, 220,
         {justifique(220, "Capítulo B/B1 - Empresa não optante do Simples Nacional e não informou o valor do PIS/Pasep")},
         {"db0B1VB320", "db0B1VB029A"}},
        {"works equal to technical services", {{"VB023", 1000000}}, 128,
         {justifique(128, "Capítulo B1 - Receita de obras e/ou serviços duplicada com serviços técnicos")},
         {"db0B1VB022", "db0B1VB023"}},
        {"no works and no technical services", {{"VB022", 0}, {"VB023", 0}}, 128, {}},
        {"works equal to sale of materials", {{"VB024", 1000000}}, 129,
         {justifique(129, "Capítulo B1- Receita de obras e/ou serviços duplicada com venda de materiais")},
         {"db0B1VB022", "db0B1VB024"}},
        {"works equal to resale of real estate", {{"VB025", 1000000}}, 130,
         {justifique(130, "Capítulo B1 - Receita de obras e/ou serviços duplicada com revenda de imóveis")},
         {"db0B1VB022", "db0B1VB025"}},
        {"works equal to hiring out of labour", {{"VB026", 1000000}}, 131,
         {justifique(131, "Capítulo B1 - Receita de obras e/ou serviços duplicada com locação de mão-de-obra")},
         {"db0B1VB022", "db0B1VB026"}},
        {"works equal to other activities", {{"VB027", 1000000}}, 132,
         {justifique(132, "Capítulo B1 - Receita de obras e/ou serviços duplicada com outras atividades")},
         {"db0B1VB022", "db0B1VB027"}},
        {"activity abroad above the revenue", {{"VB038", 600000}, {"VB039", 400001}}, 138,
         {corrija(138, "Capítulo B3 - Atividade de construção no exterior maior que a receita bruta de obras e/ou serviços, de "
                       "incorporação de imóveis e de participações societárias. Corrija")},
         {"db0B3VB038", "db0B3VB039", "db0B1VB022", "db0B1VB022A", "db0B2VB034"}},
        {"activity abroad equal to the revenue", {{"VB038", 600000}, {"VB039", 400000}}, 138, {}},
        {"other activities above half", {{"VB027", 500001}}, 204,
         {justifique(204, "Capítulo B1 - Relação das receitas com outras atividades e a receita de obras e incorporação, maior "
                          "que 50%%")},
         {"db0B1VB022", "db0B1VB022A", "db0B1VB027"}},
        {"other activities half", {{"VB027", 500000}}, 204, {}},
        {"other activities without works", {{"VB022", 0}, {"VB027", 500000}}, 204, {}},
        {"revenue of works without value of works", {{"ATV.VH100", 0}}, 205,
         {justifique(205, "Capitulo B1/H - Informou receita das obras e serviços da construção e não informou o valor das "
                          "obras e/ou serviços executados no ano")},
         {"db0B1VB022", "db0B1VB022A", "db00HVH100"}},
        {"revenue of works of 1000", {{"ATV.VH100", 0}, {"VB022", 1000}}, 205, {}},
        {"revenue of works with developments", {{"ATV.VH100", 0}, {"VB022A", 1000}}, 205, {}},
        {"no taxes on sales", {{"VB029", 0}}, 211,
         {justifique(211, "Capítulo B1 item 29 - Não informou o valor dos impostos e contribuições s/serviços e vendas")},
         {"db0B1VB029"}},
        {"net revenue equal to gross revenue", {{"VB030", 1050000}}, 212,
         {justifique(212, "Capítulo B1 - Não informou vendas canceladas, descontos incondicionais, impostos e contribuições "
                          "s/serviços e vendas e PIS/Pasep")},
         {"db0B1VB022"}},
        {"revenue of works equal to activity abroad", {{"VB038", 1000000}}, 252, {corrija(252, k252)},
         {"db0B1VB022", "db0B1VB022A", "db0B3VB038", "db0B3VB039"}},
        {"developments equal to activity abroad", {{"VB022A", 300000}, {"VB039", 300000}}, 252, {corrija(252, k252)}},
        {"works and developments equal to activity abroad", {{"VB022A", 300000}, {"VB038", 1000000}, {"VB039", 300000}}, 252,
         {corrija(252, k252)}},
        {"activity abroad below the revenue", {{"VB038", 100000}}, 252, {}},
        {"no activity abroad and no development revenue", {{"VB022", 0}}, 252, {}},
    };
}

// The company has 10 linked and 2 non-linked persons and one in VA003, 13 in all. Codes 254 and
// 255 add VA003 to the own staff before multiplying by five: 5 * (10 + 1) = 55 and 5 * (2 + 1) =
// 15 are still accepted, 56 and 16 are not.
std::vector<RuleCase> outsourcingCases()
{
    // Clears the staff counts and the salaries of VA005 and VA006, but not the totals in VA008 or
    // the months, so other codes may be raised too; the cases that use it look at 48 alone.
    const Changes noStaff = {{"VA001", 0}, {"VA002", 0}, {"VA003", 0}, {"VA004", 0}, {"VA005", 0}, {"VA006", 0}};
    // An empty VF321 is reported even without staff, whereas a typed 0 is a valid answer, although
    // it then equals the zero in items 1 and 4. Code 288 needs both salaries and the outsourcing
    // at zero, and situation "03" silences it.
    return {
        {"outsourced linked left empty", {{"VF321", QVariant()}}, 48, {justifique(48, k48)},
         {"db00FVF321", "db00AVA001", "db00AVA004"}},
        {"outsourced linked left empty without staff", noStaff + Changes{{"VF321", QVariant()}}, 48, {justifique(48, k48)}},
        {"outsourced linked zero without staff", noStaff + Changes{{"VF321", 0}}, 48, {}},
        {"outsourced linked equal to linked staff", {{"VF321", 10}}, 48, {justifique(48, k48)}},
        {"outsourced linked equal to total staff", {{"VF321", 13}}, 48, {justifique(48, k48)}},
        {"outsourced non-linked left empty", {{"VF322", QVariant()}}, 49, {justifique(49, k49)},
         {"db00FVF322", "db00AVA002", "db00AVA004"}},
        {"outsourced non-linked equal to non-linked staff", {{"VF322", 2}}, 49, {justifique(49, k49)}},
        {"outsourced linked five times own staff", {{"VF321", 55}}, 254, {}},
        {"outsourced linked above five times own staff", {{"VF321", 56}}, 254,
         {justifique(254, "Capítulo F item 321 - Terceirização elevada")}, {"db00FVF321", "db00AVA001", "db00AVA003"}},
        {"outsourced non-linked five times own staff", {{"VF322", 15}}, 255, {}},
        {"outsourced non-linked above five times own staff", {{"VF322", 16}}, 255,
         {justifique(255, "Capítulo F item 322 - Terceirização elevada")}, {"db00FVF322", "db00AVA002", "db00AVA003"}},
        {"no salaries and no outsourcing", {{"VA005", 0}, {"VA006", 0}, {"VF321", 0}}, 288,
         {justifique(288, "Capítulo A/F - Empresa sem pessoal ocupado/salários e sem Terceirização")},
         {"db00AVA005", "db00AVA006", "db00FVF321", "db00FVF322", "db004SITCAD"}},
        {"stopped company without salaries and outsourcing", {{"CAD.SITCAD", "03"}, {"VA005", 0}, {"VA006", 0}, {"VF321", 0}},
         288, {}},
    };
}

// Adds nothing to the fixture; TEST_F takes the name of the test suite from this class.
class StaffRevenueRules : public EconomicFixture {};
}

// The tables rest on this one: if the unchanged company raised an economic error, a case could no
// longer tie an entry to the fields it changes.
TEST_F(StaffRevenueRules, TheCleanCompanyHasNoEconomicError)
{
    const ValidationResult result = runWith({});
    // Must come before the loop, which would pass without checking anything if a run broke off
    // with no entries.
    ASSERT_TRUE(result.completed);
    // Entries with codes outside economicCodes() are tolerated; only the economic ones count here.
    for (const ValidationEntry& entry : result.entries)
        EXPECT_FALSE(economicCodes().contains(entry.codigo)) << entry.caption.toStdString();
}

TEST_F(StaffRevenueRules, PersonsEmployedAndSalaries)
{
    check(staffCases());
}

// The cases reach beyond the revenue fields: 205 also depends on ATV.VH100, the value of the works
// carried out.
TEST_F(StaffRevenueRules, Revenue)
{
    check(revenueCases());
}

TEST_F(StaffRevenueRules, OutsourcedPersonnel)
{
    check(outsourcingCases());
}
