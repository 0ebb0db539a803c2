/*
 * Formats values for messages, builds the names of the regional items and adds up a column of
 * them. CampoRegional and FocoRegional fill their names through nomeDoItem, and SomaColunaRegional
 * reads its 27 items through CampoRegional.
 */
#include "CrossRuleHelpers.h"

#include "store/Dataset.h"
#include "text/TextRoutines.h"

#include <array>
#include <cmath>

namespace CrossRuleHelpers {

QString Moeda(double valor)
{
    return TextRoutines::FormataMoeda(valor);
}

QString NumeroGeral(double valor)
{
    // 1234.5 gives "1234,5", but from 1e15 on the 'g' format turns to exponents, as in "1e+15".
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

namespace {
// The regional items run from 211 to 318; their names and references are written once and shared.
constexpr int kNumeros = 400;

const QString& nomeDoItem(const char* prefixo, int numero, std::array<QString, kNumeros>& nomes)
{
    QString& nome = nomes[static_cast<size_t>(numero)];
    // A null slot means not built yet. The slot depends on the number alone, so each prefix needs
    // a table of its own.
    if (nome.isNull())
        nome = QString::fromLatin1(prefixo) + QString::number(numero);
    return nome;
}
}

QString CampoRegional(int numero)
{
    thread_local std::array<QString, kNumeros> nomes;
    // Numbers outside the table are built at each call instead of indexing past its end.
    if (numero < 0 || numero >= kNumeros)
        return QStringLiteral("VR") + QString::number(numero);
    return nomeDoItem("VR", numero, nomes);
}

QString FocoRegional(int numero)
{
    thread_local std::array<QString, kNumeros> nomes;
    if (numero < 0 || numero >= kNumeros)
        return QStringLiteral("dbREGVR") + QString::number(numero);
    return nomeDoItem("dbREGVR", numero, nomes);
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
