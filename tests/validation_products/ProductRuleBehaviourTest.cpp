/*
 * Checks how the product rules behave across repeated runs: when an acknowledgement silences a
 * report, when it is deleted as stale, and what a run leaves behind in the data module and in the
 * matcher. Most tests store products and values through the fixture and call `run()`. Those that
 * need a rule switched off, or a look at the open views, go through `runProducts()`, which builds
 * a validator of the chosen class and calls `CriticaProdutos` directly. The removed codes and the
 * matcher are shared state that outlives a single run, so the order of steps inside a test
 * matters.
 */
#include "ProductFixture.h"
#include "QtPrinters.h"

#include "context/IApoioValidacao.h"
#include "validation/AcknowledgementCheck.h"
#include "validation/TCriticaQARIINF.h"
#include "validation/THelpCatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The respondent's validator with the product rules given switched off by removing their codes.
class ValidatorWithout : public TCriticaQARIINF {
public:
    // Static because `Cria<T>(0)` builds the object and leaves no place to hand it a list. Set it
    // before `runProducts()` and empty it afterwards, or the next use of this class inherits the
    // codes.
    static inline QList<int> removed;

protected:
    // The constructor is protected, so the factory `TCustomCritica::Cria` needs friendship to
    // build this class.
    friend class TCustomCritica;
    explicit ValidatorWithout(quint8 tipoBanco)
        : TCriticaQARIINF(tipoBanco) {}
    void CarregaExtras() override
    {
        for (int codigo : removed)
            RemoveErro(codigo);
    }
};

class ProductRuleBehaviour : public ProductFixture {
protected:
    // The matcher hangs on a singleton, so a test sees the same matches that a run has left there.
    THelpCatch& matcher152() { return *IApoioValidacao::instance()->CheckTexto152(); }

    // Runs the product rules alone with a validator of `T` on the company's open views, as a run does.
    template <class T>
    std::unique_ptr<T> runProducts()
    {
        TDmquestionario& dm = validation->dm();
        // Each view is closed before its parameters are set, so that opening it again reads the
        // rows stored since the last run.
        for (Dataset* view : {dm.qryProdNovo, dm.qryProdZENA, dm.qryInfProd}) {
            view->close();
            view->setParam(QStringLiteral("pEmp"), root());
            view->setParam(QStringLiteral("pAno"), QStringLiteral("2024"));
            view->open();
        }
        dm.AbreJustificativas();
        auto critica = TCustomCritica::Cria<T>(0);
        critica->setDatabase(&test.db());
        critica->setInteraction(&ui);
        AcknowledgementCheck check(*dm.QryJust, cad(), &ui);
        // The callback refers to the local `check`, which ends with this function. Callers may
        // read the results of the returned validator but must not start another check with it.
        critica->reporter().setAcknowledgement([&check](const QString& c, bool v) { return check.ErroPendente(c, v); });
        try {
            critica->CriticaProdutos(eco(), atv(), *dm.qryProdNovo, *dm.qryProdZENA, *dm.qryInfProd, cad());
        } catch (...) {
            // `Conclui` is called on the failing path too, before the exception travels on to the
            // test.
            check.Conclui();
            throw;
        }
        check.Conclui();
        return critica;
    }
};
}

TEST_F(ProductRuleBehaviour, OneJustificationHoldsEveryNewProductOffTheList)
{
    addProducts({newProduct("900000000", "Montagem de formas"), newProduct("900000001", "Montagem de maquinas")});
    // Each new product makes its own report, so two products give two captions, while the single
    // acknowledgement below silences both.
    EXPECT_EQ(captionsOf(run(), 260).size(), 2);
    acknowledge(260, QStringLiteral("Montagem de formas metálicas para terceiros"));
    EXPECT_FALSE(run().contains(260));
    EXPECT_FALSE(run().contains(260)) << "the justification survives further runs";
    EXPECT_TRUE(acknowledged(260));

    // A product coded below the series makes one report false; the others still hold the justification.
    addProduct(newProduct("899999999", "Montagem importada"));
    EXPECT_FALSE(run().contains(260));
    EXPECT_TRUE(acknowledged(260));

    // Without any new product coded in the series the justification is stale and goes.
    test.db().execute(QStringLiteral("delete from InfProdNovo where CODPROD like '9000%'"));
    EXPECT_FALSE(run().contains(260));
    EXPECT_FALSE(acknowledged(260));
}

TEST_F(ProductRuleBehaviour, ConfirmedDepreciationComesBackOnceItWasAccepted)
{
    // 300 of 1000 is 30%, above the quarter that rule 257 tolerates.
    putAll({{"ECO.VE089A", "1000"}, {"ECO.VC055", "300"}});
    ASSERT_TRUE(run().contains(257));
    acknowledge(257, QStringLiteral("Confirmada."));
    EXPECT_FALSE(run().contains(257));
    EXPECT_TRUE(acknowledged(257));
    // 250 is exactly a quarter, so the condition no longer holds and this run drops the
    // confirmation.
    put("ECO.VC055", "250");
    EXPECT_FALSE(run().contains(257));
    EXPECT_FALSE(acknowledged(257)) << "the stale confirmation is deleted";
    put("ECO.VC055", "300");
    EXPECT_TRUE(run().contains(257)) << "and has to be given again";
}

TEST_F(ProductRuleBehaviour, CorrectKindCodesIgnoreAcknowledgements)
{
    acknowledge(150, QStringLiteral("Empresa sem obras"));
    EXPECT_TRUE(run().contains(150));
    // 5000 lifts the works above the limit of 1000, which ends the report. The acknowledgement
    // stays even so, unlike that of rule 257 in the test before.
    put("ATV.VH100", "5000");
    EXPECT_FALSE(run().contains(150));
    EXPECT_TRUE(acknowledged(150));
}

