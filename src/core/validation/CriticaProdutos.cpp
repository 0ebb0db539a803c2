#include "TCriticaQARI.h"

#include "THelpCatch.h"
#include "context/Interaction.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "text/TextRoutines.h"

#include <algorithm>

// Works, materials and product rules: chapter G (materials), chapter H (value of the works), chapter I
// (the activities and products executed) and their relation with costs, revenue and fixed assets. The
// last rule set of every run.

namespace {
const QString kNl = QStringLiteral("\r\n");

// Official products whose works consume much material: a company declaring one is expected to report
// material costs and their kinds.
const QStringList& produtosIntensivos()
{
    static const QStringList codigos = {
        QStringLiteral("4120.2010"), QStringLiteral("4120.2020"), QStringLiteral("4120.2030"), QStringLiteral("4120.2040"),
        QStringLiteral("4120.2050"), QStringLiteral("4211.2030"), QStringLiteral("4211.2040"), QStringLiteral("4212.2010"),
        QStringLiteral("4213.2010"), QStringLiteral("4213.2020"), QStringLiteral("4221.2010"), QStringLiteral("4221.2040"),
        QStringLiteral("4291.2030"), QStringLiteral("4299.2010")};
    return codigos;
}

const QStringList& produtosEdificacao()
{
    static const QStringList codigos = {QStringLiteral("4120.2010"), QStringLiteral("4120.2020"), QStringLiteral("4120.2030"),
                                        QStringLiteral("4120.2040"), QStringLiteral("4120.2050")};
    return codigos;
}

QString codigoProduto(const Dataset& produtos)
{
    return produtos.text(QStringLiteral("CODPROD")).left(9);
}

double valorProduto(const Dataset& produtos)
{
    return produtos.number(QStringLiteral("VCONTRATANTE")) + produtos.number(QStringLiteral("VSUBCONTRATADA"));
}

bool semOutraLigacao(const QString& outformaslig)
{
    const QString valor = outformaslig.trimmed();
    return valor.isEmpty() || valor == QStringLiteral("00");
}

// Fills the "%s" (or "%S") placeholders of a title in order; "%%" stands for "%".
QString formataTitulo(const QString& titulo, const QStringList& valores)
{
    QString texto;
    texto.reserve(titulo.size() + 32);
    int proximo = 0;
    qsizetype i = 0;
    while (i < titulo.size()) {
        const qsizetype marca = titulo.indexOf(QLatin1Char('%'), i);
        if (marca < 0 || marca + 1 >= titulo.size()) {
            // No placeholder further on (a '%' at the very end stays as it is).
            texto.append(QStringView(titulo).mid(i));
            break;
        }
        texto.append(QStringView(titulo).mid(i, marca - i));
        const QChar d = titulo.at(marca + 1);
        if (d == QLatin1Char('%')) {
            texto.append(QLatin1Char('%'));
            i = marca + 2;
        } else if (d == QLatin1Char('s') || d == QLatin1Char('S')) {
            if (proximo < valores.size())
                texto.append(valores.at(proximo));
            ++proximo;
            i = marca + 2;
        } else {
            texto.append(QLatin1Char('%'));
            i = marca + 1;
        }
    }
    return texto;
}

// The run has just read the product rows; they are read again only when something was written since.
void reabre(Dataset& dados)
{
    if (dados.holdsCurrentRows()) {
        dados.first();
        return;
    }
    dados.close();
    dados.open();
}

// The product totals of the open questionnaire, read from both product tables in one statement the
// first time a rule asks. A table that cannot be read shows "Erro ao abrir tabela." and ends the run.
class TotaisProdutos {
public:
    TotaisProdutos(TCriticaQARI& critica, Dataset& Cad)
        : m_critica(critica)
        , m_params{{QStringLiteral("pAno"), Cad.text(QStringLiteral("ANOPESQ"))},
                   {QStringLiteral("pEmp"), Cad.text(QStringLiteral("EMPRESA"))}}
    {
    }

    double Contratante() { return soma(0); }
    double Subcontratada() { return soma(1); }

