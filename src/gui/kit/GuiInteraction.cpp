/*
 * Carries the program's messages, file choices and progress display to the screen. The message
 * methods hand over to QariMessageBox, and the file dialogs take their parent from the same owner
 * look-up. The progress calls share one window, which lives from progressBegin to progressEnd;
 * between them the caller reports positions and asks whether to stop.
 */
#include "GuiInteraction.h"

#include "QariMessageBox.h"
#include "TfrmPrgrs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>

GuiInteraction& GuiInteraction::shared()
{
    static GuiInteraction ui;
    return ui;
}

// The shared instance is static and may be destroyed after the application object, when widgets
// can no longer be deleted, hence the instance test.
GuiInteraction::~GuiInteraction()
{
    // A progress window still open at exit belongs to a window that is gone with the application.
    if (m_progress && QCoreApplication::instance())
        delete m_progress;
}

void GuiInteraction::MsgAviso(const QString& message)
{
    QariMessageBox::MsgAviso(message);
}

void GuiInteraction::MsgInformacao(const QString& message)
{
    QariMessageBox::MsgInformacao(message);
}

void GuiInteraction::MsgAtencao(const QString& message)
{
    QariMessageBox::MsgAtencao(message);
}

bool GuiInteraction::MsgConfirmacao(const QString& message)
{
    return QariMessageBox::MsgConfirmacao(message);
}

void GuiInteraction::MsgErro(const QString& message)
{
    QariMessageBox::MsgErro(message);
}

bool GuiInteraction::MsgQuestao(const QString& message)
{
    return QariMessageBox::MsgQuestao(message);
}

QString GuiInteraction::chooseFolder(const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(QariMessageBox::owner(), caption, startFolder);
}

QString GuiInteraction::chooseOpenFile(const QString& caption, const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileName(QariMessageBox::owner(), caption, startFolder, filter);
}

QString GuiInteraction::chooseSaveFile(const QString& caption, const QString& startFolder, const QString& filter)
{
    return QFileDialog::getSaveFileName(QariMessageBox::owner(), caption, startFolder, filter);
}

void GuiInteraction::progressBegin(const QString& title, int minimum, int maximum)
{
    // A run that was never ended is replaced: at most one progress window is held.
    delete m_progress;
    m_progress = new TfrmPrgrs(QariMessageBox::owner());
    if (!title.isEmpty())
        m_progress->setCaptionText(title);
    m_progress->setMaximo(maximum);
    m_progress->setMinimo(minimum);
    m_progress->setCancelavel(true);
    m_progress->show();
    m_progress->raise();
}

void GuiInteraction::progressStep(int position, const QString& detail)
{
    if (!m_progress)
        return;
    // A null detail keeps the text on display, while an empty but non-null one clears it.
    if (!detail.isNull())
        m_progress->lblDetalhe->setText(detail);
    m_progress->setPosicao(position);
}

bool GuiInteraction::progressCancelled()
{
    // Without a window the answer is false, so a loop polling this outside a run simply goes on.
    return m_progress && !m_progress->Continuar();
}

void GuiInteraction::progressEnd()
{
    if (m_progress) {
        m_progress->hide();
        // Deletion waits for the event loop, because the call may come from within the window's
        // own event handling. Clearing the pointer makes later steps do nothing.
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}
