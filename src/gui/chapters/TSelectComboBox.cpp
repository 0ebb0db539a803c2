/*
 * Turns typing in an editable combo box into an incremental search over its own entries. Key
 * presses, whether they reach the box or its line edit, go to seek(), which passes the text, the
 * selection and the key to NeighbourhoodSearch and shows the outcome; a key it declines gets Qt's
 * normal handling. CarregaBairros replaces the entries, and seek() reads them afresh, so no index
 * has to be kept in step.
 */
#include "TSelectComboBox.h"

#include "store/AddressLookups.h"
#include "store/NeighbourhoodSearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
QChar keyCharacter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        return QChar(NeighbourhoodSearch::kBackspace);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QChar(13);
    const QString text = event->text();
    // Ctrl, Alt or Meta combinations and keys without a single character, such as the arrows, give
    // a null QChar, which seek() declines.
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    return text.front();
}
}

TSelectComboBox::TSelectComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // The box has no completer of its own: the incremental search does that work.
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    lineEdit()->setMaxLength(45);
    lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    lineEdit()->setAcceptDrops(false);
}

void TSelectComboBox::CarregaBairros(const QString& codUf, const QString& codDistrito, const QString& bairro,
                                     const QString& codMunicipio)
{
    const AddressLookups::NeighbourhoodList list = AddressLookups::CarregaBairros(codUf, codDistrito, bairro, codMunicipio);
    // The lookup has already returned here, so a DbError leaves the old entries in place. The
    // refill itself sends no signals from the box.
    const QSignalBlocker blocker(this);
    clear();
    addItems(list.entries);
    setCurrentIndex(list.selectedIndex);
    if (list.selectedIndex < 0 || list.clearText)
        setEditText(QString());
}

QStringList TSelectComboBox::entries() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all.append(itemText(i));
    return all;
}

bool TSelectComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (seek(key)) {
            emit keyPressed(keyCharacter(key));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TSelectComboBox::keyPressEvent(QKeyEvent* event)
{
    if (seek(event)) {
        emit keyPressed(keyCharacter(event));
        return;
    }
    const QChar key = keyCharacter(event);
    QComboBox::keyPressEvent(event);
    // The base class has acted by now, so listeners see the text with the key applied.
    if (!key.isNull())
        emit keyPressed(key);
}

// Answers true when the key was consumed by the search (its text is already shown).
bool TSelectComboBox::seek(QKeyEvent* event)
{
    const QChar key = keyCharacter(event);
    if (!m_autoSeek || key.isNull() || !isEditable())
        return false;
    QLineEdit* edit = lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    const NeighbourhoodSearch::Outcome outcome = NeighbourhoodSearch::seek(entries(), edit->text(), start, length, key);
    if (outcome.normalHandling) {
        if (outcome.text.isEmpty() && !edit->text().isEmpty() && key.unicode() != 13)
            edit->clear();
        return false;
    }
    if (outcome.beep) {
        QApplication::beep();
        return true;
    }
    // In an editable box setCurrentIndex writes the whole entry into the line edit, so the
    // search's own text and selection must be set after it.
    if (outcome.foundIndex >= 0 && outcome.foundIndex != currentIndex())
        setCurrentIndex(outcome.foundIndex);
    edit->setText(outcome.text);
    // The negative length leaves the cursor at the front of the selection: caret 3 with 5 selected
    // gives setSelection(8, -5), which marks positions 3 to 7 and puts the cursor at 3.
    edit->setSelection(outcome.caret + outcome.selectionLength, -outcome.selectionLength);
    if (outcome.selectionLength == 0)
        edit->setCursorPosition(outcome.caret);
    return true;
}
