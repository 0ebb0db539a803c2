/*
 * Supplies the user-facing texts for the economic rules and drives one pass of those rules over a
 * questionnaire. The integer code joins three places: the catalogue entry with title and hint, the
 * two run lists, and the table that maps a code to the routine doing the check. CriticaEconomica
 * wraps the data sets in one context, walks the first list, clears the stored matches for tag 192,
 * then walks the second list, skipping codes that ErroExiste rejects. A new rule therefore needs
 * its code in the catalogue, in one run list and in the table.
 */
#include "TCriticaQARI.h"

#include "EconomicRuleContext.h"
#include "EconomicRules.h"
#include "THelpCatch.h"

#include "store/Dataset.h"

// Economic rules: staff, revenue and outsourcing (CriticaEconomicaPessoal.cpp); costs, result and
// assets (CriticaEconomicaCustos.cpp). This file holds their catalogue entries and the order in which
// they run.

namespace {
// Hints that consist of two separate sentences, such as those of 35, 37, 283 and 250, use this to
// start the second one on a new line.
const QString kNl = QStringLiteral("\r\n");

// Run order, split where the matches of tag 192 from an earlier run are removed.
constexpr int kAntesDa192[] = {11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,
                               28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  44,  45,  46,
                               47,  48,  49,  121, 127, 282, 283, 284, 128, 129, 130, 131, 132, 135, 286, 136, 287,
                               137, 138, 140, 143, 156};
// Rule 192 has to stay at the head of this list or at least inside it. Moved to the first list, it
// would run before the clearing step and lose the matches it had just recorded.
constexpr int kDesdeA192[] = {192, 204, 205, 206, 207, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 220, 250,
                              251, 252, 254, 255, 256, 258, 259, 261, 262, 263, 264, 265, 280, 281, 288, 289, 290};

// Gives access to the one code-to-routine table shared by all calls. Callers get a const
// reference, so the set of routines cannot be changed through it during a run.
const EconomicRuleTable& regras()
{
    // The lambda runs once, on the first call, and C++ guarantees that this initialisation of a
    // local static is done by a single thread. Later calls reuse the finished table, which lives
    // until the program ends. Nothing specific to one questionnaire may go into it; such data
    // travels in the context instead.
    static const EconomicRuleTable tabela = [] {
        EconomicRuleTable t;
        // Both functions add to the same table, so a code registered by one must not be reused by
        // the other for a different rule.
        AddStaffRevenueRules(t);
        AddCostResultRules(t);
        return t;
    }();
    return tabela;
}
}

