// The catalogue finds codes through an index; it must answer exactly as a search of the entries would,
// whatever sequence of registrations and removals built it, and a validator built for one survey year
// must not lend its texts to another.
#include "context/HeadlessContext.h"
#include "validation/ErrorCaption.h"
#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

namespace {
class EmptyCatalogue : public TCustomCritica {
protected:
    friend class TCustomCritica;
    explicit EmptyCatalogue(quint8 tipoBanco) : TCustomCritica(tipoBanco) {}
    void CarregaErros() override {}
    void CarregaExtras() override {}
};

int searched(const TCustomCritica& critica, int codigo)
{
    const TArrRecErro& erros = critica.Erros();
    for (int i = 0; i < erros.size(); ++i) {
        if (erros.at(i).Codigo == codigo)
            return i;
    }
    return -1;
}
}

TEST(CatalogueIndex, AnswersAsASearchOfTheEntriesAfterAnySequence)
{
    struct Step {
        bool add;
        int codigo;
    };
    // Codes beyond the index's range and below zero are kept too.
    const Step steps[] = {{true, 7},   {true, 12},  {true, 3},  {true, 7},    {true, 290}, {false, 12},
                          {true, -4},  {true, 5000}, {false, 3}, {true, 12},  {false, 7},  {true, 1023},
                          {true, 1024}, {false, 5000}, {true, 0}, {false, 99}, {true, 3},   {false, 290}};
    auto critica = TCustomCritica::Cria<EmptyCatalogue>(0);
    const int probes[] = {-4, 0, 3, 5, 7, 12, 99, 290, 1023, 1024, 5000};
    for (const Step& step : steps) {
        if (step.add)
            critica->AdicionaErro(step.codigo, QStringLiteral("título %1").arg(step.codigo), QStringLiteral("ajuda"));
        else
            critica->RemoveErro(step.codigo);
        for (int codigo : probes) {
            ASSERT_EQ(critica->IndiceErro(codigo), searched(*critica, codigo)) << "code " << codigo;
            ASSERT_EQ(critica->ErroExiste(codigo), searched(*critica, codigo) >= 0);
            const int at = searched(*critica, codigo);
            ASSERT_EQ(critica->TituloErro(codigo), at >= 0 ? critica->Erros().at(at).Titulo : QString());
        }
    }
    // The last registration of a code is the one at the end.
    EXPECT_EQ(critica->Erros().last().Codigo, 3);
}

TEST(CatalogueIndex, EachSurveyYearHasItsOwnTexts)
{
    HeadlessContext context;
    context.setAnoPesquisa(QStringLiteral("2031"));
    context.publish();
    auto de2031 = TCustomCritica::Cria<TCriticaQARIINF>(0);
    context.setAnoPesquisa(QStringLiteral("2032"));
    auto de2032 = TCustomCritica::Cria<TCriticaQARIINF>(0);
    auto outroDe2031 = [&context] {
        context.setAnoPesquisa(QStringLiteral("2031"));
        return TCustomCritica::Cria<TCriticaQARIINF>(0);
    }();
    EXPECT_EQ(de2031->AjudaErro(123), QStringLiteral("A informação deve se referir ao ano de 2031."));
    EXPECT_EQ(de2032->AjudaErro(123), QStringLiteral("A informação deve se referir ao ano de 2032."));
    EXPECT_EQ(outroDe2031->AjudaErro(123), de2031->AjudaErro(123));
    EXPECT_EQ(de2032->AnoPesquisa(), QStringLiteral("2032"));

    // Changing one validator's catalogue leaves the others' alone.
    de2031->RemoveErro(123);
    de2031->AdicionaErro(7, QStringLiteral("outro"), QString());
    EXPECT_TRUE(outroDe2031->ErroExiste(123));
    EXPECT_NE(outroDe2031->TituloErro(7), QStringLiteral("outro"));
}

TEST(CatalogueIndex, CodesAreWrittenWithThreeDigits)
{
    const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"}, {36, "036"}, {139, "139"},
                                                 {999, "999"}, {1000, "1000"}, {-5, "-005"}};
    for (const auto& [codigo, texto] : cases)
        EXPECT_EQ(FormataCodigo(codigo), QString::fromLatin1(texto)) << codigo;
}
