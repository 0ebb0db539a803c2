/*
 * Registers the cross-chapter errors of a questionnaire and runs the rules behind them.
 * CatalogoCruzado appends a code, a title and a help text for each error; CriticaCruzada then
 * reads figures from four datasets, works out one condition per code and hands it to MostraErro,
 * JustifiqueErro or ConfirmeErro. The two methods are tied together only by the error codes, so a
 * number changed on one side must change on the other. Per-state rules compute their code from a
 * base plus the state's position, which makes the order of the state lists part of the contract.
 * The free helpers keep no state of their own and report through the TCriticaQARI object they are
 * given.
 */
#include "TCriticaQARI.h"

#include "CrossRuleHelpers.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/UnidadesFederacao.h"

#include <cmath>
#include <iterator>
#include <optional>

// Cross-chapter rules: revenue, costs and assets against the value of works executed (chapter H) and
// the materials consumed (chapter G), the table of registered developers, and three families of
// per-state rules on the regional distribution.

using namespace CrossRuleHelpers;

namespace {
// A field name or reference as written; read without building a text, made one only where a list needs it.
QLatin1StringView s(const char* texto)
{
    // The view owns nothing and points at the caller's characters, so the text must outlive it;
    // the callers here pass string literals, which last for the whole run. Inside a QStringList
    // initialiser each view converts to a QString, and that is where the copy is made.
    return QLatin1StringView(texto);
}

// Equal to one of the values of chapter H: works as main contractor, as subcontractor, or their total.
bool igualAoCapituloH(double valor, Dataset& Atv)
{
    // Doubles are compared exactly, with no tolerance: 1500.00 matches 1500.00 but not 1500.01.
    // Zero matches a works field that is zero, so the caller has to rule out an empty receipt
    // first, as receitaIgualAsObras does.
    return valor == Atv.number(s("VH098")) || valor == Atv.number(s("VH099")) || valor == Atv.number(s("VH100"));
}

// References "db0B1VB023" to "db0B1VB027".
QStringList focoReceitas23a27()
{
    // Rules 133, 186, 194 and 249 join this list to their own references with +, so a change here
    // alters what all four of them point to.
    return {s("db0B1VB023"), s("db0B1VB024"), s("db0B1VB025"), s("db0B1VB026"), s("db0B1VB027")};
}

// Intermediate consumption and production value, as the economic rule on intermediate consumption
// defines them.
double consumoIntermediario(Dataset& Eco)
{
    // One side of rule 151; valorDaProducao gives the other. These sixteen fields are also spelled
    // out in the help text of error 151, so the two lists have to change together.
    double ci = 0;
    for (const char* campo : {"VC047", "VC048", "VC049", "VC050", "VC052A", "VC052B", "VC052C", "VC053", "VC054",
                              "VC056", "VC057", "VC059", "VC060", "VC062A", "VC064", "VC065"})
        ci += Eco.number(s(campo));
    return ci;
}

// Starts from the works total and applies two lists, one added and one subtracted; a field's sign
// depends purely on which list it stands in. With VH100 = 1000, VB023 = 200, VB028 = 50, VC051 =
// 30 and the rest zero, the result is 1000 + 200 - 50 - 30 = 1120. The result can be negative when
// the deductions outweigh the receipts.
double valorDaProducao(Dataset& Eco, Dataset& Atv)
{
    double vp = Atv.number(s("VH100"));
    for (const char* campo : {"VB022A", "VB023", "VB024", "VB025", "VB026", "VB027", "VB031"})
        vp += Eco.number(s(campo));
    // Subtracted items. They match the terms with a minus sign in the formula quoted by the help
    // text of error 151.
    for (const char* campo : {"VB028", "VB029", "VB029A", "VC051", "VC052D"})
        vp -= Eco.number(s(campo));
    return vp;
}

// The state code of UF matches state i of the grid.
bool sedeNoEstado(Dataset& Cad, int i)
{
    // Positions run from 1 to kCount, not from 0. Blanks around the stored code are dropped before
    // the comparison, so "SP " still matches "SP", but upper and lower case are told apart.
    return Cad.text(s("UF")).trimmed() == QString::fromLatin1(UnidadesFederacao::unidade(i)->codigo);
}

// Receipts of chapter B1 that rules 58, 59, 153, 154, 155 and 188 compare with chapter H, in run order.
void receitaIgualAsObras(TCriticaQARI& c, int codigo, const char* campo, Dataset& Eco, Dataset& Atv,
                         const QStringList& campos)
{
    // Leaves before any field is read when the code is not in force. The same gate stands in front
    // of the other rules here.
    if (!c.ErroExiste(codigo))
        return;
    // A receipt of zero is excluded because a company with neither this receipt nor works would
    // otherwise match on 0 == 0. With VB023 = 500 and VH099 = 500 the condition holds even if
    // VH098 and VH100 differ, since one match is enough. The call is made with a false condition
    // too; the decision is left to JustifiqueErro.
    const double valor = Eco.number(s(campo));
    c.JustifiqueErro(codigo, valor != 0 && igualAoCapituloH(valor, Atv), c.TituloErro(codigo), {}, campos);
}

// Builds the reference list of the receipt rules: the receipt under test first, then the two works
// fields whose total is VH100. Rule 188 does not use it and points to its own receipt alone.
QStringList focoReceitaEObras(const char* foco)
{
    return {s(foco), s("db00HVH098"), s("db00HVH099")};
}

// Head office in the state and no salaries there (codes 89-115).
void semDadosRegionais(TCriticaQARI& c, Dataset& Cad, Dataset& Reg)
{
    // Each state has its own code, so a single state's rule can be out of force while the others
    // still run; that is why the test sits inside the loop and continues rather than returns.
    for (int i = 1; i <= UnidadesFederacao::kCount; ++i) {
        // Position 1 gives 89 and position 27 gives 115. São Paulo, twentieth in the list of the
        // catalogue, gives 88 + 20 = 108, the same as 89 + 19 there, where the index starts at 0.
        const int codigo = 88 + i;
        if (!c.ErroExiste(codigo))
            continue;
        // SalariosDoEstado yields the number of a grid cell; CampoRegional turns that number into
        // the field name to read and FocoRegional into the reference to point to. Using one number
        // for both keeps the value tested and the cell shown in step.
        const int salarios = SalariosDoEstado(i);
        // The salaries cell alone decides; costs, works and persons of the state are not looked
        // at. Since sedeNoEstado is tested first, the grid is read just for a state that matches
        // UF.
        c.JustifiqueErro(codigo, sedeNoEstado(Cad, i) && Reg.number(CampoRegional(salarios)) == 0, c.TituloErro(codigo),
                         {}, {FocoRegional(salarios)});
    }
}

// The state's share of the costs, turned into money, exceeds its share of the works (codes 158-184).
void custoAcimaDasObras(TCriticaQARI& c, Dataset& Eco, Dataset& Atv, Dataset& Reg)
{
    // The totals are the same for all states, so they are read once, ahead of the loop. Each total
    // has a part for development of property: VC052E on the side of costs and VB022A on the side
    // of works.
    const double custos = Eco.number(s("VC052")) + Eco.number(s("VC052E"));
    const double obras = Atv.number(s("VH100")) + Eco.number(s("VB022A"));
    for (int i = 1; i <= UnidadesFederacao::kCount; ++i) {
        // Position 1 gives 158, position 27 gives 184.
        const int codigo = 157 + i;
        if (!c.ErroExiste(codigo))
            continue;
        // Both grid values are percentages of the totals above, not amounts, which is why neither
        // can be compared with the other directly.
        const double custo = Reg.number(CampoRegional(CustosDoEstado(i)));
        const double obra = Reg.number(CampoRegional(ObrasDoEstado(i)));
        // Both sides would be divided by 100 to give money, so the division is left out. With
        // costs of 1000 and a share of 60, against works of 2000 and a share of 25, the test is
        // 60000 > 50000, that is 600 against 500, and the rule applies although the company's
        // works exceed its costs overall. Equal amounts pass, and a state with no share of the
        // costs is left out.
        c.ConfirmeErro(codigo, custo != 0 && custos * custo > obras * obra, c.TituloErro(codigo), {},
                       {FocoRegional(CustosDoEstado(i))});
    }
}

// Head office in the state with all salaries there but no costs or no works (codes 221-247). The
// percentages are rounded half to even, as the grid shows whole numbers.
void semCustosOuObras(TCriticaQARI& c, Dataset& Cad, Dataset& Reg)
{
    // Without the rounding, a share such as 99.6 would not count as all the salaries and 0.4 would
    // not count as none. Halves go to the even neighbour: 99.5 becomes 100 and 0.5 becomes 0,
    // while 1.5 becomes 2. nearbyint follows the rounding mode in force, which is half to even by
    // default.
    const auto inteiro = [&Reg](int numero) { return std::nearbyint(Reg.number(CampoRegional(numero))); };
    for (int i = 1; i <= UnidadesFederacao::kCount; ++i) {
        // Position 1 gives 221, position 27 gives 247.
        const int codigo = 220 + i;
        if (!c.ErroExiste(codigo))
            continue;
        const int salarios = SalariosDoEstado(i);
        const int custos = CustosDoEstado(i);
        const int obras = ObrasDoEstado(i);
        // Salaries of 100 with costs of 0.3 and works of 80 meet the condition, because one
        // missing column is enough. For a given state this cannot hold together with the rule in
        // semDadosRegionais: that one needs salaries of exactly 0, this one salaries that round to
        // 100.
        const bool condicao = sedeNoEstado(Cad, i) && inteiro(salarios) == 100 && (inteiro(custos) == 0 || inteiro(obras) == 0);
        c.JustifiqueErro(codigo, condicao, c.TituloErro(codigo), {},
                         {FocoRegional(salarios), FocoRegional(custos), FocoRegional(obras)});
    }
}

// The monthly staff falls at least once from one month to the next.
bool pessoalCaiu(Dataset& Eco)
{
    // The fields must stay in calendar order, since neighbours in the array are compared as
    // consecutive months. Rule 185 builds its references from the same range, 9 to 20, and has to
    // be changed along with this array.
    static const char* const meses[] = {"VA009", "VA010", "VA011", "VA012", "VA013", "VA014",
                                        "VA015", "VA016", "VA017", "VA018", "VA019", "VA020"};
    // Twelve months give eleven pairs; testing mes + 1 against the size keeps the read of the
    // following month inside the array.
    for (size_t mes = 0; mes + 1 < std::size(meses); ++mes) {
        const double atual = Eco.number(QLatin1StringView(meses[mes]));
        const double seguinte = Eco.number(QLatin1StringView(meses[mes + 1]));
        // Equal months are not a fall. The sequence 10, 12, 12, 11 returns true at the last pair
        // even though the staff ends above where it began; a month left at zero after a month with
        // staff counts as a fall as well.
        if (atual > seguinte)
            return true;
    }
    return false;
}
}

