#include "ErrorCaption.h"

QString FormataCodigo(int codigo)
{
    return QString::asprintf("%.3d", codigo);
}

QString LegendaErro(int codigo, const QString& textoEntrada)
{
    return QLatin1Char(' ') + FormataCodigo(codigo) + QStringLiteral(": ") + textoEntrada + QLatin1Char('.');
}

QString CodigoDaLegenda(const QString& legenda)
{
    return legenda.mid(1, 3);
}

QString TextoConfirme(const QString& texto)
{
    return texto + QStringLiteral(". Confirme ou Retifique");
}

QString TextoJustifique(const QString& texto)
{
    return texto + QStringLiteral(". Favor retificar ou justificar");
}

QString TextoSeZero(const QString& texto)
{
    return texto + QStringLiteral(". Campo deve ser diferente de ZERO");
}

QString TextoTamanho(const QString& texto, const QString& comparacao, int limite)
{
    return texto + QStringLiteral(". Campo ") + comparacao + QStringLiteral(" que ") + QString::number(limite)
        + QStringLiteral(" caracteres");
}

QString NenhumErroEncontrado()
{
    return QStringLiteral("Nenhum Erro Encontrado!");
}
