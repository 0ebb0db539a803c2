/*
 * Fills a table that maps error codes to rule functions, which check one economic return when they
 * are later called with its context. A rule reads its amounts through the context, reduces them to
 * a condition and hands that condition, a title and a list of fields to the critique object, which
 * receives it whether true or false. The helpers choose the kind of report: a correction, a
 * justification or, for one rule, a confirmation. Rules keep no data of their own, but some return
 * before reporting when a divisor is zero or when the paired rule already covers the case.
 */
#include "EconomicRuleContext.h"
#include "EconomicRules.h"
#include "THelpCatch.h"
#include "TCriticaQARI.h"

#include "store/Dataset.h"

#include <cmath>

// Economic rules on labour costs (chapter C1), costs of works and developments (C2, C2A), other costs
// and expenses (C3), the result of the year (D), fixed assets (E1, E2, E3) and intermediate consumption.

namespace {
using Ctx = EconomicRuleContext;

// Large companies: the result and intermediate-consumption rules apply above this gross revenue or value
// of works.
constexpr double kGrandeEmpresa = 4800000;

// Reports contradictions between the answers themselves, such as a total that differs from its
// parts. Callers pass the condition that describes the error, not the valid state.
void corrija(Ctx& x, int codigo, bool condicao, const QStringList& focos)
{
    x.critica.MostraErro(codigo, condicao, x.titulo(codigo), {}, focos);
}

// Reports values that are unusual but possible, so the respondent may explain them. It takes the
// same arguments as corrija, and moving a rule from one to the other changes what is asked of the
// respondent.
void justifique(Ctx& x, int codigo, bool condicao, const QStringList& focos)
{
    x.critica.JustifiqueErro(codigo, condicao, x.titulo(codigo), {}, focos);
}

// The two amounts go into the title in the order a, b. The ratio rules pass the declared amount
// first and the computed limit second, and swapping them would leave the check intact but make the
// message wrong.
void justifiqueFormatado(Ctx& x, int codigo, bool condicao, double a, double b, const QStringList& focos)
{
    // The title is read only when the error is listed: it is filled in only then.
    x.critica.JustifiqueErro(codigo, condicao,
                             condicao ? Ctx::formata(x.titulo(codigo), {Ctx::dinheiro(a), Ctx::dinheiro(b)}) : QString(), {},
                             focos);
}

QStringList ref(const char* capitulo, std::initializer_list<const char*> campos)
{
    return Ctx::focos(capitulo, campos);
}

// Salaries, non-linked salaries and owners' withdrawals: the base of the labour-cost proportions.
double remuneracoes(const Ctx& x)
{
    return x.soma({"VA005", "VA006", "VA007"});
}

// Private pension (263), severance (264) and benefits (265) against the salaries of item 40.
void proporcaoDoSalario(Ctx& x, int codigo, const char* campo, double limite, bool exigeRemuneracao)
{
    // Item 40 is the divisor, so a zero leaves the rule before the division. Codes 264 and 265
    // also need a non-zero remuneration total, while 263 runs without it.
    const double salarios = x.eco("VC040");
    if (salarios == 0 || (exigeRemuneracao && remuneracoes(x) == 0))
        return;
    // Both limits are strict. With salaries of 100,000 and a limit of 0.4, a cost of 40,000 passes
    // and 41,000 is reported, provided VA004 is above 29.
    justifique(x, codigo, x.eco("VA004") > 29 && x.eco(campo) / salarios > limite,
               ref("db0C1", {campo}) + ref("db00A", {"VA004"}));
}

// Code 214 to 217: a cost of the works equal to the same cost of developments built by others.
void custoIgual(Ctx& x, int codigo, const char* obras, const char* incorporacao)
{
    const double custo = x.eco(obras);
    // Two costs left at zero are also equal, so the test for a non-zero cost keeps empty chapters
    // from being reported.
    justifique(x, codigo, custo != 0 && x.eco(incorporacao) == custo, ref("db0C2", {obras}) + ref("dbC2A", {incorporacao}));
}

// Builds the name of a numbered line: "VC065A" and 2 give "VC065A2". The same helper serves for
// data fields and, with the chapter in the prefix, for focus names such as "db0C3VC065A2".
QString linha(const char* prefixo, int k)
{
    return QString::fromLatin1(prefixo) + QString::number(k);
}

// Text made only of spaces counts as blank, so it cannot pass as a description in rules 282 and
// 127.
bool branco(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// Code 282: each of the three description lines under item 65 needs both its description and its value.
void linhasDoItem65(Ctx& x)
{
    for (int k = 1; k <= 3; ++k) {
        const QString descricao = x.Eco.text(linha("VC065A", k));
        const double valor = x.Eco.number(linha("VC065B", k));
        // True when exactly one half of the pair is filled in. A line with neither is simply
        // unused, and any non-zero value, even a negative one, counts as filled in.
        const bool falta = (branco(descricao) && valor != 0) || (!branco(descricao) && valor == 0);
        x.critica.MostraErro(282, falta,
                             QStringLiteral("Capítulo C3 item 65 - Custos/Despesas discriminados sem valor ou valor sem "
                                            "descrição na linha %1. Corrija ")
                                 .arg(k),
                             {}, {linha("db0C3VC065A", k), linha("db0C3VC065B", k)});
    }
}

// Code 192: a description line under item 65 that names a cost which has an item of its own. Every match
// stays in the matcher for the detail window.
void descricoesDuplicadas(Ctx& x)
{
    THelpCatch* matcher = x.critica.CheckTexto192();
    const bool item65 = x.eco("VC065") != 0;
    for (int k = 1; k <= 3; ++k) {
        // The search runs before item 65 is considered, so matches are gathered even when that
        // item is zero. Testing item65 first in this expression would skip the search and leave
        // the matcher without them. A null matcher counts as no match.
        const bool achou = matcher && matcher->Pesquisa(x.Eco.text(linha("VC065A", k)));
        corrija(x, 192, achou && item65, {linha("db0C3VC065A", k)});
    }
}

// Result of the year against the estimate E, for large companies, within a band of 20%. 135: profit
// declared, E not negative and outside the band; 286: profit declared and E negative. 136 and 287 are
// the same for a declared loss. Each pair is exclusive: the rule of the other case is not evaluated.
bool lucroForaDaFaixa(const Ctx& x)
{
    const double lucro = x.eco("VD068");
    const double e = x.resultadoEstimado();
    // For an estimate of 1,000,000 a profit from 800,000 to 1,200,000 is accepted, and 790,000 or
    // 1,210,000 is not. With an estimate of zero the band shrinks to zero, so whatever profit is
    // declared falls outside it.
    return lucro != 0 && e >= 0 && x.receitaBruta() > kGrandeEmpresa && (lucro < 0.8 * e || lucro > 1.2 * e);
}

// No band applies here: the signs already disagree, so a non-zero profit of whatever size is
// enough once the revenue limit is passed.
bool lucroComPrejuizoEstimado(const Ctx& x)
{
    return x.eco("VD068") != 0 && x.resultadoEstimado() < 0 && x.receitaBruta() > kGrandeEmpresa;
}

bool prejuizoForaDaFaixa(const Ctx& x)
{
    const double prejuizo = x.eco("VD069");
    const double e = x.resultadoEstimado();
    // The loss is declared as a positive amount while the estimate is negative, hence the change
    // of sign. An estimate of -1,000,000 accepts losses from 800,000 to 1,200,000.
    return prejuizo != 0 && e <= 0 && x.receitaBruta() > kGrandeEmpresa && (prejuizo < 0.8 * -e || prejuizo > 1.2 * -e);
}

bool prejuizoComLucroEstimado(const Ctx& x)
{
    return x.eco("VD069") != 0 && x.resultadoEstimado() > 0 && x.receitaBruta() > kGrandeEmpresa;
}

QStringList focosDoLucro()
{
    return ref("db0B1", {"VB030"}) + ref("db0B2", {"VB037"}) + ref("db0C2", {"VC052"}) + ref("dbC2A", {"VC052E"})
        + ref("db0C3", {"VC067"}) + ref("db00D", {"VD068"});
}

QStringList focosDoPrejuizo()
{
    return ref("db0B1", {"VB030"}) + ref("db0B2", {"VB037"}) + ref("db0C1", {"VC046"}) + ref("db0C2", {"VC052"})
        + ref("dbC2A", {"VC052E"}) + ref("db0C3", {"VC067"}) + ref("db00D", {"VD069"});
}

// Code 250: intermediate consumption below 10% of the productive value, for large values of works and
// developments.
void consumoIntermediario(Ctx& x)
{
    // This sum only decides whether the company is large enough for the rule. The proportion below
    // uses the wider productive value as its divisor.
    const double obras = x.eco("VB022A") + x.atv("VH100");
    const double consumo = x.soma({"VC047", "VC048", "VC049", "VC050", "VC052A", "VC052B", "VC052C", "VC053", "VC054",
                                   "VC056", "VC057", "VC059", "VC060", "VC062A", "VC064", "VC065"});
    // Items VC051 and VC052D are taken off the productive value and are also absent from the
    // consumption sum, so they count on neither side. With a productive value of 6,000,000,
    // consumption of 500,000 gives about 0.083 and is reported, while 600,000 gives 0.1 and
    // passes.
    const double producao = x.atv("VH100") + x.eco("VB022A") + x.eco("VB023") + x.eco("VB024") + x.eco("VB025")
        + x.eco("VB026") + x.eco("VB027") + x.eco("VB031") - x.eco("VB028") - x.eco("VB029") - x.eco("VB029A")
        - x.eco("VC051") - x.eco("VC052D");
    bool condicao = false;
    if (obras > kGrandeEmpresa) {
        // Without a productive value the proportion cannot be computed; large works with no productive
        // value at all are as doubtful as a low proportion, so the respondent is asked to look at them.
        condicao = producao == 0 || consumo / producao < 0.1;
    }
    justifique(x, 250, condicao,
               ref("db0B1", {"VB022A"}) + Ctx::faixa("db0B1", "VB", 23, 29) + ref("db0B1", {"VB029A"})
                   + ref("db0B2", {"VB031"}) + Ctx::faixa("db0C2", "VC", 47, 51)
                   + ref("dbC2A", {"VC052A", "VC052B", "VC052C", "VC052D"})
                   + ref("db0C3", {"VC053", "VC054", "VC056", "VC057", "VC059", "VC060", "VC062A", "VC064", "VC065"})
                   + ref("db00H", {"VH100"}));
}
}

// Registers the rules without running them. Each code appears both as the table key and in the
// report made by its rule, directly or through a helper, so the two must be changed together.
void AddCostResultRules(EconomicRuleTable& r)
{
    // Labour costs.
    r.insert(33, [](Ctx& x) {
        // Totals are compared exactly, with no tolerance, here and in the other sum rules (39, 40,
        // 44 to 47), so the smallest difference is an error.
        corrija(x, 33, x.eco("VC046") != x.soma({"VC040", "VC041", "VC042", "VC043", "VC044", "VC045"}),
                Ctx::faixa("db0C1", "VC", 40, 45));
    });
    r.insert(34, [](Ctx& x) { corrija(x, 34, x.eco("VC040") != x.eco("VA008"), ref("db00A", {"VA008"}) + ref("db0C1", {"VC040"})); });
    r.insert(35, [](Ctx& x) {
        // The answer is compared as text, so a blank VB320 does not count as "0". When
        // remuneration and VC041 are both zero the strict comparison is false and nothing is
        // reported.
        justifique(x, 35, x.ecoTexto("VB320") == QStringLiteral("0") && x.eco("VC041") < 0.06 * remuneracoes(x),
                   ref("db0C1", {"VC041"}) + ref("db00A", {"VA005", "VA006", "VA007"}) + ref("db0B1", {"VB320"}));
    });
    r.insert(36, [](Ctx& x) {
        const double t = remuneracoes(x);
        const double inss = x.eco("VC041");
        // On remuneration of 100,000 the limit is 40,000. Without the test for zero, a positive
        // VC041 would exceed a limit of zero.
        justifiqueFormatado(x, 36, t != 0 && inss > 0.4 * t, inss, 0.4 * t,
                            ref("db0C1", {"VC041"}) + ref("db00A", {"VA005", "VA006", "VA007"}));
    });
    r.insert(37, [](Ctx& x) {
        // The base for VC042 leaves out VA007, unlike the base used for VC041. Rules 37 and 38
        // share it and form a band: for 100,000, amounts from 6,000 to 16,000 pass.
        const double salarios = x.eco("VA005") + x.eco("VA006");
        const double fgts = x.eco("VC042");
        justifiqueFormatado(x, 37, fgts < 0.06 * salarios, fgts, 0.06 * salarios,
                            ref("db0C1", {"VC042"}) + ref("db00A", {"VA005", "VA006"}));
    });
    r.insert(38, [](Ctx& x) {
        const double salarios = x.eco("VA005") + x.eco("VA006");
        const double fgts = x.eco("VC042");
        justifiqueFormatado(x, 38, remuneracoes(x) != 0 && fgts > 0.16 * salarios, fgts, 0.16 * salarios,
                            ref("db0C1", {"VC042"}) + ref("db00A", {"VA005", "VA006"}));
    });
    r.insert(263, [](Ctx& x) { proporcaoDoSalario(x, 263, "VC043", 0.4, false); });
    r.insert(264, [](Ctx& x) { proporcaoDoSalario(x, 264, "VC044", 0.4, true); });
    r.insert(265, [](Ctx& x) { proporcaoDoSalario(x, 265, "VC045", 0.7, true); });
    r.insert(283, [](Ctx& x) {
        // Covers the case where item 46 has a cost but VA008 is zero. The focus goes to the
        // component fields rather than to the two totals tested.
        justifique(x, 283, x.eco("VA008") == 0 && x.eco("VC046") != 0,
                   ref("db00A", {"VA005", "VA006", "VA007"}) + Ctx::faixa("db0C1", "VC", 41, 45));
    });

    // Costs of works and developments.
    r.insert(39, [](Ctx& x) {
        corrija(x, 39, x.eco("VC052") != x.soma({"VC047", "VC048", "VC049", "VC050", "VC051"}),
                Ctx::faixa("db0C2", "VC", 47, 52));
    });
    r.insert(207, [](Ctx& x) {
        const double materiais = x.atv("VG097");
        // Equality is the suspicious case here: the same non-zero amount in both chapters suggests
        // that one figure was repeated.
        justifique(x, 207, materiais != 0 && x.eco("VC048") == materiais, ref("db00G", {"VG097"}) + ref("db0C2", {"VC048"}));
    });
    r.insert(214, [](Ctx& x) { custoIgual(x, 214, "VC052", "VC052E"); });
    r.insert(215, [](Ctx& x) { custoIgual(x, 215, "VC048", "VC052A"); });
    r.insert(216, [](Ctx& x) { custoIgual(x, 216, "VC049", "VC052B"); });
    r.insert(217, [](Ctx& x) { custoIgual(x, 217, "VC051", "VC052D"); });
    r.insert(218, [](Ctx& x) {
        // Rule 284 tests the reverse, a cost without VB022A, so the two cannot both hold.
        justifique(x, 218, x.eco("VB022A") != 0 && x.eco("VC052E") == 0, ref("db0B1", {"VB022A"}) + ref("dbC2A", {"VC052E"}));
    });
    r.insert(256, [](Ctx& x) {
        justifique(x, 256, x.soma({"VC052", "VC052E", "VC067"}) == 0,
                   ref("db0C2", {"VC052"}) + ref("dbC2A", {"VC052E"}) + ref("db0C3", {"VC067"}));
    });
    r.insert(261, [](Ctx& x) {
        // A narrower case of rule 218: it also needs VB022 filled in and VH100 at zero. Whenever
        // this condition holds, that of 218 holds too.
        justifique(x, 261,
                   x.eco("VB022") != 0 && x.eco("VB022A") != 0 && x.eco("VC052E") == 0 && x.atv("VH100") == 0,
                   ref("dbC2A", {"VC052E"}) + ref("db0B1", {"VB022", "VB022A"}) + ref("db00H", {"VH100"}));
    });
    r.insert(262, [](Ctx& x) {
        justifique(x, 262, x.eco("VB022A") != 0 && x.eco("VC052B") == 0, ref("db0B1", {"VB022A"}) + ref("dbC2A", {"VC052B"}));
    });
    r.insert(284, [](Ctx& x) {
        justifique(x, 284, x.eco("VB022A") == 0 && x.eco("VC052E") != 0,
                   ref("db0B1", {"VB022A"}) + ref("dbC2A", {"VC052A", "VC052B", "VC052C", "VC052D", "VC052E"}));
    });
    r.insert(289, [](Ctx& x) {
        // Applies only while the company is in operation, which is why the registration status
        // field joins the focus list.
        justifique(x, 289, x.emOperacao() && x.eco("VB022") != 0 && x.soma({"VA005", "VA006", "VC049"}) == 0,
                   ref("db00A", {"VA005", "VA006"}) + ref("db0B1", {"VB022"}) + ref("db0C2", {"VC049"})
                       + QStringList{QStringLiteral("db004SITCAD")});
    });

    // Other costs and expenses.
    r.insert(40, [](Ctx& x) {
        // The description lines VC065B1 to VC065B3 are left out because they detail VC065, which
        // is already in the sum. Adding them would count those amounts twice.
        const double soma = x.soma({"VC053", "VC054", "VC055", "VC055A", "VC056", "VC057", "VC058", "VC059", "VC060", "VC061",
                                    "VC062", "VC062A", "VC063", "VC063A", "VC064", "VC065", "VC066"});
        corrija(x, 40, x.eco("VC067") != soma,
                Ctx::faixa("db0C3", "VC", 53, 62) + ref("db0C3", {"VC062A", "VC063", "VC063A"})
                    + Ctx::faixa("db0C3", "VC", 64, 67));
    });
    r.insert(127, [](Ctx& x) {
        const double demais = x.eco("VC065");
        const double total = x.eco("VC067");
        // One filled description is enough to silence the rule. With a total of 100,000, an item
        // 65 of 35,000 exceeds the 30,000 limit and is reported only if all three lines are blank.
        const bool semDescricao = branco(x.ecoTexto("VC065A1")) && branco(x.ecoTexto("VC065A2")) && branco(x.ecoTexto("VC065A3"));
        justifiqueFormatado(x, 127, demais > 0.3 * total && semDescricao, demais, 0.3 * total,
                            ref("db0C3", {"VC065", "VC067", "VC065B1", "VC065B2", "VC065B3"}));
    });
    r.insert(282, linhasDoItem65);
    r.insert(192, descricoesDuplicadas);
    r.insert(206, [](Ctx& x) {
        // The detailed lines may explain only part of item 65, so a smaller sum is accepted. Lines
        // of 60 and 50 against an item of 100 are an error.
        corrija(x, 206, x.soma({"VC065B1", "VC065B2", "VC065B3"}) > x.eco("VC065"),
                ref("db0C3", {"VC065B1", "VC065B2", "VC065B3", "VC065"}));
    });
    r.insert(213, [](Ctx& x) {
        justifique(x, 213, x.eco("VB025") != 0 && x.eco("VC062A") == 0, ref("db0B1", {"VB025"}) + ref("db0C3", {"VC062A"}));
    });
    r.insert(251, [](Ctx& x) {
        // The two items exclude each other: either may be filled in alone, but not both.
        corrija(x, 251, x.eco("VB034") != 0 && x.eco("VC063") != 0, ref("db0B2", {"VB034"}) + ref("db0C3", {"VC063"}));
    });
    r.insert(280, [](Ctx& x) {
        const double depreciacao = x.eco("VC055");
        if (depreciacao == 0)
            return;
        // Equality is reported as well: VE089A of 50,000 with depreciation of 50,000 asks for a
        // justification. Zero depreciation has already left the rule, otherwise two empty fields
        // would satisfy the comparison.
        justifique(x, 280, x.eco("VE089A") <= depreciacao, ref("db0C3", {"VC055"}) + ref("db0E3", {"VE089A"}));
    });
    r.insert(290, [](Ctx& x) {
        // The mirror of rule 213, which looks for VB025 without VC062A. This direction is limited
        // to companies in operation.
        justifique(x, 290, x.emOperacao() && x.eco("VB025") == 0 && x.eco("VC062A") > 0,
                   ref("db0B1", {"VB025"}) + ref("db0C3", {"VC062A"}) + QStringList{QStringLiteral("db004SITCAD")});
    });

    // Result of the year.
    r.insert(41, [](Ctx& x) {
        // Profit and loss cannot both be declared. Rule 281 handles the opposite case, neither
        // declared, and asks only for a justification.
        corrija(x, 41, x.eco("VD068") != 0 && x.eco("VD069") != 0, ref("db00D", {"VD068", "VD069"}));
    });
    r.insert(135, [](Ctx& x) {
        if (lucroComPrejuizoEstimado(x))
            return;
        justifiqueFormatado(x, 135, lucroForaDaFaixa(x), x.eco("VD068"), x.resultadoEstimado(), focosDoLucro());
    });
    r.insert(286, [](Ctx& x) {
        if (lucroForaDaFaixa(x))
            return;
        // The estimate is negative whenever this condition holds, so the title receives its
        // absolute value. Rule 135 needs no such step because its estimate is zero or more.
        justifiqueFormatado(x, 286, lucroComPrejuizoEstimado(x), x.eco("VD068"), std::abs(x.resultadoEstimado()),
                            focosDoLucro());
    });
    r.insert(136, [](Ctx& x) {
        if (prejuizoComLucroEstimado(x))
            return;
        justifiqueFormatado(x, 136, prejuizoForaDaFaixa(x), x.eco("VD069"), std::abs(x.resultadoEstimado()),
                            focosDoPrejuizo());
    });
    r.insert(287, [](Ctx& x) {
        if (prejuizoForaDaFaixa(x))
            return;
        justifiqueFormatado(x, 287, prejuizoComLucroEstimado(x), x.eco("VD069"), std::abs(x.resultadoEstimado()),
                            focosDoPrejuizo());
    });
    r.insert(210, [](Ctx& x) {
        const double lucro = x.eco("VD068");
        const double receitas = x.eco("VB030") + x.eco("VB037");
        // Profit equal to the revenue is already reported: VB030 of 900 and VB037 of 100 with a
        // profit of 1,000 meet the condition.
        justifique(x, 210, x.eco("VB030") > 0 && lucro != 0 && lucro >= receitas,
                   ref("db0B1", {"VB030"}) + ref("db0B2", {"VB037"}) + ref("db00D", {"VD068"}));
    });
    r.insert(281, [](Ctx& x) {
        justifique(x, 281, x.eco("VD068") == 0 && x.eco("VD069") == 0, ref("db00D", {"VD068", "VD069"}));
    });

    // Fixed assets.
    r.insert(44, [](Ctx& x) {
        corrija(x, 44, x.eco("VE074") != x.soma({"VE070", "VE070A", "VE071", "VE072", "VE073"}),
                ref("db0E1", {"VE070", "VE070A", "VE071", "VE072", "VE073", "VE074"}));
    });
    r.insert(45, [](Ctx& x) {
        corrija(x, 45, x.eco("VE078") != x.soma({"VE075", "VE076", "VE077"}), Ctx::faixa("db0E1", "VE", 75, 78));
    });
    r.insert(46, [](Ctx& x) {
        corrija(x, 46, x.eco("VE083") != x.soma({"VE079", "VE079A", "VE080", "VE081", "VE082"}),
                ref("db0E1", {"VE079", "VE079A", "VE080", "VE081", "VE082", "VE083"}));
    });
    r.insert(47, [](Ctx& x) {
        corrija(x, 47, x.eco("VE088") != x.soma({"VE084", "VE084A", "VE085", "VE086", "VE087"}),
                ref("db0E2", {"VE084", "VE084A", "VE085", "VE086", "VE087", "VE088"}));
    });
    r.insert(137, [](Ctx& x) {
        const double ativo = x.eco("VE089");
        if (ativo == 0)
            return;
        // The three totals of chapter E1 are added and the E2 total is subtracted. A result of
        // 300,000 against VE089 of 1,000,000 gives 0.3, above the 0.25 limit, and the message
        // shows 300,000 and 250,000.
        const double liquido = x.eco("VE074") + x.eco("VE078") + x.eco("VE083") - x.eco("VE088");
        const bool condicao = liquido / ativo > 0.25;
        x.critica.ConfirmeErro(137, condicao,
                               condicao ? Ctx::formata(x.titulo(137), {Ctx::dinheiro(std::abs(liquido)), Ctx::dinheiro(0.25 * ativo)})
                                        : QString(),
                               {}, ref("db0E1", {"VE074", "VE078", "VE083"}) + ref("db0E2", {"VE088"}) + ref("db0E3", {"VE089"}));
    });
    // Takes up the case that rule 137 leaves early to avoid dividing by zero.
    r.insert(156, [](Ctx& x) { justifique(x, 156, x.eco("VE089") == 0, ref("db0E3", {"VE089"})); });
    r.insert(209, [](Ctx& x) {
        const double aquisicoes = x.eco("VE074");
        // With a positive VE074 and VE089 at zero, this condition and that of rule 156 both hold.
        justifique(x, 209, x.eco("VE089") < aquisicoes && aquisicoes > 0, ref("db0E1", {"VE074"}) + ref("db0E3", {"VE089"}));
    });

    r.insert(250, consumoIntermediario);
}
