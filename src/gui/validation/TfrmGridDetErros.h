#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class THelpCatch;

// The descriptions that matched in the last run, for rules 152 and 192: the product text and the code
// to inform of each match.
class TfrmGridDetErros : public QDialog {
    Q_OBJECT
public:
    TfrmGridDetErros(const QString& codigo, THelpCatch* matcher, QWidget* parent = nullptr);

    QTableWidget* strgrd = nullptr;
    QPushButton* btOK = nullptr;
};
