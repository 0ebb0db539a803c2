#pragma once

#include <QPlainTextEdit>

// A multi-line text box that holds at most a given number of characters (the justification boxes).
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget* parent = nullptr);
    int maxLength() const { return m_maxLength; }

private:
    void enforce();

    int m_maxLength;
    bool m_enforcing = false;
};
