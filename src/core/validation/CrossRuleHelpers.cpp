#include "CrossRuleHelpers.h"

#include "store/Dataset.h"
#include "text/TextRoutines.h"

#include <cmath>

namespace CrossRuleHelpers {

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
