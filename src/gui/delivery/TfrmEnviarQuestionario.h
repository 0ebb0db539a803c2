#pragma once

#include "delivery/Transmitter.h"

#include <QDialog>
#include <QString>

class Interaction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Transmitir Questionário via Internet": after the user declares the answers true, a package is chosen
// and handed to the transmitter program, which sends it. The window stays open afterwards.
class TfrmEnviarQuestionario : public QDialog {
    Q_OBJECT
public:
    // `ui` chooses the package and shows messages (the program's dialogs by default); `launcher` starts
    // the transmitter (detached by default).
    explicit TfrmEnviarQuestionario(QWidget* parent = nullptr, Interaction* ui = nullptr, Transmitter::Launcher launcher = {});

    // The folder the package chooser opens on (the database folder).
    void setPastaInicial(const QString& folder) { m_pastaInicial = folder; }
    QString pastaInicial() const { return m_pastaInicial; }
    QString transmissor() const { return m_transmissor; }
    QString pacote() const { return m_pacote; }

    static QString tituloEscolha() { return QStringLiteral("Transmitir questionário via internet"); }
    static QString filtroEscolha() { return QStringLiteral("PCK (*.pck)"); }

    QLabel* Label1 = nullptr;
    QLabel* lblCiente = nullptr;
    QCheckBox* cbCiente = nullptr;
    QLineEdit* edtPacote = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QPushButton* btnEnviar = nullptr;

    void cbCienteClick();
    void btnSelecionarClick();
    void btnEnviarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void esquece();

    Interaction* m_ui;
    Transmitter::Launcher m_launcher;
    QString m_pastaInicial;
    QString m_transmissor;
    QString m_pacote;
};
