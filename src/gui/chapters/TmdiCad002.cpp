/*
 * Edits the company's identity, meaning the CNPJ suffix and the corporate name, directly in the
 * registration dataset. Each edit of the suffix locks the program, and the lock is lifted only
 * when four acceptable digits yield check digits. Changes to the suffix or the name are also
 * passed on to the copies of the identity kept in the record. Leaving the suffix field checks its
 * length, and leaving the name field updates the company name in the navigator.
 */
#include "TmdiCad002.h"

#include "AccessibleName.h"
#include "ChapterControls.h"
#include "InputRules.h"
#include "ChapterNavigator.h"
#include "ShellCommands.h"
#include "chapters/CadastralCopies.h"
#include "context/Interaction.h"
#include "dbaware/TDBEdit.h"
#include "register/Cnpj.h"
#include "store/TDmquestionario.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <stdexcept>

namespace {
// Without an Interaction the message is skipped, and the caller goes on as usual.
void showError(TDmquestionario* dm, const QString& message)
{
    if (Interaction* ui = dm->ui())
        ui->MsgErro(message);
}
}

TmdiCad002::TmdiCad002(const ChapterServices& services, QWidget* parent) : ChapterWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("mdiCad002"));
    setWindowTitle(QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA"));
    setMinimumSize(720, 260);
    Dataset* cad = dm()->QryCad;

    ChapterControls::title(this, QStringLiteral("02 - IDENTIFICAÇÃO DA EMPRESA"), 720);

    ChapterControls::label(this, QStringLiteral("Raiz"), 20, 48);
    db002EMPRESA = new TDBEdit(cad, QStringLiteral("EMPRESA"), this);
    db002EMPRESA->setObjectName(QStringLiteral("db002EMPRESA"));
    ChapterControls::place(db002EMPRESA, 20, 66, 90, 24);
    // The root identifies the company and is only shown here.
    db002EMPRESA->setEnabled(false);

    ChapterControls::label(this, QStringLiteral("Sufixo"), 120, 48);
    db002SUFXCNPJ = new TDBEdit(cad, QStringLiteral("SUFXCNPJ"), this);
    db002SUFXCNPJ->setObjectName(QStringLiteral("db002SUFXCNPJ"));
    ChapterControls::place(db002SUFXCNPJ, 120, 66, 56, 24);
    ChapterControls::digitField(db002SUFXCNPJ);

    ChapterControls::label(this, QStringLiteral("DV"), 186, 48);
    db002CNPJ = new TDBEdit(cad, QStringLiteral("DVCNPJ"), this);
    db002CNPJ->setObjectName(QStringLiteral("db002CNPJ"));
    ChapterControls::place(db002CNPJ, 186, 66, 36, 24);
    ChapterControls::digitField(db002CNPJ);
    // The check digits are computed from the root and the suffix, never typed.
    db002CNPJ->setEnabled(false);

    ChapterControls::label(this, QStringLiteral("Firma ou Razão Social"), 20, 104);
    db002RAZAO = new TDBEdit(cad, QStringLiteral("RAZAO"), this);
    db002RAZAO->setObjectName(QStringLiteral("db002RAZAO"));
    db002RAZAO->setCharCase(TDBEdit::CharCase::Upper);
    ChapterControls::place(db002RAZAO, 20, 122, 480, 24);
    InputRules::attachTeclaEnter(db002RAZAO);

    db002UF = new TDBEdit(cad, QStringLiteral("DSCUF"), this);
    db002UF->setObjectName(QStringLiteral("db002UF"));
    db002UF->setDataReadOnly(true);
    db002UF->setEnabled(false);
    // Bound to the record but kept out of sight and out of the user's reach.
    db002UF->hide();

    HintAtiv = new QPlainTextEdit(this);
    HintAtiv->setObjectName(QStringLiteral("HintAtiv"));
    HintAtiv->setReadOnly(true);
    HintAtiv->setFocusPolicy(Qt::NoFocus);
    HintAtiv->setContextMenuPolicy(Qt::PreventContextMenu);
    HintAtiv->setPlainText(QStringLiteral("** ATENÇÃO**\nEnquanto o sufixo da sede\nestiver inválido,  o sistema\nestará bloqueado!!!"));
    HintAtiv->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; color: #800000; font-weight: bold; border: 1px solid #808080; }"));
    HintAtiv->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HintAtiv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChapterControls::place(HintAtiv, 240, 34, 210, 76);
    // The warning appears only through setLock(), together with the lock it explains.
    HintAtiv->hide();
    // The balloon shape is given once the note exists on screen.
    QTimer::singleShot(0, HintAtiv, [this] { InputRules::FormaBalao(HintAtiv); });

    for (QWidget* field : {static_cast<QWidget*>(db002EMPRESA), static_cast<QWidget*>(db002UF)})
        ChapterControls::lockClipboard(field);

    // The rules run after the field has stored what was typed.
    connect(db002SUFXCNPJ, &QLineEdit::textEdited, this, &TmdiCad002::db002SUFXCNPJChange);
    connect(db002RAZAO, &QLineEdit::textEdited, this, &TmdiCad002::db002RAZAOChange);
    db002SUFXCNPJ->installEventFilter(this);
    db002CNPJ->installEventFilter(this);
    db002RAZAO->installEventFilter(this);

    // What a screen reader says for each field.
    AccessibleName::set(db002EMPRESA, {}, QStringLiteral("Raiz do CNPJ"));
    AccessibleName::set(db002SUFXCNPJ, {}, QStringLiteral("Sufixo do CNPJ"));
    AccessibleName::set(db002CNPJ, {}, QStringLiteral("Dígitos verificadores do CNPJ"));
    AccessibleName::set(db002RAZAO, {}, QStringLiteral("Firma ou Razão Social"));
    AccessibleName::set(db002UF, {}, QStringLiteral("UF"));
}

