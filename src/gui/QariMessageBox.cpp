/*
 * Shows the program's messages as modal boxes of one pattern. Each public method picks an icon and
 * a title and hands its text to run(), which builds the box, waits for the user and returns the
 * button pressed. Plain notices have a single OK button and drop the result, while the two
 * questions turn it into a bool. owner() picks the parent window, so that the box opens in front
 * of it.
 */
#include "QariMessageBox.h"

#include "context/SurveyEdition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
// Builds and runs one modal box; Portuguese button texts whatever translations are installed.
QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString& title, const QString& message, bool yesNo)
{
    QMessageBox box(icon, title, message, yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QariMessageBox::owner());
    box.setObjectName(QStringLiteral("QariMessageBox"));
    if (yesNo) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        // Enter answers Sim. Escape or the close box counts as Não, so a question dismissed that
        // way returns false.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
}

QWidget* QariMessageBox::owner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // With no active window, for example while another program is in front, the visible main
    // window becomes the parent; before it is shown the box has none.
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
