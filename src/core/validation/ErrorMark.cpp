/*
 * Writes to the registration row whether a company has pending errors. Grava reduces the result to
 * a yes or no through Marca, and Escreve sets the columns and leaves the posting to GravaPendente.
 */
#include "ErrorMark.h"

#include "GravaPendente.h"
#include "ValidationResult.h"
#include "store/Dataset.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

#include <utility>

ErrorMark::ErrorMark(QString semErros, std::optional<QString> estacao)
    : m_semErros(std::move(semErros))
    , m_estacao(std::move(estacao))
{
    if (m_estacao)
        m_estacao = m_estacao->left(60);
}

ErrorMark ErrorMark::DaLinhaDeComando()
{
    // The navigator's closing, which ends every way of closing a company, leaves the empty text.
    return ErrorMark(QString(), TextRoutines::IdentificaEstacao());
}

QString ErrorMark::Marca(const ValidationResult& result)
{
    // An empty result of an unfinished run still gives "E"; both conditions must hold for the
    // empty text.
    return result.completed && result.isEmpty() ? QString() : QStringLiteral("E");
}

bool ErrorMark::Escreve(TDmquestionario& dm, bool temPendencias, Interaction* ui) const
{
    Dataset& cad = *dm.QryCad;
    if (!cad.isOpen() || cad.isEmpty())
        return false;
    // Without a workstation text NOMEMAQ is not set here.
    if (m_estacao)
        cad.setValue(QStringLiteral("NOMEMAQ"), *m_estacao);
    cad.setValue(QStringLiteral("MARCAERRO"), temPendencias ? QStringLiteral("E") : m_semErros);
    // Also false when the row is not in edit mode, since GravaPendente then posts nothing.
    return GravaPendente(cad, ui);
}

bool ErrorMark::Grava(TDmquestionario& dm, const ValidationResult& result, Interaction* ui)
{
    return DaLinhaDeComando().Escreve(dm, !Marca(result).isEmpty(), ui);
}
