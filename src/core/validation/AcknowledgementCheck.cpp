/*
 * Decides during a check run which errors are already acknowledged, and prunes acknowledgements
 * that no longer apply once the run is over. ErroPendente sorts the acknowledged codes it is asked
 * about into m_confirmadas and m_vencidas without changing the table; Conclui then deletes the
 * codes found in the second but not in the first, and empties both. The set of stored codes is
 * cached between calls and dropped on signals from the InfJust dataset.
 */
#include "AcknowledgementCheck.h"

#include "context/Interaction.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Transaction.h"

#include <exception>
#include <optional>

AcknowledgementCheck::AcknowledgementCheck(Dataset& qryJust, Dataset& qryCad, Interaction* ui)
    : m_qryJust(qryJust)
    , m_qryCad(qryCad)
    , m_ui(ui)
{
    const auto esquece = [this] { m_codigosLidos = false; };
    // Each of these signals may mean other rows or values, so the cached codes are merely marked
    // as unread; codigos() rebuilds them at the next question.
    m_ligacoes << QObject::connect(&m_qryJust, &Dataset::opened, esquece)
               << QObject::connect(&m_qryJust, &Dataset::closed, esquece)
               << QObject::connect(&m_qryJust, &Dataset::posted, esquece)
               << QObject::connect(&m_qryJust, &Dataset::fieldChanged, esquece)
               << QObject::connect(&m_qryJust, &Dataset::currentRowChanged, esquece)
               << QObject::connect(&m_qryJust, &Dataset::stateChanged, esquece);
}

AcknowledgementCheck::~AcknowledgementCheck()
{
    // The lambda captures this and is connected without a context object, so Qt would still call
    // it after destruction if the dataset outlives the check.
    for (const QMetaObject::Connection& ligacao : std::as_const(m_ligacoes))
        QObject::disconnect(ligacao);
}

const QSet<QString>& AcknowledgementCheck::codigos()
{
    if (!m_codigosLidos) {
        m_codigos.clear();
        for (int row = 0; row < m_qryJust.rowCount(); ++row)
            m_codigos.insert(m_qryJust.value(row, u"CODERRO").toString());
        m_codigosLidos = true;
    }
    return m_codigos;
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
            // When the rows cannot be opened the error counts as pending, so a database failure
            // does not hide it.
            return true;
        }
    }
    try {
        if (!codigos().contains(codigo))
            return true;
        if (condicao) {
            m_confirmadas.insert(codigo);
            return false;
        }
        // If code "007" is reported twice, once with a true condition and once with a false one,
        // it lands in both collections and Conclui keeps its row.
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
    QStringList vencidas;
    for (const QString& codigo : std::as_const(m_vencidas)) {
        if (!m_confirmadas.contains(codigo))
            vencidas.append(codigo);
    }
    if (!vencidas.isEmpty())
        apaga(vencidas, ano, empresa);
    // The test uses the unfiltered list, so the rows are reopened even when each candidate was
    // also confirmed and nothing was deleted.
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

void AcknowledgementCheck::apaga(const QStringList& codigos, const QString& ano, const QString& empresa)
{
    // One transaction: a run that is stopped half way (a crash, a power cut) leaves the company's
    // acknowledgements as they were, not some of them pruned; the disk is flushed once.
    Database& db = *m_qryJust.database();
    std::optional<Transaction> transaction;
    try {
        transaction.emplace(db);
    } catch (const std::exception&) {
        // Without a transaction each deletion still stands on its own.
    }
    QStringList apagadas;
    for (const QString& codigo : codigos) {
        try {
            db.execute(QStringLiteral("delete from InfJust where anopesq=:pano and empresa=:pempresa and coderro=:perro"),
                       {{QStringLiteral("pano"), ano}, {QStringLiteral("pempresa"), empresa}, {QStringLiteral("perro"), codigo}});
            apagadas.append(codigo);
        } catch (const std::exception&) {
            if (m_ui)
                m_ui->MsgErro(QStringLiteral("Erro na Exclusão da Justificativa"));
        }
    }
    try {
        if (transaction)
            transaction->commit();
        // Published after the commit, so a commit that throws leaves apagadas() empty.
        m_apagadas = apagadas;
    } catch (const std::exception&) {
        if (m_ui)
            m_ui->MsgErro(QStringLiteral("Erro na Exclusão da Justificativa"));
    }
}
