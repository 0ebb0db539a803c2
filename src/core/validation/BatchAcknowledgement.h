#pragma once

#include <QString>

class HeadlessValidation;

// Confirming and justifying from a batch (the command line), under the rules of the navigator's
// buttons and the justification dialog: only an error that the check lists for the company, only the
// confirm kind for a confirmation and the justify kind for a justification, one row per code, and the
// dialog's text tests.
namespace BatchAcknowledgement {
struct Outcome {
    bool stored = false;
    QString message;   // what to tell the user either way
};

// `codigo` may be given as "7" or "007".
Outcome Confirma(HeadlessValidation& validation, const QString& empresa, const QString& codigo);
Outcome Justifica(HeadlessValidation& validation, const QString& empresa, const QString& codigo, const QString& texto);

// "007" for "7"; empty when the text is not a code of one to three digits.
QString CodigoNormalizado(const QString& codigo);
}
