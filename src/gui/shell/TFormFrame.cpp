/*
 * Builds an MDI main window around a FrameClientArea and passes the background and logo settings
 * on to it.
 */
#include "TFormFrame.h"

#include "FrameClientArea.h"
#include "TCursorStack.h"

TFormFrame::TFormFrame(QWidget* parent) : QMainWindow(parent)
{
    TCursorStack::Busy busy;
    m_client = new FrameClientArea(this);
    setCentralWidget(m_client);
}

QMdiArea* TFormFrame::mdiArea() const
{
    // The implicit conversion to QMdiArea needs the full class, which the header only declares.
    return m_client;
}

void TFormFrame::setImagemFundo(const QImage& image)
{
    m_client->setImagemFundo(image);
}

void TFormFrame::setImagemLogo(const QImage& image)
{
    m_client->setImagemLogo(image);
}

void TFormFrame::setPosicaoLogo(int position)
{
    m_client->setPosicaoLogo(position);
}
