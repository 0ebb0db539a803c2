#include "EconomicRuleContext.h"

#include "ErrorCaption.h"

#include "TCriticaQARI.h"
#include "store/Dataset.h"
#include "text/TextRoutines.h"

EconomicRuleContext::EconomicRuleContext(TCriticaQARI& critica, Dataset& eco, Dataset& atv, Dataset& cad)
    : critica(critica)
    , Eco(eco)
    , Atv(atv)
    , Cad(cad)
{
    for (int item = 9; item <= 20; ++item) {
        const double valor = Eco.number(QStringLiteral("VA%1").arg(item, 3, 10, QLatin1Char('0')));
        m_somaMensal += valor;
        if (valor != 0)
            ++m_meses;
    }
    m_media = m_meses > 0 ? m_somaMensal / m_meses : 0;
}

double EconomicRuleContext::eco(const char* campo) const
{
    return Eco.number(QLatin1String(campo));
}

QString EconomicRuleContext::ecoTexto(const char* campo) const
{
    return Eco.text(QLatin1String(campo));
}

double EconomicRuleContext::atv(const char* campo) const
{
    return Atv.number(QLatin1String(campo));
}

double EconomicRuleContext::soma(std::initializer_list<const char*> campos) const
{
    double total = 0;
    for (const char* campo : campos)
        total += eco(campo);
    return total;
}

double EconomicRuleContext::receitaBruta() const
{
    return soma({"VB022", "VB022A", "VB023", "VB024", "VB025", "VB026", "VB027"});
}

double EconomicRuleContext::resultadoEstimado() const
{
    return (eco("VB030") + eco("VB037")) - (eco("VC046") + eco("VC052") + eco("VC052E") + eco("VC067"));
}

bool EconomicRuleContext::emOperacao() const
{
    return Cad.text(QStringLiteral("SITCAD")) == QStringLiteral("01");
}

QString EconomicRuleContext::titulo(int codigo) const
{
    return critica.TituloErro(codigo);
}

QString EconomicRuleContext::dinheiro(double valor)
{
    return TextRoutines::FormataMoeda(valor);
}

QString EconomicRuleContext::formata(const QString& titulo, const QStringList& valores)
{
    return PreencheTitulo(titulo, valores);
}

QStringList EconomicRuleContext::focos(const char* capitulo, std::initializer_list<const char*> campos)
{
    QStringList referencias;
    for (const char* campo : campos)
        referencias.append(QString::fromLatin1(capitulo) + QString::fromLatin1(campo));
    return referencias;
}

QStringList EconomicRuleContext::faixa(const char* capitulo, const char* prefixo, int primeiro, int ultimo)
{
    QStringList referencias;
    for (int item = primeiro; item <= ultimo; ++item) {
        referencias.append(QString::fromLatin1(capitulo) + QString::fromLatin1(prefixo)
                           + QStringLiteral("%1").arg(item, 3, 10, QLatin1Char('0')));
    }
    return referencias;
}
