#include "QuestionnaireItems.h"

namespace {
FormLine item(const char* number, const QString& text, const char* column, bool total = false)
{
    return FormLine{FormLine::Kind::Item, QString::fromLatin1(number), text, QString::fromLatin1(column), total};
}
FormLine sub(const QString& text)
{
    return FormLine{FormLine::Kind::SubHeading, {}, text, {}, false};
}
FormLine note(const QString& text)
{
    return FormLine{FormLine::Kind::Note, {}, text, {}, false};
}
FormLine group(const QString& text)
{
    return FormLine{FormLine::Kind::Group, {}, text, {}, false};
}
FormLine values()
{
    return FormLine{FormLine::Kind::Values, {}, QStringLiteral("Valores em Reais"), {}, false};
}
}

namespace QuestionnaireItems {
QString parteI() { return QStringLiteral("I - INFORMAÇÕES CADASTRAIS"); }
QString parteII() { return QStringLiteral("II - INFORMAÇÕES ECONÔMICAS DA EMPRESA"); }
QString parteIII() { return QStringLiteral("III - INFORMAÇÕES DA ATIVIDADE DE CONSTRUÇÃO NO PAÍS"); }
QString parteV() { return QStringLiteral("V - AUTENTICAÇÃO E OBSERVAÇÕES"); }

QString capituloA() { return QStringLiteral("A - PESSOAL OCUPADO E SALÁRIOS, RETIRADAS E OUTRAS REMUNERAÇÕES NO ANO"); }
QString capituloB() { return QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"); }
QString capituloC() { return QStringLiteral("C- CUSTOS E DESPESAS NO ANO"); }
QString capituloD()
{
    return QStringLiteral("D - RESULTADO DO EXERCÍCIO ANTES DAS PARTICIPAÇÕES, DAS PROVISÕES PARA O IMPOSTO DE RENDA E "
                          "CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO.");
}
QString capituloE() { return QStringLiteral("E- AQUISIÇÕES E BAIXAS DO ATIVO IMOBILIZADO REALIZADAS NO ANO E ATIVO"); }
QString capituloG() { return QStringLiteral("G - MATERIAIS DE CONSTRUÇÃO CONSUMIDOS"); }
QString capituloH() { return QStringLiteral("H - VALOR DAS OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO, POR TIPO DE CLIENTE"); }
QString capituloI() { return QStringLiteral("I - TIPOS DE OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO"); }

FormSection pessoal()
{
    return {sub(QStringLiteral("Pessoal assalariado:")),
            item("01", QStringLiteral("Ligado à construção"), "VA001"),
            item("02", QStringLiteral("Não ligado à construção"), "VA002"),
            sub(QStringLiteral("Pessoal não assalariado:")),
            item("03", QStringLiteral("Proprietários, sócios, inclusive membros da família sem remuneração"), "VA003"),
            item("04", QStringLiteral("Total"), "VA004", true)};
}

FormSection salarios()
{
    return {group(QStringLiteral("Salários, Retiradas e Outras Remunerações no Ano")),
            values(),
            item("05", QStringLiteral("Ligado à construção"), "VA005"),
            item("06", QStringLiteral("Não ligado à construção"), "VA006"),
            item("07", QStringLiteral("Proprietários, sócios, inclusive membros da família sem remuneração"), "VA007"),
            item("08", QStringLiteral("Total"), "VA008", true),
            note(QStringLiteral("Inclusive 13º salário, férias, gratificações, participação nos lucros, etc. Não inclua indenizações "
                                "trabalhistas, rescisões contratuais e por dispensa incentivada."))};
}

QStringList meses()
{
    return {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
            QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
            QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
}

QString grupoMensal() { return QStringLiteral("Número de pessoas ocupadas no último dia de cada mês"); }

QString perguntaSimples() { return QStringLiteral("Esta empresa optou pelo Simples Nacional?"); }
QStringList opcoesSimples() { return {QStringLiteral("319 - Sim"), QStringLiteral("320 - Não")}; }

FormSection b1()
{
    return {values(),
            sub(QStringLiteral("Receita bruta:")),
            item("22", QStringLiteral("Obras e/ou serviços da construção"), "VB022"),
            item("22A", QStringLiteral("Incorporação de imóveis construído(s) por outra(s) empresa(s)"), "VB022A"),
            item("23", QStringLiteral("Serviços técnicos de escritório, de campo e de laboratório"), "VB023"),
            item("24", QStringLiteral("Venda de materiais de construção e de demolição"), "VB024"),
            item("25", QStringLiteral("Revenda de imóveis"), "VB025"),
            item("26", QStringLiteral("Locação de mão de obra"), "VB026"),
            item("27", QStringLiteral("Outras atividades (comércio, indústria, etc.)"), "VB027"),
            sub(QStringLiteral("Deduções:")),
            item("28",
                 QStringLiteral("(-) Vendas canceladas, abatimentos e descontos incondicionais (não incluir vendas canceladas de exercício "
                                "anteriores, informar no item 66)"),
                 "VB028"),
            item("29",
                 QStringLiteral("(-) Impostos e contribuições incidentes sobre os serviços e vendas (Cofins, ICMS, ISS, IPI, Simples Nacional)"),
                 "VB029"),
            item("29A", QStringLiteral("(-) PIS/Pasep"), "VB029A"),
            item("30", QStringLiteral("Total da receita líquida: (22+22A+23+24+25+26+27-28-29-29A)"), "VB030", true)};
}

FormSection b2()
{
    return {values(),
            item("31", QStringLiteral("Receita de aluguéis e arrendamentos (imóveis, veículos, máquinas e equipamentos sem operador, etc)"),
                 "VB031"),
            item("32", QStringLiteral("Receitas financeiras (juros, descontos obtidos, etc.)"), "VB032"),
            item("33", QStringLiteral("Variações monetárias ativas"), "VB033"),
            item("34", QStringLiteral("Resultados positivos de participações societárias em sociedade em conta de participação"), "VB034"),
            item("35", QStringLiteral("Demais receitas operacionais (franquias, recuperação de despesas operacionais etc)"), "VB035"),
            item("36", QStringLiteral("Outras receitas (lucro na alienação do ativo imobilizado etc.)"), "VB036"),
            item("37", QStringLiteral("Total: (31+32+33+34+35+36)"), "VB037", true)};
}

FormSection b3()
{
    return {note(QStringLiteral("Caso a empresa execute incorporação, obras e/ou serviços da construção no exterior, informe as receitas dos:")),
            values(),
            sub(QStringLiteral("Receitas da construção no exterior:")),
            item("38", QStringLiteral("Países do MERCOSUL"), "VB038"),
            item("39", QStringLiteral("Outros Países"), "VB039")};
}

FormSection c1()
{
    return {values(),
            item("40",
                 QStringLiteral("Salários, retiradas e outras remunerações (inclusive 13º salário, férias, gratificações, horas extras, "
                                "participações nos lucros, etc.) - valor igual ao Capítulo A, item 8"),
                 "VC040", true),
            item("41", QStringLiteral("Contribuições para previdência social (parte do empregador)"), "VC041"),
            item("42", QStringLiteral("FGTS"), "VC042"),
            item("43", QStringLiteral("Contribuições para previdência privada (parte do empregador)"), "VC043"),
            item("44", QStringLiteral("Indenizações trabalhistas e por dispensa incentivada"), "VC044"),
            item("45",
                 QStringLiteral("Benefícios concedidos aos empregados (transporte, alimentação, auxílio-educação, auxílio-doença, plano de "
                                "saúde, seguro de vida em grupo, etc.)"),
                 "VC045"),
            item("46", QStringLiteral("Total: (40 + 41 + 42 + 43 + 44 + 45)"), "VC046", true)};
}

FormSection c2()
{
    return {note(QStringLiteral(" (Não inclua custos de incorporações de imóveis construidos por outra(s) empresa(s).)")),
            values(),
            item("47", QStringLiteral("Consumo de combustíveis e lubrificantes"), "VC047"),
            item("48", QStringLiteral("Consumo de materiais de construção (incluir fretes referentes às compras)"), "VC048"),
            item("49", QStringLiteral("Obras e/ou serviços contratados a terceiros"), "VC049"),
            item("50",
                 QStringLiteral("Serviços de manutenção e reparação de máquinas e equipamentos ligados à atividade, prestados por terceiros "
                                "(incluir peças e acessórios)"),
                 "VC050"),
            item("51", QStringLiteral("Terrenos (informar somente a parte proporcional as obras executadas no ano)"), "VC051"),
            item("52", QStringLiteral("Total: (47 + 48 + 49 + 50 + 51)"), "VC052", true)};
}

FormSection c2a()
{
    return {note(QStringLiteral("(Inclua somente os custos referentes as incorporações de imóveis construídos por outra(s) empresa(s).)")),
            values(),
            item("52A", QStringLiteral("Materiais de construção (incluir fretes)"), "VC052A"),
            item("52B", QStringLiteral("Obras contratadas (inclusive legalizações dos projetos)"), "VC052B"),
            item("52C", QStringLiteral("Serviços de engenharia e arquitetura (topografia, sondagem, controle tecnológico, etc.)"), "VC052C"),
            item("52D", QStringLiteral("Custos dos terrenos (informar somente a parte proporcional às obras executadas por terceiros no ano)"),
                 "VC052D"),
            item("52E", QStringLiteral("Total: (52A + 52B + 52C + 52D)"), "VC052E", true)};
}

FormSection c3a()
{
    return {values(),
            item("53", QStringLiteral("Aluguéis de imóveis (incluir cotas de condomínio)"), "VC053"),
            item("54", QStringLiteral("Aluguéis de máquinas, equipamentos e veículos."), "VC054"),
            item("55",
                 QStringLiteral("Depreciação, amortização e exaustão (valores relativos ao ano - não inclua depreciação e amortização "
                                "acumulada. Não incluir parcelas de amortização de arrendamento mercantil operacional (leasing operacional))"),
                 "VC055"),
            item("55A", QStringLiteral("Depreciação e amortização de ativos decorrentes de arrendamento operacional"), "VC055A"),
            item("56", QStringLiteral("Despesas com propaganda pagas ou creditadas a terceiros"), "VC056"),
            item("57", QStringLiteral("Fretes e carretos pagos ou creditados a terceiros"), "VC057"),
            item("58",
                 QStringLiteral("Impostos e Taxas (IPTU, IPVA, ITR, ITBI, IOF etc. - Não inclua os impostos e contribuições do Capítulo "
                                "B1, itens 29 e 29A)"),
                 "VC058"),
            item("59", QStringLiteral("Prêmios de seguros (imóveis, veículos, etc. )"), "VC059"),
            item("60", QStringLiteral("Royalties e assistência técnica"), "VC060"),
            item("61", QStringLiteral("Variações monetárias passivas"), "VC061"),
            item("62", QStringLiteral("Despesas financeiras (incluir factoring)"), "VC062"),
            item("62A", QStringLiteral("Custos da aquisição de imóveis para revenda"), "VC062A"),
            item("63", QStringLiteral("Resultados negativos de participações societárias e em sociedade em conta de participação"), "VC063"),
            item("63A", QStringLiteral("Comissões pagas a terceiros (corretor de imóveis, imobiliárias, etc.)"), "VC063A"),
            item("64",
                 QStringLiteral("Serviços prestados por terceiros (informática, auditoria, advocacia, consultoria, limpeza, manutenção "
                                "de imóveis e equipamentos não ligados à atividade, etc.)"),
                 "VC064"),
            item("65",
                 QStringLiteral("Demais custos e despesas operacionais (correios, telefone, material de expediente, água e esgoto, "
                                "energia elétrica, etc.). Não inclua gastos de pessoal, provisões e recolhimento para IRPJ"),
                 "VC065")};
}

QString notaDescricoes65()
{
    return QStringLiteral("Descreva os principais custos e despesas e seus respectivos valores que compõem o item 65, quando este for "
                          "superior a 30% do item 67.");
}

FormSection c3b()
{
    return {item("66",
                 QStringLiteral("Outras despesas - Inclua despesas com impairment, despesas com vendas canceladas de exercícios "
                                "anteriores etc"),
                 "VC066"),
            item("67", QStringLiteral("Total: (soma dos itens 53 a 66)"), "VC067", true)};
}

FormSection d()
{
    return {values(),
            item("68", QStringLiteral("Lucro (30 + 37) > (46 + 52 + 52E + 67)"), "VD068"),
            item("69", QStringLiteral("Prejuízo (30 + 37) < (46 + 52 + 52E + 67)"), "VD069")};
}

QStringList colunasE1()
{
    return {QStringLiteral("Aquisições  de Terceiros "), QStringLiteral("Produção própria realizada para o ativo imobilizado"),
            QStringLiteral("Melhorias")};
}

QList<AssetRow> e1()
{
    return {
        {QStringLiteral("Terrenos"), {{QStringLiteral("70"), QStringLiteral("VE070")}, {}, {QStringLiteral("79"), QStringLiteral("VE079")}}},
        {QStringLiteral("Edificações"),
         {{QStringLiteral("70A"), QStringLiteral("VE070A")}, {QStringLiteral("75"), QStringLiteral("VE075")},
          {QStringLiteral("79A"), QStringLiteral("VE079A")}}},
        {QStringLiteral("Máquinas e equipamentos"),
         {{QStringLiteral("71"), QStringLiteral("VE071")}, {QStringLiteral("76"), QStringLiteral("VE076")},
          {QStringLiteral("80"), QStringLiteral("VE080")}}},
        {QStringLiteral("Meios de transporte"),
         {{QStringLiteral("72"), QStringLiteral("VE072")}, {}, {QStringLiteral("81"), QStringLiteral("VE081")}}},
        {QStringLiteral("Outras aquisições (móveis, microcomputadores, etc.)"),
         {{QStringLiteral("73"), QStringLiteral("VE073")}, {QStringLiteral("77"), QStringLiteral("VE077")},
          {QStringLiteral("82"), QStringLiteral("VE082")}}},
        {QStringLiteral("Total"),
         {{QStringLiteral("74"), QStringLiteral("VE074")}, {QStringLiteral("78"), QStringLiteral("VE078")},
          {QStringLiteral("83"), QStringLiteral("VE083")}}},
    };
}

FormSection e2()
{
    return {values(),
            sub(QStringLiteral("Baixas:")),
            item("84", QStringLiteral("Terrenos"), "VE084"),
            item("84A", QStringLiteral("Edificações"), "VE084A"),
            item("85", QStringLiteral("Máquinas e equipamentos"), "VE085"),
            item("86", QStringLiteral("Meios de transporte"), "VE086"),
            item("87", QStringLiteral("Outras baixas (móveis, microcomputadores, etc. )"), "VE087"),
            item("88", QStringLiteral("Total: (84 + 84A +85 + 86 + 87)"), "VE088", true)};
}

FormSection e3()
{
    return {values(),
            item("89A", QStringLiteral("Ativo Imobilizado"), "VE089A"),
            item("89", QStringLiteral("Total do Ativo (Circulante + Não Circulante)"), "VE089")};
}

FormSection f()
{
    return {item("321",
                 QStringLiteral("Informe o número de pessoas terceirizadas, na atividade de construção, na empresa (coloque 0 (zero) caso "
                                "não haja informação)"),
                 "VF321"),
            item("322",
                 QStringLiteral("Informe o número de pessoas terceirizadas, não ligadas a atividade de construção, na empresa (coloque 0 "
                                "(zero) caso não haja informação)"),
                 "VF322")};
}

FormSection g()
{
    return {values(),
            item("92", QStringLiteral("Asfalto"), "VG092"),
            item("93", QStringLiteral("Cimento"), "VG093"),
            item("94", QStringLiteral("Concreto Usinado (adquirido de terceiros)"), "VG094"),
            item("95", QStringLiteral("Tijolos"), "VG095"),
            item("96", QStringLiteral("Vergalhões"), "VG096"),
            item("97", QStringLiteral("Total: (92 + 93 + 94 + 95 + 96)"), "VG097", true)};
}

FormSection h()
{
    return {values(),
            item("98", QStringLiteral("Entidades públicas"), "VH098"),
            item("99", QStringLiteral("Entidades privadas e/ou pessoas físicas"), "VH099"),
            item("100", QStringLiteral("Total: (98 + 99)"), "VH100", true)};
}

QList<Region> regioes()
{
    return {
        {QStringLiteral("Região Norte"),
         {QStringLiteral("Rondônia"), QStringLiteral("Acre"), QStringLiteral("Amazonas"), QStringLiteral("Roraima"), QStringLiteral("Pará"),
          QStringLiteral("Amapá"), QStringLiteral("Tocantins")}},
        {QStringLiteral("Região Nordeste"),
         {QStringLiteral("Maranhão"), QStringLiteral("Piauí"), QStringLiteral("Ceará"), QStringLiteral("Rio Grande do Norte"),
          QStringLiteral("Paraíba"), QStringLiteral("Pernambuco"), QStringLiteral("Alagoas"), QStringLiteral("Sergipe"), QStringLiteral("Bahia")}},
        {QStringLiteral("Região Sudeste"),
         {QStringLiteral("Minas Gerais"), QStringLiteral("Espírito Santo"), QStringLiteral("Rio de Janeiro"), QStringLiteral("São Paulo")}},
        {QStringLiteral("Região Sul"), {QStringLiteral("Paraná"), QStringLiteral("Santa Catarina"), QStringLiteral("Rio Grande do Sul")}},
        {QStringLiteral("Região Centro Oeste"),
         {QStringLiteral("Mato Grosso do Sul"), QStringLiteral("Mato Grosso"), QStringLiteral("Goiás"), QStringLiteral("Distrito Federal")}},
    };
}

QStringList colunasRegionais()
{
    return {QStringLiteral("Salários, Retiradas e Outras Remunerações"),
            QStringLiteral("Custos de incorporação e das obras e/ou serviços da construção"),
            QStringLiteral("Valor da incorporação, obras e/ou serviços da construção executados no ano")};
}

QStringList somasRegionais()
{
    return {QStringLiteral("Soma igual ao item 04"), QStringLiteral("Soma igual a 100% do item 08"),
            QStringLiteral("Soma igual a 100% dos itens 52 e 52E"), QStringLiteral("Soma igual a 100% dos itens 22A e 100")};
}

QString unidadePessoas() { return QStringLiteral("nº de pessoas"); }
QString unidadePercentual() { return QStringLiteral("percentual"); }

QStringList opcoesSituacao()
{
    return {QStringLiteral("01 - Em operação, com informação de construção"), QStringLiteral("03 - Paralisada, com informação de construção"),
            QStringLiteral("04 - Extinta, com informação de construção")};
}

QStringList opcoesMudancas()
{
    return {QStringLiteral("01 - Fusão ou cisão total"), QStringLiteral("02 - Cisão parcial"),
            QStringLiteral("03 - Incorporação de/por outra empresa"),
            QStringLiteral("06 - Alteração de CNPJ por outros motivos (esclareça em \"OBSERVAÇÕES\")"),
            QStringLiteral("00 - Não houve Mudanças")};
}

QStringList opcoesOutrasFormas()
{
    return {QStringLiteral("01 - A empresa fornece mão de obra que atua na atividade-fim de outra(s) empresa(s)"),
            QStringLiteral("02 - A empresa contrata mão de obra terceirizada que atua em sua atividade-fim"),
            QStringLiteral("03 - A empresa recebe/envia valores a título de compartilhamento ou concentração de custos e despesas"),
            QStringLiteral("00 - Não há outras formas de ligação entre empresas")};
}

QStringList opcoesConsorcio() { return {QStringLiteral("01 - Sim"), QStringLiteral("02 - Não")}; }
}
