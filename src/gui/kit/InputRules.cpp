/*
 * Implements the typing and exit rules of data-entry fields and the helpers that bind them. A rule
 * gets the field and one character; it nulls the character to drop it, moves the focus on Enter,
 * or throws KeyRuleError to have a message shown. The attach helpers register a rule with
 * FieldKeyFilter and add the copy lock, whereas the exit check watches the loss of focus through
 * its own event filter. Reading and writing of text goes through controlText and setControlText,
 * so the rules work alike on edits, memos and combo boxes.
 */
#include "InputRules.h"

#include "FieldKeyFilter.h"
#include "KeyRuleError.h"
#include "QariMessageBox.h"
#include "store/Dataset.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>

namespace {
bool isDigit(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would also accept the decimal digits of other
    // scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString cleanedClipboardText()
{
    QString text = QApplication::clipboard()->text();
    // Text copied from a spreadsheet cell often ends in a line break; without it "123\r\n" is
    // judged as "123".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

bool clipboardOffersText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// Sends the focus back to a field that refused its content, once the current focus change is over.
class ExitCheck : public QObject {
public:
    explicit ExitCheck(QWidget* field) : QObject(field), m_field(field)
    {
        setObjectName(QStringLiteral("qariExitCheck"));
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The error box shown by the check can itself cause focus events, so m_busy keeps the
        // check from starting again inside itself. A field that is already hidden, as when its
        // window closes, is not checked.
        if (watched == m_field && event->type() == QEvent::FocusOut && !m_busy && m_field->isVisible()) {
            m_busy = true;
            const bool refused = InputRules::ApenasNumeros(m_field);
            m_busy = false;
            if (refused) {
                QPointer<QWidget> field = m_field;
                // The delay of zero lets the running focus change finish first; setting the focus
                // at once would be undone by it. With the field as context, the call is dropped if
                // the field is destroyed meanwhile.
                QTimer::singleShot(0, field, [field] {
                    if (field && field->isVisible() && field->isEnabled())
                        field->setFocus();
                });
            }
        }
        return false;
    }

private:
    QWidget* m_field;
    bool m_busy = false;
};
}

void InputRules::TeclaNumero(QWidget* control, QChar& key)
{
    if (key == QChar(kEnter)) {
        key = QChar();
        SelecionaProximo(control);
        return;
    }
    const QString clip = cleanedClipboardText();
    if (key == QChar(kBackspace) || key == QChar(kCtrlC) || isDigit(key))
        return;
    // Ctrl+V passes when there is no text to judge or when the text is a whole number: "123" goes
    // through, "12a" ends in the message.
    if (key == QChar(kCtrlV) && (!clipboardOffersText() || isWholeNumberText(clip)))
        return;
    // The key is a reference, so a caller that catches the error also finds it null.
    key = QChar();
    throw KeyRuleError(QStringLiteral("Digite somente números."));
}

void InputRules::TeclaNumero1a9(QWidget* control, QChar& key)
{
    if (key == QChar(kEnter)) {
        key = QChar();
        SelecionaProximo(control);
        return;
    }
    // Zero is refused, and so are Ctrl+C and Ctrl+V, whose codes 3 and 22 lie outside the accepted
    // range.
    if (key == QChar(kBackspace) || (key >= QLatin1Char('1') && key <= QLatin1Char('9')))
        return;
    key = QChar();
    throw KeyRuleError(QStringLiteral("Digite somente números de 1 até 9."));
}

void InputRules::TeclaEnter(QWidget* control, QChar& key)
{
    if (key == QChar(kEnter)) {
        key = QChar();
        SelecionaProximo(control);
    }
}

void InputRules::TeclaLetra(QWidget* control, QChar& key)
{
    if (key == QChar(kEnter)) {
        key = QChar();
        SelecionaProximo(control);
        return;
    }
    // Only digits are refused; blanks, punctuation and control codes pass like letters.
    if (isDigit(key)) {
        key = QChar();
        throw KeyRuleError(QStringLiteral("Digite somente letras."));
    }
}

bool InputRules::TeclaNaoNumero(QWidget* control, QChar& key)
{
    if (key == QChar(kEnter)) {
        key = QChar();
        SelecionaProximo(control);
        return false;
    }
    // Backspace and the Ctrl codes are not digits, so they are discarded too.
    if (isDigit(key))
        return false;
    key = QChar();
    return true;
}

void InputRules::TeclaSemNumero(QWidget* control, QChar& key, Dataset* dataset, const QString& field)
{
    const QString semNumero = QStringLiteral("S/N");
    auto store = [&](const QString& value, bool backToEdit) {
        // The column is written only when the dataset is open and stands on a row; otherwise the
        // value goes to the control alone. After the post the row is put back in edit mode so that
        // typing can go on.
        if (dataset && !field.isEmpty() && dataset->isOpen() && dataset->currentRow() >= 0) {
            dataset->edit();
            dataset->setValue(field, value);
            dataset->post();
            if (backToEdit)
                dataset->edit();
        }
        // A control bound to the column may already show the new value, and then it is left
        // untouched.
        if (controlText(control) != value)
            setControlText(control, value);
    };
    if (key == QChar(kTab) || key == QChar(kEnter) || isDigit(key)) {
        if (isDigit(key) || key == QChar(kTab)) {
            // With "S/N" in the field, typing 5 first empties field and column, then the key
            // passes and the field holds "5".
            if (controlText(control).trimmed() == semNumero)
                store(QString(), true);
        }
        if (key == QChar(kEnter)) {
            key = QChar();
            SelecionaProximo(control);
        }
        return;
    }
    // The typed key is dropped because the whole mark takes its place: pressing "x" on "12" leaves
    // "S/N".
    key = QChar();
    store(semNumero, true);
}

bool InputRules::ApenasNumeros(QWidget* control)
{
    const QString text = controlText(control).trimmed();
    if (text.isEmpty())
        return false;
    // One character that is no digit is enough to accept: "123" is refused, "12A" and "KM 5" are
    // not.
    for (QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    QariMessageBox::MsgErro(QStringLiteral("Campo inválido. Este campo não pode conter apenas números"));
    return true;
}

bool InputRules::AvancaCampo(QWidget* edit, int minimumLength, const Dataset* dataset)
{
    if (!edit)
        return false;
    QWidget* window = edit->window();
    // Outer blanks do not count, so with a minimum of 2 the text "1 " keeps the focus here.
    if (controlText(edit).trimmed().size() < minimumLength)
        return false;
    if (!window->isVisible() || !window->isEnabled() || !edit->isVisible())
        return false;
    // A row that is only being displayed also changes the text; the focus must not move for that.
    if (dataset && !dataset->isEditing())
        return false;
    SelecionaProximo(edit);
    return true;
}

void InputRules::FormaBalao(QWidget* note)
{
    if (!note)
        return;
    // Each call adds another 20 pixels, so a note should be shaped once.
    note->resize(note->width(), note->height() + 20);
    const int w = note->width();
    const int h = note->height();

    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, w, h - 20), 17.5, 17.5);

    QPainterPath tail;
    tail.addEllipse(QRectF(0, 10, 30, 30));
    QPainterPath cut;
    cut.addRect(QRectF(0, 0, 40, 20));
    cut.addEllipse(QRectF(0, 0, 40, 10));
    tail = tail.subtracted(cut);
    // What remains of the circle after the cut is its part from y 20 to 40. For a note 60 high, h
    // is 80 and the shift 39, so the tail runs from 59 to 79 and overlaps the body, which ends at
    // 60, by one pixel.
    tail.translate(0, h - 41);

    const QRegion region = QRegion(body.toFillPolygon().toPolygon()).united(QRegion(tail.toFillPolygon().toPolygon()));
    note->setMask(region);
    note->update();
}

bool InputRules::isWholeNumberText(const QString& text)
{
    // Leading blanks, an optional sign, then decimal digits or a hexadecimal number after "$" or "x".
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text.at(i) == QLatin1Char('$') || text.at(i).toLower() == QLatin1Char('x'))) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0') && text.at(i + 1).toLower() == QLatin1Char('x')) {
        base = 16;
        i += 2;
    }
    const QString digits = text.mid(i);
    if (digits.isEmpty())
        return false;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, base);
    if (!ok)
        return false;
    // toLongLong tolerates surrounding blanks, a sign of its own and, in base 16, a "0x" prefix.
    // This loop refuses them, so "+-5", "12 " and "$0x1F" fail.
    for (QChar c : digits) {
        if (base == 10 ? !isDigit(c) : !(isDigit(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
            return false;
    }
    // Hexadecimal values may fill 32 unsigned bits and their sign is ignored: "$FFFFFFFF" passes,
    // while decimal "2147483648" is one above the signed limit and fails.
    if (base == 16)
        return value <= 0xFFFFFFFFLL;
    const qint64 signedValue = negative ? -value : value;
    return signedValue >= -2147483648LL && signedValue <= 2147483647LL;
}

void InputRules::SelecionaProximo(QWidget* from)
{
    if (!from)
        return;
    QWidget* window = from->window();
    QWidget* candidate = from->nextInFocusChain();
    // The focus chain is a ring, so coming back to the start means that no other control qualifies
    // and the focus stays.
    while (candidate && candidate != from) {
        if (candidate->window() == window && candidate->isVisible() && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy()) {
            // The Tab reason makes a line edit select its content, just as if the user had pressed
            // Tab.
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
        candidate = candidate->nextInFocusChain();
    }
}

bool InputRules::isDataAware(const QWidget* control)
{
    if (!control)
        return false;
    if (!control->property("dataField").toString().isEmpty())
        return true;
    return control->objectName().startsWith(QLatin1String("db"), Qt::CaseInsensitive);
}

QString InputRules::controlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<const QTextEdit*>(control))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

void InputRules::setControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Replacing the selection keeps the undo history, which setText would clear.
        edit->selectAll();
        edit->insert(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->selectAll();
        memo->insertPlainText(text);
    } else if (auto* memo = qobject_cast<QTextEdit*>(control)) {
        memo->selectAll();
        memo->insertPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A combo box with a fixed list is left unchanged.
        if (combo->isEditable())
            combo->setEditText(text);
    }
}

void InputRules::attachTeclaNumero(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaNumero);
    attachCopyLock(field);
}

void InputRules::attachTeclaNumero1a9(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaNumero1a9);
    attachCopyLock(field);
}

void InputRules::attachTeclaEnter(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaEnter);
    attachCopyLock(field);
}

void InputRules::attachTeclaLetra(QWidget* field)
{
    FieldKeyFilter::attach(field, &InputRules::TeclaLetra);
    attachCopyLock(field);
}

void InputRules::attachTeclaSemNumero(QWidget* field, Dataset* dataset, const QString& column)
{
    // The rule can outlive the dataset; the guarded pointer then turns null and the rule works on
    // the control alone.
    QPointer<Dataset> guarded = dataset;
    FieldKeyFilter::attach(
        field, [guarded, column](QWidget* control, QChar& key) { TeclaSemNumero(control, key, guarded.data(), column); }, true);
    attachCopyLock(field);
}

void InputRules::attachCopyLock(QWidget* field)
{
    FieldKeyFilter::attachCopyLock(field);
}

void InputRules::attachApenasNumeros(QWidget* field)
{
    // A second check on the same field would show the error box twice.
    if (!field->findChild<QObject*>(QStringLiteral("qariExitCheck"), Qt::FindDirectChildrenOnly))
        new ExitCheck(field);
}