// Appends to whatever erros already holds and never clears it, so calling this twice on the same
// list would enter the texts twice. Entries are grouped by subject rather than by number: 140
// follows 29, and 258 comes before 30. An entry's position therefore says nothing about its code.
void TCriticaQARI::CatalogoEconomico(TArrRecErro& erros, const QString& ano)
{
    // The year has no influence here: the same codes and texts are added whatever value is passed.
    Q_UNUSED(ano)
    const QString& nl = kNl;

    // Staff, salaries, revenue and outsourcing.
    erros.append({11, QStringLiteral("Capítulo A item 5 - Tem pessoal ligado sem salários. Corrija"),
        QStringLiteral("Informar o valor dos salários.")});
    erros.append({12, QStringLiteral("Capítulo A item 6 - Tem pessoal não ligado sem salários. Corrija"),
        QStringLiteral("Informar o valor dos salários.")});
    erros.append({13, QStringLiteral("Capítulo A item 8 - Empresa não pagou salários"),
        QStringLiteral("Verifique se a empresa não tem pessoal ocupado no ano de referência e seus respectivos salários e/ou remunerações.")});
    // This hint recurs for the other sum checks (15, 30, 31, 33, 39, 40 and 44 to 47). It sends
    // the user to the parts first, because overwriting the total would hide a mistyped part. With
    // parts 10 and 15 and a total of 35, the wrong figure may be the 15 that should have been 25.
    erros.append({14, QStringLiteral("Soma das parcelas do pessoal ocupado não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({15, QStringLiteral("Soma das parcelas dos salários não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    // Item 20 is the December headcount, as the month titles further down show, and the hint
    // requires it to equal item 4. If item 4 says 40 and December says 38, one of the two has to
    // change.
    erros.append({29, QStringLiteral("Diferença de informação do pessoal em dezembro"),
        QStringLiteral("Informe no item 20 o mesmo pessoal do item 4.")});
    // Narrower than 13, which speaks of a company that paid no salaries. Here salaries were paid
    // to staff not linked to construction while the linked staff has none.
    erros.append({140, QStringLiteral("Capitulo A item 05 - Empresa não pagou salários ao pessoal ligado à construção"),
        QStringLiteral("Verifique se não pagou salário ao pessoal ligado à construção, visto que a empresa pagou salários para o pessoal não ligado à construção.")});
    erros.append({143, QStringLiteral("Capitulo A - Não informou o número de pessoas ocupadas por mês."),
        QStringLiteral("Informe o número de pessoas ocupadas nos meses em operação.")});
    // December is covered by three texts: 27 from the month loop, this one, which asks for a
    // reason for a reduction, and 259, which asks for a reason for an increase. A change to the
    // wording of one should keep them distinguishable.
    erros.append({258, QStringLiteral("Capítulo A - Empresa em operação com Pessoal ocupado em dezembro fora do limite"),
        QStringLiteral("Verifique o pessoal informado mês a mês; caso esteja certo, justifique a redução de pessoal.")});
    erros.append({259, QStringLiteral("Capítulo A - Pessoal ocupado em dezembro semelhante ao total do ano"),
        QStringLiteral("Verifique o pessoal em dezembro; caso esteja certo, justifique a elevação de pessoal.")});
    erros.append({30, QStringLiteral("Soma das parcelas da receita líquida não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({31, QStringLiteral("Soma das parcelas de outras receitas  não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({32, QStringLiteral("Capítulo B3 - Empresa com maior parte da receita proveniente de atividade no exterior"),
        QStringLiteral("Confira a informação das parcelas do capítulo B3 e do capítulo B1; caso esteja certo, confirme.")});
    erros.append({121, QStringLiteral("Capítulo B - Empresa não informou a opção (sim ou não) ao Simples Nacional."),
        QStringLiteral("É obrigatório o preenchimento da opção (sim ou não) ao Simples Nacional.")});
    // Codes 128 to 132 share one pattern: the works revenue is repeated in another revenue line,
    // and the title names which one. The separate codes let the user see the offending pair
    // directly.
    erros.append({128, QStringLiteral("Capítulo B1 - Receita de obras e/ou serviços duplicada com serviços técnicos"),
        QStringLiteral("Verificar receita principal da empresa; caso esteja certo, justifique o porquê da igualdade entre essas receitas.")});
    erros.append({129, QStringLiteral("Capítulo B1- Receita de obras e/ou serviços duplicada com venda de materiais"),
        QStringLiteral("Verificar receita principal da empresa; caso esteja certo, justifique o porquê da igualdade entre essas receitas.")});
    erros.append({130, QStringLiteral("Capítulo B1 - Receita de obras e/ou serviços duplicada com revenda de imóveis"),
        QStringLiteral("Verificar receita principal da empresa; caso esteja certo, justifique o porquê da igualdade entre essas receitas.")});
    erros.append({131, QStringLiteral("Capítulo B1 - Receita de obras e/ou serviços duplicada com locação de mão-de-obra"),
        QStringLiteral("Verificar receita principal da atividade; caso esteja certo, justifique o porquê da igualdade entre essas receitas.")});
    erros.append({132, QStringLiteral("Capítulo B1 - Receita de obras e/ou serviços duplicada com outras atividades"),
        QStringLiteral("Verificar receita principal da empresa; caso esteja certo, justifique o porquê da igualdade entre essas receitas.")});
    // The comparison described here is wider than that of 252. This text sets the activity abroad
    // against works, incorporation and equity results (items 22, 22A and 34), and speaks of
    // exceeding them. Text 252 concerns equality and mentions just 22 plus 22A.
    erros.append({138, QStringLiteral("Capítulo B3 - Atividade de construção no exterior maior que a receita bruta de obras e/ou serviços, de incorporação de imóveis e de participações societárias. Corrija"),
        QStringLiteral("Informar também as receitas no exterior no capítulo B1 itens 022 e 022A e/ou capítulo B2 item 34.")});
    // The base is the sum of items 22 and 22A, not total revenue. With 22 at 700,000 and 22A at
    // 300,000, an item 27 of 600,000 gives 60 percent and is past the stated limit, while 400,000
    // gives 40 percent and is not.
    erros.append({204, QStringLiteral("Capítulo B1 - Relação das receitas com outras atividades e a receita de obras e incorporação, maior que 50%%"),
        QStringLiteral("Verificar os valores das receitas com outras atividades (item 27) em relação a receita bruta de obras e incorporações (itens 22 + 22A); caso esteja certo, justifique.")});
    erros.append({205, QStringLiteral("Capitulo B1/H - Informou receita das obras e serviços da construção e não informou o valor das obras e/ou serviços executados no ano"),
        QStringLiteral("Informe nos capítulos H e I o valor correspondente à execução das obras e/ou serviços da construção efetivamente executados pela empresa no ano.")});
    // Three texts deal with missing deductions at different widths: 211 concerns item 29 alone,
    // 212 the whole group of cancellations, discounts, taxes and PIS/Pasep, and 220 just item 29A
    // for companies outside the Simples Nacional.
    erros.append({211, QStringLiteral("Capítulo B1 item 29 - Não informou o valor dos impostos e contribuições s/serviços e vendas"),
        QStringLiteral("Informe ou justifique a ausência da informação.")});
    erros.append({212, QStringLiteral("Capítulo B1 - Não informou vendas canceladas, descontos incondicionais, impostos e contribuições s/serviços e vendas e PIS/Pasep"),
        QStringLiteral("Informe os valores de vendas canceladas, descontos incondicionais, impostos e contribuições sobre serviços e vendas e PIS/Pasep. Caso não tenha, justifique.")});
    erros.append({220, QStringLiteral("Capítulo B/B1 - Empresa não optante do Simples Nacional e não informou o valor do PIS/Pasep"),
        QStringLiteral("Verifique a ausência de informação do PIS/Pasep (item 29A), caso esteja certo justifique.")});
    erros.append({252, QStringLiteral("Capítulo B1/B3 - Empresa com a receita igual à atividade no exterior. Corrija"),
        QStringLiteral("Verifique as informações do capítulo B3, pois espera-se que estas devem ser menores que a soma dos itens 22 e 22A . Corrija a informação.")});
    // Zero is a valid answer here and differs from leaving the item blank. The second half of the
    // title covers figures copied from chapter A: item 321 is set against items 1 and 4, and item
    // 322 in the next entry against items 2 and 4.
    erros.append({48, QStringLiteral("Capítulo F item 321 - Não registrou zero ou valor é igual ao item 1 ou 4 do cap. A."),
        QStringLiteral("Informar o número de pessoas terceirizadas , ligadas à construção, em atividade na empresa; ou zero (0) caso não haja.")});
    erros.append({49, QStringLiteral("Capítulo F item 322 - Não registrou zero ou valor é igual ao item 2 ou 4 do cap. A"),
        QStringLiteral("Informar o número de pessoas terceirizadas , não ligadas a construção, em atividade na empresa; ou zero (0) caso não haja.")});
    // The reference group is items 001 plus 003, while 255 uses 002 plus 003. Item 003 thus counts
    // on both sides, so the two bases add up to more than the headcount when it is not zero.
    erros.append({254, QStringLiteral("Capítulo F item 321 - Terceirização elevada"),
        QStringLiteral("Verifique a informação do item 321 se comparado com as dos itens 001+003 do capítulo A, caso se confirme, justifique.")});
    erros.append({255, QStringLiteral("Capítulo F item 322 - Terceirização elevada"),
        QStringLiteral("Verifique a informação do item 322 se comparado com as dos itens 002+003 do capítulo A, caso se confirme, justifique.")});
    erros.append({288, QStringLiteral("Capítulo A/F - Empresa sem pessoal ocupado/salários e sem Terceirização"),
        QStringLiteral("Se a empresa não tem pessoal ocupado/salários, esperasse informação no capítulo F.")});
    // The array is indexed from zero, January first, and its order must match the loop below.
    // Being static, it is built on the first call and reused afterwards.
    static const QString meses[] = {
        QStringLiteral("Capítulo A item 9 - Pessoal ocupado em janeiro fora do limite"),
        QStringLiteral("Capítulo A item 10 - Pessoal ocupado em fevereiro fora do limite"),
        QStringLiteral("Capítulo A item 11 - Pessoal ocupado em março fora do limite"),
        QStringLiteral("Capítulo A item 12 - Pessoal ocupado em abril fora do limite"),
        QStringLiteral("Capítulo A item 13 - Pessoal ocupado em maio fora do limite"),
        QStringLiteral("Capítulo A item 14 - Pessoal ocupado em junho fora do limite"),
        QStringLiteral("Capítulo A item 15 - Pessoal ocupado em julho fora do limite"),
        QStringLiteral("Capítulo A item 16 - Pessoal ocupado em agosto fora do limite"),
        QStringLiteral("Capítulo A item 17 - Pessoal ocupado em setembro fora do limite"),
        QStringLiteral("Capítulo A item 18- Pessoal ocupado em outubro fora do limite"),
        QStringLiteral("Capítulo A item 19 - Pessoal ocupado em novembro fora do limite"),
        QStringLiteral("Capítulo A item 20 - Pessoal ocupado em dezembro fora do limite"),
    };
    // Codes 16 to 27 are derived from the month. Month 1 gives code 16 and meses[0], January, item
    // 9; month 12 gives code 27 and meses[11], December, item 20. Adding or removing a title
    // without adjusting the bound would read past the array or leave a month without its entry.
    for (int mes = 1; mes <= 12; ++mes)
        erros.append({15 + mes, meses[mes - 1], QStringLiteral("Verifique o pessoal informado mês a mês; caso esteja certo, confirme.")});
    // The salary limits are inserted from SalarioMedioMinimo and SalarioMedioMaximo, so this hint
    // follows those constants when they change. The percentages in other texts are typed in by
    // hand and do not. The hint also gives the formula: salaries divided by the summed monthly
    // headcount, leaving out unsalaried staff. For instance, 240,000 over a sum of 120 gives
    // 2,000.
    erros.append({28, QStringLiteral("Capítulo A - Verificar salário médio (%S)"),
                  QStringLiteral("Salário do pessoal ligado e não ligado à construção dividido pelo somatório da variação "
                                 "de pessoal ocupado excluindo-se desta variação o pessoal não assalariado; não se "
                                 "encontra na faixa de ")
                      + QString::number(SalarioMedioMinimo) + QStringLiteral(" a ") + QString::number(SalarioMedioMaximo)
                      + QStringLiteral(" Reais. Caso esteja certo, confirme.")});

    // Costs, result and assets.
    erros.append({33, QStringLiteral("Soma das parcelas dos gastos com pessoal não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    // Salaries appear twice in the questionnaire, in item 8 of chapter A and item 40 of chapter
    // C1, and this entry is for the case where the two disagree.
    erros.append({34, QStringLiteral("Gastos com salários do pessoal não conferem"),
        QStringLiteral("Confira as informações dos itens 8 e 40.")});
    erros.append({35, QStringLiteral("Capítulo C1 item 41- Desconto para o INSS menor que o limite"),
        QStringLiteral("Informe valores de competência do ano.")
            + nl + QStringLiteral("Caso esteja correto, justifique.")});
    // The two %s slots are positional: the reported amount comes first and the limit second. Code
    // that fills them must pass two strings in that order, or the sentence would state the
    // opposite. The 40 percent is plain text, so a change to the limit in the rule has to be
    // repeated here; the same holds for 37 and 38.
    erros.append({36, QStringLiteral("Capítulo C1 item 41- Desconto para o INSS maior que 40%% (%s é maior que %s)"),
        QStringLiteral("Não devem constar deste item, valores de competência de anos anteriores, valores de outras entidades, atualização monetária, multa e juros. Caso esteja correto, justifique.")});
    erros.append({37, QStringLiteral("Capítulo C1 item 42 - Desconto para o FGTS menor que 6%% (%s é menor que %s)"),
        QStringLiteral("Informe valores de competência do ano.")
            + nl + QStringLiteral("Caso esteja correto, justifique.")});
    erros.append({38, QStringLiteral("Capítulo C1 item 42 - Desconto para o FGTS maior que 16%% (%s é maior que %s)"),
        QStringLiteral("Não devem constar deste item, valores de competência de anos anteriores, valores de outras entidades, atualização monetária, multa e juros. Caso esteja correto, justifique.")});
    erros.append({263, QStringLiteral("Capítulo C1 - Proporção da previdência privada em relação aos salários fora do padrão"),
        QStringLiteral("Verifique a proporção da previdência privada no item 43 em relação aos salários, caso se confirme, justifique.")});
    erros.append({264, QStringLiteral("Capítulo C1 - Proporção das Indenizações em relação aos salários fora do padrão"),
        QStringLiteral("Verifique a proporção das indenizações no item 44 em relação aos salários, caso se confirme, justifique.")});
    erros.append({265, QStringLiteral("Capítulo C1 - Proporção dos Benefícios em relação aos salários fora do padrão"),
        QStringLiteral("Verifique a proporção dos benefícios no item 45 em relação aos salários, caso se confirme, justifique.")});
    erros.append({283, QStringLiteral("Capítulo A/C1 - Empresa sem salários, retiradas e outras remunerações, mas informou os gastos de pessoal"),
        QStringLiteral("Se a empresa não pagou salários no ano, rever o(s) valor(es) informado(s) no capítulo C1. ")
            + nl + QStringLiteral("Indenizações trabalhistas decorrente de decisões judicias informar no item 066.")});
    erros.append({39, QStringLiteral("Soma das Parcelas dos custos da construção não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({207, QStringLiteral("Capitulo C2/G - Consumo dos materiais de construção igual ao valor do custo de materiais de construção"),
        QStringLiteral("Haja vista que as obras demandam mais materiais que o descrito no capítulo G, Corrija ou justifique a igualdade dos itens 048 e 097.")});
    // Codes 214 to 217 pair an item of C2 with its counterpart in C2A: 52 with 52E, 48 with 52A,
    // 49 with 52B and 51 with 52D. Equal amounts suggest that one cost was entered in both
    // chapters.
    erros.append({214, QStringLiteral("Capítulos C2/C2A - Total dos custos de obras e/ou serviços igual ao total dos custos de incorporação de imóveis construídos por terceiros"),
        QStringLiteral("Verifique a igualdade entre os itens 52 e o 52E, caso se confirme justifique")});
    erros.append({215, QStringLiteral("Capítulo C2/C2A - Custo de materiais de construção das obras e/ou serviços igual ao custo dos materiais de construção das incorporações de imóveis construídos por terceiros"),
        QStringLiteral("Verifique a igualdade entre os itens 48 e o 52A, caso se confirme justifique.")});
    erros.append({216, QStringLiteral("Capítulo C2/C2A - Custo de obras e/ou serviços contratados a terceiros, igual ao custo das obras contratadas das incorporações de imóveis construídos por terceiros"),
        QStringLiteral("Verifique a igualdade entre os itens 49 e o 52B, caso se confirme justifique.")});
    erros.append({217, QStringLiteral("Capítulo C2/C2A - Custo dos terrenos das obras e/ou serviços da construção igual ao custo dos terrenos das incorporações de imóveis construídos por terceiros"),
        QStringLiteral("Verifique a igualdade entre os itens 51 e o 52D, caso se confirme justifique.")});
    // Mirror image of 284. This one is for revenue in item 22A without costs in C2A; 284 is for
    // costs in C2A without revenue in 22A.
    erros.append({218, QStringLiteral("Capítulo B1/C2A - Receita de incorporação construídos por terceiros sem os devidos custos de incorporação construídos por terceiros"),
        QStringLiteral("Se a empresa obteve receita de incorporação construído por terceiros (item 22A), informe os custos de incorporação construídos por terceiros no capítulo C2A, caso não os tenha, justifique.")});
    erros.append({256, QStringLiteral("Empresa com atividades de obras e/ou serviços da construção no ano e/ou incorporação de imóveis, construído por terceiros, sem informação dos custos e despesas correspondentes a essa atividade"),
        QStringLiteral("Informe todos os custos e despesas incorridos da empresa de acordo com as variáveis correspondentes dos capítulos C2, C2A e C3, mesmo que por estimativa ou justifique.")});
    erros.append({261, QStringLiteral("Capítulos C2A/H - Empresa sem custos de incorporação e valor de obras e/ou serviços"),
        QStringLiteral("Verifique a ausência de informação no capítulo C2A e no capítulo H, caso se confirme, justifique.")});
    erros.append({262, QStringLiteral("Capítulos B1/C2A - Empresa de incorporação de imóveis, construídos por outras empresas sem custos de obras contratadas"),
        QStringLiteral("Verifique a ausência de informação no item 52B, caso se confirme, justifique.")});
    erros.append({284, QStringLiteral("Capítulos B1/C2A - Empresa sem atividade de incorporação de terceiros (CNAE 4110-7), mas com custo na atividade"),
        QStringLiteral("Se a empresa não obteve receita com a atividade de incorporação de imóveis construídos por terceiros no item 22A, verifique o preenchimento do capítulo C2A, pois este capítulo é exclusivamente da atividade de incorporação de terceiros - CNAE 4110-7.")});
    erros.append({289, QStringLiteral("Capítulo A/C2 - Empresa sem salários e serviços contratados"),
        QStringLiteral("Se a empresa não paga salários, esperasse ao menos informação no capítulo C2 item 49.")});
    erros.append({40, QStringLiteral("Soma das Parcelas dos outros custos e despesas não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    // Asks for the lines below item 65 to be filled in, and three other texts then concern those
    // lines: 282 a description without an amount or the reverse, 192 a description that belongs to
    // another item, and 206 amounts that exceed item 65.
    erros.append({127, QStringLiteral("Capítulo C3 item 65 - Demais custos e despesas operacionais superior a 30%% do C3 (%s é maior que %s)"),
        QStringLiteral("Como o valor registrado no item 65 é superior a 30% do registrado no item 67, descrimine as principais despesas com seus respectivos valores, nas linhas abaixo do item 65.")});
    // The code doubles as the tag under which text matches are stored, which is why
    // CriticaEconomica passes the same number to LimpaMarca. Renumbering the rule means changing
    // both places and the run list.
    erros.append({192, QStringLiteral("Capitulo C3 item 65 - Demais custos e despesas, duplicado com os descritos anteriormente. Corrija"),
        QStringLiteral("Verificar a discriminação dos demais custos e despesas (item 65) com os outros itens dos capítulos. Leia os demais itens dos capítulos de custos/despesas e reclassifique, ou consulte o técnico de pesquisa para verificar a característica da atividade exercida pela empresa. Exemplos: os salários já estão informados no item 40, indenizações trabalhista no item 44, propaganda no item 56.")});
    // With item 65 at 100,000 and detail lines of 70,000 and 50,000, the details reach 120,000 and
    // exceed the item they are meant to explain.
    erros.append({206, QStringLiteral("Capítulo C3 item 65 - Valores descriminados para demais custos e despesas, maior que o total dos demais custos e despesas. Corrija"),
        QStringLiteral("Verifique os valores discriminados abaixo do item 65 e observe se algum desses itens, não estão duplicados com algum já registrados no questionário.")});
    // Counterpart of 290: here item 25 has resale revenue but item 62A has no acquisition cost,
    // and there the cost exists without the revenue.
    erros.append({213, QStringLiteral("Capítulos B1/C3 - Receita de revenda de imóveis sem a contrapartida do custo de aquisição de imóveis para revenda"),
        QStringLiteral("Informe o custo de aquisição no item 62A ou justifique a ausência da informação.")});
    // Items 34 and 63 exclude each other because the net balance is wanted. A gain of 300 and a
    // loss of 100 should be entered as 200 in item 34, with nothing in item 63.
    erros.append({251, QStringLiteral("Capítulo B2/C3 - Resultado nas participações societárias informados. Corrija"),
        QStringLiteral("Informar o saldo do resultado nas participações societárias do exercício, se positivo informe no item 34 e caso negativo, informe no item 63.")});
    // Equality counts here, as it does in 210: depreciation of 100,000 against fixed assets of
    // 100,000 already fits the title. Text 209, by contrast, speaks of acquisitions strictly above
    // total assets.
    erros.append({280, QStringLiteral("Capítulos C3/E3 - Despesa com depreciação, amortização e exaustão maior ou igual ao valor do ativo imobilizado (item 89A)"),
        QStringLiteral("Verificar se o valor informado no item 55 se trata de depreciação, amortização e exaustão acumulada, caso afirmativo, corrija para despesa de depreciação, amortização e exaustão no ano.")});
    erros.append({282, QStringLiteral("Informante descreveu a despesa/custos e não informou o valor correspondente ou vice-versa"),
        QStringLiteral("Para cada custos/despesas discriminados, deverá haver o seu valor correspondente e vice-versa. Corrija a informação")});
    erros.append({290, QStringLiteral("Capítulos B1/C3: Empresa com custos de aquisição de imóveis sem receita de revenda de imóveis"),
        QStringLiteral("Se a empresa registrou custo de aquisição de imóveis no capítulo C3.62A, requer preenchimento relativo à venda de imóveis no capítulo B1.25.")});
    // Together with 281 this describes a result that must be given exactly once: 41 is for profit
    // and loss both present, 281 for neither.
    erros.append({41, QStringLiteral("Capítulo D - Lucro e prejuízo informados. Corrija"),
        QStringLiteral("Informar o saldo do resultado do exercício, se lucro ou prejuízo.")});
    // Codes 135, 136, 286 and 287 split the comparison by sign. A reported profit with an
    // estimated profit belongs to 135, and loss with loss to 136. A reported profit of 500 against
    // an estimated loss of 200 belongs to 286, and the reverse to 287. In these titles the first
    // slot is the reported figure and the second the estimate.
    erros.append({135, QStringLiteral("Capítulo D - O lucro informado (%s) está diferente do estimado pelo programa (%s), com uma variação de 20%"),
        QStringLiteral("Verificar os valores informados no Capítulo D e nos capítulos B e C; caso estejam certos, justifique")});
    erros.append({136, QStringLiteral("Capítulo D - O prejuízo informado %s está diferente do estimado pelo programa %s, com uma variação de 20%"),
        QStringLiteral("Verificar os valores informados no Capítulo D e nos capítulos B e C; caso estejam certos, justifique.")});
    erros.append({286, QStringLiteral("Capítulo D - Foi informado lucro (%s) e o programa estimou prejuízo (%s)"),
        QStringLiteral("Verificar os valores informados no capítulo D e nos capítulos B e C; caso estejam certos, justifique.")});
    erros.append({287, QStringLiteral("Capítulo D - Foi informado prejuízo (%s) e o programa estimou lucro (%s)"),
        QStringLiteral("Verificar os valores informados no capítulo D e nos capítulos B e C; caso estejam certos, justifique.")});
    erros.append({210, QStringLiteral("Capitulo D - Lucro maior ou igual ao total das receitas"),
        QStringLiteral("Verifique os valores informados nos itens dos capítulos B1 e B2 e o informado no capítulo D item 68, caso se confirme justifique.")});
    erros.append({281, QStringLiteral("Capítulo D - Resultado do Exercício antes das participações, imposto de renda e contribuição social sobre lucro líquido sem informação"),
        QStringLiteral("Informar o saldo do resultado do exercício, se lucro ou prejuízo.")});
    erros.append({44, QStringLiteral(" Soma das parcelas das aquisições de terceiros não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({45, QStringLiteral("Soma das parcelas da produção para o ativo não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({46, QStringLiteral("Soma das parcelas das melhorias não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({47, QStringLiteral("Soma das parcelas das baixas não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({137, QStringLiteral("Capítulo E3 item 89 - Relação Investimento Líquido/Ativo superior a 25%% (%s maior que %s)"),
        QStringLiteral("Verificar os valores informados no capítulo E3 item 89 e nos capítulos E1 e E2; caso estejam certos, confirme.")});
    // Item 89 is also the figure that 137 and 209 measure investment and acquisitions against,
    // which is why an estimate is accepted rather than a blank.
    erros.append({156, QStringLiteral("Capítulo E3 item 89 - Não informou o total do ativo da empresa"),
        QStringLiteral("Informar o total do ativo da empresa (direitos e bens), mesmo que por estimativa. Caso tenha algum impedimento, justifique.")});
    erros.append({209, QStringLiteral("Capítulos E1/E3 - Total das aquisições maior que o total do Ativo"),
        QStringLiteral("Verifique os valores informados nos itens do capítulo E1 e no item 89 do capitulo E3, caso se confirme justifique.")});
    // The second line of the hint spells out the ratio in questionnaire items, so it must be kept
    // in step with the rule by hand. Costs stand above the line; below it, deductions and land
    // costs (c028, c029, c029A, c051, c052D) are subtracted from revenue. With works of 5,000,000,
    // costs of 400,000 and a denominator of 5,000,000, the ratio is 8 percent, under the 10
    // percent limit.
    erros.append({250, QStringLiteral("Empresa com valor de obras e incorporação maior que R$ 4.800.000,00 e consumo intermediário menor do que 10% do valor das obras e incorporações acrescido de outras receitas produtivas menos as deduções"),
        QStringLiteral("Informe todos os custos e despesas da empresa nas variáveis do consumo intermediário (aluguéis, condomínio, contabilidade, informática, manutenção de equipamentos energia, combustíveis, telefone, celular, entre outros) mesmo que por estimativa. Verifique, caso se confirme justifique.")
            + nl + QStringLiteral("(c047+c048+c049+c050+c052A+c052B+c052C+c053+c054+c056+c057+c059+c060+c062A+c064+c065)/(c100+c022A+c023+c024+c025+c026+c027+c031-c028-c029-c029A-c051-c052D).")});
}

// Runs one complete pass in the fixed order. The rules receive one context object built for this
// call, so they work on the same Eco, Atv and Cad data sets, which must stay valid until the
// function returns.
void TCriticaQARI::CriticaEconomica(Dataset& Eco, Dataset& Atv, Dataset& ProdZena, Dataset& Cad)
{
    // This data set does not reach the rules, since the context is built without it.
    Q_UNUSED(ProdZena)
    EconomicRuleContext contexto(*this, Eco, Atv, Cad);
    const EconomicRuleTable& tabela = regras();
    // Captures by reference, which is fine because the lambda is used just within this call.
    // ErroExiste is asked first, so a rejected code costs no table lookup. The looked-up routine
    // is called at once without testing that one was found, so a code in either run list must have
    // been registered in the table.
    const auto executa = [&](int codigo) {
        if (ErroExiste(codigo))
            tabela.value(codigo)(contexto);
    };
    for (int codigo : kAntesDa192)
        executa(codigo);
    // The matcher keeps only this run's matches, also when rule 192 is switched off.
    if (THelpCatch* matcher = CheckTexto192())
        matcher->LimpaMarca(192);
    // By this point the old matches are gone. CheckTexto192 may return null, in which case the
    // clearing is skipped and these rules still run. The clearing stands outside executa on
    // purpose: inside it, ErroExiste could suppress it and leave matches from the previous pass
    // behind.
    for (int codigo : kDesdeA192)
        executa(codigo);
}
