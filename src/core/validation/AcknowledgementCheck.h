#pragma once

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QStringList>

class Dataset;
class Interaction;

// The acknowledgement check of the confirm and justify kinds (ErroPendente): an error with a row in
// InfJust is held off the list while its condition holds; a row whose error no longer occurs is stale
// and is deleted.
//
// Stale rows are deleted when the run ends (Conclui), and only for codes none of whose reports fired in
// that run: a rule that reports several times under one code (one report per missing field, say) must
// not delete the acknowledgement on one report and then list the error on the next, which would make
// the error impossible to acknowledge.
class AcknowledgementCheck {
public:
    // `qryJust` holds the company's InfJust rows (reopened here when closed); `qryCad` the company's
    // registration row, source of the year and company of a deletion.
    AcknowledgementCheck(Dataset& qryJust, Dataset& qryCad, Interaction* ui);
    ~AcknowledgementCheck();
    AcknowledgementCheck(const AcknowledgementCheck&) = delete;
    AcknowledgementCheck& operator=(const AcknowledgementCheck&) = delete;

    // True while the error is pending: no row for the code, or a row whose condition no longer holds.
    bool ErroPendente(const QString& codigo, bool condicao);
    // Deletes the stale rows found in the run (all in one transaction) and reopens the InfJust rows; the
    // check starts afresh.
    void Conclui();

    QStringList apagadas() const { return m_apagadas; }   // codes deleted by the last Conclui

private:
    void reabre();
    const QSet<QString>& codigos();
    void apaga(const QStringList& codigos, const QString& ano, const QString& empresa);

    Dataset& m_qryJust;
    Dataset& m_qryCad;
    Interaction* m_ui;
    QSet<QString> m_confirmadas;   // codes held off the list in this run
    QStringList m_vencidas;        // codes with a row and a false condition, in order
    QStringList m_apagadas;
    // The codes of the InfJust rows, asked for by every report of a run: read once, and again after
    // any change to the view.
    QSet<QString> m_codigos;
    bool m_codigosLidos = false;
    QList<QMetaObject::Connection> m_ligacoes;
};
