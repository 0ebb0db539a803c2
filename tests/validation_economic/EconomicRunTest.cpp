/*
 * Checks what the economic rules share when run together: the order of their reports, how
 * acknowledgements in InfJust are kept or pruned, the text matches of rule 192, and the registered
 * codes and texts. Most run tests go through runWith, which rewrites the clean company plus some
 * changes and validates it, then look at the listed entries and at the InfJust rows. runWith
 * doesn't touch InfJust itself, so an acknowledgement carries over from one run to the next and
 * the order of calls inside a test matters. The catalogue tests need neither a company nor a
 * database; they query a freshly created critic.
 */
#include "EconomicFixture.h"

#include "QtPrinters.h"

#include "context/IApoioValidacao.h"
#include "validation/THelpCatch.h"
#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

namespace {
// Joins two change lists. Where both name the same field, b wins, because apply keeps the last
// value given for a field. The right operand has to be written as Changes{...}, since a bare
// braced list can't be an operand of +.
Changes operator+(Changes a, const Changes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sets the net revenue so that the estimated result is e. With the clean VB031 of 1000, income is
// 919000 + e + 1000 = 920000 + e, and the clean costs VC046 + VC052 + VC067 are 552000 + 350000 +
// 18000 = 920000. A negative e therefore gives an estimated loss. The numbers hold only while
// those clean values stay as they are.
Changes largeWithEstimate(int e)
{
    return {{"VB022", 5000000}, {"VB030", 919000 + e}};
}

// An acknowledged rule whose precondition fails is not evaluated: the error is not listed and its
// acknowledgement stays. With the precondition met and the condition false, the acknowledgement is
// pruned.
struct PreconditionCase {
    const char* name;
    int code;
    Changes skipped;     // precondition fails
    Changes evaluated;   // precondition holds, condition false
};

// Each case is run on top of the clean company, so an empty evaluated list means the clean company
// itself. For rule 28 the clean average is (400000 - 40000) / ((13 - 1) * 12) = 2500; VA008 =
// 40000 empties the dividend and VA003 = 13 the divisor. For rule 280, VC067 drops by the same
// 5000 as VC055, from 18000 to 13000, so that the total still agrees with its parts. For rule 286
// the estimate is 100000: a profit of 70000 is more than 20% away, 90000 is not.
std::vector<PreconditionCase> preconditionCases()
{
    // All four fields go to zero together, so VA008 remains the sum of VA005, VA006 and VA007.
    const Changes noRemuneration = {{"VA005", 0}, {"VA006", 0}, {"VA007", 0}, {"VA008", 0}};
    return {
        {"average salary without salaries", 28, {{"VA008", 40000}}, {}},
        {"average salary without salaried person-months", 28, {{"VA003", 13}}, {}},
        {"revenue abroad without net revenue", 32, {{"VB030", 0}, {"VB038", 1}}, {}},
        {"net investment without assets", 137, {{"VE089", 0}}, {}},
        {"private pension without salaries of item 40", 263, {{"VC040", 0}, {"VA004", 30}, {"VC043", 1}}, {}},
        {"severance without salaries of item 40", 264, {{"VC040", 0}, {"VA004", 30}, {"VC044", 1}}, {}},
        {"severance without remuneration", 264, noRemuneration + Changes{{"VA004", 30}, {"VC044", 400000}}, {}},
        {"benefits without remuneration", 265, noRemuneration + Changes{{"VA004", 30}, {"VC045", 400000}}, {}},
        {"depreciation of zero", 280, {{"VC055", 0}, {"VC067", 13000}, {"VE089A", 0}}, {}},
        {"profit outside the band while a loss is estimated", 135, largeWithEstimate(-50000) + Changes{{"VD068", 10000}}, {}},
        {"profit with an estimated loss while outside the band", 286, largeWithEstimate(100000) + Changes{{"VD068", 70000}},
         largeWithEstimate(100000) + Changes{{"VD068", 90000}}},
        {"loss outside the band while a profit is estimated", 136,
         largeWithEstimate(100000) + Changes{{"VD068", 0}, {"VD069", 40000}}, {{"VD068", 0}, {"VD069", 40000}}},
        {"loss with an estimated profit while outside the band", 287,
         largeWithEstimate(-100000) + Changes{{"VD068", 0}, {"VD069", 40000}}, {{"VD068", 0}, {"VD069", 40000}}},
    };
}

class EconomicRun : public EconomicFixture {
protected:
    // The matcher belongs to the shared support instance, not to the test, so it still holds the
    // matches of the last run after Valida returns.
    THelpCatch* matcher192() { return IApoioValidacao::instance()->CheckTexto192(); }
};
}

TEST_F(EconomicRun, EmptyEconomicDataReportInRunOrder)
{
    // No month filled in: no monthly rule, rule 143, and no average salary to check.
    validation->dm().FechaEmpresa();
    // The rows are replaced by ones holding only their keys, because runWith would fill in the
    // clean values again. Valida is called directly below for the same reason.
    test.db().execute(QStringLiteral("delete from InfEco"));
    test.db().execute(QStringLiteral("delete from InfAtv"));
    test.db().execute(QStringLiteral("insert into InfEco (ANOPESQ, EMPRESA) values ('2024', :e)"), {{QStringLiteral("e"), root()}});
    test.db().execute(QStringLiteral("insert into InfAtv (ANOPESQ, EMPRESA) values ('2024', :e)"), {{QStringLiteral("e"), root()}});
    acknowledge(28);
    const ValidationResult result = validation->Valida(root());
    ASSERT_TRUE(result.completed) << result.failure.toStdString();

    QList<int> reported;
    for (const ValidationEntry& entry : result.entries) {
        if (economicCodes().contains(entry.codigo))
            reported.append(entry.codigo);
    }
    // Compares the order as well as the codes, so an extra, missing or misplaced report fails
    // here.
    EXPECT_EQ(reported, (QList<int>{13, 48, 49, 121, 143, 156, 256, 281, 288}));
    EXPECT_TRUE(acknowledged(28));
}

TEST_F(EconomicRun, ReportsFollowTheRunOrder)
{
    // Breaks many rules at once, so that there is an order to observe.
    const ValidationResult result = runWith(
        {{"VA004", 14}, {"VB030", 0}, {"VB320", QVariant()}, {"VC065A1", "Salários"}, {"VC065B1", 1000}, {"VD068", 0},
         {"VD069", 0}, {"VE089", 0}, {"VC052E", 5}, {"VC062A", 1}, {"VA020", 1}, {"VF321", QVariant()}, {"VC046", 1}});
    ASSERT_TRUE(result.completed);
    QList<int> positions;
    for (const ValidationEntry& entry : result.entries) {
        // Positions are compared instead of codes because the run order isn't numeric: 284, for
        // instance, runs before 128. Codes outside the economic set give -1 and are skipped.
        const int position = static_cast<int>(economicCodes().indexOf(entry.codigo));
        if (position >= 0)
            positions.append(position);
    }
    // Keeps the order check from passing on an empty or very short list.
    ASSERT_GT(positions.size(), 10);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // The list itself is ordered by caption, so by code.
    const QStringList captions = result.captions();
    // Text order equals code order because captions start with the code padded to three digits, so
    // 028 sorts before 121.
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));
}

