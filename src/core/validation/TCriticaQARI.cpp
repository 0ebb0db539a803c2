/*
 * Assembles the error catalogue for a survey year and runs the rule sets over the questionnaire's
 * datasets. Catalogo gathers and sorts the entries once per year, and CarregaErros registers them
 * in the validator, which must happen before ExecutaCritica because an absent code is not
 * reported. The reporting routines share that gate and hand what passes it to the current
 * reporter.
 */
#include "TCriticaQARI.h"

#include "context/IApoioValidacao.h"

#include <QHash>
#include <QMutex>

#include <algorithm>

TCriticaQARI::TCriticaQARI(quint8 tipoBanco)
    : TCustomCritica(tipoBanco)
{
}

TArrRecErro TCriticaQARI::Catalogo(const QString& ano)
{
    // The entries depend on the survey year alone; they are built once per year and shared (the list
    // and its texts are implicitly shared), since every check, title look-up and report makes a validator.
    static QMutex guarda;
    static QHash<QString, TArrRecErro> porAno;
    // Held through the whole build, so two threads asking for the same new year neither build it
    // twice nor touch the hash together.
    const QMutexLocker locker(&guarda);
    auto it = porAno.constFind(ano);
    if (it != porAno.constEnd())
        return *it;
    TArrRecErro erros;
    CatalogoGeral(erros);
    CatalogoCadastro(erros, ano);
    CatalogoEconomico(erros, ano);
    CatalogoCruzado(erros, ano);
    CatalogoRegional(erros, ano);
    CatalogoProdutos(erros, ano);
    // The stable sort keeps entries of equal code in gathering order; when CarregaErros registers
    // them, the later one replaces the earlier.
    std::stable_sort(erros.begin(), erros.end(), [](const RErro& a, const RErro& b) { return a.Codigo < b.Codigo; });
    return *porAno.insert(ano, erros);
}

void TCriticaQARI::CarregaErros()
{
    // The year is stored once and used for the catalogue too, so the help texts and AnoPesquisa()
    // agree.
    FAno = AnoPesquisaCorrente();
    const TArrRecErro erros = Catalogo(FAno);
    FErros.reserve(erros.size());
    // In ascending order a repeated code can only be the last entry registered, so replacing it
    // needs no rebuild of the position index.
    for (const RErro& erro : erros)
        AdicionaErro(erro.Codigo, erro.Titulo, erro.Ajuda, false);
}

void TCriticaQARI::CarregaExtras()
{
}

void TCriticaQARI::CatalogoGeral(TArrRecErro& erros)
{
    // Registered for the title and help look-ups only: no rule reports them.
    erros.append({52, QStringLiteral("Soma das parcelas do valor das construções não confere com o total"),
                  QStringLiteral("Confira a informação das parcelas, antes de corrigir o total.")});
    erros.append({157, QStringLiteral("Não informou receita das incorporações, obras e/ou serviços da construção"),
                  QStringLiteral("Se as receita discriminadas nos itens 023 a 027 forem provenientes de incorporações, "
                                 "obras e/ou serviços da construção, informe-as no(s) item(ns) 22 e/ou 022A; caso não "
                                 "tenha auferido receita das obras e/ou serviços da construção, justifique a "
                                 "informação.")});
}

void TCriticaQARI::ExecutaCritica(Dataset& Cad, Dataset& Eco, Dataset& Atv, Dataset& Reg, Dataset& ProdNovo,
                                  Dataset& ProdZena, Dataset& InfProd)
{
    // The reset comes before the first rule set because the running numbers follow the order of
    // the calls below.
    reporter().ReiniciaIndice();
    CriticaCadastro(Cad, Eco);
    CriticaEconomica(Eco, Atv, ProdZena, Cad);
    CriticaCruzada(Cad, Eco, Atv, Reg);
    CriticaRegionalTotais(Reg, Eco, Cad);
    CriticaProdutos(Eco, Atv, ProdNovo, ProdZena, InfProd, Cad);
}

// The caller has already evaluated `condicao` by now; an absent code stops here, leaving the
// reporter untouched.
void TCriticaQARI::MostraErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                              const QStringList& campos)
{
    if (ErroExiste(codigo))
        reporter().MostraErro(codigo, condicao, texto, textoEntrada, campos);
}

void TCriticaQARI::ConfirmeErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                                const QStringList& campos)
{
    if (ErroExiste(codigo))
        reporter().ConfirmeErro(codigo, condicao, texto, textoEntrada, campos);
}

void TCriticaQARI::JustifiqueErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                                  const QStringList& campos)
{
    if (ErroExiste(codigo))
        reporter().JustifiqueErro(codigo, condicao, texto, textoEntrada, campos);
}

void TCriticaQARI::ErroSeZero(int codigo, const QString& texto, const QString& textoEntrada, const QStringList& campos,
                              double valor)
{
    if (ErroExiste(codigo))
        reporter().ErroSeZero(codigo, texto, textoEntrada, campos, valor);
}

void TCriticaQARI::ErroTamanho(int codigo, const QString& valor, int minimo, int maximo, const QString& texto,
                               const QString& textoEntrada, const QStringList& campos)
{
    if (ErroExiste(codigo))
        reporter().ErroTamanho(codigo, valor, minimo, maximo, texto, textoEntrada, campos);
}

// A matcher set on this validator wins; otherwise the program's support object supplies it. With
// neither the result is null, which callers must allow for.
THelpCatch* TCriticaQARI::CheckTexto152() const
{
    if (m_check152)
        return m_check152;
    IApoioValidacao* apoio = IApoioValidacao::instance();
    return apoio ? apoio->CheckTexto152() : nullptr;
}

// Same order of sources as CheckTexto152, with an override of its own.
THelpCatch* TCriticaQARI::CheckTexto192() const
{
    if (m_check192)
        return m_check192;
    IApoioValidacao* apoio = IApoioValidacao::instance();
    return apoio ? apoio->CheckTexto192() : nullptr;
}
