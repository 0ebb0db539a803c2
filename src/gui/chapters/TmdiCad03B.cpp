/*
 * Runs the unit's address chapter, where the suffix in UCALT decides what can be filled in. A
 * four-character suffix opens the address, an empty one clears it, the head office's own suffix
 * copies the head office's address, and "9999" stands for the group box. The suffix handler and
 * the two check box handlers call one another through setUnitSuffix, setCopyChecked and
 * setGroupChecked, whose tests for an unchanged state end the chain. Typing is acted on only
 * between chapterShown and FormClose, and closing posts the row.
 */
#include "TmdiCad03B.h"

#include "AddressRules.h"
#include "ChapterControls.h"
#include "ChapterNavigator.h"
#include "FieldKeyFilter.h"
#include "InputRules.h"
#include "ShellCommands.h"
#include "TSelectComboBox.h"
#include "chapters/CadastralCopies.h"
#include "context/Interaction.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "register/Cnpj.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace {
// A control counts as visible only when its parents are shown too, so this is false for all of
// them while the chapter is being built.
bool canTakeFocus(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled();
}

// The check digits of root + suffix; empty when they cannot be computed (a root that is not digits).
QString checkDigits(const QString& rootAndSuffix)
{
    // The exception stops here; callers store an empty result as null in DVUCALT.
    try {
        return Cnpj::DigitosVerificadores(rootAndSuffix);
    } catch (const std::invalid_argument&) {
        return {};
    }
}
}


QString TmdiCad03B::col(const char* name) const
{
    return cad()->text(QLatin1String(name));
}

QString TmdiCad03B::msgGravacao(const QString& query, const QString& message)
{
    return QStringLiteral("Não foi possível efetuar a gravação de: ") + query + QStringLiteral("\r\n") + QStringLiteral("com a seguinte mensagem: ")
           + QStringLiteral("\r\n") + message;
}

TmdiCad03B::TmdiCad03B(const ChapterServices& services, QWidget* parent)
    : AddressChapterForm(AddressRules::Kind::Unit, services, parent)
{
    buildForm();
    db03bDVUCALT->setEnabled(false);
    connect(db03bUCALT, &QLineEdit::textEdited, this, &TmdiCad03B::db03bUCALTChange);
    connect(chkgrupoemp, &QCheckBox::clicked, this, &TmdiCad03B::chkgrupoempClick);
    connect(chkcopend, &QCheckBox::clicked, this, &TmdiCad03B::chkcopendClick);
    connect(db03bCEPUC, &QLineEdit::textEdited, this, [this] { cepOrDddEdited(db03bCEPUC); });
    connect(db03BDDDUC, &QLineEdit::textEdited, this, [this] { cepOrDddEdited(db03BDDDUC); });
    // Enter in the lists goes where the unit's address continues; it is seen before the key rule.
    for (QWidget* watched : {static_cast<QWidget*>(db03bSGLUFUC), static_cast<QWidget*>(db03BNMUNUC),
                             static_cast<QWidget*>(db03BNDISTRUC), static_cast<QWidget*>(db03bNOMLOGUC)})
        watched->installEventFilter(this);

    // On creation.
    const QString mudLogEmp = col("MUDLOGEMP");
    const bool ucaltNull = cad()->isNull(QStringLiteral("UCALT"));
    // True when MUDLOGEMP is neither "1", "2" nor null, as with "3". It selects which of the two
    // radio groups is shown.
    const bool threeAnswers = !(mudLogEmp == QLatin1String("1") || mudLogEmp == QLatin1String("2") || cad()->isNull(QStringLiteral("MUDLOGEMP")));
    DB03BMudLogUC->setVisible(threeAnswers);
    DB03BMudLogUC1->setVisible(!threeAnswers);
    // With a head office answer of "3" the unit's answer cannot be changed here; without a suffix
    // there is no unit to answer for.
    if (threeAnswers)
        DB03BMudLogUC->setDataReadOnly(mudLogEmp == QLatin1String("3") || ucaltNull);
    else
        DB03BMudLogUC1->setDataReadOnly(ucaltNull);
    address()->loadFromRow();
    const QString ucalt = col("UCALT");
    // Suffix and check digits must both match the head office before the row is taken as a copy.
    if (!ucalt.isEmpty() && ucalt == col("SUFXCNPJ") && col("DVUCALT") == col("DVCNPJ")) {
        setCopyChecked(true);
        for (QWidget* control : unitAddressControls())
            ChapterControls::setActive(control, false);
    }
    if (col("UCALT") == QLatin1String("9999")) {
        setGroupChecked(true);
        // Needed here because the handler disables the field only when it sets "9999" itself, and
        // a loaded row already has it.
        db03bUCALT->setEnabled(false);
    } else {
        setGroupChecked(false);
    }
    address()->applyPanelRule();
    // The UF list is where an address starts: it opens once there is a suffix, unless the address
    // is a copy.
    ChapterControls::setActive(db03bSGLUFUC, !col("UCALT").isEmpty() && !chkcopend->isChecked());
    // From here on a change of the copy box also makes the navigator rebuild the chapter; during
    // construction that is held back.
    m_creating = false;
}

