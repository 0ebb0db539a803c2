/*
 * Takes the CNPJ of a new company in three parts, a root of 8 digits, a suffix of 4 and 2 check
 * digits, and registers it. Each part is checked by CompanyRegistration as soon as it is full, and
 * the result sets the status line, the OK button and the next focus. An event filter sees the keys
 * before the fields do, to refuse wrong characters and to handle Enter. OK checks all parts again,
 * then either opens the registered company or starts an import from the backup. m_cleaning keeps
 * the change handlers quiet while a field's text is being corrected.
 */
#include "TfrmNovoCnpj.h"

#include "FieldKeyFilter.h"
#include "GuiInteraction.h"
#include "QariMessageBox.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "register/CompanyRegistration.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
using Field = CompanyRegistration::Field;

// The width leaves room for two characters beyond the limit plus 12 pixels: the root field, with a
// limit of 8, is as wide as ten zeros and 12 pixels.
QLineEdit* makeField(const QString& name, int maxLength, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    const int width = field->fontMetrics().horizontalAdvance(QString(maxLength + 2, QLatin1Char('0'))) + 12;
    field->setFixedWidth(width);
    return field;
}
}

TfrmNovoCnpj::TfrmNovoCnpj(ShellCommands* shell) : QDialog(shell ? shell->shellWidget() : nullptr), m_shell(shell)
{
    setObjectName(QStringLiteral("frmNovoCnpj"));
    setWindowTitle(QStringLiteral("Novo Questionário"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* group = new QGroupBox(QStringLiteral("Informe o CNPJ  da Sede da Empresa "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    mskraiz = makeField(QStringLiteral("mskraiz"), 8, group);
    msksufixo = makeField(QStringLiteral("msksufixo"), 4, group);
    mskdv = makeField(QStringLiteral("mskdv"), 2, group);
    lblstatus = new QLabel(CompanyRegistration::statusWaiting(), group);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    lblstatus->setFrameShape(QFrame::Panel);
    lblstatus->setFrameShadow(QFrame::Sunken);
    lblstatus->setMinimumWidth(200);

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("CNPJ Raiz"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Sufixo"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Dv    "), group), 0, 2);
    grid->addWidget(mskraiz, 1, 0);
    grid->addWidget(msksufixo, 1, 1);
    grid->addWidget(mskdv, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Status"), group), 2, 0, 1, 3);
    grid->addWidget(lblstatus, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    btnok = new QPushButton(QStringLiteral("&OK"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    // Neither button is an automatic default, so Enter in a field is left to keyPress(), which
    // moves through the parts.
    btnok->setAutoDefault(false);
    btncancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    btncancela->setObjectName(QStringLiteral("btncancela"));
    btncancela->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnok);
    buttons->addWidget(btncancela);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    setTabOrder(mskraiz, msksufixo);
    setTabOrder(msksufixo, mskdv);
    setTabOrder(mskdv, btnok);
    setTabOrder(btnok, btncancela);

    connect(mskraiz, &QLineEdit::textChanged, this, &TfrmNovoCnpj::mskraizChange);
    connect(msksufixo, &QLineEdit::textChanged, this, &TfrmNovoCnpj::msksufixoChange);
    connect(mskdv, &QLineEdit::textChanged, this, &TfrmNovoCnpj::mskdvChange);
    connect(btnok, &QPushButton::clicked, this, &TfrmNovoCnpj::btnokClick);
    connect(btncancela, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* field : {mskraiz, msksufixo, mskdv})
        field->installEventFilter(this);
}

// Clears the flag as well when the dialog is destroyed without having gone through done().
TfrmNovoCnpj::~TfrmNovoCnpj()
{
    if (m_shell)
        m_shell->state().ImportacaoDoCadastro = false;
}

QString TfrmNovoCnpj::raiz() const
{
    return mskraiz->text();
}

QString TfrmNovoCnpj::sufixo() const
{
    return msksufixo->text();
}

QString TfrmNovoCnpj::dv() const
{
    return mskdv->text();
}

// Runs on every show, so OK starts disabled each time, whatever an earlier check had allowed.
void TfrmNovoCnpj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    btnok->setEnabled(false);
    mskraiz->setFocus();
}

// Follows the focus a check asks for. A disabled check digit field or OK button is passed over and
// the focus stays where it is, as it does for None.
void TfrmNovoCnpj::focusField(int field)
{
    switch (static_cast<Field>(field)) {
    case Field::Root: mskraiz->setFocus(); break;
    case Field::Suffix: msksufixo->setFocus(); break;
    case Field::CheckDigits:
        if (mskdv->isEnabled())
            mskdv->setFocus();
        break;
    case Field::Ok:
        if (btnok->isEnabled())
            btnok->setFocus();
        break;
    case Field::None: break;
    }
}

// Drops everything but digits from pasted or typed text. setText() would fire textChanged and
// enter the handler again, so m_cleaning is raised around it. The cursor is held within the
// shorter text: in "12a4" with the cursor at 4, the text becomes "124" and the cursor goes to 3.
void TfrmNovoCnpj::keepDigitsOnly(QLineEdit* field)
{
    const QString digits = TextRoutines::ApenasDigitos(field->text());
    if (digits == field->text())
        return;
    m_cleaning = true;
    const int cursor = field->cursorPosition();
    field->setText(digits);
    field->setCursorPosition(qMin(cursor, digits.size()));
    m_cleaning = false;
}

void TfrmNovoCnpj::mskraizChange()
{
    if (m_cleaning)
        return;
    keepDigitsOnly(mskraiz);
    // Status and OK are reset before the length is tested, so the verdict on an earlier root does
    // not stand while the user is still editing.
    lblstatus->setText(CompanyRegistration::statusSearching());
    btnok->setEnabled(false);
    if (raiz().trimmed().size() != 8)
        return;
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    CompanyRegistration registration(*dm->DbQari(), GuiInteraction::shared(), m_shell->state().AnoPesquisa());
    const CompanyRegistration::Check check = registration.rootChanged(raiz());
    lblstatus->setText(check.status);
    // The status text itself is the verdict here: the other two fields open only when it equals
    // statusFree(). OK follows enableOk separately.
    const bool free = check.status == CompanyRegistration::statusFree();
    msksufixo->setEnabled(free);
    mskdv->setEnabled(free);
    btnok->setEnabled(check.enableOk);
    if (free)
        msksufixo->setFocus();
}

// Does nothing until the fourth digit is in. The focus then goes where the check points, whether
// it passed or failed.
void TfrmNovoCnpj::msksufixoChange()
{
    if (m_cleaning)
        return;
    keepDigitsOnly(msksufixo);
    if (sufixo().trimmed().size() != 4)
        return;
    const CompanyRegistration::Check check = CompanyRegistration::suffixComplete(sufixo());
    if (!check.passed())
        QariMessageBox::MsgErro(check.message);
    focusField(static_cast<int>(check.focus));
}

void TfrmNovoCnpj::mskdvChange()
{
    if (m_cleaning)
        return;
    keepDigitsOnly(mskdv);
    if (dv().trimmed().size() == 2)
        checkDigits(true);
}

// Judges the whole number, since the check digits depend on root and suffix. A pass enables OK and
// moves the focus there. Only the statusInvalid() message disables OK; after any other failure the
// button keeps its state.
void TfrmNovoCnpj::checkDigits(bool updateStatus)
{
    const CompanyRegistration::Check check = CompanyRegistration::checkDigitsComplete(raiz(), sufixo(), dv(), updateStatus);
    if (!check.status.isEmpty())
        lblstatus->setText(check.status);
    if (check.passed()) {
        btnok->setEnabled(true);
        btnok->setFocus();
        return;
    }
    if (check.message == CompanyRegistration::statusInvalid()) {
        btnok->setEnabled(false);
        QariMessageBox::ErroSimples(check.message);
    } else {
        QariMessageBox::MsgErro(check.message);
    }
    focusField(static_cast<int>(check.focus));
}

// Enter moves on only from a full root whose check has left the suffix field enabled; otherwise
// the focus stays.
void TfrmNovoCnpj::mskraizEnter()
{
    if (raiz().trimmed().size() == 8 && msksufixo->isEnabled() && msksufixo->isVisible())
        msksufixo->setFocus();
}

void TfrmNovoCnpj::msksufixoEnter()
{
    if (sufixo().trimmed().size() != 4)
        return;
    const CompanyRegistration::Check check = CompanyRegistration::suffixComplete(sufixo());
    if (!check.passed()) {
        QariMessageBox::MsgErro(check.message);
        msksufixo->setFocus();
        return;
    }
    if (mskdv->isEnabled())
        mskdv->setFocus();
    // OK becomes available here before the check digits are verified, which is why btnokClick()
    // runs its checks over all three parts.
    btnok->setEnabled(true);
}

void TfrmNovoCnpj::mskdvEnter()
{
    if (dv().trimmed().size() == 2)
        checkDigits(false);
}

// Runs each time the field gains focus, also when the window becomes active again after a message.
// If root and suffix do not pass, the focus is sent back to the suffix.
void TfrmNovoCnpj::mskdvFocusIn()
{
    const CompanyRegistration::Check check = CompanyRegistration::enteringCheckDigits(raiz(), sufixo());
    if (check.passed()) {
        btnok->setEnabled(true);
        return;
    }
    QariMessageBox::MsgErro(check.message);
    msksufixo->setFocus();
}

// Returning true consumes the key, false lets the field handle it. Control codes below 27 pass
// straight through, except Backspace (8), which goes on to keyAccepted(), and Tab (9) and Enter
// (13), which have their own branches.
bool TfrmNovoCnpj::keyPress(QLineEdit* field, QKeyEvent* event)
{
    const QChar key = FieldKeyFilter::characterOf(event);
    if (key.isNull())
        return false;
    // The clipboard keys work; what they insert is cut down to its digits at once.
    if (key.unicode() < 27 && key.unicode() != 8 && key.unicode() != 13 && key.unicode() != 9)
        return false;
    // Tab is left to the dialog, which moves the focus in the order set by the constructor.
    if (key.unicode() == 9)
        return false;
    if (key.unicode() == 13) {
        if (field == mskraiz)
            mskraizEnter();
        else if (field == msksufixo)
            msksufixoEnter();
        else
            mskdvEnter();
        return true;
    }
    // The refused key is consumed, so it never reaches the text; the message names the part being
    // typed.
    if (!CompanyRegistration::keyAccepted(key)) {
        const QString message = field == mskraiz ? CompanyRegistration::rootNotNumeric()
                                : field == msksufixo ? CompanyRegistration::suffixNotNumeric()
                                                     : CompanyRegistration::digitsNotNumeric();
        QariMessageBox::ErroSimples(message);
        field->setFocus();
        return true;
    }
    // A full, valid suffix hands further digits on to the check digits.
    if (field == msksufixo && key.isDigit() && !msksufixo->hasSelectedText() && sufixo().trimmed().size() == 4
        && sufixo().trimmed() != QLatin1String("0000") && mskdv->isEnabled()) {
        // setFocus() runs mskdvFocusIn() through the event filter, and that may send the focus
        // back to the suffix. The digit is therefore inserted only if the field really kept it.
        // With suffix 0001, typing 9 puts the 9 in the check digits; if text is selected, the
        // digit replaces it in the suffix instead.
        mskdv->setFocus();
        if (mskdv->hasFocus())
            mskdv->insert(QString(key));
        return true;
    }
    return false;
}

bool TfrmNovoCnpj::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::KeyPress)
        return keyPress(field, static_cast<QKeyEvent*>(event));
    // The base filter is asked first and its answer returned, so mskdvFocusIn() adds its check
    // without swallowing the event.
    if (field == mskdv && event->type() == QEvent::FocusIn) {
        const bool handled = QDialog::eventFilter(watched, event);
        mskdvFocusIn();
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmNovoCnpj::btnokClick()
{
    const CompanyRegistration::Check check = CompanyRegistration::confirmChecks(raiz(), sufixo(), dv());
    if (!check.passed()) {
        QariMessageBox::MsgErro(check.message);
        if (check.message == QLatin1String("CNPJ_ Inválido!!"))
            btnok->setEnabled(false);
        focusField(static_cast<int>(check.focus));
        return;
    }
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    lblstatus->setText(CompanyRegistration::statusConfirmed());
    const QString root = raiz().trimmed();
    CompanyRegistration registration(*dm->DbQari(), GuiInteraction::shared(), m_shell->state().AnoPesquisa());
    // Refused keeps the dialog open at the root for another attempt; the other two outcomes end by
    // closing it.
    switch (registration.confirm(root, sufixo().trimmed(), dv().trimmed())) {
    case CompanyRegistration::Outcome::Refused:
        mskraiz->setFocus();
        return;
    case CompanyRegistration::Outcome::RecoveryRequested:
        // Flag and root must be set before Importar(), because TFrmAbreCnpj reads both to look up
        // and list this one root instead of the whole backup.
        m_shell->state().ImportacaoDoCadastro = true;
        m_shell->state().RaizCadastro = root;
        // The import takes this dialog's place when the archive holds the root, and opens the company
        // once it is brought over.
        m_shell->Importar();
        m_shell->state().setEmpresaAtual(root);
        try {
            // Reopens the product query for this root and the survey year. A failure is reported,
            // but the dialog closes all the same.
            dm->qryInfProd->close();
            dm->qryInfProd->setParam(QStringLiteral("pEmp"), root);
            dm->qryInfProd->setParam(QStringLiteral("pAno"), m_shell->state().AnoPesquisa());
            dm->qryInfProd->open();
        } catch (const DbError& error) {
            QariMessageBox::MsgErro(QStringLiteral("Não foi possível abrir a tabela InfProd"));
            Q_UNUSED(error)
        }
        accept();
        return;
    case CompanyRegistration::Outcome::Registered:
        break;
    }

    // The company is already registered at this point. If its rows cannot be read, the dialog
    // closes after the message and no navigator is opened.
    try {
        dm->AbreEmpresa(root);
    } catch (const DbError& error) {
        QariMessageBox::MsgErro(QStringLiteral("Erro de Abertura nas tabelas de Infcad, Infeco, InfAtv e InfReg"));
        Q_UNUSED(error)
        accept();
        return;
    }
    m_shell->state().EmpresaEscolhida = dm->QryCad->text(QStringLiteral("EMPRESA"));
    m_shell->abreNavegador();
    m_shell->preencheCabecalho();
    m_shell->setCommandsEnabled({QStringLiteral("SbNovoCnpj"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnCadastrar"),
                                QStringLiteral("mnAbrir")},
                               false);
    // With a company registered there is something to save and transmit; TFrmAbreCnpj turns these
    // commands off again when the last company is deleted.
    m_shell->setCommandsEnabled({QStringLiteral("mnGravar"), QStringLiteral("sbSalvaQuestionario"), QStringLiteral("mnTransmitir"),
                                QStringLiteral("sbInternet")},
                               true);
    accept();
}

// accept() and reject() both end here, so the flag does not outlast the dialog and narrow a later
// backup list to a single root.
void TfrmNovoCnpj::done(int result)
{
    if (m_shell)
        m_shell->state().ImportacaoDoCadastro = false;
    QDialog::done(result);
}
