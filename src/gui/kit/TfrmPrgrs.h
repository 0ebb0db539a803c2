#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The small always-on-top progress window of long operations ("processando . . ."). The work runs on
// the user-interface thread and lets pending events run at every step, so the window stays alive and
// its cancel button can be pressed.
class TfrmPrgrs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrgrs(QWidget* parent = nullptr);

    int Maximo() const;
    void setMaximo(int value);
    int Posicao() const { return m_posicao; }
    void setPosicao(int value);
    void setMinimo(int value);
    void Avanca(const QString& texto);
    bool Continuar() const { return m_continuar; }

    void setCaptionText(const QString& text);
    // The cancel button is hidden unless the operation can be cancelled.
    void setCancelavel(bool cancelavel);

    QLabel* lblCaption = nullptr;
    QProgressBar* Bar = nullptr;
    QLabel* lblDetalhe = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BitBtn1Click();
    static void processPendingEvents();

    int m_posicao = 0;
    bool m_continuar = true;
};