TmdiCad03B::~TmdiCad03B() = default;

// The controls that are switched together when the address is copied or released. The suffix, the
// check boxes and the radio groups are not among them, so they can be handled separately.
QList<QWidget*> TmdiCad03B::unitAddressControls() const
{
    return {db03bNOMLOGUC, db03bNUMLOGUC, db03bCOMPLUC, db03bBAIRROUC, cbxBairros,    db03bCEPUC,        db03BDDDUC,
            db03BTELUC,    db03bSGLUFUC,  db03BNMUNUC,  db03BNDISTRUC, DB03BDESC_LOG_UC, DB03BDESC_LOGDF_UC};
}

void TmdiCad03B::chapterShown()
{
    m_ready = true;
}

// Stores the suffix, empty as null, and runs the change handler by hand, because textEdited is not
// emitted for a value set by code.
void TmdiCad03B::setUnitSuffix(const QString& suffix)
{
    cad()->setValue(QStringLiteral("UCALT"), suffix.isEmpty() ? QVariant() : QVariant(suffix));
    if (m_ready && !chkcopend->isChecked())
        db03bUCALTChange();
}

void TmdiCad03B::clearUnitColumns()
{
    CadastralCopies::clear(*cad(), {QStringLiteral("DVUCALT")});
    CadastralCopies::clearUnitAddress(*cad(), false);
}

// Reads the suffix from the row, not from the edit. Four characters open the address and compute
// the check digits; none clears the unit's data. With one to three characters the address stays as
// it is until the suffix is complete or emptied.
void TmdiCad03B::db03bUCALTChange()
{
    if (!m_ready || chkcopend->isChecked())
        return;
    const QString suffix = col("UCALT").trimmed();
    if (suffix.size() == 4) {
        db03bSGLUFUC->setFocus();
        // The digits are computed over root and suffix together: 12345678 with "0001" gives "95".
        const QString digits = checkDigits(col("EMPRESA") + suffix);
        cad()->setValue(QStringLiteral("DVUCALT"), digits.isEmpty() ? QVariant() : QVariant(digits));
        setCopyChecked(false);
        ChapterControls::setActive(db03bSGLUFUC, true);
        // An answer of "3" keeps its present read-only state; any other one is opened for editing.
        if (col("MUDLOGUC") != QLatin1String("3")) {
            DB03BMudLogUC->setDataReadOnly(false);
            DB03BMudLogUC1->setDataReadOnly(false);
        }
        address()->applyPanelRule();
    } else if (suffix.isEmpty()) {
        setCopyChecked(false);
        ChapterControls::setActive(db03bSGLUFUC, false);
        DB03BMudLogUC->setDataReadOnly(true);
        DB03BMudLogUC1->setDataReadOnly(true);
        CadastralCopies::clearUnitChangeAnswer(*cad());
        CadastralCopies::clear(*cad(), {QStringLiteral("UCALT")});
        clearUnitColumns();
        cbxBairros->clear();
        address()->bairrosChanged();
        address()->syncUf();
    }
    if (col("UCALT").trimmed().isEmpty())
        db03bDVUCALT->clear();
    // The head office's own suffix is the head office's address.
    const QString ucalt = col("UCALT");
    // Checking the box runs chkcopendClick, which copies the address. So typing the head office's
    // suffix has the same effect as ticking the box.
    setCopyChecked(!ucalt.isEmpty() && ucalt == col("SUFXCNPJ"));
}

void TmdiCad03B::setCopyChecked(bool checked)
{
    // An unchanged state does nothing. This ends the mutual calls between the suffix and check box
    // handlers.
    if (chkcopend->isChecked() == checked)
        return;
    {
        const QSignalBlocker blocker(chkcopend);
        chkcopend->setChecked(checked);
    }
    // setChecked does not emit clicked, so the handler is called directly.
    chkcopendClick();
}

void TmdiCad03B::setGroupChecked(bool checked)
{
    // When a row without "9999" is loaded, the box is already clear and this return keeps the
    // handler from erasing the stored address.
    if (chkgrupoemp->isChecked() == checked)
        return;
    {
        const QSignalBlocker blocker(chkgrupoemp);
        chkgrupoemp->setChecked(checked);
    }
    chkgrupoempClick();
}

