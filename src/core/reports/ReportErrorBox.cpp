/*
 * Composes the failure message and sends it to one process-wide handler, or to the Qt warning log
 * while none is installed.
 */
#include "ReportErrorBox.h"

#include <QDebug>

namespace {
ReportErrorBox::Handler& handler()
{
    // A function-local static is constructed on first use, so a handler can be installed even
    // during static initialisation.
    static ReportErrorBox::Handler installed;
    return installed;
}
}

QString ReportErrorBox::titulo()
{
    return QStringLiteral("Não foi possível imprimir/visualizar.");
}

QString ReportErrorBox::texto(const QString& exceptionText)
{
    return QStringLiteral("Ocorreu um erro durante a impressão/visualização do questionário.") + QLatin1Char('\r')
           + QStringLiteral("Verifique com o administrador.") + QLatin1Char('\r') + QLatin1Char('\r') + QStringLiteral("ERRO: ")
           + QLatin1Char('\r') + exceptionText;
}

void ReportErrorBox::mostra(const QString& exceptionText)
{
    if (handler())
        handler()(titulo(), texto(exceptionText));
    else
        qWarning().noquote() << titulo() << texto(exceptionText);
}

ReportErrorBox::Handler ReportErrorBox::setHandler(Handler replacement)
{
    // The old handler is handed back so that a caller can restore it later.
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}
