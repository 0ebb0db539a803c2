/*
 * Carries out the edit commands on whichever widget the caller passes, choosing the Qt editor
 * class by cast. Cut and copy take the whole field, not the user's selection, and paste replaces
 * the whole content instead of inserting at the cursor. Paste and delete write through
 * InputRules::setControlText, while the other commands call the editor's own slots. Paste is the
 * long path: it checks the field and the clipboard, strips line breaks, runs the key rule on each
 * character, limits the length and then writes.
 */
#include "TClipBoardZENA.h"

#include "FieldKeyFilter.h"
#include "InputRules.h"
#include "KeyRuleError.h"
#include "QariMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

TClipBoardZENA::TClipBoardZENA(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ClipboardApoio"));
}

bool TClipBoardZENA::isEditField(const QWidget* control)
{
    // A cast of null gives null, so a null control is simply not an edit field. The two multi-line
    // classes are unrelated in Qt and need a cast each.
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)
           || qobject_cast<const QTextEdit*>(control);
}

void TClipBoardZENA::Desfazer(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->undo();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->undo();
    else if (auto* memo = qobject_cast<QTextEdit*>(control))
        memo->undo();
}

void TClipBoardZENA::Recortar(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        edit->cut();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->selectAll();
        memo->cut();
    } else if (auto* memo = qobject_cast<QTextEdit*>(control)) {
        memo->selectAll();
        memo->cut();
    }
}

void TClipBoardZENA::Copiar(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        edit->copy();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->selectAll();
        memo->copy();
    } else if (auto* memo = qobject_cast<QTextEdit*>(control)) {
        memo->selectAll();
        memo->copy();
    }
}

void TClipBoardZENA::Excluir(QWidget* control)
{
    if (isEditField(control))
        InputRules::setControlText(control, QString());
}

void TClipBoardZENA::SelecionarTudo(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->selectAll();
    else if (auto* memo = qobject_cast<QTextEdit*>(control))
        memo->selectAll();
}

void TClipBoardZENA::Colar(QWidget* control)
{
    if (!isEditField(control))
        return;
    // Selecting comes before the clipboard checks, so the field ends up fully selected even when
    // nothing can be pasted.
    SelecionarTudo(control);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || !InputRules::isDataAware(control))
        return;
    QString text = QApplication::clipboard()->text();
    // Line breaks are dropped, not turned into spaces: "12", a break and "34" become "1234".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));

    if (FieldKeyFilter* filter = FieldKeyFilter::of(control); filter && filter->hasRule()) {
        QString accepted;
        try {
            for (QChar c : text) {
                // The rule receives a copy that it may change or set to null. What is kept is the
                // character as the rule left it, and a null ends the paste there: if the rule
                // refuses letters this way, "12a3" gives "12".
                QChar key = c;
                filter->runRule(key);
                if (key.isNull())
                    break;
                accepted.append(key);
            }
        } catch (const KeyRuleError& error) {
            // The field stays as it was; only its whole text remains selected.
            QariMessageBox::ErroAplicacao(error.message());
            return;
        }
        text = accepted;
    }

    if (qobject_cast<QLineEdit*>(control)) {
        InputRules::setControlText(control, text);
        return;
    }
    // The multi-line editors have no length limit of their own in Qt, so theirs is read from a
    // property set on the widget. Without that property the value is 0, which means no limit.
    const int maxLength = control->property("maxLength").toInt();
    if (maxLength > 0)
        text = text.left(maxLength);
    InputRules::setControlText(control, text);
}
