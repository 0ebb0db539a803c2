#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ShellCommands;

// "Novo Questionário": asks for the CNPJ of the company's head office, refuses a registered company,
// offers to recover last year's data and otherwise creates the company's questionnaire and opens it.
class TfrmNovoCnpj : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNovoCnpj(ShellCommands* shell);
    ~TfrmNovoCnpj() override;

    QLineEdit* mskraiz = nullptr;
    QLineEdit* msksufixo = nullptr;
    QLineEdit* mskdv = nullptr;
    QLabel* lblstatus = nullptr;
    QPushButton* btnok = nullptr;
    QPushButton* btncancela = nullptr;

    void btnokClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void mskraizChange();
    void msksufixoChange();
    void mskdvChange();
    void mskraizEnter();
    void msksufixoEnter();
    void mskdvEnter();
    void mskdvFocusIn();
    void checkDigits(bool updateStatus);
    bool keyPress(QLineEdit* field, QKeyEvent* event);
    void keepDigitsOnly(QLineEdit* field);
    void focusField(int field);
    QString raiz() const;
    QString sufixo() const;
    QString dv() const;

    ShellCommands* m_shell;
    bool m_cleaning = false;
};
