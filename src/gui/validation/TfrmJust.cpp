/*
 * Asks for the justification of one error code and stores it before the dialog closes. The button
 * and Escape both end in closeEvent, which runs FormCloseQuery to test the text and then FormClose
 * to write it. If either fails, the dialog stays open with the text as typed.
 */
#include "TfrmJust.h"

#include "LimitedTextEdit.h"
#include "context/Interaction.h"
#include "store/DbError.h"
#include "validation/AcknowledgementActions.h"
#include "validation/JustificationText.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmJust::TfrmJust(TDmquestionario& dm, const QString& codigoErro, Interaction* ui, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_codigo(codigoErro)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("frmJust"));
    // No title-bar buttons: the dialog closes with its button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    Memo1 = new LimitedTextEdit(TamanhoMaximoJustificativa, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Button1 = new QPushButton(QStringLiteral("Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmJust::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    resize(420, 160);
}

// Title, text and focus are set before the window appears, and each showing starts with an empty
// box.
void TfrmJust::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmJust::FormShow()
{
    setWindowTitle(QStringLiteral("Justificativa do Erro: ") + m_codigo);
    Memo1->clear();
    Memo1->setFocus();
}

void TfrmJust::Button1Click()
{
    // Spaces alone count as empty. Without an Interaction an empty text cannot be confirmed, so
    // the dialog stays open.
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        if (!m_ui || !m_ui->MsgConfirmacao(QStringLiteral("O Erro: ") + m_codigo + QStringLiteral(" não foi justificado. Confirma?")))
            return;
    }
    close();
}

bool TfrmJust::FormCloseQuery()
{
    if (AcknowledgementActions::AceitaTextoDoDialogo(m_dm, Memo1->toPlainText(), m_ui))
        return true;
    if (Memo1->isEnabled())
        Memo1->setFocus();
    return false;
}

bool TfrmJust::FormClose()
{
    try {
        AcknowledgementActions::GravaJustificativaDoDialogo(m_dm, m_codigo, Memo1->toPlainText());
        return true;
    } catch (const DbError& error) {
        if (m_ui)
            m_ui->MsgErro(error.message());
        return false;
    }
}

void TfrmJust::reject()
{
    // Escape closes through the same tests as the button's close.
    close();
}

void TfrmJust::closeEvent(QCloseEvent* event)
{
    // The text is already stored by then, so a further close event passes without a second write.
    if (m_closing) {
        event->accept();
        return;
    }
    // The order matters: FormClose writes to the database and must not run for a text that
    // FormCloseQuery refused.
    if (!FormCloseQuery() || !FormClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    // Gives a caller of exec() the result Accepted, even when Escape started the closing.
    done(QDialog::Accepted);
}
