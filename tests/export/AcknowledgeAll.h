#pragma once

#include "../validation/CompanyFixture.h"

#include "validation/BatchAcknowledgement.h"
#include "validation/HeadlessValidation.h"

// Answers whatever the check still lists for a company: confirmations and justifications through the
// same operations the command line uses. Returns the captions that can only be corrected.
inline QStringList acknowledgeEverything(HeadlessValidation& validation, const QString& root)
{
    QStringList mustCorrect;
    for (int round = 0; round < 3; ++round) {
        mustCorrect.clear();
        const ValidationResult result = validation.Valida(root);
        if (result.isEmpty() && result.completed)
            break;
        bool stored = false;
        for (const ValidationEntry& entry : result.entries) {
            if (entry.kind == ErrorKind::Confirme)
                stored = BatchAcknowledgement::Confirma(validation, root, entry.codigoTexto()).stored || stored;
            else if (entry.kind == ErrorKind::Justifique)
                stored = BatchAcknowledgement::Justifica(validation, root, entry.codigoTexto(),
                                                         QStringLiteral("Valor conferido com o balanço da empresa, sem erro de digitação."))
                             .stored
                         || stored;
            else
                mustCorrect << entry.caption;
        }
        if (!stored)
            break;
    }
    return mustCorrect;
}
