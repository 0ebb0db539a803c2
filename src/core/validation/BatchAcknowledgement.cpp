/*
 * Stores a confirmation or justification for one error of one company without a dialog, and
 * returns what happened as an Outcome. Both operations normalise the code, then let
 * procuraPendencia run a check of the company, which must list that code with the right kind. The
 * steps after it read the company's row from QryCad in the TDmquestionario of the
 * HeadlessValidation, so the check has to come first. A DbError from the write becomes the
 * message, and stored stays false.
 */
#include "BatchAcknowledgement.h"

#include "AcknowledgementActions.h"
#include "ErrorCaption.h"
#include "HeadlessValidation.h"
#include "JustificationStore.h"
#include "JustificationText.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QRegularExpression>

namespace {
using BatchAcknowledgement::Outcome;

// Runs the check and finds the listed entries of the code; an Outcome with a message when the company
// or the code cannot be acknowledged with `kind`.
bool procuraPendencia(HeadlessValidation& validation, const QString& empresa, const QString& codigo, ErrorKind kind,
                      Outcome& outcome)
{
    if (!validation.ExisteEmpresa(empresa)) {
        outcome.message = QStringLiteral("Empresa não cadastrada: ") + empresa;
        return false;
    }
    const ValidationResult result = validation.Valida(empresa);
    if (!result.completed) {
        outcome.message = result.failure;
        return false;
    }
    // Two flags separate a code that is not listed from one listed under another kind, since each
    // case has its own message. One entry of the right kind is enough when a code is listed
    // several times.
    bool listado = false;
    bool daEspecie = false;
    for (const ValidationEntry& entry : result.entries) {
        if (entry.codigoTexto() != codigo)
            continue;
        listado = true;
        daEspecie = daEspecie || entry.kind == kind;
    }
    if (!listado) {
        outcome.message = QStringLiteral("O Erro: ") + codigo + QStringLiteral(" não está na lista de pendências da empresa.");
        return false;
    }
    if (!daEspecie) {
        outcome.message = kind == ErrorKind::Confirme
            ? QStringLiteral("O Erro: ") + codigo + QStringLiteral(" não pode ser confirmado, deve ser corrigido ou justificado.")
            : QStringLiteral("O Erro: ") + codigo + QStringLiteral(" não pode ser justificado, deve ser corrigido ou confirmado.");
        return false;
    }
    return true;
}
}

QString BatchAcknowledgement::CodigoNormalizado(const QString& codigo)
{
    // The limit of three digits keeps the number within 0 to 999. For " 7 " the trimmed "7"
    // matches and gives "007"; "1234" and "7a" give an empty text, which the callers report as an
    // invalid code.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString t = codigo.trimmed();
    return digits.match(t).hasMatch() ? FormataCodigo(t.toInt()) : QString();
}

Outcome BatchAcknowledgement::Confirma(HeadlessValidation& validation, const QString& empresa, const QString& codigoDado)
{
    Outcome outcome;
    const QString codigo = CodigoNormalizado(codigoDado);
    if (codigo.isEmpty()) {
        outcome.message = QStringLiteral("Código de erro inválido: ") + codigoDado;
        return outcome;
    }
    if (!procuraPendencia(validation, empresa, codigo, ErrorKind::Confirme, outcome))
        return outcome;
    TDmquestionario& dm = validation.dm();
    try {
        JustificationStore::InsereConfirmacao(*dm.DbQari(), dm.QryCad->text(QStringLiteral("ANOPESQ")), empresa, codigo);
    } catch (const DbError& error) {
        outcome.message = error.message();
        return outcome;
    }
    dm.AbreJustificativas();
    outcome.stored = true;
    outcome.message = QStringLiteral("Erro ") + codigo + QStringLiteral(" confirmado.");
    return outcome;
}

Outcome BatchAcknowledgement::Justifica(HeadlessValidation& validation, const QString& empresa, const QString& codigoDado,
                                        const QString& texto)
{
    Outcome outcome;
    const QString codigo = CodigoNormalizado(codigoDado);
    if (codigo.isEmpty()) {
        outcome.message = QStringLiteral("Código de erro inválido: ") + codigoDado;
        return outcome;
    }
    if (!procuraPendencia(validation, empresa, codigo, ErrorKind::Justifique, outcome))
        return outcome;
    TDmquestionario& dm = validation.dm();
    if (JustificationStore::Existe(*dm.DbQari(), empresa, codigo)) {
        outcome.message = QStringLiteral("Já existe Justificativa para o Erro: ") + codigo;
        return outcome;
    }
    // GravaJustificativaDoDialogo skips a blank text silently, so it has to be refused here;
    // otherwise stored would be set with no row written.
    if (texto.trimmed().isEmpty()) {
        outcome.message = QStringLiteral("O Erro: ") + codigo + QStringLiteral(" não foi justificado.");
        return outcome;
    }
    // Counts the text as given, surrounding spaces included, because it is handed on untrimmed.
    if (texto.size() > TamanhoMaximoJustificativa) {
        outcome.message = QStringLiteral("A justificativa deve ter no máximo %1 caracteres.").arg(TamanhoMaximoJustificativa);
        return outcome;
    }
    if (JustificativaRecusadaPeloDialogo(texto, dm.DbQari()->folder())) {
        outcome.message = QStringLiteral("A justificativa informada é inválida!!");
        return outcome;
    }
    try {
        // This call takes the company from QryCad, not from empresa, so both must name the same
        // company at this point.
        AcknowledgementActions::GravaJustificativaDoDialogo(dm, codigo, texto);
    } catch (const DbError& error) {
        outcome.message = error.message();
        return outcome;
    }
    outcome.stored = true;
    outcome.message = QStringLiteral("Justificativa gravada para o Erro: ") + codigo;
    return outcome;
}