void TmdiCad03B::chkgrupoempClick()
{
    const bool group = chkgrupoemp->isChecked();
    // Group and copy exclude each other: ticking one disables the other.
    chkcopend->setEnabled(!group);
    if (group) {
        const QString digits = checkDigits(col("EMPRESA") + QStringLiteral("9999"));
        cad()->setValue(QStringLiteral("DVUCALT"), digits.isEmpty() ? QVariant() : QVariant(digits));
        // The address is cleared only on the change to "9999". A row loaded with that suffix keeps
        // its address.
        if (col("UCALT") != QLatin1String("9999")) {
            CadastralCopies::clearUnitAddress(*cad(), false);
            CadastralCopies::clearUnitChangeAnswer(*cad());
            setUnitSuffix(QStringLiteral("9999"));
            address()->syncUf();
            if (canTakeFocus(db03bSGLUFUC))
                db03bSGLUFUC->setFocus();
            db03bUCALT->setEnabled(false);
        }
    } else {
        CadastralCopies::clear(*cad(), {QStringLiteral("DVUCALT")});
        CadastralCopies::clearUnitAddress(*cad(), false);
        CadastralCopies::clearUnitChangeAnswer(*cad());
        db03bUCALT->setEnabled(true);
        // An empty suffix runs the suffix handler, which clears what is left and closes the UF
        // list.
        setUnitSuffix(QString());
        address()->syncUf();
    }
    address()->applyPanelRule();
}

// Ticked, the head office's data go to the row first and are then loaded into the controls, which
// are locked. Cleared, the unit's address, answer and suffix are emptied and the focus goes to the
// suffix field.
void TmdiCad03B::chkcopendClick()
{
    const bool copy = chkcopend->isChecked();
    const bool df = col("SGLUFUC").trimmed() == QLatin1String("DF");
    ChapterControls::setActive(DB03BDESC_LOGDF_UC, df);
    chkgrupoemp->setEnabled(!copy);
    for (QWidget* control : unitAddressControls())
        ChapterControls::setActive(control, !copy);
    DB03BMudLogUC->setDataReadOnly(col("MUDLOGEMP") == QLatin1String("3") && copy);
    address()->setKeepFirstTypeListOpen(copy);
    if (copy) {
        CadastralCopies::copyHeadOfficeToUnit(*cad());
        DB03BMudLogUC->show();
        DB03BMudLogUC1->hide();
        address()->loadFromRow();
        const QString bairro = col("BAIRROUC");
        // The match ignores case, so "CENTRO" finds "Centro". A name that is not listed selects
        // the first entry; a null one leaves the selection alone.
        const int listed = cbxBairros->findText(bairro, Qt::MatchFixedString);
        {
            const QSignalBlocker blocker(cbxBairros);
            if (listed >= 0)
                cbxBairros->setCurrentIndex(listed);
            else if (!cad()->isNull(QStringLiteral("BAIRROUC")) && cbxBairros->count() > 0)
                cbxBairros->setCurrentIndex(0);
        }
        address()->setDistrictListActive(false);
        ChapterControls::setActive(db03BNDISTRUC, false);
        if (!col("NDISTRUC").trimmed().isEmpty())
            address()->refillChooser();
        address()->bairrosChanged();
        // Applied again after the load and the refill, so whatever these did to the controls, the
        // address is inactive when this branch ends.
        for (QWidget* control : unitAddressControls())
            ChapterControls::setActive(control, false);
    } else {
        CadastralCopies::clear(*cad(), {QStringLiteral("DVUCALT")});
        CadastralCopies::clearUnitAddress(*cad(), true);
        CadastralCopies::clearUnitChangeAnswer(*cad());
        if (col("MUDLOGEMP") != QLatin1String("3")) {
            DB03BMudLogUC->hide();
            DB03BMudLogUC1->show();
        }
        {
            const QSignalBlocker blocker(cbxBairros);
            cbxBairros->setCurrentIndex(-1);
            cbxBairros->setEditText(QString());
        }
        address()->applyStreetTypeLists();
        // The box is already clear here, so the suffix handler is allowed to run and does not come
        // back to this one.
        setUnitSuffix(QString());
        address()->syncUf();
        if (canTakeFocus(db03bUCALT))
            db03bUCALT->setFocus();
    }
    address()->applyPanelRule();
    if (!m_creating && services().shell && services().shell->shellWidget()) {
        // The navigator rebuilds this chapter: never under the handler that is still running.
        ShellCommands* shell = services().shell;
        // The chapter may be gone when this runs, so the lambda holds the shell and not the
        // chapter, with the shell's widget as context. The navigator is fetched anew for each
        // call.
        QTimer::singleShot(0, shell->shellWidget(), [shell] {
            for (int twice = 0; twice < 2; ++twice) {
                if (ChapterNavigator* navigator = shell->navigator())
                    navigator->Outline1Click();
            }
        });
    }
}

