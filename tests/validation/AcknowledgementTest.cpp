/*
 * Exercises how a stored confirmation or justification silences a validation error and when it is
 * deleted again. The tests set questionnaire fields, run the validator, and add rows either
 * through the dialog actions or directly in the store. A row hides its error while the rule's
 * condition holds, and a run in which the condition is false removes it. Other tests cover the
 * exceptions: codes missing from the catalogue, errors that a row cannot silence, and codes
 * reported several times in one run.
 */
#include "CompanyFixture.h"
#include "QtPrinters.h"

#include "store/Database.h"
#include "validation/AcknowledgementActions.h"
#include "validation/AcknowledgementCheck.h"
#include "validation/JustificationStore.h"
#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

namespace {
// The respondent's validator with rule 122 switched off by removing its code.
class ValidatorWithout122 : public TCriticaQARIINF {
protected:
    // The constructor is protected, and the Cria template of the base class needs this friendship
    // to call it.
    friend class TCustomCritica;
    explicit ValidatorWithout122(quint8 tipoBanco)
        : TCriticaQARIINF(tipoBanco) {}
    // Takes away the catalogue entry alone; the rule's own test, inherited from the respondent's
    // validator, is left as it is.
    void CarregaExtras() override { RemoveErro(122); }
};

class Acknowledgements : public CompanyFixture {
protected:
    void addRow(const char* codigo, const char* texto)
    {
        // The row goes straight to the database, past the dialog's checks, so the dataset has to
        // be reopened afterwards for the next run to work with it.
        JustificationStore::InsereJustificativa(test.db(), QStringLiteral("2024"), root(), QString::fromLatin1(codigo),
                                                QString::fromUtf8(texto));
        validation->dm().AbreJustificativas();
    }
    bool hasRow(const char* codigo)
    {
        // Asks the database and not the open dataset, so a deletion counts when it has reached the
        // store.
        return JustificationStore::Existe(test.db(), root(), QString::fromLatin1(codigo));
    }
};
}

TEST_F(Acknowledgements, ConfirmedErrorLeavesTheListUntilItsConditionTurnsFalse)
{
    set("RAIZALT", "99888777");
    ASSERT_TRUE(run().contains(122));

    // Scripted replies for the questions the action asks; true stands for yes.
    ui.answers = {true};
    EXPECT_TRUE(AcknowledgementActions::Confirma(validation->dm(), QStringLiteral("122"), &ui));
    EXPECT_EQ(ui.messages.first().text, QStringLiteral("Confirmação do erro: 122"));
    const ResultSet rows = test.db().select(QStringLiteral("select * from InfJust"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("JUSTERRO")).toString(), QStringLiteral("Confirmada."));
    EXPECT_EQ(rows.value(0, QStringLiteral("CODERRO")).toString(), QStringLiteral("122"));
    EXPECT_FALSE(run().contains(122));
    // The row must outlive the run that it silences, or the error would be back in the next one.
    EXPECT_TRUE(hasRow("122"));

    set("RAIZALT", "");
    // The empty field makes the condition false, and it is this run that deletes the row, as the
    // next check shows.
    EXPECT_FALSE(run().contains(122));
    EXPECT_FALSE(hasRow("122")) << "a stale confirmation is deleted";

    set("RAIZALT", "99888777");
    EXPECT_TRUE(run().contains(122)) << "and has to be given again";
}

TEST_F(Acknowledgements, AnsweringNoOrConfirmingTwiceStoresOneRowAtMost)
{
    set("RAIZALT", "99888777");
    // The third answer is also yes, so the refusal of the third call comes from the row already
    // stored and not from the user.
    ui.answers = {false, true, true};
    EXPECT_FALSE(AcknowledgementActions::Confirma(validation->dm(), QStringLiteral("122"), &ui));
    EXPECT_EQ(justificationRows(), 0);
    EXPECT_TRUE(AcknowledgementActions::Confirma(validation->dm(), QStringLiteral("122"), &ui));
    EXPECT_FALSE(AcknowledgementActions::Confirma(validation->dm(), QStringLiteral("122"), &ui));
    EXPECT_EQ(justificationRows(), 1);
}

