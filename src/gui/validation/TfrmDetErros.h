#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class THelpCatch;

// The details of one error of the list: its help text and, for the description rules 152 and 192
// when the last run matched descriptions, the button to the grid of matches.
class TfrmDetErros : public QDialog {
    Q_OBJECT
public:
    // `matcher` is the matcher of the code's tag (the program's, for 152 and 192); none hides the grid.
    explicit TfrmDetErros(const QString& codigo, QWidget* parent = nullptr, THelpCatch* matcher = nullptr);

    QString codigo() const { return m_codigo; }
    void btFormClick();

    QPlainTextEdit* memo = nullptr;
    QPushButton* btForm = nullptr;

private:
    QString m_codigo;
    THelpCatch* m_matcher = nullptr;
};