void TmdiCad03B::cepOrDddEdited(TDBEdit* field)
{
    if (!m_ready)
        return;
    // A full CEP has eight characters and moves on to the DDD; a full DDD has two and moves on to
    // the telephone.
    const int full = field == db03bCEPUC ? 8 : 2;
    if (field->text().trimmed().size() < full)
        return;
    QWidget* next = field == db03bCEPUC ? static_cast<QWidget*>(db03BDDDUC) : static_cast<QWidget*>(db03BTELUC);
    if (canTakeFocus(next))
        next->setFocus();
}

// The key rule works on typed characters; clipboard text would not pass through it, hence the lock
// on the same field.
void TmdiCad03B::ownKeyRule(QWidget* field)
{
    FieldKeyFilter::attach(field, [this](QWidget* control, QChar& key) { numberKey(control, key); });
    ChapterControls::lockClipboard(field);
}

// Typing S in either case fills in "S/N" at once, in the column and the control. With "S/N" in the
// field, typing 4 empties both first, so the result is not "S/N4".
void TmdiCad03B::numberKey(QWidget* control, QChar& key)
{
    if (key == QLatin1Char('S') || key == QLatin1Char('s')) {
        cad()->setValue(QStringLiteral("NUMLOGUC"), QStringLiteral("S/N"));
        InputRules::setControlText(control, QStringLiteral("S/N"));
    } else if (key.isDigit() && InputRules::controlText(control).trimmed() == QLatin1String("S/N")) {
        // A number typed after "S/N" starts afresh instead of being appended to it.
        cad()->setValue(QStringLiteral("NUMLOGUC"), QVariant());
        InputRules::setControlText(control, QString());
    }
    if (InputRules::TeclaNaoNumero(control, key))
        InputRules::SelecionaProximo(control);
}

bool TmdiCad03B::eventFilter(QObject* watched, QEvent* event)
{
    if (ChapterControls::isEnter(event)) {
        if (watched == db03bSGLUFUC) {
            if (canTakeFocus(db03BNMUNUC))
                db03BNMUNUC->setFocus();
            else
                InputRules::SelecionaProximo(db03bSGLUFUC);
            return true;
        }
        if (watched == db03BNMUNUC) {
            // An enabled district list that cannot take the focus sends it to the suffix field; a
            // disabled one sends it on to the street.
            if (db03BNDISTRUC->isEnabled())
                (canTakeFocus(db03BNDISTRUC) ? static_cast<QWidget*>(db03BNDISTRUC) : static_cast<QWidget*>(db03bUCALT))->setFocus();
            else if (canTakeFocus(db03bNOMLOGUC))
                db03bNOMLOGUC->setFocus();
            // The municipality may have changed, so the neighbourhood list is refilled as the user
            // moves on.
            address()->refillChooser();
            address()->bairrosChanged();
            return true;
        }
        if (watched == db03BNDISTRUC) {
            (canTakeFocus(db03bNOMLOGUC) ? static_cast<QWidget*>(db03bNOMLOGUC) : static_cast<QWidget*>(db03bUCALT))->setFocus();
            return true;
        }
    }
    if (watched == db03bNOMLOGUC && ChapterControls::isLeave(event) && isVisible()) {
        // Waits for the focus change to finish; a street name that ApenasNumeros reports then gets
        // the focus back.
        QTimer::singleShot(0, this, [this] {
            if (InputRules::ApenasNumeros(db03bNOMLOGUC) && canTakeFocus(db03bNOMLOGUC))
                db03bNOMLOGUC->setFocus();
        });
    }
    return ChapterWindow::eventFilter(watched, event);
}

void TmdiCad03B::FormClose()
{
    // Cleared before posting, so that changes during the close no longer trigger the suffix and
    // focus handling.
    m_ready = false;
    Dataset* row = cad();
    if (!row->isEditing())
        return;
    try {
        row->post();
        // Posting ends the edit; the row is put back into edit mode so that further changes can be
        // made to it.
        if (row->currentRow() >= 0)
            row->edit();
    } catch (const DbError& error) {
        // A failed post is reported with the dataset's name and the error text, and the exception
        // does not leave the close.
        if (Interaction* ui = dm().ui())
            ui->MsgErro(msgGravacao(row->name(), error.message()));
    }
}
