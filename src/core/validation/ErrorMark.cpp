#include "ErrorMark.h"

#include "ValidationResult.h"
#include "ValidationRun.h"
#include "store/Dataset.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

QString ErrorMark::Marca(const ValidationResult& result)
{
    return result.completed && result.isEmpty() ? QString() : QStringLiteral("E");
}

bool ErrorMark::Grava(TDmquestionario& dm, const ValidationResult& result, Interaction* ui)
{
    Dataset& cad = *dm.QryCad;
    if (!cad.isOpen() || cad.isEmpty())
        return false;
    cad.setValue(QStringLiteral("NOMEMAQ"), TextRoutines::IdentificaEstacao().left(60));
    // The navigator's closing, which ends every way of closing a company, leaves the empty text.
    return ValidationRun::GravaMarcaErro(dm, !Marca(result).isEmpty(), QString(), ui);
}
