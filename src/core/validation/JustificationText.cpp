/*
 * Decides whether a justification text is too trivial to accept, once by a length and repetition
 * test with an optional message, and once against the dialog's two list files.
 */
#include "JustificationText.h"

#include "context/Interaction.h"

#include <QDir>

bool JustificativaInvalida(const QString& codigo, const QString& texto, bool reporta, Interaction* ui)
{
    if (codigo.trimmed().isEmpty() || texto.trimmed().isEmpty())
        return false;
    // The length test comes first, so at(2) is read only with four or more characters: "aaab" is
    // refused, "aab1" passes.
    const bool recusada = texto.size() <= 3 || (texto.at(0) == texto.at(1) && texto.at(1) == texto.at(2));
    if (recusada && reporta && ui)
        ui->MsgErro(QStringLiteral("A justificativa informada para o Erro %1 é inválida.").arg(codigo));
    return recusada;
}

bool JustificativaRecusadaPeloDialogo(const QString& texto, const QString& pastaBanco)
{
    const QDir pasta(pastaBanco);
    return JustificativaTrivial(texto, pasta.filePath(QStringLiteral("srcjcomum.dat")))
        || JustificativaTrivial(texto, pasta.filePath(QStringLiteral("srcjust.dat")));
}
