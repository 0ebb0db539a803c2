/*
 * Checks a typed CNPJ and starts the transmitter with the arguments for fetching its receipt. The
 * caller sets the survey, questionnaire type and year before showing the window, or leaves their
 * defaults; btnObterReciboClick() reads them at each click.
 */
#include "TfrmObterRecibo.h"

#include "GuiInteraction.h"
#include "register/Cnpj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmObterRecibo::TfrmObterRecibo(QWidget* parent, Interaction* ui, Transmitter::Launcher launcher)
    : QDialog(parent)
    , m_ui(ui ? ui : &GuiInteraction::shared())
    , m_launcher(launcher ? std::move(launcher) : Transmitter::defaultLauncher())
{
    setObjectName(QStringLiteral("frmObterRecibo"));
    setWindowTitle(QStringLiteral("Obter Recibo de Entrega"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = new QLabel(QStringLiteral("Informe o CNPJ para obter o Recibo de Entrega:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtCnpj = new QLineEdit(this);
    edtCnpj->setObjectName(QStringLiteral("edtCnpj"));
    // Fourteen digit places; "_" marks those still empty, and text() leaves these blanks out.
    edtCnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    btnObterRecibo = new QPushButton(QStringLiteral("Obter Recibo"), this);
    btnObterRecibo->setObjectName(QStringLiteral("btnObterRecibo"));
    btnObterRecibo->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(edtCnpj, 1);
    row->addWidget(btnObterRecibo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(row);

    connect(btnObterRecibo, &QPushButton::clicked, this, &TfrmObterRecibo::btnObterReciboClick);
}

// "12.345.678/0001-95" gives "12345678000195", while an unfinished entry gives fewer than 14
// characters.
QString TfrmObterRecibo::cnpjInformado() const
{
    // The mask's punctuation is not part of the value.
    QString digits = edtCnpj->text();
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return digits.trimmed();
}

void TfrmObterRecibo::btnObterReciboClick()
{
    const QString cnpj = cnpjInformado();
    QString problema;
    // The length comes first, because the tests after it count on positions: in "12345678000195",
    // mid(8, 4) is the suffix "0001". One message is shown, for the first test that fails.
    if (cnpj.size() != 14)
        problema = QStringLiteral("CNPJ Incompleto.");
    else if (cnpj.mid(8, 4) == QLatin1String("0000"))
        problema = QStringLiteral("Sufixo inválido.");
    else if (!Cnpj::CnpjValido(cnpj))
        problema = QStringLiteral("CNPJ Inválido.");
    if (!problema.isEmpty()) {
        m_ui->MsgErro(problema);
        edtCnpj->setFocus();
        return;
    }
    // Kept in a variable so that the error text names the same path that was tried.
    const QString program = Transmitter::programPath();
    if (!m_launcher(program, Transmitter::receiptArguments(AnoPesquisa, cnpj, CodigoPesquisa, TipoQuestionario)))
        m_ui->MsgErro(Transmitter::startFailedText(program));
}
