#include "CrossRuleHelpers.h"

#include "store/Dataset.h"
#include "text/TextRoutines.h"

#include <cmath>

namespace CrossRuleHelpers {

QString PreencheTitulo(const QString& titulo, const QStringList& valores)
{
    QString texto;
    texto.reserve(titulo.size() + 32);
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < titulo.size(); ++i) {
        const QChar c = titulo.at(i);
        if (c != QLatin1Char('%') || i + 1 >= titulo.size()) {
            texto.append(c);
            continue;
        }
        const QChar d = titulo.at(i + 1);
        if (d == QLatin1Char('%')) {
            texto.append(QLatin1Char('%'));
            ++i;
        } else if (d == QLatin1Char('s') || d == QLatin1Char('S')) {
            texto.append(proximo < valores.size() ? valores.at(proximo) : QString());
            ++proximo;
            ++i;
        } else {
            texto.append(c);
        }
    }
    return texto;
}

QString Moeda(double valor)
{
    return TextRoutines::FormataMoeda(valor);
}

QString NumeroGeral(double valor)
{
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QString CampoRegional(int numero)
{
    return QStringLiteral("VR") + QString::number(numero);
}

QString FocoRegional(int numero)
{
    return QStringLiteral("dbREGVR") + QString::number(numero);
}

double SomaColunaRegional(const Dataset& reg, int primeiro)
{
    double soma = 0;
    for (int numero = primeiro; numero < primeiro + 27; ++numero)
        soma += reg.number(CampoRegional(numero));
    return std::round(soma * 1e6) / 1e6;
}

bool SemOutraLigacao(const QString& outformaslig)
{
    const QString valor = outformaslig.trimmed();
    return valor.isEmpty() || valor == QStringLiteral("00");
}
}
