#include "AcknowledgementCheck.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/Dataset.h"

#include <exception>

AcknowledgementCheck::AcknowledgementCheck(Dataset& qryJust, Dataset& qryCad, Interaction* ui)
    : m_qryJust(qryJust)
    , m_qryCad(qryCad)
    , m_ui(ui)
{
}

void AcknowledgementCheck::reabre()
{
    m_qryJust.close();
    m_qryJust.setParam(QStringLiteral("pEmpresa"), m_qryCad.text(QStringLiteral("EMPRESA")).left(8));
    m_qryJust.open();
}

bool AcknowledgementCheck::ErroPendente(const QString& codigo, bool condicao)
{
    if (!m_qryJust.isOpen()) {
        try {
            reabre();
        } catch (const std::exception&) {
            if (m_ui)
                m_ui->MsgErro(QStringLiteral("Erro na abertura da Query InfJust"));
            return true;
        }
    }
    try {
        bool achou = false;
        for (int row = 0; row < m_qryJust.rowCount() && !achou; ++row)
            achou = m_qryJust.value(row, QStringLiteral("CODERRO")).toString() == codigo;
        if (!achou)
            return true;
        if (condicao) {
            m_confirmadas.insert(codigo);
            return false;
        }
        if (!m_vencidas.contains(codigo))
            m_vencidas.append(codigo);
        return true;
    } catch (const std::exception&) {
        if (m_ui)
            m_ui->MsgErro(QStringLiteral("Erro na Tabela InfJust"));
        return true;
    }
}

void AcknowledgementCheck::Conclui()
{
    m_apagadas.clear();
    const QString ano = m_qryCad.text(QStringLiteral("ANOPESQ"));
    const QString empresa = m_qryCad.text(QStringLiteral("EMPRESA"));
    for (const QString& codigo : std::as_const(m_vencidas)) {
        if (m_confirmadas.contains(codigo))
            continue;
        try {
            m_qryJust.database()->execute(
                QStringLiteral("delete from InfJust where anopesq=:pano and empresa=:pempresa and coderro=:perro"),
                {{QStringLiteral("pano"), ano}, {QStringLiteral("pempresa"), empresa}, {QStringLiteral("perro"), codigo}});
            m_apagadas.append(codigo);
        } catch (const std::exception&) {
            if (m_ui)
                m_ui->MsgErro(QStringLiteral("Erro na Exclusão da Justificativa"));
        }
    }
    if (!m_vencidas.isEmpty()) {
        try {
            reabre();
        } catch (const std::exception&) {
            if (m_ui)
                m_ui->MsgErro(QStringLiteral("Erro na abertura da Query InfJust"));
        }
    }
    m_vencidas.clear();
    m_confirmadas.clear();
}