    // The largest contractor + subcontractor value of any product (an empty value counts as 0).
    double MaiorValor()
    {
        double maior = 0.0;
        for (const QVariant& valor : {le(kNovo + 2), le(kZena + 2)}) {
            if (!valor.isNull())
                maior = std::max(maior, valor.toDouble());
        }
        return maior;
    }

    // At least two products share the largest value, and that value is not 0.
    bool EmpateMaiorValor(Dataset& InfProd)
    {
        const double maior = MaiorValor();
        if (maior == 0.0)
            return false;
        int iguais = 0;
        for (bool mais = InfProd.first(); mais; mais = InfProd.next()) {
            if (valorProduto(InfProd) == maior && ++iguais > 1)
                return true;
        }
        return false;
    }

private:
    // Positions in the row read: new products first, then official ones; in each the sum of the
    // contractor values, the sum of the subcontractor values and the largest product value.
    static constexpr int kNovo = 0;
    static constexpr int kZena = 3;

    double soma(int coluna)
    {
        double total = 0.0;
        total += le(kNovo + coluna).toDouble();
        total += le(kZena + coluna).toDouble();
        return total;
    }

    QVariant le(int posicao)
    {
        if (!m_lido) {
            // Values of one-row subqueries: nothing is materialised in a temporary table.
            static const QString sql = [] {
                QStringList partes;
                for (const char* tabela : {"INFPRODNOVO", "INFPRODZENA"}) {
                    for (const char* valor : {"SUM(VCONTRATANTE)", "SUM(VSUBCONTRATADA)",
                                              "MAX(IFNULL(VCONTRATANTE, 0) + IFNULL(VSUBCONTRATADA, 0))"}) {
                        partes.append(QStringLiteral("(SELECT %1 FROM %2 WHERE ANOPESQ = :pAno AND EMPRESA = :pEmp)")
                                          .arg(QLatin1StringView(valor), QLatin1StringView(tabela)));
                    }
                }
                return QStringLiteral("SELECT ") + partes.join(QStringLiteral(", "));
            }();
            try {
                Database* banco = m_critica.database();
                if (!banco)
                    throw DbError(QStringLiteral("Banco de dados da crítica indisponível."), sql);
                m_linha = banco->select(sql, m_params);
                m_lido = true;
            } catch (...) {
                if (Interaction* ui = m_critica.interaction())
                    ui->MsgErro(QStringLiteral("Erro ao abrir tabela."));
                throw;
            }
        }
        if (m_linha.rows.empty() || posicao >= m_linha.rows.front().size())
            return {};
        return m_linha.rows.front().at(posicao);
    }

