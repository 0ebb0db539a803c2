/*
 * Pins the wording of the product rules: the title and the help text that TCriticaQARIINF returns
 * for a code. Both tests set the survey year in a HeadlessContext, publish it, create the object
 * and then ask for texts by code, without running a validation. The first compares whole texts for
 * a list of codes, the second shows that the help of 208 follows the survey year.
 */
#include "context/HeadlessContext.h"
#include "validation/TCriticaQARIINF.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(ProductCatalogue, HoldsTheTitlesAndHelpTextsOfTheProductRules)
{
    // The texts are narrow literals that are decoded as UTF-8 below, so the accented letters must
    // reach the program as UTF-8 bytes.
    struct Entry {
        int code;
        const char* title;
        const char* help;
    };
    // The comparison is exact, so double spaces, missing accents and the \r\n in the help of 150
    // all count. The %s in 57 and 152 stay as they are, because TituloErro returns the title
    // before any values are filled in. Each row is looked up by its own code, so the order of the
    // rows has no effect.
    const Entry entries[] = {
        {50, "Soma das parcelas dos materiais não confere com o total",
         "Confira a informação das parcelas, antes de corrigir o total."},
        {54, "Soma das parcelas dos tipos de construções como contratante não confere com o total",
         "Confira a informação das parcelas, antes de corrigir o total."},
        {55, "Soma das parcelas dos tipos de construções como subcontratada não confere com o total",
         "Confira a informação das parcelas, antes de corrigir o total."},
        {57, "Capítulos H/I - Total das obras e/ou serviços da construção (%s) diferente da soma das colunas dos tipos de construções (%s). Corrija",
         "Total do capítulo H tem que ser igual a soma das colunas do capítulo I."},
        {60, "Capítulo I - Classificação interrompida, pois existem valores iguais entre os códigos de maior valor. Corrija",
         "Adicione uma unidade (+1) à atividade que mais se destacou."},
        {61, "Capítulo C2/G - Custos com materiais de construção sem a descrição dos tipos de material ou vice-versa.",
         "Informe os custos com materiais de construção no item 48 e discrimine-os, mesmo que por estimativa, no capítulo G.  Caso os custos tenham sido de terceiros ou não constar da lista de materiais, justifique a informação."},
        {126, "Capítulo C3 item 55 - Valor da depreciação em relação a soma dos capítulos de custos e despesas (C2+C2A+C3)",
         "Verifique os valores da depreciação do ano de competência (cap.C3 item 55); com os totais dos Capítulos C2, C2A e C3); caso estejam corretos, confirme."},
        {150, "Capítulo B1/H - Não informou valor das obras e/ou serviços e da receita bruta de incorporação de imóveis. Corrija",
         "Informe o valor das obras e/ou serviços da construção no capítulo H e/ou da receita bruta de incorporação de imóveis no capítulo B1 item 22A.\r\nCaso não tenha executado nenhuma dessas atividades entre em contato com o técnico de coleta."},
        {152, "Capitulo I - Essa(s) atividade(s) esta(ão) descrita(s) em outro(s) item(ns) deste capítulo ou não é atividade de obra e/ou serviço da construção (%s). Corrija",
         "Leia os demais itens deste capítulo e reclassifique a(s) obra(s) e/ou serviço(s) da construção, ou consulte o técnico de pesquisa para verificar a característica da atividade exercida pela empresa."},
        {260, "Capítulo I - Código da atividade informado diferente das existentes no questionário - Produto Novo",
         "Confira se existe código na lista de produtos do capítulo I. Caso não tenha descreva na justificativa a atividade."},
        {193, "Capítulo B1/H - Empresa não fez incorporação de obras construídas por outras empresas e não executou obras, e/ou serviços da construção. Corrija",
         "Informação obrigatória, para empresas em operação. Se a empresa não fez incorporação de obras construídas por outras empresas (item 22A) e não executou obras e/ou serviços (item 100), comunique ao técnico do ZENA."},
        {208, "Capítulos B1/H - Receita bruta de obras e/ou serviços da construção (item 022) igual ao valor das obras e/ou serviços da construção (item 100)",
         "Para a atividade específica (capítulo I), a receita bruta de obras e/ou serviços da construção (item 022) só será igual ao valor das obras e/ou serviços da construção executados (item 100) quando tudo que foi executado em 2024 tiver gerado venda no mesmo ano e não houver venda em 2024 proveniente de execuções em anos anteriores. Caso se confirme, justifique."},
        {257, "Capítulo C3 item 55 - Valor da depreciação em relação ao ativo imobilizado",
         "Verifique a depreciação do ano de competência; se comparado com o ativo imobilizado (item 89A), caso esteja certo, confirme."},
    };
    HeadlessContext context;
    // Must agree with the year written in the help of 208 above; changing only one of the two
    // makes that row fail.
    context.setAnoPesquisa(QStringLiteral("2024"));
    context.publish();
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    for (const Entry& e : entries) {
        // Adds the code to a failure message, which would otherwise show only the two texts.
        SCOPED_TRACE(e.code);
        // EXPECT rather than ASSERT, so one run reports every text that differs.
        EXPECT_EQ(critica->TituloErro(e.code), QString::fromUtf8(e.title));
        EXPECT_EQ(critica->AjudaErro(e.code), QString::fromUtf8(e.help));
    }
}

// With 2024 alone, a year fixed in the text would go unnoticed; a second year tells the two apart.
TEST(ProductCatalogue, HelpOf208NamesTheSurveyYearTwice)
{
    HeadlessContext context;
    context.setAnoPesquisa(QStringLiteral("2027"));
    context.publish();
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    const QString help = critica->AjudaErro(208);
    // The phrase spans both mentions of the year, so replacing just one of them is not enough to
    // pass.
    EXPECT_TRUE(help.contains(QStringLiteral("executado em 2027 tiver gerado venda no mesmo ano e não houver venda em 2027 proveniente")));
    // Catches a 2024 left anywhere else in the text.
    EXPECT_FALSE(help.contains(QStringLiteral("2024")));
}
