/*
 * Binds a multi-line text to a dataset field and converts line breaks on the way: LF in the
 * editor, CR LF in the field. The binder's signals load the field through refresh, and textChanged
 * sends the user's edits to onTextChanged, which enforces the maximum length and writes. Because
 * setPlainText also emits textChanged, m_refreshing marks the program's own changes so that they
 * are not taken for edits.
 */
#include "TDBMemo.h"

#include "FieldBinder.h"
#include "store/Dataset.h"

#include <QTextCursor>

namespace {
QString toStored(QString text)
{
    // Existing CRs go first; otherwise "\r\n" would turn into "\r\r\n".
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString fromStored(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Any CR left after the pairs are replaced stood alone and is dropped, not turned into a line
    // break.
    text.remove(QLatin1Char('\r'));
    return text;
}
}

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), m_binder(new FieldBinder(this))
{
    setAcceptDrops(false);
    connect(m_binder, &FieldBinder::valueChanged, this, &TDBMemo::refresh);
    connect(m_binder, &FieldBinder::stateChanged, this, &TDBMemo::updateState);
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::onTextChanged);
    updateState();
}

TDBMemo::TDBMemo(Dataset* dataset, const QString& field, QWidget* parent) : TDBMemo(parent)
{
    bind(dataset, field);
}

void TDBMemo::bind(Dataset* dataset, const QString& field)
{
    m_binder->bind(dataset, field);
}

Dataset* TDBMemo::dataset() const
{
    return m_binder->dataset();
}

QString TDBMemo::field() const
{
    return m_binder->field();
}

void TDBMemo::setMaxLength(int length)
{
    // Text already present is not shortened here; the limit is checked at the next change.
    m_maxLength = length;
}

int TDBMemo::maxLength() const
{
    return m_maxLength > 0 ? m_maxLength : m_binder->columnSize();
}

QString TDBMemo::storedText() const
{
    return toStored(toPlainText());
}

void TDBMemo::updateState()
{
    setReadOnly(!m_binder->canWrite());
    refresh();
}

void TDBMemo::refresh()
{
    if (m_binder->isWriting())
        return;
    const QString text = fromStored(m_binder->value().toString());
    // Setting equal text again would send the cursor to the start and clear the undo history.
    if (text == toPlainText())
        return;
    m_refreshing = true;
    setPlainText(text);
    m_refreshing = false;
}

void TDBMemo::onTextChanged()
{
    if (m_refreshing)
        return;
    QString stored = storedText();
    const int limit = maxLength();
    if (limit > 0 && stored.size() > limit) {
        // Keep the first characters that fit, never half a line break.
        stored.truncate(limit);
        // With a limit of 5, "abcd" plus CR LF is cut to "abcd" plus CR, and the lone CR is
        // dropped to leave "abcd".
        if (stored.endsWith(QLatin1Char('\r')))
            stored.chop(1);
        const QString shown = fromStored(stored);
        // Taken before setPlainText resets the cursor, and put back below within the shortened
        // text.
        int cursor = textCursor().position();
        m_refreshing = true;
        setPlainText(shown);
        m_refreshing = false;
        QTextCursor c = textCursor();
        c.setPosition(qMin(cursor, static_cast<int>(shown.size())));
        setTextCursor(c);
    }
    if (!isReadOnly())
        m_binder->write(stored);
}
