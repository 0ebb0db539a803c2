#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The informative note shown before chapters H and I ("Atenção"): one panel per chapter, filled
// with the survey year when shown.
class TmdiMsg : public QDialog {
    Q_OBJECT
public:
    explicit TmdiMsg(QWidget* parent = nullptr);

    // "H" or "I", set before the window is shown.
    void setTipo(const QString& tipo) { m_tipo = tipo; }
    QString tipo() const { return m_tipo; }

    QWidget* panMsg = nullptr;
    QWidget* Panel_CapH = nullptr;
    QWidget* Panel_CapI = nullptr;
    QLabel* Label_CapH01 = nullptr;
    QLabel* Label_CapH02 = nullptr;
    QLabel* Label_CapH03 = nullptr;
    QLabel* Label_CapI01 = nullptr;
    QLabel* Label_CapI02 = nullptr;
    QLabel* Label_CapI03 = nullptr;
    QLabel* Label_CapI04 = nullptr;
    QToolButton* BotaoHelpCapH = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* BtnSairH = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    QLabel* addLabel(QWidget* panel, const QString& name);

    QString m_tipo = QStringLiteral("H");
};