TEST_F(Acknowledgements, ARuleWhoseCodeIsNotRegisteredNeitherReportsNorDeletes)
{
    addRow("122", "Confirmada.");
    addRow("139", "Texto antigo");
    Dataset& qryJust = *validation->dm().QryJust;
    // Both states of the condition are tried. The empty value is the telling one: with code 122
    // registered, that run would delete the row.
    for (const char* raizalt : {"99888777", ""}) {
        set("RAIZALT", raizalt);
        AcknowledgementCheck check(qryJust, cad(), &ui);
        auto critica = TCustomCritica::Cria<ValidatorWithout122>(0);
        critica->setDatabase(&test.db());
        // The lambda holds the check by reference, so the check must outlive the run. It is
        // declared before the validator and is therefore destroyed after it.
        critica->reporter().setAcknowledgement([&check](const QString& c, bool v) { return check.ErroPendente(c, v); });
        TDmquestionario& dm = validation->dm();
        critica->ExecutaCritica(cad(), eco(), *dm.QryAtv, *dm.QryReg, *dm.qryProdNovo, *dm.qryProdZENA, *dm.qryInfProd);
        // Closes the check once the run has made its reports; the rows are examined after this
        // step, when a wrong deletion would show.
        check.Conclui();
        EXPECT_FALSE(critica->reporter().result().contains(122));
        EXPECT_TRUE(hasRow("122"));
    }
    // Code 139 has no catalogue entry in the real validator either.
    run();
    EXPECT_TRUE(hasRow("139"));
}

TEST_F(Acknowledgements, RowsOfTheCorrectKindChangeNothing)
{
    addRow("007", "Não temos situação");
    set("SITCAD", "");
    // The row is stored under "007" while the result holds the number 7. Unlike 122, this error is
    // still reported although a row for it exists, and the row stays when the condition turns
    // false.
    EXPECT_TRUE(run().contains(7));
    set("SITCAD", "01");
    EXPECT_FALSE(run().contains(7));
    EXPECT_TRUE(hasRow("007"));
}

TEST_F(Acknowledgements, AJustificationHoldsWhenAnotherReportOfItsCodeIsFalse)
{
    // Rule 272 reports three times; the empty-area-code report is false while the state report fires.
    set("DDDUC", "21");
    // Confirms that the error fires without a row, so its absence below is due to the
    // justification.
    ASSERT_TRUE(run().contains(272));
    addRow("272", "Telefone de outro estado, filial recente");
    EXPECT_FALSE(run().contains(272));
    EXPECT_TRUE(hasRow("272"));
    EXPECT_FALSE(run().contains(272)) << "the justification survives further runs";
    set("DDDUC", "11");
    // With this area code no report of 272 is true any more, and only then may the row go.
    // Deleting at the first false report would have lost it in the runs above.
    run();
    EXPECT_FALSE(hasRow("272"));
}

TEST_F(Acknowledgements, JustifyButtonRefusesASecondJustification)
{
    EXPECT_TRUE(AcknowledgementActions::PodeJustificar(validation->dm(), QStringLiteral("272"), &ui));
    addRow("272", "Telefone de outro estado");
    EXPECT_FALSE(AcknowledgementActions::PodeJustificar(validation->dm(), QStringLiteral("272"), &ui));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Já existe Justificativa para o Erro: 272"));
}

TEST_F(Acknowledgements, DialogTextsAreTestedAgainstBothListsAndStoredAsTyped)
{
    TDmquestionario& dm = validation->dm();
    EXPECT_FALSE(AcknowledgementActions::AceitaTextoDoDialogo(dm, QStringLiteral("Os dados estão corretos."), &ui));
    EXPECT_EQ(ui.lastText(), QStringLiteral("A justificativa informada é inválida!!"));
    EXPECT_FALSE(AcknowledgementActions::AceitaTextoDoDialogo(dm, QStringLiteral("abc"), &ui));
    // Blank text is accepted because it means there is nothing to store: the blank text given for
    // 273 below adds no row.
    EXPECT_TRUE(AcknowledgementActions::AceitaTextoDoDialogo(dm, QStringLiteral("   "), &ui));
    const QString texto = QStringLiteral("  Filial aberta em outro estado em 2024 ");
    EXPECT_TRUE(AcknowledgementActions::AceitaTextoDoDialogo(dm, texto, &ui));
    AcknowledgementActions::GravaJustificativaDoDialogo(dm, QStringLiteral("272"), texto);
    AcknowledgementActions::GravaJustificativaDoDialogo(dm, QStringLiteral("273"), QStringLiteral("  "));
    ASSERT_EQ(dm.QryJust->rowCount(), 1);
    // The outer spaces are kept; trimming before storing would break this comparison.
    EXPECT_EQ(dm.QryJust->text(QStringLiteral("JUSTERRO")), texto);
    EXPECT_EQ(dm.QryJust->text(QStringLiteral("ANOPESQ")), QStringLiteral("2024"));
}