// Appends to the list it is given without clearing it, so entries already there are kept. The
// single errors come first and the three per-state families after them, so the list is not in
// ascending order of code. ano goes into the help texts of 120, 145, 146 and 147 as plain text,
// exactly as passed.
void TCriticaQARI::CatalogoCruzado(TArrRecErro& erros, const QString& ano)
{
    erros.append({51, QStringLiteral("Capítulos G/C2 - Valor do consumo dos materiais de construção maior que o custo de materiais de construção. Corrija"),
                  QStringLiteral("Corrija os valores informados no capítulo C2 item 48 ou no capítulo G item 97.")});
    erros.append({58, QStringLiteral("Capítulos B1/H - Receita com serviços técnicos (item 23) igual ao valor das obras e/ou serviços da construção (item 100)"),
                  QStringLiteral("Se esta receita for proveniente de obras e/ou serviços da construção prestados pela própria empresa, informe-a no item 22;  caso esteja certo, justifique porquê essa receita foi igual ao valor das obras e/ou serviços da construção.")});
    erros.append({59, QStringLiteral("Capítulos B1/H - Receita com loc.de mão-de-obra (item 26) igual ao valor das obras e/ou serv. da construção (item 100)"),
                  QStringLiteral("Se esta receita for proveniente de obras e/ou serviços da construção prestados pela própria empresa, informe-a no item 22;  caso esteja certo, justifique porquê essa receita foi igual ao valor das obras e/ou serviços da construção.")});
    erros.append({116, QStringLiteral("Total da regionalização de pessoal diferente do total do capítulo de A. Corrija"),
                  QStringLiteral("Confira o pessoal registrado nos dados de regionalização, com o total do capítulo A.")});
    // The title has two %s places, filled by rule 120 in CriticaCruzada with the works first and
    // the costs second. The number of places and their order must match the values given there.
    erros.append({120, QStringLiteral("Capítulos C2/H - Valor das obras e/ou serviços da construção %s menor que seus custos %s. Corrija"),
        QStringLiteral("IInforme no capítulo H, o valor correspondente a proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro, sem deduções de vendas e impostos, correspondente a execução das obras e/ou serviços ")
            + QStringLiteral("da construção efetivamente executados no ano; e no capítulo C2, informe os custos efetivamente incorridos no ano.")});
    // Here the order of the two %s places is the reverse of error 120: costs first, then receipts,
    // as rule 133 passes them.
    erros.append({133, QStringLiteral("Empresa com a soma dos custos e despesas (%s), maior que o valor das obras e/ou serv. da construção mais as outras receitas (%s)."),
                  QStringLiteral("Verificar os valores dos custos e despesas (capítulos C1, C2, C2A e C3) e os valores das receitas (capítulos B1), além do capitulo H; caso estejam certos e informados pelo regime de competência, justifique porquê os custos e despesas foram maiores que o valor das incorporações, obras e/ou serviços da construção executados no ano e do total das receitas")});
    // The doubled percent signs stand for a literal percent in a title that goes through
    // PreencheTitulo. The limits named here, 25% and 250%, are coded separately in rule 134, as a
    // quarter and as 2.5 times the receipt.
    erros.append({134, QStringLiteral("Capítulo H/B1 - O Valor das Obras deve estar entre 25%% e 250%% do valor da receita bruta da construção."),
                  QStringLiteral("Verificar os valores informados no capítulo H e no capítulo B1 item 22; caso estejam certos, justifique")});
    erros.append({145, QStringLiteral("Capítulos H/B1 - Informou o valor das obras e serviços da construção igual à receita líquida. Corrija"),
        QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro, ")
            + QStringLiteral("sem deduções de vendas e impostos,  correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano.")});
    erros.append({146, QStringLiteral("Capítulos H/C2 - Informou o valor das obras e/ou serviços da construção igual ao consumo de materiais de construção. Corrija"),
        QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro,")
            + QStringLiteral(" sem deduções de vendas e impostos, correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; não somente o valor do consumo de materiais de construção.")});
    erros.append({147, QStringLiteral("Capítulos H/C2 - Informou o valor dos custos das obras/serviços da construção igual ao valor das obras/serviços. Corrija"),
        QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro,")
            + QStringLiteral(" sem deduções de vendas e impostos,  correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; não somente os custos das obras/serviços da construção.")});
    // The formula at the end of this help text repeats, item by item, the field lists of
    // consumoIntermediario and valorDaProducao. The text is not built from them, so a field moved
    // in one place has to be moved by hand in the other.
    erros.append({151, QStringLiteral("Empresa com Valor Adicionado negativo."),
                  QStringLiteral("Verificar os valores dos custos (capítulo C2, C2A e C3) e os valores das obras e/ou serviços da construção mais as incorporações mais as receitas suplementares; caso estejam certos e informados pelo regime de competência, justifique porquê os custos foram maiores que o valor das obras e/ou serviços da construção mais as incorporações. (itens c047+c048+c049+c050+c052A+c052B+c052C+c053+c054+c056+c057+c059+c060+c062A+c064+c065) > (c100+c022A+c023+c024+c025+c026+c027- c028 - c029 - c029A +c031-c051-052D)")});
    erros.append({153, QStringLiteral("Capítulo B1/H - Receita com vendas de material de construção igual ao valor das obras e/ou serviços da construção"),
                  QStringLiteral("Se esta receita for proveniente de obras e/ou serviços da construção, informe-a no capitulo B1 item 22; caso esta receita não seja da atividade de construção, justifique porquê essa receita foi igual ao valor das obras e/ou serviços da construção (cap. H).")});
    erros.append({154, QStringLiteral("Capítulo B1/H - Receita com revenda de imóveis igual ao valor das obras e/ou serviços da construção"),
                  QStringLiteral("Se esta receita for proveniente de obras e/ou serviços da construção, informe-a no capitulo B1 item 22; caso esta receita não seja da atividade de construção, justifique porquê essa receita foi igual ao valor das obras e/ou serviços da construção (cap. H).")});
    erros.append({155, QStringLiteral("Capítulo B1/H - Receita com outras atividades igual ao valor das obras e/ou serviços da construção"),
                  QStringLiteral("Se esta receita for proveniente de obras e/ou serviços da construção, informe-a no capitulo B1 item 22; caso esta receita não seja da atividade de construção, justifique porquê essa receita foi igual ao valor das obras e/ou serviços da construção (cap. H).")});
    erros.append({185, QStringLiteral("Capítulo C1 item 44 - Houve demissão no ano e não foram pagas indenizações trabalhistas"),
                  QStringLiteral("Verificar o motivo de não haver informação de indenizações trabalhistas, visto que indica ter havido dispensa de pessoal, caso esteja certo, justifique.")});
    erros.append({186, QStringLiteral("Capítulos B1/H - Somatório da receita bruta de obras com as receitas suplementares igual ao valor das obras e/ou serviços da construção"),
                  QStringLiteral("Verificar os valores das receitas suplementares (itens 22A ao 26) e da receita bruta de obras (item 22) em relação ao valor das obras (item 100); caso esteja certo, justifique.")});
    erros.append({187, QStringLiteral("Capítulo B1 - Empresa com receita liquida negativa. Corrija"),
                  QStringLiteral("As informações devem ser no regime de competência, logo receita maior que deduções e impostos sobre vendas.")});
    erros.append({188, QStringLiteral("Capítulo B1/ H - Receita de incorporação de imóveis igual ao valor das obras e/ou serviços da construção."),
                  QStringLiteral("Se esta receita, item 22A, for proveniente de obras e/ou serviços da construção prestados pela própria empresa, informe-a no item 22; caso esteja certo, justifique.")});
    erros.append({194, QStringLiteral("Capítulo B1 - Não informou receita de obras e/ou serviços da construção e/ou incorporação."),
                  QStringLiteral("Se as receitas discriminadas nos itens 023 a 027 forem provenientes de construção, informe-as no item 022 e/ou 022A; caso não tenha auferido receita de obras e/ou serviços da construção e/ou incorporação, justifique a informação.")});
    erros.append({197, QStringLiteral("Capítulo B1/C2A - Empresa classificada como incorporação de empreendimentos imobiliários executados por terceiros, não informou receita e custos de incorporação"),
                  QStringLiteral("Se a empresa classificada como incorporadora e não realizou incorporação (item 22A) e nem realizou custos (item 52E), informe no quadro justificativa.")});
    erros.append({198, QStringLiteral("Capítulo H - Empresa não informou o valor das obras e/ou serviços da construção e está cadastrada como construtora"),
                  QStringLiteral("Se a empresa cadastrada como construtora e não executou obras e/ou serviços da construção, informe no quadro justificativa.")});
    erros.append({248, QStringLiteral("Capítulo E3 - Ativo Imobilizado maior que o total do ativo"),
                  QStringLiteral("Verifique o valor do ativo Imobilizado e do total do ativo, caso se confirme justifique.")});
    // The limit in this title is fixed text; rule 249 compares with its own number, 4800000, so
    // both need the same change.
    erros.append({249, QStringLiteral("Capítulo B - Empresa optante pelo Simples com receita bruta maior que R$ 4.800.000,00"),
                  QStringLiteral("A empresa declara que é optante pelo Simples no entanto, a receita bruta (soma dos itens 22 ao 27) ultrapassa o limite estabelecido pela legislação vigente. Verifique, caso se confirme justifique.")});
    erros.append({253, QStringLiteral("Capítulo E - Empresa sem informação de ativo"),
                  QStringLiteral("Verifique a ausência de informação nos capítulos E1, E2 e E3, caso se confirme, justifique.")});

    // No regional data for the state of the head office (89-115).
    const QList<QPair<QString, QString>> semDados = {
        {QStringLiteral("Empresa com Sede em Rondônia sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Rondônia, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Acre sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Acre, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Amazonas sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Amazonas, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Roraima sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Roraima, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Pará sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Pará, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Amapá sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Amapá, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Tocantins sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Tocantins, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Maranhão sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Maranhão, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Piauí sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Piauí, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Ceará sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Ceará, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Rio Grande do Norte sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Rio Grande do Norte, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede na Paraíba sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede na Paraíba, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Pernambuco sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Pernambuco, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Alagoas sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Alagoas, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Sergipe sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Sergipe, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede na Bahia sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede na Bahia, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Minas Gerais sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Minas Gerais, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Espírito Santo sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Espírito Santo, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Rio de Janeiro sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Rio de Janeiro, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em São Paulo sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em São Paulo, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Paraná sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Paraná, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Santa Catarina sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Santa Catarina, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Rio Grande do Sul sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Rio Grande do Sul, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Mato Grosso do Sul sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Mato Grosso do Sul, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Mato Grosso sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Mato Grosso, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede em Goiás sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Goiás, mas não informou a regionalização.")},
        {QStringLiteral("Empresa com Sede no Distrito Federal sem dados de regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Distrito Federal, mas não informou a regionalização.")},
    };
    // The position in the list fixes the code: Rondônia at index 0 gets 89 and the Distrito
    // Federal at index 26 gets 115. An entry inserted or moved shifts the codes after it, and
    // semDadosRegionais would then report one state under the text of another.
    for (int i = 0; i < semDados.size(); ++i)
        erros.append({89 + i, semDados.at(i).first, semDados.at(i).second});

    // Costs above works in a state (158-184), one help text for all.
    const QStringList custoObras = {
        QStringLiteral("Regionalização - Custo maior que Obras em RO"),
        QStringLiteral("Regionalização - Custo maior que Obras no AC"),
        QStringLiteral("Regionalização - Custo maior que Obras no AM"),
        QStringLiteral("Regionalização - Custo maior que Obras em RR"),
        QStringLiteral("Regionalização - Custo maior que Obras no PA"),
        QStringLiteral("Regionalização - Custo maior que Obras no AP"),
        QStringLiteral("Regionalização - Custo maior que Obras em TO"),
        QStringLiteral("Regionalização - Custo maior que Obras no MA"),
        QStringLiteral("Regionalização - Custo maior que Obras no PI"),
        QStringLiteral("Regionalização - Custo maior que Obras no CE"),
        QStringLiteral("Regionalização - Custo maior que Obras no RN"),
        QStringLiteral("Regionalização - Custo maior que Obras na PB"),
        QStringLiteral("Regionalização - Custo maior que Obras em PE"),
        QStringLiteral("Regionalização - Custo maior que Obras em AL"),
        QStringLiteral("Regionalização - Custo maior que Obras em SE"),
        QStringLiteral("Regionalização - Custo maior que Obras na BA"),
        QStringLiteral("Regionalização - Custo maior que Obras em MG"),
        QStringLiteral("Regionalização - Custo maior que Obras no ES"),
        QStringLiteral("Regionalização - Custo maior que Obras no RJ"),
        QStringLiteral("Regionalização - Custo maior que Obras em SP"),
        QStringLiteral("Regionalização - Custo maior que Obras no PR"),
        QStringLiteral("Regionalização - Custo maior que Obras em SC"),
        QStringLiteral("Regionalização - Custo maior que Obras no RS"),
        QStringLiteral("Regionalização - Custo maior que Obras no MS"),
        QStringLiteral("Regionalização - Custo maior que Obras no MT"),
        QStringLiteral("Regionalização - Custo maior que Obras em GO"),
        QStringLiteral("Regionalização - Custo maior que Obras no DF"),
    };
    // Kept in one variable because the 27 entries share it; QString is implicitly shared, so
    // appending it repeatedly does not copy the characters.
    const QString ajudaCustoObras = QStringLiteral(
        "O percentual convertido em valor, informado na coluna de obras e/ou serviços executados deve ser maior que seus custos, visto que esses valores foram incorridos no ano; caso esteja certo, confirme.");
    // The index starts at 0 here and at 1 in custoAcimaDasObras, hence base 158 here and 157
    // there. São Paulo is 158 + 19 = 177 on this side and 157 + 20 = 177 on the other.
    for (int i = 0; i < custoObras.size(); ++i)
        erros.append({158 + i, custoObras.at(i), ajudaCustoObras});

    // No costs or works in the regional data for the state of the head office (221-247).
    const QList<QPair<QString, QString>> semCustos = {
        {QStringLiteral("Empresa com Sede em Rondônia sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Rondônia, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com Sede no Acre sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Acre, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com Sede no Amazonas sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Amazonas, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com Sede em Roraima sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Roraima, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com Sede no Pará sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Pará, mas não informou custos, incorporação, obras e serviços na regionalização")},
        {QStringLiteral("Empresa com sede em Amapá sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Amapá, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Tocantins sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Tocantins, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Maranhão sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Maranhão, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Piauí sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Piauí, mas não informou custos ou incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Ceará sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Ceará, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com Sede no Rio Grande do Norte sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Rio Grande do Norte, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede na Paraíba sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede na Paraíba, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Pernambuco sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Pernambuco, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Alagoas sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Alagoas, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Sergipe sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Sergipe, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede na Bahia sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede na Bahia, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Minas Gerais sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Minas Gerais, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Espirito Santo sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Espírito Santo, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Rio de Janeiro sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Rio de Janeiro, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em São Paulo sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em São Paulo, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Paraná sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Paraná, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Santa Catarina sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Santa Catarina, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Rio Grande do Sul sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Rio Grande do Sul, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Mato Grosso do Sul sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Mato Grosso do Sul, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Mato Grosso sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Mato Grosso, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede em Goiás sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede em Goiás, mas não informou custos, incorporação, obras e serviços na regionalização.")},
        {QStringLiteral("Empresa com sede no Distrito Federal sem custos ou incorporação, obras e serviços na regionalização"),
         QStringLiteral("A empresa informou que tem Sede no Distrito Federal, mas não informou custos, incorporação, obras e serviços na regionalização.")},
    };
    // Same link by position, with semCustosOuObras as the counterpart: index 19, São Paulo, gives
    // 221 + 19 = 240, and position 20 there gives 220 + 20 = 240.
    for (int i = 0; i < semCustos.size(); ++i)
        erros.append({221 + i, semCustos.at(i).first, semCustos.at(i).second});
}

