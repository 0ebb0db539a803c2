#pragma once

#include "context/SurveyEdition.h"
#include "delivery/Transmitter.h"

#include <QDialog>
#include <QString>

class Interaction;
class QLabel;
class QLineEdit;
class QPushButton;

// "Obter Recibo de Entrega": a head office's CNPJ is checked and handed to the transmitter program,
// which fetches and shows the delivery receipt. The window stays open afterwards.
class TfrmObterRecibo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmObterRecibo(QWidget* parent = nullptr, Interaction* ui = nullptr, Transmitter::Launcher launcher = {});

    // Set by the main window before the window is shown.
    QString CodigoPesquisa = Transmitter::surveyCode();
    QString TipoQuestionario = Transmitter::questionnaireType();
    QString AnoPesquisa = SurveyEdition::year();

    // The CNPJ as entered: its digits, trimmed.
    QString cnpjInformado() const;

    QLabel* Label1 = nullptr;
    QLineEdit* edtCnpj = nullptr;
    QPushButton* btnObterRecibo = nullptr;

    void btnObterReciboClick();

private:
    Interaction* m_ui;
    Transmitter::Launcher m_launcher;
};
