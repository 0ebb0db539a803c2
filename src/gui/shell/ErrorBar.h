#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The bar the navigator puts on top of a chapter while the user works through an error's fields:
// the error code, previous and next field, and the justify and confirm buttons.
class ErrorBar : public QFrame {
    Q_OBJECT
public:
    ErrorBar(const QString& codigoErro, QWidget* parent = nullptr);

    struct Enabling {
        bool anterior = false;
        bool proximo = false;
        bool justifique = false;
        bool confirma = false;
    };
    // Which buttons an error of this kind at this position allows.
    static Enabling enablingFor(int tipoErro, int posicaoErro, int qtdCamposErro);
    void apply(const Enabling& enabling);
    // The error the bar was built for; its buttons act on it even after a new check has reset the
    // main window's error state.
    QString codigoErro() const { return m_codigoErro; }

    QLabel* lblCritica = nullptr;
    QPushButton* spAnt = nullptr;
    QPushButton* spProx = nullptr;
    QPushButton* spJust = nullptr;
    QPushButton* spConf = nullptr;

private:
    QString m_codigoErro;
};