TmdiCad002::~TmdiCad002() = default;

QString TmdiCad002::lockDescription() const
{
    return QStringLiteral("INFORMAÇÕES CADASTRAIS / 02-IDENTIFICAÇÃO DA EMPRESA");
}

// Keeps the warning and the shell's lock in step. Without a shell only the warning changes.
void TmdiCad002::setLock(bool locked)
{
    m_locked = locked;
    HintAtiv->setVisible(locked);
    if (locked)
        HintAtiv->raise();
    if (m_services.shell)
        m_services.shell->setShellLocked(locked);
}

// Validates the suffix at each edit and recomputes the check digits.
void TmdiCad002::db002SUFXCNPJChange()
{
    Dataset* cad = dm()->QryCad;
    // The lock is set before any test, so each early return below leaves the program locked.
    // Typing "000" stops at the length test; "0001" goes on to the check digits.
    setLock(true);
    const QString suffix = cad->text(QStringLiteral("SUFXCNPJ")).trimmed();
    if (suffix.size() != 4)
        return;
    if (suffix == QLatin1String("0000")) {
        showError(dm(), msgSedeInvalida());
        // Cutting the suffix to three digits makes it incomplete, so the user only has to type the
        // last one. The record and the field are both set, to keep them equal.
        cad->setValue(QStringLiteral("SUFXCNPJ"), QStringLiteral("000"));
        db002SUFXCNPJ->setText(QStringLiteral("000"));
        db002SUFXCNPJ->setFocus();
        return;
    }
    db002EMPRESA->setText(cad->text(QStringLiteral("EMPRESA")));
    try {
        // The check digits are computed over twelve digits, eight of root and four of suffix:
        // 12345678 and 0001 give 123456780001.
        cad->setValue(QStringLiteral("DVCNPJ"), Cnpj::DigitosVerificadores(cad->text(QStringLiteral("EMPRESA")) + suffix));
    } catch (const std::invalid_argument&) {
        // A root that is not eight digits cannot have check digits: the lock stays.
        return;
    }
    // The copies follow the identity wherever it changes.
    CadastralCopies::copyIdentity(*cad);
    // Reached only with a complete suffix and its check digits stored.
    setLock(false);
}

// Sends the user on to the name when the suffix has its four digits, or back to the suffix with a
// message when it is shorter.
void TmdiCad002::db002SUFXCNPJExit()
{
    // The message and the focus calls below can make the field lose focus again; the flag stops
    // that from repeating the check.
    if (m_inExit)
        return;
    m_inExit = true;
    if (dm()->QryCad->text(QStringLiteral("SUFXCNPJ")).trimmed().size() > 3) {
        db002RAZAO->setFocus();
    } else {
        showError(dm(), msgQuatroDigitos());
        setLock(true);
        // This runs after the focus event, when the window may already be hidden, and a hidden
        // field should not be given the focus.
        if (db002SUFXCNPJ->isVisible())
            db002SUFXCNPJ->setFocus();
    }
    m_inExit = false;
}

void TmdiCad002::db002RAZAOChange()
{
    CadastralCopies::copyIdentity(*dm()->QryCad);
}

// The navigator is updated on leaving the field and not at each key. Without a shell or a
// navigator there is nothing to update.
void TmdiCad002::db002RAZAOExit()
{
    ChapterNavigator* navigator = m_services.shell ? m_services.shell->navigator() : nullptr;
    if (navigator)
        navigator->setCompanyName(dm()->QryCad->text(QStringLiteral("RAZAO")).trimmed());
}

bool TmdiCad002::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        // A full suffix or check-digit field moves on by itself.
        auto* edit = qobject_cast<TDBEdit*>(watched);
        if (edit && (edit == db002SUFXCNPJ || edit == db002CNPJ) && edit->text().size() >= edit->fieldLength())
            InputRules::AvancaCampo(edit, 0, dm()->QryCad);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another program, opening a popup or hiding the window also takes the focus
        // away, but the user has not finished with the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
            if (watched == db002SUFXCNPJ)
                QTimer::singleShot(0, this, &TmdiCad002::db002SUFXCNPJExit);
            else if (watched == db002RAZAO)
                db002RAZAOExit();
        }
    }
    return ChapterWindow::eventFilter(watched, event);
}
