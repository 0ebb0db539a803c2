/*
 * Checks the economic rules on labour costs, works and developments, other costs, the result of
 * the year and fixed assets. Each function returns a table of cases, and a case lists the fields
 * changed on an otherwise consistent company, the code looked at, the expected captions and, for
 * some, the focus references. An empty caption list means that code must be absent, while other
 * codes may well appear, since a change often upsets several rules. Many limits come in pairs, one
 * value just inside and one just outside, so the amounts depend on the figures of the unchanged
 * company.
 */
#include "EconomicFixture.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// Joins a shared set of changes with those of one case; taking the left side by value leaves the
// shared set untouched.
Changes operator+(Changes a, const Changes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gross revenue 5 050 000 (above the large-company limit) and an estimated result of E: the clean company
// costs 920 000 and has other revenues of 1 000.
Changes largeWithEstimate(int e)
{
    // VB030 is chosen so that the result comes out at e. For e = 100 000 it is 1 019 000, and 1
    // 019 000 + 1 000 - 920 000 = 100 000. A negative e gives an estimated loss.
    return {{"VB022", 5000000}, {"VB030", 919000 + e}};
}

// %1 is the line of item 65, from 1 to 3, so one company can yield several different captions
// under code 282.
const QString k282 = QStringLiteral("Capítulo C3 item 65 - Custos/Despesas discriminados sem valor ou valor sem descrição na linha %1. Corrija ");
const QString k192 = QStringLiteral("Capitulo C3 item 65 - Demais custos e despesas, duplicado com os descritos anteriormente. Corrija");
// %1 is the declared amount and %2 the estimated one. Estimated losses are written without a sign,
// as the expected captions below show.
const QString k135 = QStringLiteral("Capítulo D - O lucro informado (%1) está diferente do estimado pelo programa (%2), com uma variação de 20");
const QString k136 = QStringLiteral("Capítulo D - O prejuízo informado %1 está diferente do estimado pelo programa %2, com uma variação de 20");
const QString k250 = QStringLiteral(
    "Empresa com valor de obras e incorporação maior que R$ 4.800.000,00 e consumo intermediário menor do que 10% do valor das "
    "obras e incorporações acrescido de outras receitas produtivas menos as deduções");
// Shared by the rules that start from a declared profit, 135 and 286. The list for a declared
// loss, used by 136 and 287, ends in VD069 instead of VD068 and also includes the labour cost
// total VC046.
const QStringList kFocosLucro = {"db0B1VB030", "db0B2VB037", "db0C2VC052", "dbC2AVC052E", "db0C3VC067", "db00DVD068"};
const QStringList kFocosPrejuizo = {"db0B1VB030", "db0B2VB037", "db0C1VC046", "db0C2VC052",
                                    "dbC2AVC052E", "db0C3VC067", "db00DVD069"};

// The limits are shares of a remuneration of 400 000: 6% is 24 000, 40% is 160 000 and 70% is 280
// 000. The guarantee fund is measured against 360 000, without the withdrawals in VA007, which
// gives 21 600 and 57 600. In these cases a value exactly on a limit is accepted and one unit
// beyond it is reported. The lower limit for social security applies only outside the simplified
// regime, which VB320 = "0" selects. Rule 263 starts at 30 persons, so the cases on pension,
// severance and benefits set VA004.
std::vector<RuleCase> labourCases()
{
    // Brings the base of the percentages to 0. A contribution of 1 is then above any share of it,
    // yet the upper limits in rules 36 and 38 must stay silent.
    const Changes noRemuneration = {{"VA005", 0}, {"VA006", 0}, {"VA007", 0}};
    return {
        {"labour cost total differs", {{"VC046", 552001}}, 33,
         {corrija(33, "Soma das parcelas dos gastos com pessoal não confere com o total")},
         {"db0C1VC040", "db0C1VC041", "db0C1VC042", "db0C1VC043", "db0C1VC044", "db0C1VC045"}},
        {"salaries of item 40 differ from item 8", {{"VC040", 400001}}, 34,
         {corrija(34, "Gastos com salários do pessoal não conferem")}, {"db00AVA008", "db0C1VC040"}},
        {"social security below 6% outside the simplified regime", {{"VB320", "0"}, {"VC041", 23999}}, 35,
         {justifique(35, "Capítulo C1 item 41- Desconto para o INSS menor que o limite")},
         {"db0C1VC041", "db00AVA005", "db00AVA006", "db00AVA007", "db0B1VB320"}},
        {"social security of 6% outside the simplified regime", {{"VB320", "0"}, {"VC041", 24000}}, 35, {}},
        {"social security below 6% in the simplified regime", {{"VC041", 23999}}, 35, {}},
        {"social security above 40%", {{"VC041", 160001}}, 36,
         {justifique(36, "Capítulo C1 item 41- Desconto para o INSS maior que 40% (R$ 160.001,00 é maior que R$ 160.000,00)")},
         {"db0C1VC041", "db00AVA005", "db00AVA006", "db00AVA007"}},
        {"social security of 40%", {{"VC041", 160000}}, 36, {}},
        {"social security without remuneration", noRemuneration + Changes{{"VC041", 1}}, 36, {}},
        {"guarantee fund below 6%", {{"VC042", 21599}}, 37,
         {justifique(37, "Capítulo C1 item 42 - Desconto para o FGTS menor que 6% (R$ 21.599,00 é menor que R$ 21.600,00)")},
         {"db0C1VC042", "db00AVA005", "db00AVA006"}},
        {"guarantee fund of 6%", {{"VC042", 21600}}, 37, {}},
        {"guarantee fund above 16%", {{"VC042", 57601}}, 38,
         {justifique(38, "Capítulo C1 item 42 - Desconto para o FGTS maior que 16% (R$ 57.601,00 é maior que R$ 57.600,00)")},
         {"db0C1VC042", "db00AVA005", "db00AVA006"}},
        {"guarantee fund of 16%", {{"VC042", 57600}}, 38, {}},
        {"guarantee fund without remuneration", noRemuneration + Changes{{"VC042", 1}}, 38, {}},
        {"private pension above 40% with 30 persons", {{"VA004", 30}, {"VC043", 160001}}, 263,
         {justifique(263, "Capítulo C1 - Proporção da previdência privada em relação aos salários fora do padrão")},
         {"db0C1VC043", "db00AVA004"}},
        {"private pension above 40% with 29 persons", {{"VA004", 29}, {"VC043", 160001}}, 263, {}},
        {"private pension of 40%", {{"VA004", 30}, {"VC043", 160000}}, 263, {}},
        {"severance above 40%", {{"VA004", 30}, {"VC044", 160001}}, 264,
         {justifique(264, "Capítulo C1 - Proporção das Indenizações em relação aos salários fora do padrão")},
         {"db0C1VC044", "db00AVA004"}},
        {"benefits above 70%", {{"VA004", 30}, {"VC045", 280001}}, 265,
         {justifique(265, "Capítulo C1 - Proporção dos Benefícios em relação aos salários fora do padrão")},
         {"db0C1VC045", "db00AVA004"}},
        {"benefits of 70%", {{"VA004", 30}, {"VC045", 280000}}, 265, {}},
        {"labour costs without salaries", {{"VA008", 0}}, 283,
         {justifique(283, "Capítulo A/C1 - Empresa sem salários, retiradas e outras remunerações, mas informou os gastos de pessoal")},
         {"db00AVA005", "db00AVA006", "db00AVA007", "db0C1VC041", "db0C1VC042", "db0C1VC043", "db0C1VC044", "db0C1VC045"}},
        {"no salaries and no labour costs", {{"VA008", 0}, {"VC046", 0}}, 283, {}},
    };
}

// Several rules look for the same amount entered in two places, such as 200 000 of materials in
// both VC048 and VC052A. Equality counts only for amounts other than 0, which the cases without
// materials or land show. Others look for one side of a pair without the other: rule 218 is
// development revenue without its costs, and rule 284 is the reverse.
std::vector<RuleCase> worksCases()
{
    // Rule 256 asks for all three cost totals to be 0, so a VC052E of 1 is enough to silence it.
    // Rule 262 goes by contracted works alone: development costs of 500 do not help while VC052B
    // is empty. Rule 289 ignores withdrawals, since its case leaves VA007 filled, and it is
    // skipped for a stopped company or one without revenue of works.
    return {
        {"cost of works total differs", {{"VC052", 350001}}, 39,
         {corrija(39, "Soma das Parcelas dos custos da construção não confere com o total")},
         {"db0C2VC047", "db0C2VC048", "db0C2VC049", "db0C2VC050", "db0C2VC051", "db0C2VC052"}},
        {"materials cost equal to consumption", {{"VC048", 150000}}, 207,
         {justifique(207, "Capitulo C2/G - Consumo dos materiais de construção igual ao valor do custo de materiais de construção")},
         {"db00GVG097", "db0C2VC048"}},
        {"no materials and no consumption", {{"VC048", 0}, {"ATV.VG097", 0}}, 207, {}},
        {"costs of works equal to developments", {{"VC052E", 350000}}, 214,
         {justifique(214, "Capítulos C2/C2A - Total dos custos de obras e/ou serviços igual ao total dos custos de incorporação "
                          "de imóveis construídos por terceiros")},
         {"db0C2VC052", "dbC2AVC052E"}},
        {"materials equal in works and developments", {{"VC052A", 200000}}, 215,
         {justifique(215, "Capítulo C2/C2A - Custo de materiais de construção das obras e/ou serviços igual ao custo dos "
                          "materiais de construção das incorporações de imóveis construídos por terceiros")},
         {"db0C2VC048", "dbC2AVC052A"}},
        {"contracted works equal in works and developments", {{"VC052B", 50000}}, 216,
         {justifique(216, "Capítulo C2/C2A - Custo de obras e/ou serviços contratados a terceiros, igual ao custo das obras "
                          "contratadas das incorporações de imóveis construídos por terceiros")},
         {"db0C2VC049", "dbC2AVC052B"}},
        {"land equal in works and developments", {{"VC051", 1000}, {"VC052D", 1000}}, 217,
         {justifique(217, "Capítulo C2/C2A - Custo dos terrenos das obras e/ou serviços da construção igual ao custo dos "
                          "terrenos das incorporações de imóveis construídos por terceiros")},
         {"db0C2VC051", "dbC2AVC052D"}},
        {"no land in works", {{"VC052D", 0}}, 217, {}},
        {"development revenue without development costs", {{"VB022A", 1000}}, 218,
         {justifique(218, "Capítulo B1/C2A - Receita de incorporação construídos por terceiros sem os devidos custos de "
                          "incorporação construídos por terceiros")},
         {"db0B1VB022A", "dbC2AVC052E"}},
        {"no costs at all", {{"VC052", 0}, {"VC067", 0}}, 256,
         {justifique(256, "Empresa com atividades de obras e/ou serviços da construção no ano e/ou incorporação de imóveis, "
                          "construído por terceiros, sem informação dos custos e despesas correspondentes a essa atividade")},
         {"db0C2VC052", "dbC2AVC052E", "db0C3VC067"}},
        {"only development costs", {{"VC052", 0}, {"VC067", 0}, {"VC052E", 1}}, 256, {}},
        {"revenues without development costs and value of works", {{"VB022A", 1000}, {"ATV.VH100", 0}}, 261,
         {justifique(261, "Capítulos C2A/H - Empresa sem custos de incorporação e valor de obras e/ou serviços")},
         {"dbC2AVC052E", "db0B1VB022", "db0B1VB022A", "db00HVH100"}},
        {"revenues with value of works", {{"VB022A", 1000}}, 261, {}},
        {"development revenue without contracted works", {{"VB022A", 1000}, {"VC052E", 500}}, 262,
         {justifique(262, "Capítulos B1/C2A - Empresa de incorporação de imóveis, construídos por outras empresas sem custos de "
                          "obras contratadas")},
         {"db0B1VB022A", "dbC2AVC052B"}},
        {"development revenue with contracted works", {{"VB022A", 1000}, {"VC052B", 500}}, 262, {}},
        {"development costs without development revenue", {{"VC052E", 100}}, 284,
         {justifique(284, "Capítulos B1/C2A - Empresa sem atividade de incorporação de terceiros (CNAE 4110-7), mas com custo na "
                          "atividade")},
         {"db0B1VB022A", "dbC2AVC052A", "dbC2AVC052B", "dbC2AVC052C", "dbC2AVC052D", "dbC2AVC052E"}},
        {"no salaries and no contracted works", {{"VA005", 0}, {"VA006", 0}, {"VC049", 0}}, 289,
         {justifique(289, "Capítulo A/C2 - Empresa sem salários e serviços contratados")},
         {"db00AVA005", "db00AVA006", "db0B1VB022", "db0C2VC049", "db004SITCAD"}},
        {"stopped company without salaries and contracted works", {{"CAD.SITCAD", "04"}, {"VA005", 0}, {"VA006", 0}, {"VC049", 0}},
         289, {}},
        {"no salaries, no contracted works and no revenue of works", {{"VB022", 0}, {"VA005", 0}, {"VA006", 0}, {"VC049", 0}}, 289,
         {}},
    };
}

// The unchanged company has other costs of 18 000, of which 3 000 are in item 65. Raising item 65
// to 8 000 therefore goes with a total of 15 000 + 8 000 = 23 000, whose 30% is 6 900. Emptying
// item 65 goes with 15 000. The case at exactly 6 900 keeps the total at 23 000 to hold the limit
// still; its parts no longer add up, but only code 127 is compared.
std::vector<RuleCase> otherCostCases()
{
    return {
        {"other costs total differs", {{"VC067", 18001}}, 40,
         {corrija(40, "Soma das Parcelas dos outros custos e despesas não confere com o total")},
         {"db0C3VC053", "db0C3VC054", "db0C3VC055", "db0C3VC056", "db0C3VC057", "db0C3VC058", "db0C3VC059", "db0C3VC060",
          "db0C3VC061", "db0C3VC062", "db0C3VC062A", "db0C3VC063", "db0C3VC063A", "db0C3VC064", "db0C3VC065", "db0C3VC066",
          "db0C3VC067"}},
        {"other costs total with 55A", {{"VC055A", 1}, {"VC067", 18001}}, 40, {}},
        {"item 65 above 30% without descriptions", {{"VC065", 8000}, {"VC067", 23000}}, 127,
         {justifique(127, "Capítulo C3 item 65 - Demais custos e despesas operacionais superior a 30% do C3 (R$ 8.000,00 é maior "
                          "que R$ 6.900,00)")},
         {"db0C3VC065", "db0C3VC067", "db0C3VC065B1", "db0C3VC065B2", "db0C3VC065B3"}},
        {"item 65 above 30% with a description", {{"VC065", 8000}, {"VC067", 23000}, {"VC065A2", "Aluguel"}, {"VC065B2", 8000}},
         127, {}},
        {"item 65 of 30%", {{"VC065", 6900}, {"VC067", 23000}}, 127, {}},
        {"description without value and value without description",
         {{"VC065A1", "Material de escritório"}, {"VC065B3", 100}}, 282, {corrija(282, k282.arg(1)), corrija(282, k282.arg(3))},
         {"db0C3VC065A1", "db0C3VC065B1"}},
        {"blank description with value", {{"VC065A2", "   "}, {"VC065B2", 100}}, 282, {corrija(282, k282.arg(2))},
         {"db0C3VC065A2", "db0C3VC065B2"}},
        {"descriptions with values", {{"VC065A1", "Aluguel"}, {"VC065B1", 100}}, 282, {}},
        {"two descriptions of costs with items of their own",
         {{"VC065A1", "Salários da diretoria"}, {"VC065B1", 1000}, {"VC065A2", "Material de escritório"}, {"VC065B2", 1000},
          {"VC065A3", "Imposto de renda"}, {"VC065B3", 1000}},
         192, {corrija(192, k192), corrija(192, k192)}, {"db0C3VC065A1"}},
        {"description of costs with an item of its own without item 65",
         {{"VC065", 0}, {"VC067", 15000}, {"VC065A1", "Salários da diretoria"}, {"VC065B1", 1000}}, 192, {}},
        {"descriptions above item 65", {{"VC065A1", "Aluguel"}, {"VC065B1", 3001}}, 206,
         {corrija(206, "Capítulo C3 item 65 - Valores descriminados para demais custos e despesas, maior que o total dos demais "
                       "custos e despesas. Corrija")},
         {"db0C3VC065B1", "db0C3VC065B2", "db0C3VC065B3", "db0C3VC065"}},
        {"descriptions equal to item 65", {{"VC065A1", "Aluguel"}, {"VC065B1", 3000}}, 206, {}},
        {"resale of real estate without acquisition", {{"VB025", 1000}}, 213,
         {justifique(213, "Capítulos B1/C3 - Receita de revenda de imóveis sem a contrapartida do custo de aquisição de imóveis "
                          "para revenda")},
         {"db0B1VB025", "db0C3VC062A"}},
        {"resale of real estate with acquisition", {{"VB025", 1000}, {"VC062A", 800}}, 213, {}},
        {"shareholdings positive and negative", {{"VB034", 1}, {"VC063", 1}}, 251,
         {corrija(251, "Capítulo B2/C3 - Resultado nas participações societárias informados. Corrija")},
         {"db0B2VB034", "db0C3VC063"}},
        {"depreciation equal to fixed assets", {{"VE089A", 5000}}, 280,
         {justifique(280, "Capítulos C3/E3 - Despesa com depreciação, amortização e exaustão maior ou igual ao valor do ativo "
                          "imobilizado (item 89A)")},
         {"db0C3VC055", "db0E3VE089A"}},
        {"depreciation below fixed assets", {{"VE089A", 5001}}, 280, {}},
        {"acquisition of real estate without resale", {{"VC062A", 1}}, 290,
         {justifique(290, "Capítulos B1/C3: Empresa com custos de aquisição de imóveis sem receita de revenda de imóveis")},
         {"db0B1VB025", "db0C3VC062A", "db004SITCAD"}},
        {"stopped company acquiring real estate", {{"CAD.SITCAD", "03"}, {"VC062A", 1}}, 290, {}},
    };
}

// Four rules share the comparison of the declared result with the estimate, and the signs decide
// which one speaks. Profit against an estimated profit is 135, loss against an estimated loss is
// 136, and opposite signs lead to 286 for a declared profit or 287 for a declared loss. Cases
// marked (135) or (136) repeat the changes of an opposite-sign case to show that the band rule
// stays silent there. An estimate of exactly 0 counts with the losses, so a declared loss of 1
// falls under 136.
std::vector<RuleCase> resultCases()
{
    // For an estimate of 100 000 the band runs from 80 000 to 120 000: 70 000 and 130 000 are
    // reported, 90 000 and 120 000 are not. At the limit, 4 750 000 in VB022 makes a gross revenue
    // of 4 800 000, which is not yet a large company, although the estimate is still 869 000 + 1
    // 000 - 920 000 = -50 000. Rule 210 includes equality, so a profit of 984 500 is reported and
    // 984 499 is not.
    return {
        {"profit and loss", {{"VD069", 1}}, 41, {corrija(41, "Capítulo D - Lucro e prejuízo informados. Corrija")},
         {"db00DVD068", "db00DVD069"}},
        {"profit below 80% of the estimate", largeWithEstimate(100000) + Changes{{"VD068", 70000}}, 135,
         {justifique(135, k135.arg("R$ 70.000,00", "R$ 100.000,00"))}, kFocosLucro},
        {"profit within the band", largeWithEstimate(100000) + Changes{{"VD068", 90000}}, 135, {}},
        {"profit at 120% of the estimate", largeWithEstimate(100000) + Changes{{"VD068", 120000}}, 135, {}},
        {"profit above 120% of the estimate", largeWithEstimate(100000) + Changes{{"VD068", 130000}}, 135,
         {justifique(135, k135.arg("R$ 130.000,00", "R$ 100.000,00"))}},
        {"profit of a small company", {{"VD068", 10}}, 135, {}},
        {"profit with an estimated loss (135)", largeWithEstimate(-50000) + Changes{{"VD068", 10000}}, 135, {}},
        {"profit with an estimated loss", largeWithEstimate(-50000) + Changes{{"VD068", 10000}}, 286,
         {justifique(286, "Capítulo D - Foi informado lucro (R$ 10.000,00) e o programa estimou prejuízo (R$ 50.000,00)")},
         kFocosLucro},
        {"profit with an estimated loss at the limit", Changes{{"VB022", 4750000}, {"VB030", 869000}, {"VD068", 10000}}, 286, {}},
        {"profit with an estimated loss at the limit (135)", Changes{{"VB022", 4750000}, {"VB030", 869000}, {"VD068", 10000}}, 135,
         {}},
        {"loss below 80% of the estimated loss", largeWithEstimate(-100000) + Changes{{"VD068", 0}, {"VD069", 40000}}, 136,
         {justifique(136, k136.arg("R$ 40.000,00", "R$ 100.000,00"))}, kFocosPrejuizo},
        {"loss within the band", largeWithEstimate(-100000) + Changes{{"VD068", 0}, {"VD069", 110000}}, 136, {}},
        {"loss with an estimated result of zero", largeWithEstimate(0) + Changes{{"VD068", 0}, {"VD069", 1}}, 136,
         {justifique(136, k136.arg("R$ 1,00", "R$ 0,00"))}},
        {"loss with an estimated profit", largeWithEstimate(100000) + Changes{{"VD068", 0}, {"VD069", 40000}}, 287,
         {justifique(287, "Capítulo D - Foi informado prejuízo (R$ 40.000,00) e o programa estimou lucro (R$ 100.000,00)")},
         kFocosPrejuizo},
        {"loss with an estimated profit (136)", largeWithEstimate(100000) + Changes{{"VD068", 0}, {"VD069", 40000}}, 136, {}},
        {"profit equal to the revenues", {{"VD068", 984500}}, 210,
         {justifique(210, "Capitulo D - Lucro maior ou igual ao total das receitas")},
         {"db0B1VB030", "db0B2VB037", "db00DVD068"}},
        {"profit below the revenues", {{"VD068", 984499}}, 210, {}},
        {"no result", {{"VD068", 0}}, 281,
         {justifique(281, "Capítulo D - Resultado do Exercício antes das participações, imposto de renda e contribuição social "
                          "sobre lucro líquido sem informação")},
         {"db00DVD068", "db00DVD069"}},
        {"a loss only", {{"VD068", 0}, {"VD069", 5}}, 281, {}},
    };
}

// Rule 137 compares net investment with a quarter of the assets: of 500 000 that is 125 000, so
// 125 001 is reported. With disposals of 200 000 against acquisitions of 10 000, the net of -190
// 000 is shown as 190 000, while the limit from assets of -100 000 keeps its sign as -25 000.
// Changing a part together with its total, as in VE070 and VE074, keeps the sums consistent.
std::vector<RuleCase> assetCases()
{
    // Rule 250 applies above 4 800 000 of works and developments together, so 4 800 000 of works
    // is silent and 4 800 001 of developments is reported. Ten percent of a productive value of 4
    // 984 500 is 498 450, which a consumption of 363 000 misses; a VC047 of 300 000 lifts it past
    // that. When VB028 uses up the productive value the rule still reports instead of being
    // skipped.
    return {
        {"acquisitions total differs", {{"VE074", 10001}}, 44,
         {corrija(44, " Soma das parcelas das aquisições de terceiros não confere com o total")},
         {"db0E1VE070", "db0E1VE070A", "db0E1VE071", "db0E1VE072", "db0E1VE073", "db0E1VE074"}},
        {"acquisitions total with 70A", {{"VE070A", 1}, {"VE074", 10001}}, 44, {}},
        {"own production total differs", {{"VE078", 1}}, 45,
         {corrija(45, "Soma das parcelas da produção para o ativo não confere com o total")},
         {"db0E1VE075", "db0E1VE076", "db0E1VE077", "db0E1VE078"}},
        {"improvements total differs", {{"VE083", 1}}, 46, {corrija(46, "Soma das parcelas das melhorias não confere com o total")},
         {"db0E1VE079", "db0E1VE079A", "db0E1VE080", "db0E1VE081", "db0E1VE082", "db0E1VE083"}},
        {"disposals total differs", {{"VE088", 1}}, 47, {corrija(47, "Soma das parcelas das baixas não confere com o total")},
         {"db0E2VE084", "db0E2VE084A", "db0E2VE085", "db0E2VE086", "db0E2VE087", "db0E2VE088"}},
        {"net investment above 25% of the assets", {{"VE070", 125001}, {"VE074", 125001}}, 137,
         {confirme(137, "Capítulo E3 item 89 - Relação Investimento Líquido/Ativo superior a 25% (R$ 125.001,00 maior que R$ "
                        "125.000,00)")},
         {"db0E1VE074", "db0E1VE078", "db0E1VE083", "db0E2VE088", "db0E3VE089"}},
        {"net investment of 25% of the assets", {{"VE070", 125000}, {"VE074", 125000}}, 137, {}},
        {"net investment written without its sign", {{"VE084", 200000}, {"VE088", 200000}, {"VE089", -100000}}, 137,
         {confirme(137, "Capítulo E3 item 89 - Relação Investimento Líquido/Ativo superior a 25% (R$ 190.000,00 maior que "
                        "-R$ 25.000,00)")}},
        {"no total assets", {{"VE089", 0}}, 156,
         {justifique(156, "Capítulo E3 item 89 - Não informou o total do ativo da empresa")}, {"db0E3VE089"}},
        {"acquisitions above the assets", {{"VE089", 9999}}, 209,
         {justifique(209, "Capítulos E1/E3 - Total das aquisições maior que o total do Ativo")}, {"db0E1VE074", "db0E3VE089"}},
        {"acquisitions equal to the assets", {{"VE089", 10000}}, 209, {}},
        // Value of works 5 000 000: consumption 363 000 over a productive value of 4 984 500.
        {"low intermediate consumption", {{"ATV.VH100", 5000000}}, 250, {justifique(250, k250)},
         {"db0B1VB022A", "db0B1VB023", "db0B1VB024", "db0B1VB025", "db0B1VB026", "db0B1VB027", "db0B1VB028", "db0B1VB029",
          "db0B1VB029A", "db0B2VB031", "db0C2VC047", "db0C2VC048", "db0C2VC049", "db0C2VC050", "db0C2VC051", "dbC2AVC052A",
          "dbC2AVC052B", "dbC2AVC052C", "dbC2AVC052D", "db0C3VC053", "db0C3VC054", "db0C3VC056", "db0C3VC057", "db0C3VC059",
          "db0C3VC060", "db0C3VC062A", "db0C3VC064", "db0C3VC065", "db00HVH100"}},
        {"intermediate consumption above 10%", {{"ATV.VH100", 5000000}, {"VC047", 300000}}, 250, {}},
        {"developments count as works", {{"ATV.VH100", 0}, {"VB022A", 4800001}}, 250, {justifique(250, k250)}},
        {"works at the limit", {{"ATV.VH100", 4800000}}, 250, {}},
        {"large works without productive value", {{"ATV.VH100", 5000000}, {"VB028", 4994500}}, 250, {justifique(250, k250)}},
    };
}

// Gives these tests a suite name of their own; the company and check() come from EconomicFixture.
class CostResultRules : public EconomicFixture {};
}

TEST_F(CostResultRules, LabourCosts)
{
    check(labourCases());
}

TEST_F(CostResultRules, CostsOfWorksAndDevelopments)
{
    check(worksCases());
}

TEST_F(CostResultRules, OtherCostsAndExpenses)
{
    check(otherCostCases());
}

TEST_F(CostResultRules, ResultOfTheYear)
{
    check(resultCases());
}

// Both subjects share one table because they need nothing but field changes, with VE fields for
// the assets and VH100 or VB022A for the size of the works.
TEST_F(CostResultRules, FixedAssetsAndIntermediateConsumption)
{
    check(assetCases());
}
