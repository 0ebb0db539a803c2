/*
 * Drives the main form's chapter outline and error navigation through real widgets, with small
 * test chapters registered under three outline items. The fixture registers and opens one company;
 * navigateTo then fills the window's shared ErrorNavigationState and selects an outline item, upon
 * which the form shows the chapter, focuses the field and offers the error bar. The tests press
 * the bar's buttons or call the form's handlers directly, then read back focus, navigation state,
 * message boxes and InfJust rows. Steps inside a test build on each other, because the selected
 * item and the navigation state carry over from one to the next.
 */
#include "GuiTestSupport.h"

#include "ChapterPlaceholder.h"
#include "ChapterWindow.h"
#include "ErrorBar.h"
#include "TFPainel.h"
#include "TmForm.h"
#include "TmdiMsg.h"
#include "store/Database.h"
#include "validation/LimitedTextEdit.h"
#include "validation/TfrmJust.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// A chapter window with a few named fields, standing in for the real chapters.
class FieldsChapter : public ChapterWindow {
public:
    // Controls are looked up by objectName, so the names given here are the ones navigation has to
    // find. The combo is created after the line edits, which leaves the first name in the list as
    // the first stop in the tab order. Every instance gets the combo, whichever item it is
    // registered for.
    FieldsChapter(const QStringList& names, QWidget* parent) : ChapterWindow(parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (const QString& name : names) {
            auto* field = new QLineEdit(this);
            field->setObjectName(name);
            layout->addWidget(field);
        }
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("db003UFCOMBO"));
        combo->addItems({QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("GO")});
        layout->addWidget(combo);
    }
};

// The numbers are outline items. Item 7 is deliberately left without a chapter of its own, since a
// test selects it to see the chapter of item 8 appear. SetUp calls this before each test, so
// registering the same item again has to be harmless.
void registerTestChapters()
{
    ChapterRegistry::registerChapter(4, QStringLiteral("TmdiCad003"), [](QWidget* parent) {
        return new FieldsChapter({QStringLiteral("db003SIGLAUF"), QStringLiteral("db003NOMLOGEMP"), QStringLiteral("db003NUMEMP")}, parent);
    });
    ChapterRegistry::registerChapter(8, QStringLiteral("TmdiEcoA"), [](QWidget* parent) {
        return new FieldsChapter({QStringLiteral("db00AVA001"), QStringLiteral("db00AVA002"), QStringLiteral("db00AVA004")}, parent);
    });
    ChapterRegistry::registerChapter(26, QStringLiteral("TmdiAtvH"), [](QWidget* parent) {
        return new FieldsChapter({QStringLiteral("db00HVH098")}, parent);
    });
}
}

class NavigatorTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The order matters: the chapters are registered before the window can ask for one, and
        // mForm() is read last because the window has no form until a company is open.
        ShellFixture::SetUp();
        registerTestChapters();
        showMainWindow();
        registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Alfa"));
        openCompany(QStringLiteral("11222333"));
        form = window->mForm();
    }

    // Selects an error's fields as the error list does and opens the first one.
    void navigateTo(const QString& code, int kind, const QStringList& fields)
    {
        // A reference, not a copy: the form reads the window's own state, so writes to a copy
        // would have no effect on it.
        ErrorNavigationState& nav = window->state().Navegacao;
        nav.clear();
        nav.CodigoErro = code;
        nav.TipoErro = kind;
        nav.CamposErro = fields;
        // FormulariosErro runs parallel to CamposErro: the same index gives a field and its
        // outline item. For db00AVA001, db003NUMEMP, db00AVA004 the items are 8, 4, 8. An empty
        // list is not allowed, as first() is called on both lists below.
        for (const QString& field : fields)
            nav.FormulariosErro << ChapterRegistry::itemOfControl(field);
        nav.QtdCamposErro = fields.size();
        // Positions count from 1, so position 1 belongs with the first entry of both lists and the
        // last valid position equals QtdCamposErro.
        nav.PosicaoErro = 1;
        nav.CampoFoco = fields.first();
        nav.IndiceOutline = nav.FormulariosErro.first();
        nav.NavegandoErro = true;
        // Selecting the item that is already selected changes nothing and so raises no selection
        // change; the handler is called by hand to make the form act on the new state. This
        // happens when two errors in a row lie in the same chapter, as in the confirmation test,
        // where both fields are on item 8.
        if (form->selectedItem() == nav.IndiceOutline)
            form->Outline1Click();
        form->selectItem(nav.IndiceOutline);
    }

    // Points to the window's form and is not owned here, so it must not be deleted by a test.
    TmForm* form = nullptr;
};