    TCriticaQARI& m_critica;
    SqlParams m_params;
    ResultSet m_linha;
    bool m_lido = false;
};

// Depreciation against the costs and expenses of chapters C2, C2A and C3 (code 126). Works whose top
// official product is a heavy-equipment activity may depreciate up to 40% of the base, others up to 20%.
bool depreciacaoExcessiva(Dataset& Eco, Dataset& ProdZena)
{
    QString topo;
    double maior = 0.0;
    for (bool mais = ProdZena.first(); mais; mais = ProdZena.next()) {
        // Only a strictly larger value replaces the candidate: the first of equal values wins.
        const double valor = ProdZena.number(QStringLiteral("VCONTRATANTE"));
        if (valor > maior) {
            topo = codigoProduto(ProdZena);
            maior = valor;
        }
    }
    const double vc055 = Eco.number(QStringLiteral("VC055"));
    const double base = Eco.number(QStringLiteral("VC052")) + Eco.number(QStringLiteral("VC052E"))
        + Eco.number(QStringLiteral("VC067")) - vc055;
    const bool equipamentoPesado = topo.left(9) == QStringLiteral("4211.2020") || topo.left(4) == QStringLiteral("4221")
        || topo.left(4) == QStringLiteral("4313");
    return vc055 > (equipamentoPesado ? 0.4 : 0.2) * base;
}

// A new product's code read as a number. Codes of new products run from 900 000 000 upwards; a code
// that is not a number (as the questionnaire import may store) is no code of the product list either,
// so it is treated as new as well instead of ending the run.
bool codigoNovo(const QString& codprod)
{
    bool ok = false;
    const double numero = codprod.trimmed().toDouble(&ok);
    return !ok || numero >= 900000000.0;
}

// Descriptions of new products that belong to another item of the chapter or are no construction work
// (code 152): one report per new product, through the pattern matcher of tag 152.
void criticaDescricoesNovas(TCriticaQARI& c, Dataset& ProdNovo, Dataset& InfProd)
{
    THelpCatch* matcher = c.CheckTexto152();
    if (!matcher)
        return;
    matcher->LimpaMarca(152);
    const QString titulo = c.TituloErro(152);
    for (bool mais = ProdNovo.first(); mais; mais = ProdNovo.next()) {
        const QString codprod = ProdNovo.text(QStringLiteral("CODPROD"));
        const bool achou = matcher->Pesquisa(ProdNovo.text(QStringLiteral("NPRODUTO")));
        c.MostraErro(152, achou, achou ? formataTitulo(titulo, {codprod}) : QString(), {},
                     {QStringLiteral("db00INProduto")});
        // The products grid shows InfProd: it follows the product just examined.
        if (InfProd.isOpen())
            InfProd.locate(QStringLiteral("CODPROD"), codprod);
    }
}

// New product codes (code 260): every new product is justified.
void criticaCodigosNovos(TCriticaQARI& c, Dataset& ProdNovo, Dataset& InfProd)
{
    const QString titulo = c.TituloErro(260);
    for (bool mais = ProdNovo.first(); mais; mais = ProdNovo.next()) {
        const QString codprod = ProdNovo.text(QStringLiteral("CODPROD"));
        c.JustifiqueErro(260, codigoNovo(codprod), titulo, {}, {QStringLiteral("db00INProduto")});
        if (InfProd.isOpen())
            InfProd.locate(QStringLiteral("CODPROD"), codprod);
    }
}

// Only official building products and revenue of works equal to the value of works (code 208).
bool somenteEdificacoesComReceitaIgual(Dataset& Eco, Dataset& Atv, Dataset& ProdNovo, Dataset& ProdZena)
{
    reabre(ProdNovo);
    reabre(ProdZena);
    if (!ProdNovo.isEmpty() || ProdZena.isEmpty())
        return false;
    for (bool mais = ProdZena.first(); mais; mais = ProdZena.next()) {
        if (!produtosEdificacao().contains(codigoProduto(ProdZena)))
            return false;
    }
    return Atv.number(QStringLiteral("VH100")) == Eco.number(QStringLiteral("VB022"));
}
}

