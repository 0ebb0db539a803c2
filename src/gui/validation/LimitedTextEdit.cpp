/*
 * Holds a text box to its maximum length by cutting the tail whenever a change makes it too long.
 */
#include "LimitedTextEdit.h"

#include <QTextCursor>

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_maxLength(maxLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::enforce);
}

void LimitedTextEdit::enforce()
{
    if (m_enforcing)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_maxLength)
        return;
    // setPlainText emits textChanged again; the flag makes that nested call return at once.
    m_enforcing = true;
    QTextCursor cursor = textCursor();
    // With a limit of 10, a cursor at 12 returns to 10.
    const int position = std::min(cursor.position(), m_maxLength);
    setPlainText(text.left(m_maxLength));
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
    m_enforcing = false;
}