// Runs the rules in ascending order of code, with the per-state families and the receipt
// comparisons called at their place in that order. The reporting method differs by kind of error:
// MostraErro for those whose title asks for a correction, ConfirmeErro for the costs above works
// in a state, and JustifiqueErro for the rest. Within a rule the condition is passed on as a
// value, so the reporting call happens whether or not it holds. A DbError from the developer
// look-up leaves the method at once, and the rules after that point do not run.
void TCriticaQARI::CriticaCruzada(Dataset& Cad, Dataset& Eco, Dataset& Atv, Dataset& Reg)
{
    // Short readers for the two datasets used most: e reads from Eco and a from Atv. They hold
    // references, so they are valid just while this call lasts.
    const auto e = [&Eco](const char* campo) { return Eco.number(QLatin1StringView(campo)); };
    const auto a = [&Atv](const char* campo) { return Atv.number(QLatin1StringView(campo)); };
    // Worked out once for rules 120, 145 and 198, which apply only when it is true. Each of the
    // three also lists db004OUTFORMASLIG among its references, so that the field behind the
    // exception can be reached.
    const bool semOutraLigacao = SemOutraLigacao(Cad.text(s("OUTFORMASLIG")));

    // The look-up in the table of registered developers runs at most once, when a rule first needs it.
    std::optional<bool> incorporadora;
    // Rules 197 and 198 both need this answer. The optional tells "not asked yet" from "asked, and
    // the answer is no"; a plain bool would need a second flag. If neither rule is in force, no
    // query is created.
    const auto empresaIncorporadora = [&]() {
        if (!incorporadora) {
            FConsulta = CriaConsulta();
            // The destructor drops the query on each way out of the block, including an exception
            // thrown by open(). Without it FConsulta, a member, would keep the query after this
            // method has ended.
            struct Libera {
                std::unique_ptr<Dataset>& consulta;
                ~Libera() { consulta.reset(); }
            } libera{FConsulta};
            // Thrown rather than taken as "not registered": a false answer would silence rule 197
            // and let rule 198 accuse a company whose registration was never checked.
            if (!FConsulta)
                throw DbError(QStringLiteral("Banco de dados da crítica indisponível."));
            FConsulta->setSql(QStringLiteral("select * from T_CadEmpresa where empresa = :pemp "));
            // The company code is bound as a parameter instead of being joined into the SQL text,
            // so its content cannot change the statement.
            FConsulta->setParam(QStringLiteral("pemp"), Cad.text(s("EMPRESA")));
            FConsulta->open();
            // Being present in the table is the whole answer; no column of the row is read. The
            // result has to be stored before the block ends, because the guard then destroys the
            // query. It is assigned after open(), so a failed query leaves the optional empty.
            incorporadora = !FConsulta->isEmpty();
        }
        return *incorporadora;
    };

    // The materials consumed may equal their cost but not exceed it: a cost of 800 against a
    // consumption of 900 meets the condition, 900 against 900 does not. A cost left at zero with
    // any positive consumption meets it too.
    if (ErroExiste(51))
        MostraErro(51, e("VC048") < a("VG097"), TituloErro(51), {}, {s("db00GVG092"), s("db0C2VC048")});
    // The helper is a free function, so it gets this object to reach ErroExiste, TituloErro and
    // JustifiqueErro.
    receitaIgualAsObras(*this, 58, "VB023", Eco, Atv, focoReceitaEObras("db0B1VB023"));
    receitaIgualAsObras(*this, 59, "VB026", Eco, Atv, focoReceitaEObras("db0B1VB026"));
    semDadosRegionais(*this, Cad, Reg);
    if (ErroExiste(116)) {
        // The persons column of the grid must add up to the staff total of chapter A.
        MostraErro(116, SomaColunaRegional(Reg, PessoasDoEstado(1)) != e("VA004"), TituloErro(116), {},
                   {FocoRegional(PessoasDoEstado(1))});
    }
    if (ErroExiste(120)) {
        const double obras = a("VH100");
        const double custos = e("VC052");
        // Works left at zero while costs are filled in also fall under this rule, since 0 is below
        // any positive cost. Equal amounts do not; those are the subject of rule 147.
        const bool condicao = obras < custos && semOutraLigacao;
        // The title is filled in only when the condition holds, which spares formatting two
        // amounts for a company without the error; otherwise an empty title goes along with the
        // false condition.
        MostraErro(120, condicao, condicao ? PreencheTitulo(TituloErro(120), {Moeda(obras), Moeda(custos)}) : QString(),
                   {}, {s("db0C2VC047"), s("db00HVH098"), s("db004OUTFORMASLIG")});
    }
    if (ErroExiste(133)) {
        // Adds one total from each of the chapters C1, C2, C2A and C3, the four named in the help
        // text of error 133.
        const double custos = e("VC046") + e("VC052") + e("VC052E") + e("VC067");
        // Works enter through VH100, the value executed, and not through the receipt VB022, which
        // is left out of the sum; adding both would count the same works twice.
        const double receitas = e("VB023") + e("VB024") + e("VB025") + e("VB026") + e("VB027") + e("VB022A") + a("VH100");
        // A company without works is left out however high its costs are. With costs of 1200,
        // works of 1000 and other receipts of 100, the test is 1200 > 1100 and the condition
        // holds; at 1100 against 1100 it does not.
        const bool condicao = a("VH100") != 0 && custos != 0 && custos > receitas;
        JustifiqueErro(133, condicao, condicao ? PreencheTitulo(TituloErro(133), {Moeda(custos), Moeda(receitas)}) : QString(), {},
                       QStringList{s("db0C1VC046"), s("db0C2VC052"), s("dbC2AVC052E"), s("db0C3VC067"), s("db0B1VB022A")}
                           + focoReceitas23a27() + QStringList{s("db00HVH100")});
    }
    if (ErroExiste(134)) {
        const double obras = a("VH100");
        const double receita = e("VB022");
        // Both limits belong to the accepted range: for a receipt of 1000, works from 250 to 2500
        // pass, while 249 and 2501 do not. With a receipt of zero, any positive works exceed 2.5 *
        // 0 and meet the condition. Works of zero are left out.
        const bool condicao = obras != 0 && (obras < receita / 4 || obras > 2.5 * receita);
        JustifiqueErro(134, condicao, condicao ? PreencheTitulo(TituloErro(134)) : QString(),
                       {}, {s("db0B1VB022"), s("db00HVH098"), s("db00HVH099")});
    }
    if (ErroExiste(145)) {
        MostraErro(145, a("VH100") == e("VB030") && semOutraLigacao, TituloErro(145), {},
                   {s("db0B1VB022"), s("db00HVH098"), s("db004OUTFORMASLIG")});
    }
    // Both values at zero would be equal as well, so one of them has to be tested against zero; as
    // they are equal at that point, it does not matter which.
    if (ErroExiste(146))
        MostraErro(146, e("VC048") == a("VH100") && a("VH100") != 0, TituloErro(146), {}, {s("db0C2VC048"), s("db00HVH098")});
    // Complements rule 120: that one takes works below the costs, this one works equal to them,
    // and here no exception is made for OUTFORMASLIG.
    if (ErroExiste(147))
        MostraErro(147, e("VC052") != 0 && e("VC052") == a("VH100"), TituloErro(147), {}, {s("db0C2VC047"), s("db00HVH098")});
    if (ErroExiste(151)) {
        // Value added is production less intermediate consumption, so comparing the two sides
        // tests its sign without the subtraction. Equal sides mean a value added of zero, which is
        // not negative and passes.
        JustifiqueErro(151, consumoIntermediario(Eco) > valorDaProducao(Eco, Atv), TituloErro(151), {},
                       {s("db0C2VC047"), s("dbC2AVC052A"), s("db0C3VC053"), s("db00HVH098"), s("db0B1VB022A"),
                        s("db0B2VB031"), s("db0C2VC051"), s("dbC2AVC052D")});
    }
    receitaIgualAsObras(*this, 153, "VB024", Eco, Atv, focoReceitaEObras("db0B1VB024"));
    receitaIgualAsObras(*this, 154, "VB025", Eco, Atv, focoReceitaEObras("db0B1VB025"));
    receitaIgualAsObras(*this, 155, "VB027", Eco, Atv, focoReceitaEObras("db0B1VB027"));
    // Costs above works state by state, codes 158 to 184.
    custoAcimaDasObras(*this, Eco, Atv, Reg);
    if (ErroExiste(185)) {
        // Built once, the first time this rule is in force, and kept for later calls; the content
        // is fixed, so it does not depend on the questionnaire. VC044 comes first, followed by the
        // twelve monthly fields.
        static const QStringList campos = [] {
            QStringList lista{QStringLiteral("db0C1VC044")};
            // The month number is padded to three digits with zeros: 9 gives db00AVA009 and 20
            // gives db00AVA020, the same twelve fields that pessoalCaiu compares.
            for (int mes = 9; mes <= 20; ++mes)
                lista.append(QStringLiteral("db00AVA%1").arg(mes, 3, 10, QLatin1Char('0')));
            return lista;
        }();
        JustifiqueErro(185, pessoalCaiu(Eco) && e("VC044") == 0, TituloErro(185), {}, campos);
    }
    if (ErroExiste(186)) {
        const double obras = a("VH100");
        // Running totals, each built on the one before: item 22 with 22A, then with 23 and 24
        // together, then 25, 26 and 27 one at a time. The works are compared with each stage, so
        // the match is found at whatever point the chain of receipts reaches their value.
        const double com22A = e("VB022") + e("VB022A");
        const double com24 = com22A + e("VB023") + e("VB024");
        const double com25 = com24 + e("VB025");
        const double com26 = com25 + e("VB026");
        const double com27 = com26 + e("VB027");
        // Works equal to item 22 alone are excluded first. Otherwise a company with no other
        // receipts would match every stage, since all the totals would then equal VB022. Example:
        // VB022 = 500, VB022A = 100, VB023 = 50, the others zero and works of 650 match from the
        // second stage on, because 500 + 100 + 50 = 650.
        const bool condicao = obras != e("VB022")
            && (obras == com22A || obras == com24 || obras == com25 || obras == com26 || obras == com27);
        JustifiqueErro(186, condicao, TituloErro(186), {},
                       QStringList{s("db0B1VB022"), s("db0B1VB022A")} + focoReceitas23a27() + QStringList{s("db00HVH098")});
    }
    // A net receipt of exactly zero passes; it must be below zero to count.
    if (ErroExiste(187))
        MostraErro(187, e("VB030") < 0, TituloErro(187), {}, {s("db0B1VB022")});
    receitaIgualAsObras(*this, 188, "VB022A", Eco, Atv, {s("db0B1VB022A")});
    if (ErroExiste(194)) {
        // Tested as a sum, so it tells whether the other receipts amount to something, not which
        // of them is filled in; the references therefore list all five next to the two that are
        // missing.
        const double outras = e("VB023") + e("VB024") + e("VB025") + e("VB026") + e("VB027");
        JustifiqueErro(194, e("VB022") == 0 && e("VB022A") == 0 && outras != 0, TituloErro(194), {},
                       QStringList{s("db0B1VB022"), s("db0B1VB022A")} + focoReceitas23a27());
    }
    if (ErroExiste(197)) {
        // The look-up stands first, so the table is queried whenever this rule is in force,
        // whatever the amounts are. One of the two amounts at zero is enough for a registered
        // developer to meet the condition.
        JustifiqueErro(197, empresaIncorporadora() && (e("VB022A") == 0 || e("VC052E") == 0), TituloErro(197), {},
                       {s("db0B1VB022A"), s("dbC2AVC052E")});
    }
    if (ErroExiste(198)) {
        // The opposite case to rule 197: a company that is not in the table counts as a builder.
        // If rule 197 has already run, its answer is reused; if it was not in force, the query
        // happens here.
        JustifiqueErro(198, !empresaIncorporadora() && a("VH100") == 0 && semOutraLigacao, TituloErro(198), {},
                       {s("db00HVH100"), s("db004OUTFORMASLIG")});
    }
    // Head office with all salaries but no costs or no works, codes 221 to 247.
    semCustosOuObras(*this, Cad, Reg);
    if (ErroExiste(248)) {
        // VE089A is the amount that may not exceed VE089. With VE089A = 500 and VE089 = 300 the
        // condition holds; equal values pass, and so does a company that left VE089A at zero.
        JustifiqueErro(248, e("VE089A") != 0 && e("VE089") < e("VE089A"), TituloErro(248), {},
                       {s("db0E3VE089A"), s("db0E3VE089")});
    }
    if (ErroExiste(249)) {
        // Item 22 and 22A plus the five receipts from 23 to 27, before any deduction.
        const double receitaBruta = e("VB022") + e("VB022A") + e("VB023") + e("VB024") + e("VB025") + e("VB026") + e("VB027");
        // VB320 is compared as text with exactly "1", so other content, including an empty field,
        // leaves the company out. The limit itself is still accepted: 4800000.00 passes and
        // 4800000.01 does not.
        JustifiqueErro(249, Eco.text(s("VB320")) == QStringLiteral("1") && receitaBruta > 4800000, TituloErro(249), {},
                       QStringList{s("db0B1VB320"), s("db0B1VB022"), s("db0B1VB022A")} + focoReceitas23a27());
    }
    if (ErroExiste(253)) {
        // The total is what is tested: one positive amount in any of the six fields is enough to
        // show that assets were declared, provided no negative amount cancels it.
        const double ativo = e("VE074") + e("VE078") + e("VE083") + e("VE088") + e("VE089") + e("VE089A");
        JustifiqueErro(253, ativo == 0, TituloErro(253), {},
                       {s("db0E1VE074"), s("db0E1VE078"), s("db0E1VE083"), s("db0E2VE088"), s("db0E3VE089"),
                        s("db0E3VE089A")});
    }
}
