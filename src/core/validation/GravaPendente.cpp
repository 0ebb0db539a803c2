/*
 * Posts the row being edited and reopens it for editing at once, so the caller can go on setting
 * values.
 */
#include "GravaPendente.h"

#include "context/Interaction.h"
#include "store/Dataset.h"

#include <exception>

bool GravaPendente(Dataset& dataset, Interaction* ui)
{
    if (!dataset.isEditing())
        return false;
    try {
        dataset.post();
        dataset.edit();
        return true;
    } catch (const std::exception& e) {
        // `ui` may be null; the failure then shows only in the return value.
        if (ui) {
            ui->MsgErro(QStringLiteral("Não foi possível efetuar a gravação de: ") + dataset.name()
                        + QStringLiteral("\r\ncom a seguinte mensagem: \r\n") + QString::fromUtf8(e.what()));
        }
        return false;
    }
}
