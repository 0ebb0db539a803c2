/*
 * Binds a line edit to a dataset field, for text and for numbers. Values from the dataset reach
 * the screen through refresh, in the edit or the display pattern depending on m_editing, which the
 * focus events switch. Typed text passes through cleaned and, for numbers, through parseNumber
 * before the binder stores it. updateState sets the length limit, validator and read-only flag
 * again whenever the dataset's state or the field's settings change.
 */
#include "TDBEdit.h"

#include "FieldBinder.h"
#include "FieldFormat.h"
#include "store/Dataset.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace {
constexpr int kNumberLength = 15;  // digits a double holds exactly
constexpr int kUnlimited = 32767;
}

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent), m_binder(new FieldBinder(this))
{
    // Dropped text would skip the key rules; fields take text only through the keyboard and the
    // program's own clipboard commands.
    setAcceptDrops(false);
    connect(m_binder, &FieldBinder::valueChanged, this, &TDBEdit::refresh);
    connect(m_binder, &FieldBinder::stateChanged, this, &TDBEdit::updateState);
    // textEdited is emitted for the user's edits but not for setText, so refresh does not write
    // the field back.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::onTextEdited);
    updateState();
}

TDBEdit::TDBEdit(Dataset* dataset, const QString& field, QWidget* parent) : TDBEdit(parent)
{
    bind(dataset, field);
}

void TDBEdit::bind(Dataset* dataset, const QString& field)
{
    m_binder->bind(dataset, field);
}

Dataset* TDBEdit::dataset() const
{
    return m_binder->dataset();
}

QString TDBEdit::field() const
{
    return m_binder->field();
}

bool TDBEdit::isNumberField() const
{
    return m_binder->isNumber();
}

void TDBEdit::setFieldLength(int length)
{
    m_fieldLength = length;
    updateState();
}

// Takes effect at the next edit; text already shown or stored keeps its case.
void TDBEdit::setCharCase(CharCase charCase)
{
    m_charCase = charCase;
}

void TDBEdit::setDataReadOnly(bool readOnly)
{
    m_dataReadOnly = readOnly;
    updateState();
}

void TDBEdit::updateState()
{
    const bool number = isNumberField();
    applyLength();
    if (number && !validator()) {
        // Each part is optional, so unfinished input such as "-" or "12," passes here;
        // onTextEdited decides whether it can be stored.
        static const QRegularExpression pattern(QStringLiteral("-?[0-9]*(,[0-9]*)?"));
        setValidator(new QRegularExpressionValidator(pattern, this));
    } else if (!number && validator()) {
        setValidator(nullptr);
    }
    setReadOnly(m_dataReadOnly || !m_binder->canWrite());
    refresh();
}

int TDBEdit::fieldLength() const
{
    int length = m_fieldLength;
    // Without an explicit length a number gets 15 and a text field its column size; a column size
    // of 0 means no practical limit.
    if (length <= 0)
        length = isNumberField() ? kNumberLength : m_binder->columnSize();
    return length > 0 ? length : kUnlimited;
}

void TDBEdit::applyLength()
{
    // The display pattern adds thousands points: the limit holds while the user edits.
    setMaxLength(m_editing ? fieldLength() : kUnlimited);
}

void TDBEdit::refresh()
{
    // Redrawing during the control's own write would reformat the text being typed and move the
    // cursor.
    if (m_binder->isWriting())
        return;
    const QVariant value = m_binder->value();
    const bool number = isNumberField();
    const QString text = m_editing ? FieldFormat::editText(dataset(), field(), value, number)
                                   : FieldFormat::displayText(dataset(), field(), value, number);
    if (text != this->text())
        setText(text);
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    m_editing = true;
    // The text must lose its thousands points before the limit applies, since setMaxLength cuts
    // longer text: "123.456.789.012.345" has 19 characters, but only 15 without the points.
    refresh();
    applyLength();
    QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    m_editing = false;
    // The reverse order of focusInEvent: the limit is lifted first, so that the longer display
    // text fits.
    applyLength();
    refresh();
    QLineEdit::focusOutEvent(event);
}

QString TDBEdit::cleaned(const QString& text) const
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    switch (m_charCase) {
    case CharCase::Upper:
        t = t.toUpper();
        break;
    case CharCase::Lower:
        t = t.toLower();
        break;
    case CharCase::Normal:
        break;
    }
    // Cut after the case change, because upper case can lengthen text: "ß" becomes "SS".
    if (t.size() > fieldLength())
        t.truncate(fieldLength());
    return t;
}

void TDBEdit::onTextEdited(const QString& typed)
{
    const QString text = cleaned(typed);
    if (text != typed) {
        // setText moves the cursor to the end, so its place is put back, held within the possibly
        // shorter text.
        const int cursor = qMin(cursorPosition(), text.size());
        setText(text);
        setCursorPosition(cursor);
    }
    if (isReadOnly())
        return;
    if (isNumberField()) {
        bool ok = false;
        const std::optional<double> number = FieldFormat::parseNumber(text, &ok);
        if (!ok)
            return;  // half-typed ("-"): the stored value stays until the text reads as a number
        // A blanked number field stores null, whereas a blanked text field below stores an empty
        // string.
        m_binder->write(number ? QVariant(*number) : QVariant());
    } else {
        m_binder->write(text);
    }
}
