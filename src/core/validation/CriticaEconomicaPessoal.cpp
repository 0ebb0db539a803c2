/*
 * Builds the table of staff, revenue and outsourcing rules, each stored under its numeric code as
 * a callable that takes an EconomicRuleContext. Nothing is evaluated while the table is filled; a
 * rule reads its figures through the context only when it is called. Its result then goes to
 * x.critica by one of three routes: MostraErro for a correction, JustifiqueErro for a
 * justification, ConfirmeErro for a confirmation. The helpers in the unnamed namespace hold the
 * routes and the calculations that several codes share, and the short rules are written in place
 * as lambdas.
 */
#include "EconomicRuleContext.h"
#include "EconomicRules.h"
#include "TCriticaQARI.h"

#include "store/Dataset.h"

// Economic rules on persons employed and salaries (chapter A), revenue (chapters B1, B2, B3) and
// outsourced personnel (chapter F).

namespace {
using Ctx = EconomicRuleContext;

// Callers list bare field names; the "db00A" prefix is supplied here and must not be repeated in
// the list.
QStringList capA(std::initializer_list<const char*> campos)
{
    return Ctx::focos("db00A", campos);
}

// A true condicao means the rule is broken. The call is made for false as well, so the critique
// receives both outcomes.
void corrija(Ctx& x, int codigo, bool condicao, const QStringList& focos)
{
    x.critica.MostraErro(codigo, condicao, x.titulo(codigo), {}, focos);
}

// Same contract as corrija, but a broken rule is answered with a justification instead of a
// correction.
void justifique(Ctx& x, int codigo, bool condicao, const QStringList& focos)
{
    x.critica.JustifiqueErro(codigo, condicao, x.titulo(codigo), {}, focos);
}

// Months 1 (January, code 16, VA009) to 12 (December, code 27, VA020). Below an average of 50 persons a
// month may exceed the average by up to 50; from 50 on it must stay between a quarter below and three
// quarters above. A month left at zero is never out of limits.
void pessoalDoMes(Ctx& x, int mes)
{
    static const char* const campos[] = {"VA009", "VA010", "VA011", "VA012", "VA013", "VA014",
                                         "VA015", "VA016", "VA017", "VA018", "VA019", "VA020"};
    // The index is not checked, so mes must stay within 1 to 12: March (3) gives code 18 and
    // campos[2], VA011.
    const int codigo = 15 + mes;
    const char* campo = campos[mes - 1];
    const double w = x.eco(campo);
    const double a = x.mediaMensal();
    // With an average of 40 a month may reach 90; with an average of 100 it must lie between 25
    // and 175. The limits themselves are accepted.
    const bool fora = w != 0 && ((a < 50 && w > a + 50) || (a >= 50 && (w < 0.25 * a || w > 1.75 * a)));
    x.critica.ConfirmeErro(codigo, fora, x.titulo(codigo), {}, Ctx::focos("db00A", {campo}));
}

// Average monthly salary of the salaried staff: salaries without the owners' withdrawals over the
// person-months without the owners.
void salarioMedio(Ctx& x)
{
    const double salarios = x.eco("VA008") - x.eco("VA007");
    // VA003 is a single head count, so it is multiplied by the months filled in before it is taken
    // from a sum over months. With 120 person-months, 12 months and 2 owners, 96 remain.
    const double pessoasMes = x.somaMensal() - x.mesesInformados() * x.eco("VA003");
    // Leaves before the division when no person-months remain, and also when the owners outnumber
    // the monthly sum and the result is negative. ConfirmeErro is then not called at all.
    if (salarios == 0 || !(pessoasMes > 0))
        return;
    const double media = salarios / pessoasMes;
    const bool fora = media < TCriticaQARI::SalarioMedioMinimo || media > TCriticaQARI::SalarioMedioMaximo;
    x.critica.ConfirmeErro(28, fora, fora ? Ctx::formata(x.titulo(28), {Ctx::dinheiro(media)}) : QString(), {},
                           capA({"VA003", "VA007", "VA008"}));
}

// Code 48 (VF321 against VA001) and 49 (VF322 against VA002): outsourced staff left empty, or equal to
// the company's own staff of the same kind or to its total.
void terceirizados(Ctx& x, int codigo, const char* terceiros, const char* proprios)
{
    const double t = x.eco(terceiros);
    const double p = x.eco(proprios);
    const double total = x.eco("VA004");
    // The text is tested because an empty field and a typed 0 give different answers here. The
    // sums keep two zeros from counting as equal: a typed 0 against no own staff passes, while 5
    // against 5 needs a justification.
    const bool condicao = x.ecoTexto(terceiros).isEmpty() || (t + p != 0 && p == t) || (t + total != 0 && total == t);
    justifique(x, codigo, condicao,
               {QStringLiteral("db00F") + QString::fromLatin1(terceiros), QStringLiteral("db00A") + QString::fromLatin1(proprios),
                QStringLiteral("db00AVA004")});
}

// Code 128 to 132: revenue of works equal to one of the other revenues.
void receitaDuplicada(Ctx& x, int codigo, const char* outra)
{
    const double obras = x.eco("VB022");
    // Without the test for zero, two revenues left empty would count as duplicates.
    justifique(x, codigo, obras != 0 && obras == x.eco(outra), Ctx::focos("db0B1", {"VB022", outra}));
}
}

