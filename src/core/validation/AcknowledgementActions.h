#pragma once

#include <QString>

class Interaction;
class TDmquestionario;

// What the navigator's confirm and justify buttons and the justification dialog do with the open
// company's acknowledgement rows (the windows only ask and show).
namespace AcknowledgementActions {
// The confirm button: asks "Confirmação do erro: <code>"; on Yes stores "Confirmada." for the code
// (unless the company already has a row for it); in any case reopens the company's rows. True when a
// row was stored; the caller then runs the check again.
bool Confirma(TDmquestionario& dm, const QString& codigo, Interaction* ui);

// The justify button's test before the dialog: false, after the warning
// "Já existe Justificativa para o Erro: <code>", when the company has a row for the code.
bool PodeJustificar(TDmquestionario& dm, const QString& codigo, Interaction* ui);

// The dialog's close test: true when the text may be stored (or is empty); otherwise shows
// "A justificativa informada é inválida!!" and answers false.
bool AceitaTextoDoDialogo(TDmquestionario& dm, const QString& texto, Interaction* ui);

// The dialog's closing: stores a non-blank text as typed and reopens the company's rows. Throws DbError
// when the row cannot be written (nothing is stored then).
void GravaJustificativaDoDialogo(TDmquestionario& dm, const QString& codigo, const QString& texto);
}
