/*
 * Shows the program's modal message boxes, each public method choosing icon, title and buttons for
 * one shared routine. That routine finds the owner window, runs the box and gives the keyboard
 * back to the owner. Question methods turn the pressed button into a bool, and PerguntaUsuario
 * also decides where the focus goes afterwards.
 */
#include "QariMessageBox.h"

#include "context/SurveyEdition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTreeView>
#include <QWidget>

namespace {
// Builds and runs one modal box; Portuguese button texts whatever translations are installed.
QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString& title, const QString& message, bool yesNo)
{
    // Line breaks written as a lone carriage return show as breaks too.
    QString shown = message;
    // The pair is replaced first; the other way round "a\r\nb" would show two breaks instead of
    // one.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title, shown, yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QariMessageBox::owner());
    box.setObjectName(QStringLiteral("QariMessageBox"));
    if (yesNo) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        // Enter therefore answers yes, while Escape or closing the box counts as No, the only
        // button with a rejecting role.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
    box.setWindowModality(Qt::ApplicationModal);
    QWidget* parent = box.parentWidget();
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    // The window the box belongs to gets the keyboard back, with its focused field.
    if (parent && parent->isVisible())
        parent->activateWindow();
    return answer;
}
}

QWidget* QariMessageBox::owner()
{
    // The active window comes first, so a box opened from a dialog belongs to that dialog. Failing
    // that, the visible main window is taken, and with null the box has no parent.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("FrmQariInf") && top->isVisible())
            return top;
    }
    return nullptr;
}

void QariMessageBox::MsgAviso(const QString& message)
{
    run(QMessageBox::Warning, titleAviso(), message, false);
}

void QariMessageBox::MsgInformacao(const QString& message)
{
    run(QMessageBox::Information, titleInformacao(), message, false);
}

void QariMessageBox::MsgAtencao(const QString& message)
{
    // Same icon as MsgInformacao; only the title differs.
    run(QMessageBox::Information, titleAtencao(), message, false);
}

bool QariMessageBox::MsgConfirmacao(const QString& message)
{
    return run(QMessageBox::Question, titleConfirmacao(), message, true) == QMessageBox::Yes;
}

void QariMessageBox::MsgErro(const QString& message)
{
    run(QMessageBox::Critical, titleErro(), message, false);
}

bool QariMessageBox::MsgQuestao(const QString& message)
{
    return run(QMessageBox::Question, titleQuestao(), message, true) == QMessageBox::Yes;
}

void QariMessageBox::ErroSimples(const QString& message)
{
    run(QMessageBox::Critical, titleErroSimples(), message, false);
}

void QariMessageBox::ErroAplicacao(const QString& message)
{
    run(QMessageBox::Critical, SurveyEdition::instanceName(), message, false);
}

// Mode "SN" asks yes or no and moves to the control on yes; "OK" only informs. Any other mode
// shows nothing and answers true, so the caller goes on.
bool QariMessageBox::PerguntaUsuario(const QString& message, const QString& mode, QWidget* control)
{
    const QString title = QStringLiteral("Aviso ao Usuário");
    if (mode == QLatin1String("SN")) {
        // Without a control to go to, the question is not asked and counts as a no.
        if (!control)
            return false;
        // Taken before the box opens, since the box draws the focus to itself; the guarded pointer
        // covers a widget destroyed meanwhile.
        QPointer<QWidget> previous = QApplication::focusWidget();
        if (run(QMessageBox::Question, title, message, true) == QMessageBox::Yes) {
            control->setFocus();
            return true;
        }
        // The focus goes back where it was; an outline is only switched off and on again, so that
        // going back to it does not run its selection once more.
        if (auto* outline = qobject_cast<QTreeView*>(previous.data())) {
            outline->setEnabled(false);
            outline->setEnabled(true);
        } else if (previous) {
            previous->setFocus();
        }
        return false;
    }
    if (mode == QLatin1String("OK")) {
        run(QMessageBox::Information, title, message, false);
        return true;
    }
    return true;
}
