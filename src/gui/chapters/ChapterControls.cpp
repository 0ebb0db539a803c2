/*
 * Builds captions at fixed coordinates, switches controls between active and inactive, restricts
 * fields to digits, and tests focus and key events for the chapters' event filters. labelAfter(),
 * itemNumber() and redLabel() all go through label(), which settles a caption's size so that the
 * next caption can be placed from its right edge. No state is kept here: what digitField() has to
 * remember lives in the connections it makes on the field.
 */
#include "ChapterControls.h"

#include "InputRules.h"
#include "dbaware/TDBCheckBox.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "store/Dataset.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>

void ChapterControls::setActive(QWidget* control, bool active)
{
    if (!control)
        return;
    if (auto* combo = qobject_cast<TDBComboBox*>(control))
        combo->setDataReadOnly(!active);
    else if (auto* check = qobject_cast<TDBCheckBox*>(control))
        check->setDataReadOnly(!active);
    else
        control->setEnabled(active);
}

// Reports the widget's effective state, so a control inside a disabled parent counts as inactive;
// null gives false.
bool ChapterControls::isActive(const QWidget* control)
{
    return control && control->isEnabled();
}

void ChapterControls::place(QWidget* control, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
}

QLabel* ChapterControls::label(QWidget* parent, const QString& text, int x, int y, int w, bool bold)
{
    auto* caption = new QLabel(text, parent);
    if (bold) {
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
    }
    caption->adjustSize();
    caption->move(x, y);
    // The height follows the wrapped text at this width. With the default -1, or with 0, the
    // caption keeps the one-line size from adjustSize().
    if (w > 0) {
        caption->setWordWrap(true);
        caption->resize(w, caption->heightForWidth(w));
    }
    return caption;
}

QLabel* ChapterControls::labelAfter(QLabel* before, const QString& text, int gap)
{
    // Reads the earlier caption's present geometry, so that one must have its final text and font
    // first: at x 10, 50 wide, with gap 4, the new caption starts at 64.
    return label(before->parentWidget(), text, before->x() + before->width() + gap, before->y());
}

QLabel* ChapterControls::title(QWidget* parent, const QString& text, int width)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lblTitulo"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    heading->setFrameShape(QFrame::Panel);
    heading->setFrameShadow(QFrame::Raised);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, 0, width, 28);
    return heading;
}

void ChapterControls::lockClipboard(QWidget* field)
{
    InputRules::attachCopyLock(field);
}

void ChapterControls::digitField(QLineEdit* field, bool oneToNine)
{
    if (oneToNine)
        InputRules::attachTeclaNumero1a9(field);
    else
        InputRules::attachTeclaNumero(field);
    // A text with anything but digits that reaches the field another way (Shift+Insert, a selection
    // paste) is refused whole, as the key rule refuses a pasted text: the field and its column go
    // back to the last digits they held.
    const QChar lowest = QLatin1Char(oneToNine ? '1' : '0');
    auto isDigits = [lowest](const QString& text) {
        for (const QChar c : text) {
            if (c < lowest || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    // Both handlers share this text, which lives as long as their connections to the field. Empty
    // text passes isDigits(), so clearing the field is accepted; a field that starts with other
    // characters falls back to empty.
    auto last = std::make_shared<QString>(isDigits(field->text()) ? field->text() : QString());
    QObject::connect(field, &QLineEdit::textChanged, field, [last, isDigits](const QString& text) {
        if (isDigits(text))
            *last = text;
    });
    // After "123", an edit that leaves "12a" puts "123" back. With oneToNine, "105" is refused too
    // because of its 0. setText() emits textChanged but not textEdited, so this handler does not
    // call itself.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, last, isDigits](const QString& text) {
        if (isDigits(text))
            return;
        const QString previous = *last;
        field->setText(previous);
        auto* bound = qobject_cast<TDBEdit*>(field);
        // The column is written only on a live dataset with a current row; an empty text is stored
        // as null rather than as "".
        if (bound && bound->dataset() && bound->dataset()->isLive() && bound->dataset()->currentRow() >= 0)
            bound->dataset()->setValue(bound->field(), previous.isEmpty() ? QVariant() : QVariant(previous));
    });
}

QLabel* ChapterControls::itemNumber(QWidget* parent, const QString& number, int x, int y)
{
    return label(parent, number, x, y, -1, true);
}

QLabel* ChapterControls::redLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    QLabel* caption = label(parent, text, x, y, w);
    caption->setStyleSheet(QStringLiteral("color: #c00000;"));
    return caption;
}

QLabel* ChapterControls::redLabel(const QString& text, QLabel* after)
{
    QLabel* caption = labelAfter(after, text);
    caption->setStyleSheet(QStringLiteral("color: #c00000;"));
    return caption;
}

bool ChapterControls::isLeave(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    // The cast is valid only after the type test above. Reasons such as Tab or a mouse click count
    // as leaving.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool ChapterControls::isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
