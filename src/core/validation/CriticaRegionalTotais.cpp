/*
 * Checks the regional grid in two ways: state by state, for persons declared without a salaries
 * share, and column by column, for percentages that do not add up as the other chapters require.
 * CatalogoRegional supplies the titles and help texts under the same codes that
 * CriticaRegionalTotais and pessoalSemSalarios later use, so a code changed in one place must be
 * changed in the other. Titles with a "%s" are filled in only when the condition holds, and an
 * empty text is passed otherwise. The datasets are only read here.
 */
#include "TCriticaQARI.h"

#include "CrossRuleHelpers.h"
#include "store/Dataset.h"
#include "store/UnidadesFederacao.h"

// Regional distribution totals: each column of the regional grid against the totals of the other
// chapters, and the states with persons but no salaries.

using namespace CrossRuleHelpers;

namespace {
// A field name or reference as written; read without building a text, made one only where a list needs it.
QLatin1StringView s(const char* texto)
{
    // The view does not own its characters, so the text must outlive it; the calls here pass
    // string literals.
    return QLatin1StringView(texto);
}

// Persons in state i but its salaries share left empty (codes 62-88). Zero typed in the salaries share
// is an answer and clears the error.
void pessoalSemSalarios(TCriticaQARI& c, Dataset& Reg)
{
    // States are numbered from 1, and the same index selects the code, both grid fields and the
    // abbreviation. State 1 has code 62 and state 27 has code 88.
    for (int i = 1; i <= UnidadesFederacao::kCount; ++i) {
        const int codigo = 61 + i;
        if (!c.ErroExiste(codigo))
            continue;
        const QString pessoas = CampoRegional(PessoasDoEstado(i));
        const QString salarios = CampoRegional(SalariosDoEstado(i));
        // Five persons with a null salaries share need a justification; five persons with a share
        // of 0 do not, nor does a state whose persons are null or 0.
        const bool condicao = !Reg.isNull(pessoas) && Reg.number(pessoas) > 0 && Reg.isNull(salarios);
        // A title is read only when the error is listed: it is filled in only then.
        const QString titulo = condicao
            ? PreencheTitulo(c.TituloErro(codigo), {QString::fromLatin1(UnidadesFederacao::unidade(i)->sigla)})
            : QString();
        // Called for a state in order too, with a false condition and an empty title.
        c.JustifiqueErro(codigo, condicao, titulo, {},
                         {FocoRegional(PessoasDoEstado(i)), FocoRegional(SalariosDoEstado(i))});
    }
}
}

// The 27 titles follow the state numbering: position i in the list gets code 62 + i and belongs to
// state i + 1. They differ only in the preposition before the abbreviation (em, no, na), so moving
// an entry or changing the state order would pair a state with the wrong one.
void TCriticaQARI::CatalogoRegional(TArrRecErro& erros, const QString& ano)
{
    // None of the regional texts mentions the survey year.
    Q_UNUSED(ano)
    // Persons without salaries in a state (62-88), one help text for all; "%s" is the state's abbreviation.
    const QStringList pessoal = {
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal na %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal na %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal em %s e não informou salários"),
        QStringLiteral("Regionalização - Informou pessoal no %s e não informou salários"),
    };
    // The 0 asked for here is what clears the error, because pessoalSemSalarios tests the share
    // for null and not for zero.
    const QString ajudaPessoal = QStringLiteral(
        "Verificar a distribuição percentual dos salários; caso não tenha atingido a unidade, informe 0 (zero).");
    for (int i = 0; i < pessoal.size(); ++i)
        erros.append({62 + i, pessoal.at(i), ajudaPessoal});

    // This title has no placeholder and is passed on as TituloErro returns it, so its percent sign
    // is written once.
    erros.append({117, QStringLiteral("Total da regionalização diferente de 100% ou regionalizou os salários sem ter informação no item 08 do cap. A. Corrija"),
                  QStringLiteral("Confira os percentuais da regionalização ou ausência de registro no capítulo A item 08.")});
    // This title goes through PreencheTitulo, so literal percent signs are doubled to keep them
    // apart from the "%s" that takes the column's sum.
    erros.append({118, QStringLiteral("Total da regionalização percentual dos custos da incorporação, obras e/ou serv. da construção diferente de 100%% (%s%% é diferente de 100%%). Corrija"),
                  QStringLiteral("Confira os percentuais dos custos da incorporação, obras e/ou serviços da construção na regionalização.")});
    erros.append({119, QStringLiteral("Total da regionalização percentualdo valor da incorporação, obras e/ou serv. da construção diferente de 100%% (%s%% é diferente de 100%%). Corrija"),
                  QStringLiteral("Confira os percentuais do valor da incorporação, obras e/ou serviços da construção na regionalização.")});
}

// Each block is skipped when ErroExiste denies its code. Reg supplies the percentages, Eco the
// amounts they distribute, and Cad the answer that can make the works column irrelevant.
void TCriticaQARI::CriticaRegionalTotais(Dataset& Reg, Dataset& Eco, Dataset& Cad)
{
    const auto e = [&Eco](const char* campo) { return Eco.number(QLatin1StringView(campo)); };

    if (ErroExiste(62))
        pessoalSemSalarios(*this, Reg);
    if (ErroExiste(117)) {
        // Adds the three parts instead of reading the total in VA008, so this check does not
        // depend on that total being right.
        const double salarios = e("VA005") + e("VA006") + e("VA007");
        const double percentual = SomaColunaRegional(Reg, SalariosDoEstado(1));
        // Works in both directions: with salaries the column must reach 100, and without them it
        // must stay at 0. Salaries of 500 with 90% distributed fail, and so does 100% distributed
        // over no salaries.
        MostraErro(117, (salarios != 0 && percentual != 100) || (salarios == 0 && percentual != 0), TituloErro(117), {},
                   {FocoRegional(SalariosDoEstado(1))});
    }
    if (ErroExiste(118)) {
        const double percentual = SomaColunaRegional(Reg, CustosDoEstado(1));
        // The column is judged only when there are costs to distribute. With costs of 800 a sum of
        // 95 is an error; with costs of 0 it is not reported.
        const bool condicao = percentual != 100 && e("VC052") + e("VC052E") != 0;
        MostraErro(118, condicao, condicao ? PreencheTitulo(TituloErro(118), {NumeroGeral(percentual)}) : QString(), {},
                   {FocoRegional(CustosDoEstado(1)), s("db0C2VC052"), s("dbC2AVC052E")});
    }
    if (ErroExiste(119)) {
        const double percentual = SomaColunaRegional(Reg, ObrasDoEstado(1));
        // Unlike the two checks above, this one depends on no amount: a sum other than 100 counts
        // whenever SemOutraLigacao accepts the OUTFORMASLIG answer, even if the column is empty.
        const bool condicao = percentual != 100 && SemOutraLigacao(Cad.text(s("OUTFORMASLIG")));
        MostraErro(119, condicao, condicao ? PreencheTitulo(TituloErro(119), {NumeroGeral(percentual)}) : QString(), {},
                   {FocoRegional(ObrasDoEstado(1)), s("db004OUTFORMASLIG")});
    }
}
