/*
 * Shows the progress of work that runs on the same thread as the window. The caller sets the range
 * and then moves the position with setPosicao() or Avanca(), both of which let pending events run.
 * A click on cancel during those events only clears a flag; the work stops when the caller reads
 * Continuar() and ends its loop.
 */
#include "TfrmPrgrs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmPrgrs::TfrmPrgrs(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPrgrs"));
    setWindowTitle(QStringLiteral("processando . . ."));
    setFixedWidth(380);

    lblCaption = new QLabel(QStringLiteral("Processamento em andamento"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setRange(0, 100);
    Bar->setValue(0);
    Bar->setTextVisible(false);
    Bar->setStyleSheet(QStringLiteral("QProgressBar { background: silver; border: 1px solid gray; height: 16px; }"
                                      "QProgressBar::chunk { background: navy; }"));
    lblDetalhe = new QLabel(this);
    lblDetalhe->setObjectName(QStringLiteral("lblDetalhe"));
    BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmPrgrs::BitBtn1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(Bar);
    layout->addWidget(lblDetalhe);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);

    // The size must be final before the window is centred, since the position is computed from its
    // own rectangle.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    processPendingEvents();
}

int TfrmPrgrs::Maximo() const
{
    return Bar->maximum();
}

void TfrmPrgrs::setMaximo(int value)
{
    Bar->setMaximum(value);
}

// Also restarts the count: after setMinimo(5) the position is 5 and the next Avanca() makes it 6.
void TfrmPrgrs::setMinimo(int value)
{
    Bar->setMinimum(value);
    Bar->setValue(value);
    m_posicao = value;
}

void TfrmPrgrs::setPosicao(int value)
{
    // An unchanged position returns before the event run, so repeated calls with the same value
    // cost almost nothing.
    if (value == m_posicao)
        return;
    m_posicao = value;
    Bar->setValue(value);
    processPendingEvents();
}

void TfrmPrgrs::Avanca(const QString& texto)
{
    // The count is not capped at the maximum. With a maximum of 3, a fourth step makes Posicao() 4
    // while the bar stays at 3, because Qt ignores values outside the range.
    ++m_posicao;
    Bar->setValue(m_posicao);
    lblDetalhe->setText(texto);
    processPendingEvents();
}

void TfrmPrgrs::setCaptionText(const QString& text)
{
    lblCaption->setText(text);
}

void TfrmPrgrs::setCancelavel(bool cancelavel)
{
    BitBtn1->setVisible(cancelavel);
    // Showing or hiding the button changes the height the layout needs.
    adjustSize();
}

void TfrmPrgrs::BitBtn1Click()
{
    // Nothing in this class sets the flag back to true, so a cancelled window stays cancelled.
    m_continuar = false;
    BitBtn1->setEnabled(false);
}

void TfrmPrgrs::closeEvent(QCloseEvent* event)
{
    // The window has no close box: it goes away with the operation, never under it.
    if (isVisible() && m_continuar)
        event->ignore();
    else
        event->accept();
}

void TfrmPrgrs::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close itself on Escape. The key is consumed here, and it counts as cancel only
    // while the button is shown.
    if (event->key() == Qt::Key_Escape) {
        if (BitBtn1->isVisible())
            BitBtn1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPrgrs::processPendingEvents()
{
    // User input is included, or the cancel click would not arrive. Other windows' events run here
    // too, so the caller's data may change between two steps.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
