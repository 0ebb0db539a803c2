#pragma once

#include <QDialog>

class Interaction;
class LimitedTextEdit;
class QPushButton;
class TDmquestionario;

// The justification dialog of an error of the justify kind: the text typed is tested against the
// lists of trivial texts and stored as the company's acknowledgement of the code when the dialog
// closes. Opened modally by the navigator's "Justifique" button, after it has refused a code that
// already has a justification (AcknowledgementActions::PodeJustificar).
class TfrmJust : public QDialog {
    Q_OBJECT
public:
    TfrmJust(TDmquestionario& dm, const QString& codigoErro, Interaction* ui, QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    // False when the text may not close the dialog (shown).
    bool FormCloseQuery();
    // Stores the text; false when the row could not be written (shown; the dialog stays open).
    bool FormClose();

    LimitedTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TDmquestionario& m_dm;
    QString m_codigo;
    Interaction* m_ui;
    bool m_closing = false;
};