TEST_F(ProductRuleBehaviour, MatchesOfTag152AreThoseOfTheLastRun)
{
    addProducts({newProduct("900000000", "Terraplenagem do lote"), newProduct("900000001", "Montagem de maquinas")});
    THelpCatch& matcher = matcher152();
    matcher.setTagCorrente(192);
    // A search that fails leaves no entry, so the next one accounts for the single match counted
    // under tag 192 at the end.
    ASSERT_FALSE(matcher.Pesquisa(QStringLiteral("nada a ver")));
    ASSERT_TRUE(matcher.Pesquisa(QStringLiteral("pintura da fachada")));   // an entry of tag 192 stays
    run();
    run();
    matcher.setTagCorrente(152);
    // One match after two runs shows that a run replaces the matches of tag 152; if it appended,
    // there would be two.
    ASSERT_EQ(matcher.Quantidade(), 1);
    EXPECT_EQ(matcher.Produto(0), QStringLiteral("Obras de terraplenagem"));
    EXPECT_EQ(matcher.CodigoProduto(0), QStringLiteral("4313.2010"));
    matcher.setTagCorrente(192);
    EXPECT_EQ(matcher.Quantidade(), 1);
}

TEST_F(ProductRuleBehaviour, TheProductListFollowsTheNewProductsExamined)
{
    addProducts({listProduct("4120.2010", 100), newProduct("900000001", "Montagem de formas"),
                 newProduct("900000000", "Montagem de maquinas")});
    // Without the tie test, nothing else walks the list the products window shows.
    ValidatorWithout::removed = {60};
    runProducts<ValidatorWithout>();
    ValidatorWithout::removed = {};
    Dataset& infProd = *validation->dm().qryInfProd;
    ASSERT_EQ(infProd.rowCount(), 3);
    // The last new product of the rule set's walk is where the list stands.
    Dataset& prodNovo = *validation->dm().qryProdNovo;
    prodNovo.last();
    // Rules out a list that merely stands on its first row, where it could agree with the new
    // product by chance.
    EXPECT_NE(infProd.currentRow(), 0);
    EXPECT_EQ(infProd.text(QStringLiteral("CODPROD")), prodNovo.text(QStringLiteral("CODPROD")));
}

TEST_F(ProductRuleBehaviour, RulesWhoseCodeIsRemovedNeitherReportNorTouchTheirState)
{
    addProducts({newProduct("900000000", "Terraplenagem do lote"), listProduct("4120.2010", 100)});
    acknowledge(61, QStringLiteral("Materiais fornecidos pelo contratante"));
    THelpCatch& matcher = matcher152();
    // This run uses the full rule set and leaves the one match that must survive the restricted
    // run below.
    run();
    matcher.setTagCorrente(152);
    ASSERT_EQ(matcher.Quantidade(), 1);

    // Costs and kinds given: rule 61 would find its justification stale.
    putAll({{"ECO.VC048", "100"}, {"ATV.VG097", "100"}, {"ATV.VG092", "100"}});
    ValidatorWithout::removed = {61, 152, 150, 193};
    auto critica = runProducts<ValidatorWithout>();
    const ValidationResult& result = critica->reporter().result();
    for (int codigo : {61, 152, 150, 193})
        EXPECT_FALSE(result.contains(codigo)) << codigo;
    // Rule 260 is still active, so its report proves that the product was examined and the silence
    // of the others comes from their removal.
    EXPECT_TRUE(result.contains(260));
    EXPECT_TRUE(acknowledged(61)) << "the acknowledgement of a rule switched off is neither used nor pruned";
    matcher.setTagCorrente(152);
    EXPECT_EQ(matcher.Quantidade(), 1) << "the matches of a rule switched off stay";

    // With the same data and no code removed, the justification of rule 61 goes, so only the
    // switch had kept it.
    ValidatorWithout::removed = {};
    runProducts<ValidatorWithout>();
    EXPECT_FALSE(acknowledged(61));
}

TEST_F(ProductRuleBehaviour, AProductTableThatCannotBeReadEndsTheRun)
{
    // A total of 1 without any parts gives rule 50 something to report before the failure.
    put("ATV.VG097", "1");
    addProduct(newProduct("900000000", "Montagem de formas"));
    TDmquestionario& dm = validation->dm();
    for (Dataset* view : {dm.qryProdNovo, dm.qryProdZENA, dm.qryInfProd}) {
        view->setParam(QStringLiteral("pEmp"), root());
        view->setParam(QStringLiteral("pAno"), QStringLiteral("2024"));
        view->open();
    }
    // The views are already open, so the failure arises inside `CriticaProdutos` and not while the
    // test prepares its data.
    test.db().execute(QStringLiteral("drop table InfProdZena"));
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    critica->setDatabase(&test.db());
    critica->setInteraction(&ui);
    EXPECT_ANY_THROW(critica->CriticaProdutos(eco(), atv(), *dm.qryProdNovo, *dm.qryProdZENA, *dm.qryInfProd, cad()));
    const ValidationResult& result = critica->reporter().result();
    EXPECT_TRUE(result.contains(50)) << "what was listed before the totals stays";
    EXPECT_FALSE(result.contains(57));
    EXPECT_FALSE(result.contains(260));
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.first().text, QStringLiteral("Erro ao abrir tabela."));
}
