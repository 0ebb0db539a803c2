/*
 * Compares the title and help text that a newly created validator answers for a code with lists of
 * expected texts, without running a rule or opening a company. The per-state codes are blocks of
 * 27 consecutive numbers, so a code is the block's first number plus the state's zero-based
 * position. That ties the catalogue to the order of the federation units, which is checked here
 * too. Some help texts carry the survey year, so the context with the year is published before the
 * validator is created.
 */
#include "ExpectedTexts.h"
#include "QtPrinters.h"

#include "context/HeadlessContext.h"
#include "store/UnidadesFederacao.h"
#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

// The catalogue entries of the cross-chapter and regional rules.

namespace {
std::unique_ptr<TCriticaQARIINF> validator()
{
    return TCustomCritica::Cria<TCriticaQARIINF>(0);
}
}

TEST(CrossCatalogue, PerStateFamiliesHaveTheirTitlesAndHelpTexts)
{
    auto critica = validator();
    const QString ajudaPessoal = QStringLiteral("Verificar a distribuição percentual dos salários; caso não tenha atingido a unidade, informe 0 (zero).");
    const QString ajudaCusto = QStringLiteral(
        "O percentual convertido em valor, informado na coluna de obras e/ou serviços executados deve ser maior que seus custos, visto que esses valores foram incorridos no ano; caso esteja certo, confirme.");
    // Four blocks run side by side: 62 to 88, 89 to 115, 158 to 184 and 221 to 247. For i = 19 the
    // codes are 81, 108, 177 and 240. Two blocks share one help text across the states; the other
    // two take theirs from the list state by state, hence the pairs.
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(critica->TituloErro(62 + i), kStaffWithoutSalariesTitles.at(i));
        EXPECT_EQ(critica->AjudaErro(62 + i), ajudaPessoal);
        EXPECT_EQ(critica->TituloErro(89 + i), kNoRegionalDataTexts.at(i).first);
        EXPECT_EQ(critica->AjudaErro(89 + i), kNoRegionalDataTexts.at(i).second);
        EXPECT_EQ(critica->TituloErro(158 + i), kCostAboveWorksTitles.at(i));
        EXPECT_EQ(critica->AjudaErro(158 + i), ajudaCusto);
        EXPECT_EQ(critica->TituloErro(221 + i), kNoCostsOrWorksTexts.at(i).first);
        EXPECT_EQ(critica->AjudaErro(221 + i), kNoCostsOrWorksTexts.at(i).second);
    }
}

TEST(CrossCatalogue, OtherCodesHaveTheirTitlesAndHelpTexts)
{
    auto critica = validator();
    for (const CatalogueText& entry : kOtherTexts) {
        // Names the code in a failure, which the compared texts alone would not show.
        SCOPED_TRACE(entry.code);
        EXPECT_EQ(critica->TituloErro(entry.code), entry.title);
        EXPECT_EQ(critica->AjudaErro(entry.code), entry.help);
    }
}

TEST(CrossCatalogue, HelpTextsOfWorksAgainstCostsEmbedTheSurveyYear)
{
    HeadlessContext context;
    // With 2031 set here, a year written firmly into the texts would fail the comparison.
    context.setAnoPesquisa(QStringLiteral("2031"));
    context.publish();
    auto critica = validator();
    // The title keeps its two %s marks: the amounts go in when the rule reports, so the catalogue
    // text is compared with them unfilled.
    EXPECT_EQ(critica->TituloErro(120),
              QStringLiteral("Capítulos C2/H - Valor das obras e/ou serviços da construção %s menor que seus custos %s. Corrija"));
    EXPECT_EQ(critica->AjudaErro(120),
              QStringLiteral("IInforme no capítulo H, o valor correspondente a proporção dos custos e despesas incorridos no ano de 2031 mais a proporção do lucro, sem deduções de vendas e impostos, correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; e no capítulo C2, informe os custos efetivamente incorridos no ano."));
    EXPECT_EQ(critica->AjudaErro(145),
              QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de 2031 mais a proporção do lucro, sem deduções de vendas e impostos,  correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano."));
    EXPECT_EQ(critica->AjudaErro(146),
              QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de 2031 mais a proporção do lucro, sem deduções de vendas e impostos, correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; não somente o valor do consumo de materiais de construção."));
    EXPECT_EQ(critica->AjudaErro(147),
              QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de 2031 mais a proporção do lucro, sem deduções de vendas e impostos,  correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; não somente os custos das obras/serviços da construção."));
}

TEST(CrossCatalogue, EveryCodeOfTheCrossChapterAndRegionalRulesIsRegistered)
{
    auto critica = validator();
    // Covers 59 + 31 + 29 codes from the three ranges and 16 single ones, 135 in all. The ranges
    // reach past the state blocks to the codes next to them: 116 to 120, 185 to 188, 248 and 249.
    QList<int> codes;
    for (int codigo = 62; codigo <= 120; ++codigo)
        codes.append(codigo);
    for (int codigo = 158; codigo <= 188; ++codigo)
        codes.append(codigo);
    for (int codigo = 221; codigo <= 249; ++codigo)
        codes.append(codigo);
    codes += {51, 58, 59, 133, 134, 145, 146, 147, 151, 153, 154, 155, 194, 197, 198, 253};
    for (int codigo : codes) {
        EXPECT_TRUE(critica->ErroExiste(codigo)) << codigo;
        EXPECT_FALSE(critica->TituloErro(codigo).isEmpty()) << codigo;
        EXPECT_FALSE(critica->AjudaErro(codigo).isEmpty()) << codigo;
    }
}

TEST(CrossCatalogue, TheGridStatesFollowTheFederationUnits)
{
    // The numbers jump from 17 to 21 and from 33 to 35, so a code cannot be computed from the
    // position. A change of order would shift the per-state rules to a neighbour's title.
    const char* expected[27][2] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
                                   {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
                                   {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
                                   {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    for (int i = 1; i <= 27; ++i) {
        const UnidadesFederacao::Unidade* unidade = UnidadesFederacao::unidade(i);
        // Stops the test before a null unit is dereferenced below.
        ASSERT_NE(unidade, nullptr);
        EXPECT_STREQ(unidade->sigla, expected[i - 1][0]);
        EXPECT_STREQ(unidade->codigo, expected[i - 1][1]);
    }
}