TEST_F(NavigatorTest, OutlineHasTheThirtyTwoItemsNestedAndStartsOnTheInformationPage)
{
    int count = 0;
    // The iterator also descends into nested items, so 32 is the whole tree while only 7 of them
    // are top-level.
    for (QTreeWidgetItemIterator it(form->Outline1); *it; ++it)
        ++count;
    EXPECT_EQ(count, 32);
    EXPECT_EQ(form->Outline1->topLevelItemCount(), 7);
    // Items 10, 9 and 7 form a chain, which proves three levels of nesting rather than two.
    EXPECT_EQ(form->outlineItem(10)->parent(), form->outlineItem(9));
    EXPECT_EQ(form->outlineItem(9)->parent(), form->outlineItem(7));
    EXPECT_EQ(form->outlineItem(31)->parent(), form->outlineItem(29));
    EXPECT_EQ(form->outlineItem(14)->text(0), QStringLiteral("C1  - Gastos de Pessoal"));
    // Nothing has been selected by the test yet, so item 1 and its page come from opening the
    // company.
    EXPECT_EQ(form->selectedItem(), 1);
    EXPECT_NE(qobject_cast<TFPainel*>(form->FormularioAtual.data()), nullptr);
}

TEST_F(NavigatorTest, HeadingsShowTheirFirstChapterAndArrivalFocusIsSet)
{
    form->selectItem(2);
    EXPECT_NE(qobject_cast<ChapterPlaceholder*>(form->FormularioAtual.data()), nullptr);   // chapter 02 not built here
    form->selectItem(7);
    ASSERT_NE(form->FormularioAtual, nullptr);
    // Heading 7 has no chapter registered, so finding db00AVA001 proves that the form went on to
    // item 8's chapter. The focus check below shows that arrival without an error puts the cursor
    // in the chapter's first field.
    EXPECT_NE(form->FormularioAtual->findControl(QStringLiteral("db00AVA001")), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db00AVA001"));
    form->selectItem(4);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db003SIGLAUF"));
}

TEST_F(NavigatorTest, ErrorBarEnablingTable)
{
    // The rows pin down two independent rules. The kind decides the action: 18 allows justifying,
    // 21 allows confirming, 19 neither. The position decides the arrows: previous needs a position
    // above 1, next needs one below the count. So 2 of 3 has both arrows, 3 of 3 only previous, 1
    // of 1 none, and position 0 of 2 still has next.
    struct Case {
        int tipo, posicao, qtd;
        bool anterior, proximo, justifique, confirma;
    } cases[] = {
        {18, 1, 1, false, false, true, false}, {21, 1, 1, false, false, false, true},
        {19, 1, 3, false, true, false, false}, {19, 2, 3, true, true, false, false},
        {19, 3, 3, true, false, false, false}, {21, 0, 2, false, true, false, true},
    };
    for (const Case& c : cases) {
        const ErrorBar::Enabling e = ErrorBar::enablingFor(c.tipo, c.posicao, c.qtd);
        // The streamed text names the failing row as kind/position/count, for example 19/2/3,
        // because all rows share these four checks.
        EXPECT_EQ(e.anterior, c.anterior) << c.tipo << "/" << c.posicao << "/" << c.qtd;
        EXPECT_EQ(e.proximo, c.proximo) << c.tipo << "/" << c.posicao << "/" << c.qtd;
        EXPECT_EQ(e.justifique, c.justifique) << c.tipo << "/" << c.posicao << "/" << c.qtd;
        EXPECT_EQ(e.confirma, c.confirma) << c.tipo << "/" << c.posicao << "/" << c.qtd;
    }
}

TEST_F(NavigatorTest, ErrorWithOneFieldShowsTheBarWithBothArrowsDisabled)
{
    // The odd casing also passes through ChapterRegistry::itemOfControl inside navigateTo, so the
    // lookup of the chapter has to ignore case as well as the lookup of the field.
    navigateTo(QStringLiteral("016"), 21, {QStringLiteral("DB00Ava001")});
    ASSERT_NE(form->BarraErro, nullptr);
    EXPECT_EQ(form->BarraErro->lblCritica->text(), QStringLiteral("Crítica:016"));
    EXPECT_FALSE(form->BarraErro->spAnt->isEnabled());
    EXPECT_FALSE(form->BarraErro->spProx->isEnabled());
    EXPECT_TRUE(form->BarraErro->spConf->isEnabled());
    EXPECT_FALSE(form->BarraErro->spJust->isEnabled());
    // The field was found without regard to case and has the focus.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db00AVA001"));
    // Arriving uses up the request: the pending field is emptied and the flag lowered, so a later
    // ordinary click in the outline is not taken for error navigation.
    EXPECT_TRUE(window->state().Navegacao.CampoFoco.isEmpty());
    EXPECT_FALSE(window->state().Navegacao.NavegandoErro);
}

TEST_F(NavigatorTest, StepsThroughSeveralFieldsAcrossChaptersWithinTheLimits)
{
    // The three fields lie on items 8, 4 and 8, so each step changes the chapter as well as the
    // field.
    navigateTo(QStringLiteral("120"), 19,
               {QStringLiteral("db00AVA001"), QStringLiteral("db003NUMEMP"), QStringLiteral("db00AVA004")});
    ErrorNavigationState& nav = window->state().Navegacao;
    ASSERT_NE(form->BarraErro, nullptr);
    EXPECT_FALSE(form->BarraErro->spAnt->isEnabled());
    EXPECT_TRUE(form->BarraErro->spProx->isEnabled());

    form->BarraErro->spProx->click();
    EXPECT_EQ(nav.PosicaoErro, 2);
    EXPECT_EQ(form->selectedItem(), 4);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db003NUMEMP"));
    // The bar is fetched through the form again after each step instead of being kept in a local
    // pointer, since the step has moved to another chapter.
    ASSERT_NE(form->BarraErro, nullptr);
    EXPECT_TRUE(form->BarraErro->spAnt->isEnabled());
    EXPECT_TRUE(form->BarraErro->spProx->isEnabled());

    // The handler is called directly because click() on a disabled button does nothing. The first
    // call goes from 2 to 3; the second has to be stopped by the handler's own limit, not by the
    // button.
    form->spProxClick();
    form->spProxClick();   // beyond the last field: stays on it
    EXPECT_EQ(nav.PosicaoErro, 3);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db00AVA004"));
    EXPECT_FALSE(form->BarraErro->spProx->isEnabled());

    // Starting from 3, the calls give 2, 1 and 1 again, so the lower limit is also held by the
    // handler.
    form->spAntClick();
    form->spAntClick();
    form->spAntClick();   // before the first: stays on it
    EXPECT_EQ(nav.PosicaoErro, 1);
    EXPECT_FALSE(form->BarraErro->spAnt->isEnabled());
    EXPECT_TRUE(window->state().MensagensAtivas());
    // Running into either limit is silent: no box has been added to the one from the start.
    EXPECT_TRUE(boxes->boxes.size() == 1);   // only the welcome notice
}

TEST_F(NavigatorTest, AMissingFieldIsReportedAndNavigationGoesOn)
{
    // No control of that name exists on the chapter, yet the name still leads to item 8. The form
    // therefore opens the chapter first and finds the field missing afterwards; it reports that
    // and clears the pending field, so the failed request does not linger.
    navigateTo(QStringLiteral("033"), 19, {QStringLiteral("db00AVA999")});
    EXPECT_TRUE(boxes->saw(QStringLiteral("Erro:= 033 - Campo: db00AVA999 não encontrado!")));
    EXPECT_TRUE(window->state().Navegacao.CampoFoco.isEmpty());
    EXPECT_EQ(form->selectedItem(), 8);
}

TEST_F(NavigatorTest, ConfirmInsertsTheAcknowledgementOnce)
{
    // Codes that no rule reports, so the check that follows a confirmation leaves their rows alone.
    navigateTo(QStringLiteral("157"), 21, {QStringLiteral("db00AVA001")});
    // The answer is queued before the click because the confirmation box opens and is answered
    // inside that call.
    boxes->answers = {QMessageBox::Yes};
    form->BarraErro->spConf->click();
    EXPECT_TRUE(boxes->saw(QStringLiteral("Confirmação do erro: 157")));
    EXPECT_FALSE(form->BarraErro->spConf->isEnabled());
    const SqlParams key{{QStringLiteral("e"), QStringLiteral("11222333")}};
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfJust where EMPRESA = :e and CODERRO = '157' and JUSTERRO = 'Confirmada.'"), key), 1);
    // The data module's own query must show the new row too, not just the table.
    EXPECT_EQ(dataModule->QryJust->rowCount(), 1);

    boxes->answers = {QMessageBox::Yes};
    // Confirming has already disabled the button, so only a direct call can reach the handler
    // again. Even with another Yes the count stays at 1. The query leaves out the error code, so a
    // duplicate under any code would be noticed.
    form->spConfClick();
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfJust where EMPRESA = :e"), key), 1);

    boxes->answers = {QMessageBox::No};
    navigateTo(QStringLiteral("052"), 21, {QStringLiteral("db00AVA001")});
    // Answering No for a different code leaves the company's total at 1, so nothing was written
    // for 052.
    form->spConfClick();
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfJust where EMPRESA = :e"), key), 1);
}

TEST_F(NavigatorTest, JustifyOpensTheDialogUnlessTheErrorIsAlreadyJustified)
{
    // Written straight to the table before navigating, so the justification exists by the time the
    // handler looks for it.
    database->db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', '11222333', '045', 'Obra parada.')"));
    navigateTo(QStringLiteral("045"), 18, {QStringLiteral("db00AVA001")});
    EXPECT_TRUE(form->BarraErro->spJust->isEnabled());
    // No timer is armed for this call: an existing row must lead to the message alone, and a
    // dialog opened here would wait for input that never comes.
    form->spJustClick();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Já existe Justificativa para o Erro: 045"));

    navigateTo(QStringLiteral("046"), 18, {QStringLiteral("db00AVA001")});
    QString title;
    // spJustClick does not return while the dialog is open, so the timer has to be armed first; it
    // fires inside the dialog's event loop. Capturing title by reference is fine because the call
    // ends only after the lambda has closed the dialog. The title is copied out there, since the
    // dialog may be gone afterwards.
    QTimer::singleShot(50, [&title] {
        if (auto* dialog = qobject_cast<TfrmJust*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->Memo1->setPlainText(QStringLiteral("Obra parada por falta de recursos"));
            dialog->Button1->click();
        }
    });
    form->spJustClick();
    EXPECT_EQ(title, QStringLiteral("Justificativa do Erro: 046"));
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfJust where EMPRESA = '11222333' and CODERRO = '046' "
                                      "and JUSTERRO = 'Obra parada por falta de recursos'")),
              1);
}