TEST_F(EconomicRun, AnAcknowledgedErrorIsHeldOffTheListAndStays)
{
    acknowledge(13, QStringLiteral("Empresa sem empregados no ano."));
    acknowledge(16);
    // VA008 = 0 triggers rule 13, and 100 persons in the first month against 13 in the others
    // triggers rule 16.
    ValidationResult result = runWith(Changes{{"VA008", 0}, {"VA009", 100}});
    EXPECT_FALSE(result.contains(13));
    EXPECT_FALSE(result.contains(16));
    EXPECT_TRUE(acknowledged(13));
    EXPECT_TRUE(acknowledged(16));

    // Corrected: both acknowledgements are pruned; the errors come back when the data return.
    result = runWith({});
    EXPECT_FALSE(acknowledged(13));
    EXPECT_FALSE(acknowledged(16));
    result = runWith(Changes{{"VA008", 0}, {"VA009", 100}});
    EXPECT_TRUE(result.contains(13));
    EXPECT_TRUE(result.contains(16));
}

TEST_F(EconomicRun, ARuleNotEvaluatedKeepsItsAcknowledgement)
{
    for (const PreconditionCase& c : preconditionCases()) {
        SCOPED_TRACE(c.name);
        // Starts each case with no acknowledgements, since codes such as 28 and 264 occur in more
        // than one case and a leftover row would blur the result.
        test.db().execute(QStringLiteral("delete from InfJust"));
        acknowledge(c.code);
        ValidationResult result = runWith(c.skipped);
        ASSERT_TRUE(result.completed);
        EXPECT_FALSE(result.contains(c.code));
        EXPECT_TRUE(acknowledged(c.code));

        // Reuses the acknowledgement that survived the skipped run; it must disappear now that the
        // rule is really evaluated and finds nothing wrong.
        result = runWith(c.evaluated);
        EXPECT_FALSE(result.contains(c.code));
        EXPECT_FALSE(acknowledged(c.code));
    }
}

