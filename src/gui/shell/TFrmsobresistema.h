#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Sobre o Sistema ...": name and version of the program, the institute, and the workstation's memory.
class TFrmsobresistema : public QDialog {
    Q_OBJECT
public:
    explicit TFrmsobresistema(QWidget* parent = nullptr);

    QLabel* lblSysName = nullptr;
    QLabel* lblVer = nullptr;
    QLabel* lblfisicaMemo = nullptr;
    QLabel* lblpaginadisp = nullptr;
    QLabel* lblVirtualmemo = nullptr;
    QLabel* lblBillBrun = nullptr;
    QLabel* lblendereco = nullptr;
    QPushButton* BBok = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void lblenderecoClick();
};
