/*
 * Fills and runs the head office's address chapter on top of the shared address form. The
 * constructor builds the controls, wires their signals, copies the identity into the row and only
 * then loads the address from it. User edits go to the current row of the cadastral dataset, and
 * emptying a field stores null there. Leaving the site field and pressing Enter in the UF list are
 * caught in the event filter, and closing writes the alternative CNPJ back once more.
 */
#include "TmdiCad003.h"

#include "AddressRules.h"
#include "ChapterControls.h"
#include "QariMessageBox.h"
#include "TfrmCnae.h"
#include "chapters/CadastralCopies.h"
#include "context/IContextoQari.h"
#include "context/Interaction.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
}


TmdiCad003::TmdiCad003(const ChapterServices& services, QWidget* parent)
    : AddressChapterForm(AddressRules::Kind::HeadOffice, services, parent)
{
    // Must come first: the control names used below refer to pointers that are set when the form
    // is built.
    buildForm();
    connect(DBC03AMudLogEmp, &TDBRadioGroup::itemChosen, this, &TmdiCad003::DBC03AMudLogEmpClick);
    connect(btnCnae, &QPushButton::clicked, this, &TmdiCad003::btnCnaeClick);
    connect(db003CNAE, &QLineEdit::textEdited, this, &TmdiCad003::db003CNAEChange);
    connect(db003DVCNAE, &QLineEdit::textEdited, this, &TmdiCad003::db003DVCNAEChange);
    // textEdited reports typing only, so the setText further down does not write the loaded value
    // back to the row.
    connect(db003CnpjAlt, &QLineEdit::textEdited, this, [this] { CadastralCopies::setAlternativeCnpj(*cad(), db003CnpjAlt->text()); });
    db003SITE->installEventFilter(this);
    db003SIGLAUF->installEventFilter(this);

    // On creation.
    Dataset* row = cad();
    lblImportado->setVisible(row->value(QStringLiteral("IND_IMPORTADO")).toInt() == 1);
    if (row->isOpen() && row->currentRow() >= 0) {
        CadastralCopies::copyIdentity(*row);
        db003CnpjAlt->setText(CadastralCopies::alternativeCnpj(*row));
    }
    address()->loadFromRow();
    db003CnpjAlt->setEnabled(false);
    db003RAZAOALT->setEnabled(false);
    showCnaeSelection();
}

TmdiCad003::~TmdiCad003() = default;

// Queries the CNAE selection for the row's company and year and shows its code, digit and
// description. With no matching row the three fields are emptied; on a DbError they keep what they
// had.
void TmdiCad003::showCnaeSelection()
{
    Dataset* selection = dm().qryCnaeSel;
    try {
        selection->close();
        selection->setParam(QStringLiteral("pEmpresa"), cad()->text(QStringLiteral("EMPRESA")));
        selection->setParam(QStringLiteral("pAno"), cad()->text(QStringLiteral("ANOPESQ")));
        selection->open();
    } catch (const DbError&) {
        return;
    }
    const bool row = selection->currentRow() >= 0;
    edtCnaeSel->setText(row ? selection->text(QStringLiteral("CNAESEL")) : QString());
    edtDvCnaeSel->setText(row ? selection->text(QStringLiteral("DVCNAESEL")) : QString());
    edtDscCnaeSel->setText(row ? selection->text(QStringLiteral("DSCCNAESEL")) : QString());
    edtDscCnaeSel->setCursorPosition(0);
}

// Answer "3" for the head office forces "3" on the unit. Any other answer removes only a "3" from
// the unit, so a unit answer of "1" or "2" survives.
void TmdiCad003::DBC03AMudLogEmpClick()
{
    Dataset* row = cad();
    if (DBC03AMudLogEmp->value() == QLatin1String("3"))
        row->setValue(QStringLiteral("MUDLOGUC"), QStringLiteral("3"));
    else if (row->text(QStringLiteral("MUDLOGUC")) == QLatin1String("3"))
        row->setValue(QStringLiteral("MUDLOGUC"), QVariant());
}

void TmdiCad003::db003SITEExit()
{
    Dataset* row = cad();
    if (m_inExit || row->currentRow() < 0 || !row->text(QStringLiteral("SITE")).trimmed().isEmpty())
        return;
    // The question takes the focus itself; the flag keeps a further exit call from opening a
    // second one meanwhile.
    m_inExit = true;
    // Yes puts the focus back into the field; No leaves it where the user was going.
    if (!QariMessageBox::PerguntaUsuario(msgSite(), QStringLiteral("SN"), db003SITE)) {
        row->setValue(QStringLiteral("SITE"), QStringLiteral("N/T"));
    }
    m_inExit = false;
}

void TmdiCad003::btnCnaeClick()
{
    QString chosen;
    if (!TfrmCnae::Executa(this, &dm(), chosen))
        return;
    Dataset* row = cad();
    // The choice is cut by position: "123456" gives code "1234" and digit "56". A choice of four
    // characters or fewer leaves the digit null.
    const QString code = chosen.left(4);
    const QString digit = chosen.mid(4, 2);
    row->setValue(QStringLiteral("CNAE"), code.isEmpty() ? QVariant() : QVariant(code));
    row->setValue(QStringLiteral("DVCNAE"), digit.isEmpty() ? QVariant() : QVariant(digit));
}

// Acts only when the code has been emptied; its digit goes too, since it means nothing alone.
void TmdiCad003::db003CNAEChange()
{
    if (!db003CNAE->text().isEmpty())
        return;
    Dataset* row = cad();
    row->setValue(QStringLiteral("CNAE"), QVariant());
    row->setValue(QStringLiteral("DVCNAE"), QVariant());
}

void TmdiCad003::db003DVCNAEChange()
{
    if (db003DVCNAE->text().isEmpty())
        cad()->setValue(QStringLiteral("DVCNAE"), QVariant());
}

void TmdiCad003::FormClose()
{
    Dataset* row = cad();
    // A field without digits is skipped, so closing does not replace the stored number with an
    // empty one.
    if (row->isOpen() && row->currentRow() >= 0 && !TextRoutines::ApenasDigitos(db003CnpjAlt->text()).isEmpty())
        CadastralCopies::setAlternativeCnpj(*row, db003CnpjAlt->text());
}

bool TmdiCad003::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == db003SITE && ChapterControls::isLeave(event) && isVisible()) {
        // Deferred to the event loop so that the focus change is finished before the question
        // opens.
        QTimer::singleShot(0, this, &TmdiCad003::db003SITEExit);
    } else if (watched == db003SIGLAUF && ChapterControls::isEnter(event)) {
        db003MUNICIP->setFocus();
        return true;
    }
    return ChapterWindow::eventFilter(watched, event);
}
