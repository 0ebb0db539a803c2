/*
 * Checks the error catalogue that a validator builds for itself: the order of its entries,
 * replacement and removal, and the wording of titles and help texts. Each test builds its own
 * validator, so changes made to one catalogue do not reach another test. Tests that depend on the
 * survey year must publish a context first, because the year is written into the texts when the
 * validator is built.
 */
#include "context/HeadlessContext.h"
#include "validation/TCriticaQARIAG.h"
#include "validation/TCriticaQARIINF.h"
#include "validation/TCriticaQARIUE.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
std::unique_ptr<TCriticaQARIINF> validator()
{
    return TCustomCritica::Cria<TCriticaQARIINF>(0);
}
}

TEST(Catalogue, RegisteringAnExistingCodeReplacesItAndMovesItToTheEnd)
{
    auto critica = validator();
    const int count = critica->Erros().size();
    // An absent code has index -1, so this proves both that 7 is registered and that it is not the
    // first entry. The move to the end is then visible.
    ASSERT_GT(critica->IndiceErro(7), 0);
    critica->AdicionaErro(7, QStringLiteral("novo"), QStringLiteral("ajuda nova"));
    EXPECT_EQ(critica->Erros().size(), count);
    // Replacing drops the old entry and appends the new one, so the size stays the same while the
    // index becomes the last. Entries behind the old place move up by one.
    EXPECT_EQ(critica->IndiceErro(7), count - 1);
    EXPECT_EQ(critica->TituloErro(7), QStringLiteral("novo"));
    EXPECT_EQ(critica->AjudaErro(7), QStringLiteral("ajuda nova"));

    critica->RemoveErro(7);
    EXPECT_FALSE(critica->ErroExiste(7));
    EXPECT_EQ(critica->IndiceErro(7), -1);
    EXPECT_EQ(critica->TituloErro(7), QString());
    EXPECT_EQ(critica->AjudaErro(7), QString());
    // The size checked next is one less than at the start, not two: the second removal takes no
    // other entry with it.
    critica->RemoveErro(7);   // absent: nothing happens
    EXPECT_EQ(critica->Erros().size(), count - 1);
}

TEST(Catalogue, IsRegisteredInAscendingCodeOrderWithoutCode139)
{
    auto critica = validator();
    const TArrRecErro& erros = critica->Erros();
    // The strict comparison rules out duplicates as well as disorder. It holds for a fresh
    // catalogue; registering a code again moves it to the end and breaks the order.
    for (int i = 1; i < erros.size(); ++i)
        EXPECT_LT(erros.at(i - 1).Codigo, erros.at(i).Codigo);
    for (const RErro& erro : erros)
        EXPECT_FALSE(erro.Marcado);
    EXPECT_FALSE(critica->ErroExiste(139));
}

TEST(Catalogue, Codes52And157ServeLookUpsOnly)
{
    auto critica = validator();
    EXPECT_EQ(critica->TituloErro(52), QStringLiteral("Soma das parcelas do valor das construções não confere com o total"));
    EXPECT_EQ(critica->AjudaErro(52), QStringLiteral("Confira a informação das parcelas, antes de corrigir o total."));
    EXPECT_EQ(critica->TituloErro(157),
              QStringLiteral("Não informou receita das incorporações, obras e/ou serviços da construção"));
    EXPECT_TRUE(critica->AjudaErro(157).endsWith(QStringLiteral("justifique a informação.")));
}

TEST(Catalogue, HelpTextsEmbedTheSurveyYearAndTheSalaryBand)
{
    HeadlessContext context;
    context.setAnoPesquisa(QStringLiteral("2031"));
    // Must come before the validator is built, or the help texts would not carry 2031.
    context.publish();
    auto critica = validator();
    EXPECT_EQ(critica->AjudaErro(9),
              QStringLiteral("Informe o mês no capítulo 04 campo 02.A informação deve se referir ao ano de 2031."));
    EXPECT_EQ(critica->AjudaErro(123), QStringLiteral("A informação deve se referir ao ano de 2031."));
    for (int codigo : {120, 145, 146, 147})
        EXPECT_TRUE(critica->AjudaErro(codigo).contains(QStringLiteral("incorridos no ano de 2031 mais")));
    // The year occurs twice in this text, and a replacement that stopped at the first place would
    // give 1.
    EXPECT_EQ(critica->AjudaErro(208).count(QStringLiteral("2031")), 2);
    // The band runs from 1412 to ten times that, 14120, and is written without thousands points.
    EXPECT_TRUE(critica->AjudaErro(28).endsWith(QStringLiteral("não se encontra na faixa de 1412 a 14120 Reais. Caso esteja certo, confirme.")));
}

TEST(Catalogue, LineBreaksOfHelpTextsAreCarriageReturnLineFeed)
{
    auto critica = validator();
    // Both breaks are compared in full, so a bare line feed in either place fails.
    EXPECT_TRUE(critica->AjudaErro(10).startsWith(
        QStringLiteral("Preencha somente com CNPJ válido, não informe o CNPJ igual da sua empresa.\r\nPreencha somente uma vez cada CNPJ.\r\n")));
}

TEST(Catalogue, EveryVariantSharesOneCatalogue)
{
    auto inf = validator();
    auto ag = TCustomCritica::Cria<TCriticaQARIAG>(0);
    auto ue = TCustomCritica::Cria<TCriticaQARIUE>(1);
    // Equal sizes are what is compared here, not the texts themselves.
    EXPECT_EQ(ag->Erros().size(), inf->Erros().size());
    EXPECT_EQ(ue->Erros().size(), inf->Erros().size());
    EXPECT_EQ(ue->TipoBanco(), 1);
    // The variant built with bank type 1 names its table with the "veq." prefix.
    EXPECT_EQ(ue->TabelaCnae(), QStringLiteral("veq.v_infcnae2"));
}
