/*
 * Lets the user declare the answers true, choose a package and start the transmitter with it. The
 * controls open up in steps: the tick in cbCiente enables the chooser, and a chosen file enables
 * btnEnviar. m_transmissor and m_pacote are filled together by btnSelecionarClick() and emptied
 * together by esquece(), so sending works from one consistent pair.
 */
#include "TfrmEnviarQuestionario.h"

#include "GuiInteraction.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmEnviarQuestionario::TfrmEnviarQuestionario(QWidget* parent, Interaction* ui, Transmitter::Launcher launcher)
    : QDialog(parent)
    , m_ui(ui ? ui : &GuiInteraction::shared())
    , m_launcher(launcher ? std::move(launcher) : Transmitter::defaultLauncher())
{
    setObjectName(QStringLiteral("frmEnviarQuestionario"));
    setWindowTitle(QStringLiteral("Transmitir Questionário via Internet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(520, 200);

    Label1 = new QLabel(QStringLiteral("Selecione o questionário a ser enviado:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblCiente = new QLabel(QStringLiteral("Ciente de que as informações preenchidas no questionário do ZENA são verdadeiras e que, "
                                          "no caso de declaração falsa, estarei sujeito às sanções previstas em lei."),
                           this);
    lblCiente->setObjectName(QStringLiteral("lblCiente"));
    lblCiente->setWordWrap(true);
    cbCiente = new QCheckBox(this);
    cbCiente->setObjectName(QStringLiteral("cbCiente"));
    edtPacote = new QLineEdit(this);
    edtPacote->setObjectName(QStringLiteral("edtPacote"));
    edtPacote->setReadOnly(true);
    btnSelecionar = new QPushButton(QStringLiteral("..."), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setToolTip(QStringLiteral("Selecionar questionário"));
    btnSelecionar->setAutoDefault(false);
    btnEnviar = new QPushButton(QStringLiteral("Transmitir"), this);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    btnEnviar->setToolTip(QStringLiteral("Transmitir Questionário"));
    btnEnviar->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(cbCiente, 0, 0, Qt::AlignTop);
    layout->addWidget(lblCiente, 0, 1, 1, 2);
    layout->addWidget(Label1, 1, 0, 1, 3);
    layout->addWidget(edtPacote, 2, 0, 1, 2);
    layout->addWidget(btnSelecionar, 2, 2);
    layout->addWidget(btnEnviar, 3, 2);
    layout->setColumnStretch(1, 1);

    connect(cbCiente, &QCheckBox::toggled, this, &TfrmEnviarQuestionario::cbCienteClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmEnviarQuestionario::btnSelecionarClick);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmEnviarQuestionario::btnEnviarClick);
    // Puts the buttons in their starting state at once, so that the window is right even for code
    // that uses it before it is shown.
    FormShow();
}

void TfrmEnviarQuestionario::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmEnviarQuestionario::FormShow()
{
    // The tick survives from one showing to the next, but the package does not: esquece() drops it
    // and the user chooses again.
    btnSelecionar->setEnabled(cbCiente->isChecked());
    esquece();
}

void TfrmEnviarQuestionario::esquece()
{
    btnEnviar->setEnabled(false);
    edtPacote->clear();
    m_transmissor.clear();
    m_pacote.clear();
}

void TfrmEnviarQuestionario::cbCienteClick()
{
    btnSelecionar->setEnabled(cbCiente->isChecked());
    // Withdrawing the declaration also discards the chosen package; ticking again enables the
    // chooser, not the sending.
    if (!cbCiente->isChecked())
        esquece();
}

void TfrmEnviarQuestionario::btnSelecionarClick()
{
    const QString escolhido = m_ui->chooseOpenFile(tituloEscolha(), m_pastaInicial, filtroEscolha());
    // A cancelled chooser leaves an earlier choice, and the enabled send button, as they were.
    if (escolhido.isEmpty())
        return;
    // The program's path is taken at the moment of choosing, and btnEnviarClick() starts this
    // stored path.
    m_transmissor = Transmitter::programPath();
    m_pacote = escolhido;
    // Native separators are for display; m_pacote keeps the path as the chooser returned it.
    edtPacote->setText(QDir::toNativeSeparators(escolhido));
    btnEnviar->setEnabled(true);
}

void TfrmEnviarQuestionario::btnEnviarClick()
{
    // The button is disabled without a package, but this method is public and can be called
    // directly.
    if (m_transmissor.trimmed().isEmpty() || m_pacote.trimmed().isEmpty())
        return;
    // A false result means that the program did not start. The choice is kept, so the user can
    // press the button again.
    if (!m_launcher(m_transmissor, Transmitter::sendArguments(m_pacote)))
        m_ui->MsgErro(Transmitter::startFailedText(m_transmissor));
}