TEST_F(EconomicRun, AcknowledgingACorrectKindErrorChangesNothing)
{
    // VA004 = 14 disagrees with VA001 + VA002 + VA003 = 10 + 2 + 1 = 13. An acknowledgement
    // neither hides an error of this kind nor gets pruned when the data are corrected.
    acknowledge(14);
    EXPECT_TRUE(runWith({{"VA004", 14}}).contains(14));
    runWith({});
    EXPECT_TRUE(acknowledged(14));
}

TEST_F(EconomicRun, MatchesOfItem65StayForTheDetailsUntilTheNextRun)
{
    ValidationResult result = runWith({{"VC065A1", "Salários da diretoria"}, {"VC065B1", 1000}, {"VC065A3", "IPTU do escritório"},
                                       {"VC065B3", 500}});
    EXPECT_EQ(entriesOf(result, 192).size(), 2);
    THelpCatch* matcher = matcher192();
    ASSERT_NE(matcher, nullptr);
    // The matches are read under the tag of their rule, so the tag is set before counting or
    // reading them.
    matcher->setTagCorrente(192);
    ASSERT_EQ(matcher->Quantidade(), 2);
    // The pattern lines are read without accents.
    EXPECT_EQ(matcher->Produto(0), QStringLiteral("Salarios, retiradas e outras remuneracoes"));
    EXPECT_EQ(matcher->CodigoProduto(0), QStringLiteral("Capitulo C1 item 40"));
    // The second entry points to the third description line, because the second line was left
    // empty.
    EXPECT_EQ(entriesOf(result, 192).at(1)->campos, QStringList{QStringLiteral("db0C3VC065A3")});

    result = runWith({{"VC065A2", "Copa e cozinha"}, {"VC065B2", 1000}});
    EXPECT_FALSE(result.contains(192));
    matcher->setTagCorrente(192);
    EXPECT_EQ(matcher->Quantidade(), 0);
}

TEST_F(EconomicRun, ASwitchedOffRuleReadsNothingAndTheMatchesAreStillCleared)
{
    runWith({});
    THelpCatch matcher;
    // A private matcher is given an old match first; without it, the later count of zero would
    // prove nothing.
    matcher.setLinhas({QStringLiteral("salari*;Salários;Capítulo C1 item 40")});
    matcher.setAceitaQualquer(true);
    matcher.setTagCorrente(192);
    ASSERT_TRUE(matcher.Pesquisa(QStringLiteral("salario antigo")));

    validation->dm().FechaEmpresa();
    apply({{"VC065A1", "Salários da diretoria"}, {"VC065B1", 1000}, {"VA008", 0}});
    validation->dm().AbreEmpresa(root());
    // The critic is built by hand instead of through Valida so that rules can be removed before
    // the run. It is declared after the matcher whose address it receives, and so is destroyed
    // first.
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    critica->setDatabase(&test.db());
    critica->setCheckTexto192(&matcher);
    // The data applied above would trigger both rules, so their absence from the result comes from
    // the removal alone.
    critica->RemoveErro(192);
    critica->RemoveErro(13);
    TDmquestionario& dm = validation->dm();
    critica->CriticaEconomica(*dm.qryEco, *dm.QryAtv, *dm.qryProdZENA, *dm.QryCad);

    EXPECT_EQ(matcher.Quantidade(), 0);
    const ValidationResult& result = critica->reporter().result();
    EXPECT_FALSE(result.contains(192));
    EXPECT_FALSE(result.contains(13));
    EXPECT_TRUE(result.contains(283));   // the other rules run as usual
}