// The number given to insert and the one used inside the lambda must be the same, since the lambda
// is not told its key and takes its title from its own number.
void AddStaffRevenueRules(EconomicRuleTable& r)
{
    // Persons employed and salaries.
    r.insert(11, [](Ctx& x) { corrija(x, 11, x.eco("VA001") != 0 && x.eco("VA005") == 0, capA({"VA001", "VA005"})); });
    r.insert(12, [](Ctx& x) { corrija(x, 12, x.eco("VA002") != 0 && x.eco("VA006") == 0, capA({"VA002", "VA006"})); });
    r.insert(13, [](Ctx& x) { justifique(x, 13, x.eco("VA008") == 0, capA({"VA005"})); });
    r.insert(14, [](Ctx& x) {
        corrija(x, 14, x.eco("VA004") != x.soma({"VA001", "VA002", "VA003"}), capA({"VA001", "VA002", "VA003", "VA004"}));
    });
    r.insert(15, [](Ctx& x) {
        corrija(x, 15, x.eco("VA008") != x.soma({"VA005", "VA006", "VA007"}), capA({"VA005", "VA006", "VA007", "VA008"}));
    });
    // Fills codes 16 to 27. The month is captured by value because the rule runs after the loop
    // variable is gone.
    for (int mes = 1; mes <= 12; ++mes)
        r.insert(15 + mes, [mes](Ctx& x) { pessoalDoMes(x, mes); });
    r.insert(28, salarioMedio);
    r.insert(29, [](Ctx& x) { corrija(x, 29, x.eco("VA020") != x.eco("VA004"), capA({"VA004", "VA020"})); });
    r.insert(140, [](Ctx& x) {
        justifique(x, 140, x.eco("VA006") > 0 && x.eco("VA005") == 0 && x.eco("VB022") != 0,
                   capA({"VA005", "VA006"}) + Ctx::focos("db0B1", {"VB022"}));
    });
    r.insert(143, [](Ctx& x) { justifique(x, 143, x.somaMensal() == 0, Ctx::faixa("db00A", "VA", 9, 20)); });
    // For a company in operation, an average of 20 with 4 persons in December needs a
    // justification; an average of 19 or a December of 5 does not.
    r.insert(258, [](Ctx& x) {
        justifique(x, 258, x.emOperacao() && x.mediaMensal() > 19 && x.eco("VA020") < 5,
                   {QStringLiteral("db00AVA020"), QStringLiteral("db004SITCAD")});
    });
    r.insert(259, [](Ctx& x) {
        justifique(x, 259, x.emOperacao() && x.eco("VA020") > 6 * x.mediaMensal(),
                   {QStringLiteral("db00AVA020"), QStringLiteral("db004SITCAD")});
    });

    // Revenue.
    r.insert(30, [](Ctx& x) {
        // Net revenue is gross revenue less three deductions: 1000 less 100, 50 and 20 must be
        // declared as 830 in VB030.
        const double liquida = x.receitaBruta() - x.eco("VB028") - x.eco("VB029") - x.eco("VB029A");
        corrija(x, 30, x.eco("VB030") != liquida, Ctx::faixa("db0B1", "VB", 22, 30));
    });
    r.insert(31, [](Ctx& x) {
        corrija(x, 31, x.eco("VB037") != x.soma({"VB031", "VB032", "VB033", "VB034", "VB035", "VB036"}),
                Ctx::faixa("db0B2", "VB", 31, 36));
    });
    r.insert(32, [](Ctx& x) {
        const double liquida = x.eco("VB030");
        // Net revenue is the divisor below, so zero and negative values leave without reporting.
        if (!(liquida > 0))
            return;
        // Exactly half passes: 50 of 100 is accepted, 51 of 100 must be confirmed.
        x.critica.ConfirmeErro(32, (x.eco("VB038") + x.eco("VB039")) / liquida > 0.5, x.titulo(32), {},
                               Ctx::focos("db0B3", {"VB038", "VB039"}) + Ctx::focos("db0B1", {"VB030"}));
    });
    // Reads the text, not the number, so a typed 0 counts as an answer. Code 220 deals with that
    // 0, so the two codes cannot both apply.
    r.insert(121, [](Ctx& x) { corrija(x, 121, x.ecoTexto("VB320").isEmpty(), Ctx::focos("db0B1", {"VB320"})); });
    r.insert(128, [](Ctx& x) { receitaDuplicada(x, 128, "VB023"); });
    r.insert(129, [](Ctx& x) { receitaDuplicada(x, 129, "VB024"); });
    r.insert(130, [](Ctx& x) { receitaDuplicada(x, 130, "VB025"); });
    r.insert(131, [](Ctx& x) { receitaDuplicada(x, 131, "VB026"); });
    r.insert(132, [](Ctx& x) { receitaDuplicada(x, 132, "VB027"); });
    r.insert(138, [](Ctx& x) {
        corrija(x, 138, x.eco("VB038") + x.eco("VB039") > x.eco("VB022") + x.eco("VB022A") + x.eco("VB034"),
                Ctx::focos("db0B3", {"VB038", "VB039"}) + Ctx::focos("db0B1", {"VB022", "VB022A"})
                    + Ctx::focos("db0B2", {"VB034"}));
    });
    r.insert(204, [](Ctx& x) {
        const double outras = x.eco("VB027");
        const double obras = x.eco("VB022") + x.eco("VB022A");
        // The test of obras comes before the division and protects it.
        justifique(x, 204, outras != 0 && obras != 0 && outras / obras > 0.5, Ctx::focos("db0B1", {"VB022", "VB022A", "VB027"}));
    });
    r.insert(205, [](Ctx& x) {
        // Both comparisons are strict, so a value of exactly 1000 in either field does not trigger
        // the rule. VH100 comes from the activities data through atv, not eco.
        justifique(x, 205, x.eco("VB022") > 1000 && x.eco("VB022A") < 1000 && x.atv("VH100") == 0,
                   Ctx::focos("db0B1", {"VB022", "VB022A"}) + Ctx::focos("db00H", {"VH100"}));
    });
    r.insert(211, [](Ctx& x) {
        justifique(x, 211, x.eco("VB030") > 0 && x.eco("VB029") == 0, Ctx::focos("db0B1", {"VB029"}));
    });
    r.insert(212, [](Ctx& x) {
        const double liquida = x.eco("VB030");
        // Net equal to gross means that no deduction was made; two zeros are excluded.
        justifique(x, 212, liquida != 0 && liquida == x.receitaBruta(), Ctx::focos("db0B1", {"VB022"}));
    });
    r.insert(220, [](Ctx& x) {
        justifique(x, 220, x.ecoTexto("VB320") == QStringLiteral("0") && x.eco("VB029A") == 0,
                   Ctx::focos("db0B1", {"VB320", "VB029A"}));
    });
    r.insert(252, [](Ctx& x) {
        const double exterior = x.eco("VB038") + x.eco("VB039");
        // Without this exit, an empty VB022 or VB022A would match an absent foreign revenue of 0.
        if (exterior == 0)
            return;
        const double obras = x.eco("VB022");
        const double incorporacao = x.eco("VB022A");
        // With works of 300 and incorporation of 200, a foreign revenue of 300, 200 or 500 is an
        // error, while 400 is not.
        corrija(x, 252, obras == exterior || incorporacao == exterior || obras + incorporacao == exterior,
                Ctx::focos("db0B1", {"VB022", "VB022A"}) + Ctx::focos("db0B3", {"VB038", "VB039"}));
    });

    // Outsourced personnel.
    r.insert(48, [](Ctx& x) { terceirizados(x, 48, "VF321", "VA001"); });
    r.insert(49, [](Ctx& x) { terceirizados(x, 49, "VF322", "VA002"); });
    r.insert(254, [](Ctx& x) {
        // Owners count as own staff: with 2 employees and 1 owner, the 16th outsourced person
        // triggers the rule. With neither, a single one does.
        justifique(x, 254, x.eco("VF321") > 5 * (x.eco("VA001") + x.eco("VA003")),
                   Ctx::focos("db00F", {"VF321"}) + capA({"VA001", "VA003"}));
    });
    r.insert(255, [](Ctx& x) {
        justifique(x, 255, x.eco("VF322") > 5 * (x.eco("VA002") + x.eco("VA003")),
                   Ctx::focos("db00F", {"VF322"}) + capA({"VA002", "VA003"}));
    });
    r.insert(288, [](Ctx& x) {
        // One sum covers own and outsourced staff, so a positive amount in one of the four fields
        // is normally enough to pass.
        justifique(x, 288, x.emOperacao() && x.soma({"VA005", "VA006", "VF321", "VF322"}) == 0,
                   capA({"VA005", "VA006"}) + Ctx::focos("db00F", {"VF321", "VF322"}) + QStringList{QStringLiteral("db004SITCAD")});
    });
}
