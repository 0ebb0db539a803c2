/*
 * Puts the stored acknowledgements of the company in QryCad behind the confirm and justify
 * questions, and tells the user of refusals through an optional Interaction. Confirming is one
 * step, while justifying runs in order: PodeJustificar before the text is asked for,
 * AceitaTextoDoDialogo on the text, then GravaJustificativaDoDialogo. The two storing functions
 * finish with AbreJustificativas so that the open rows match the table.
 */
#include "AcknowledgementActions.h"

#include "JustificationStore.h"
#include "JustificationText.h"
#include "TCustomCritica.h"
#include "context/Interaction.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

namespace {
QString empresaDe(TDmquestionario& dm)
{
    return dm.QryCad->text(QStringLiteral("EMPRESA"));
}
}

bool AcknowledgementActions::Confirma(TDmquestionario& dm, const QString& codigo, Interaction* ui)
{
    bool gravou = false;
    // Without an Interaction nobody can answer the question, so nothing is stored and the result
    // is false.
    if (ui && ui->MsgConfirmacao(QStringLiteral("Confirmação do erro: ") + codigo)) {
        Database& db = *dm.DbQari();
        const QString empresa = empresaDe(dm);
        try {
            if (!JustificationStore::Existe(db, empresa, codigo)) {
                JustificationStore::InsereConfirmacao(db, dm.QryCad->text(QStringLiteral("ANOPESQ")), empresa, codigo);
                gravou = true;
            }
        } catch (const DbError& error) {
            ui->MsgErro(error.message());
        }
    }
    dm.AbreJustificativas();
    return gravou;
}

bool AcknowledgementActions::PodeJustificar(TDmquestionario& dm, const QString& codigo, Interaction* ui)
{
    if (!JustificationStore::Existe(*dm.DbQari(), empresaDe(dm), codigo))
        return true;
    if (ui)
        ui->MsgAviso(QStringLiteral("Já existe Justificativa para o Erro: ") + codigo);
    return false;
}

bool AcknowledgementActions::AceitaTextoDoDialogo(TDmquestionario& dm, const QString& texto, Interaction* ui)
{
    // A blank text is accepted because GravaJustificativaDoDialogo stores nothing for it, which
    // lets the user leave without justifying.
    if (texto.trimmed().isEmpty())
        return true;
    if (!JustificativaRecusadaPeloDialogo(texto, dm.DbQari()->folder()))
        return true;
    if (ui)
        ui->MsgErro(QStringLiteral("A justificativa informada é inválida!!"));
    return false;
}

void AcknowledgementActions::GravaJustificativaDoDialogo(TDmquestionario& dm, const QString& codigo,
                                                         const QString& texto)
{
    if (!texto.trimmed().isEmpty()) {
        JustificationStore::InsereJustificativa(*dm.DbQari(), TCustomCritica::AnoPesquisaCorrente(), empresaDe(dm),
                                                codigo, texto);
    }
    dm.AbreJustificativas();
}