void TCriticaQARI::CatalogoProdutos(TArrRecErro& erros, const QString& ano)
{
    const QString& nl = kNl;
    erros.append({50, QStringLiteral("Soma das parcelas dos materiais não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({54, QStringLiteral("Soma das parcelas dos tipos de construções como contratante não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({55, QStringLiteral("Soma das parcelas dos tipos de construções como subcontratada não confere com o total"),
        QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({57, QStringLiteral("Capítulos H/I - Total das obras e/ou serviços da construção (%s) diferente da soma das colunas dos tipos de construções (%s). Corrija"),
        QStringLiteral("Total do capítulo H tem que ser igual a soma das colunas do capítulo I.")});
    erros.append({60, QStringLiteral("Capítulo I - Classificação interrompida, pois existem valores iguais entre os códigos de maior valor. Corrija"),
        QStringLiteral("Adicione uma unidade (+1) à atividade que mais se destacou.")});
    erros.append({61, QStringLiteral("Capítulo C2/G - Custos com materiais de construção sem a descrição dos tipos de material ou vice-versa."),
        QStringLiteral("Informe os custos com materiais de construção no item 48 e discrimine-os, mesmo que por estimativa, no capítulo G.  Caso os custos tenham sido de terceiros ou não constar da lista de materiais, justifique a informação.")});
    erros.append({126, QStringLiteral("Capítulo C3 item 55 - Valor da depreciação em relação a soma dos capítulos de custos e despesas (C2+C2A+C3)"),
        QStringLiteral("Verifique os valores da depreciação do ano de competência (cap.C3 item 55); com os totais dos Capítulos C2, C2A e C3); caso estejam corretos, confirme.")});
    erros.append({150, QStringLiteral("Capítulo B1/H - Não informou valor das obras e/ou serviços e da receita bruta de incorporação de imóveis. Corrija"),
        QStringLiteral("Informe o valor das obras e/ou serviços da construção no capítulo H e/ou da receita bruta de incorporação de imóveis no capítulo B1 item 22A.")
            + nl
            + QStringLiteral("Caso não tenha executado nenhuma dessas atividades entre em contato com o técnico de coleta.")});
    erros.append({152, QStringLiteral("Capitulo I - Essa(s) atividade(s) esta(ão) descrita(s) em outro(s) item(ns) deste capítulo ou não é atividade de obra e/ou serviço da construção (%s). Corrija"),
        QStringLiteral("Leia os demais itens deste capítulo e reclassifique a(s) obra(s) e/ou serviço(s) da construção, ou consulte o técnico de pesquisa para verificar a característica da atividade exercida pela empresa.")});
    erros.append({260, QStringLiteral("Capítulo I - Código da atividade informado diferente das existentes no questionário - Produto Novo"),
        QStringLiteral("Confira se existe código na lista de produtos do capítulo I. Caso não tenha descreva na justificativa a atividade.")});
    erros.append({193, QStringLiteral("Capítulo B1/H - Empresa não fez incorporação de obras construídas por outras empresas e não executou obras, e/ou serviços da construção. Corrija"),
        QStringLiteral("Informação obrigatória, para empresas em operação. Se a empresa não fez incorporação de obras construídas por outras empresas (item 22A) e não executou obras e/ou serviços (item 100), comunique ao técnico do ZENA.")});
    erros.append({208, QStringLiteral("Capítulos B1/H - Receita bruta de obras e/ou serviços da construção (item 022) igual ao valor das obras e/ou serviços da construção (item 100)"),
        QStringLiteral("Para a atividade específica (capítulo I), a receita bruta de obras e/ou serviços da construção (item 022) só será igual ao valor das obras e/ou serviços da construção executados (item 100) quando tudo que foi executado em ")
            + ano
            + QStringLiteral(" tiver gerado venda no mesmo ano e não houver venda em ")
            + ano
            + QStringLiteral(" proveniente de execuções em anos anteriores. Caso se confirme, justifique.")});
    erros.append({257, QStringLiteral("Capítulo C3 item 55 - Valor da depreciação em relação ao ativo imobilizado"),
        QStringLiteral("Verifique a depreciação do ano de competência; se comparado com o ativo imobilizado (item 89A), caso esteja certo, confirme.")});
}

void TCriticaQARI::CriticaProdutos(Dataset& Eco, Dataset& Atv, Dataset& ProdNovo, Dataset& ProdZena, Dataset& InfProd,
                                   Dataset& Cad)
{
    const auto atv = [&Atv](const QString& campo) { return Atv.number(campo); };
    const auto eco = [&Eco](const char* campo) { return Eco.number(QLatin1StringView(campo)); };
    const auto item = [](char capitulo, int numero) {
        // "VG092", "VI101" ...: written once per thread and shared.
        thread_local QHash<int, QString> nomes;
        QString& nome = nomes[capitulo * 1000 + numero];
        if (nome.isNull())
            nome = QStringLiteral("V%1%2").arg(QLatin1Char(capitulo)).arg(numero, 3, 10, QLatin1Char('0'));
        return nome;
    };
    const auto somaItens = [&](char capitulo, int primeiro, int ultimo) {
        double soma = 0.0;
        for (int numero = primeiro; numero <= ultimo; ++numero)
            soma += atv(item(capitulo, numero));
        return soma;
    };
    const double vh100 = atv(QStringLiteral("VH100"));
    const double vb022a = eco("VB022A");
    const bool semLigacao = semOutraLigacao(Cad.text(QStringLiteral("OUTFORMASLIG")));
    TotaisProdutos totais(*this, Cad);

    if (ErroExiste(50)) {
        MostraErro(50, somaItens('G', 92, 96) != atv(QStringLiteral("VG097")), TituloErro(50), {},
                   {QStringLiteral("db00GVG092"), QStringLiteral("db00GVG093"), QStringLiteral("db00GVG094"),
                    QStringLiteral("db00GVG095"), QStringLiteral("db00GVG096"), QStringLiteral("db00GVG097")});
    }
    if (ErroExiste(54))
        MostraErro(54, somaItens('I', 101, 154) != atv(QStringLiteral("VI155")), TituloErro(54), {}, {QStringLiteral("db00IVI101")});
    if (ErroExiste(55))
        MostraErro(55, somaItens('I', 156, 209) != atv(QStringLiteral("VI210")), TituloErro(55), {}, {QStringLiteral("db00IVI156")});
    if (ErroExiste(57)) {
        const double soma = totais.Contratante() + totais.Subcontratada();
        MostraErro(57, soma != vh100,
                   soma != vh100 ? formataTitulo(TituloErro(57), {TextRoutines::FormataMoeda(vh100), TextRoutines::FormataMoeda(soma)})
                                 : QString(),
                   {},
                   {QStringLiteral("db00INProduto"), QStringLiteral("db00HVH098")});
    }
    if (ErroExiste(60))
        MostraErro(60, totais.EmpateMaiorValor(InfProd), TituloErro(60), {}, {QStringLiteral("db00IVContratante")});
    if (ErroExiste(61)) {
        bool intensivo = false;
        for (bool mais = ProdZena.first(); mais && !intensivo; mais = ProdZena.next())
            intensivo = produtosIntensivos().contains(codigoProduto(ProdZena));
        JustifiqueErro(61, intensivo && (eco("VC048") == 0.0 || atv(QStringLiteral("VG097")) == 0.0), TituloErro(61), {},
                       {QStringLiteral("db0C2VC048"), QStringLiteral("db00GVG097"), QStringLiteral("db00IVContratante")});
    }
    if (ErroExiste(126)) {
        ConfirmeErro(126, depreciacaoExcessiva(Eco, ProdZena), TituloErro(126), {},
                     {QStringLiteral("db0C2VC052"), QStringLiteral("dbC2AVC052E"), QStringLiteral("db0C3VC067")});
    }
    if (ErroExiste(150)) {
        MostraErro(150, vb022a <= 1000.0 && vh100 <= 1000.0 && semLigacao, TituloErro(150), {},
                   {QStringLiteral("db0B1VB022A"), QStringLiteral("db00HVH098"), QStringLiteral("db00HVH099"),
                    QStringLiteral("db004OUTFORMASLIG")});
    }
    if (ErroExiste(152))
        criticaDescricoesNovas(*this, ProdNovo, InfProd);
    if (ErroExiste(260))
        criticaCodigosNovos(*this, ProdNovo, InfProd);
    if (ErroExiste(193)) {
        MostraErro(193, vb022a < 11.0 && vh100 == 0.0 && semLigacao, TituloErro(193), {},
                   {QStringLiteral("db0B1VB022A"), QStringLiteral("db00INProduto"), QStringLiteral("db004OUTFORMASLIG")});
    }
    if (ErroExiste(208)) {
        JustifiqueErro(208, somenteEdificacoesComReceitaIgual(Eco, Atv, ProdNovo, ProdZena), TituloErro(208), {},
                       {QStringLiteral("db0B1VB022"), QStringLiteral("db00HVH100"), QStringLiteral("db00IVContratante")});
    }
    if (ErroExiste(257)) {
        const double ve089a = eco("VE089A");
        ConfirmeErro(257, ve089a != 0.0 && 0.25 * ve089a < eco("VC055"), TituloErro(257), {},
                     {QStringLiteral("db0C3VC055"), QStringLiteral("db0E3VE089A")});
    }
}