TEST(EconomicCatalogue, EveryEconomicCodeIsRegistered)
{
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    for (int code : economicCodes())
        EXPECT_TRUE(critica->ErroExiste(code)) << code;
    // Fixes the size of the list itself, as the loop above can't notice a code dropped from it.
    EXPECT_EQ(economicCodes().size(), 90);
    // These twelve codes cover the monthly items 9 to 20, each code being its item plus 7: item
    // 18, October, is code 25.
    for (int code = 16; code <= 27; ++code)
        EXPECT_EQ(critica->AjudaErro(code), QStringLiteral("Verifique o pessoal informado mês a mês; caso esteja certo, confirme."));
}

TEST(EconomicCatalogue, CompletesTheCatalogueOf273Codes)
{
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    // Counts the whole catalogue, economic or not, so registering or dropping any code changes
    // this number.
    EXPECT_EQ(critica->Erros().size(), 273);
}

// Compares character by character, including leading and double spaces, the space before a line
// break and the CR LF pair, so tidying a text in the catalogue fails here. In the title of 36 the
// doubled percent sign is an escape that becomes a single one on formatting.
TEST(EconomicCatalogue, TextsKeepTheirExactForm)
{
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    const QString nl = QStringLiteral("\r\n");
    // Titles with placeholders are registered unformatted.
    EXPECT_EQ(critica->TituloErro(36), QStringLiteral("Capítulo C1 item 41- Desconto para o INSS maior que 40%% (%s é maior que %s)"));
    EXPECT_TRUE(critica->TituloErro(135).endsWith(QStringLiteral("com uma variação de 20%")));
    EXPECT_EQ(critica->TituloErro(44), QStringLiteral(" Soma das parcelas das aquisições de terceiros não confere com o total"));
    EXPECT_EQ(critica->TituloErro(31), QStringLiteral("Soma das parcelas de outras receitas  não confere com o total"));
    EXPECT_EQ(critica->TituloErro(25), QStringLiteral("Capítulo A item 18- Pessoal ocupado em outubro fora do limite"));
    EXPECT_EQ(critica->AjudaErro(35), QStringLiteral("Informe valores de competência do ano.") + nl
                                          + QStringLiteral("Caso esteja correto, justifique."));
    EXPECT_EQ(critica->AjudaErro(283),
              QStringLiteral("Se a empresa não pagou salários no ano, rever o(s) valor(es) informado(s) no capítulo C1. ") + nl
                  + QStringLiteral("Indenizações trabalhistas decorrente de decisões judicias informar no item 066."));
    EXPECT_TRUE(critica->AjudaErro(250).endsWith(
        nl + QStringLiteral("(c047+c048+c049+c050+c052A+c052B+c052C+c053+c054+c056+c057+c059+c060+c062A+c064+c065)/"
                            "(c100+c022A+c023+c024+c025+c026+c027+c031-c028-c029-c029A-c051-c052D).")));
    EXPECT_EQ(critica->AjudaErro(127), QStringLiteral("Como o valor registrado no item 65 é superior a 30% do registrado no item 67, "
                                                      "descrimine as principais despesas com seus respectivos valores, nas "
                                                      "linhas abaixo do item 65."));
}