TEST_F(NavigatorTest, ChapterHShowsItsNoteOnlyWhenMessagesAreActive)
{
    boxes->clear();
    bool noteShown = false;
    // The same pattern as for the justification dialog: selecting item 26 blocks on the note until
    // its button is clicked. If another window were modal, the lambda would do nothing and
    // noteShown would stay false.
    QTimer::singleShot(50, [&noteShown] {
        if (auto* note = qobject_cast<TmdiMsg*>(QApplication::activeModalWidget())) {
            noteShown = note->Panel_CapH->isVisible() && !note->Panel_CapI->isVisible()
                        && note->Label_CapH01->text().contains(QStringLiteral("executado em 2024 por tipo de cliente."));
            note->BtnSairH->click();
        }
    });
    form->selectItem(26);
    EXPECT_TRUE(noteShown);

    // Moving to an error in the chapter does not show it.
    form->selectItem(1);
    window->state().setMensagensAtivas(false);
    window->state().Navegacao.CampoFoco = QStringLiteral("db00HVH098");
    window->state().Navegacao.IndiceOutline = 26;
    // Item 1 is selected when this is called, and item 26 is selected afterwards: with a field
    // pending, the target comes from IndiceOutline and not from the outline's own selection.
    form->Outline1Click();
    EXPECT_EQ(form->selectedItem(), 26);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NavigatorTest, EnterMovesToTheNextFieldAndTheWheelLeavesDataAwareCombosAlone)
{
    form->selectItem(4);
    QWidget* first = QApplication::focusWidget();
    ASSERT_EQ(first->objectName(), QStringLiteral("db003SIGLAUF"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db003NOMLOGEMP"));

    auto* combo = form->FormularioAtual->findChild<QComboBox*>(QStringLiteral("db003UFCOMBO"));
    combo->setFocus();
    // Index 0 of three entries leaves room to move down, so an unchanged index means that the
    // wheel was ignored and not that the list had ended. The combo also has the focus, which rules
    // out a refusal meant only for unfocused combos.
    combo->setCurrentIndex(0);
    // An angle delta of -120 is one notch towards the user, which would normally step a combo from
    // 0 to 1.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 0);
}
