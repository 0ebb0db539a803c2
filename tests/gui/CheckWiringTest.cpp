/*
 * Follows the check from the window's commands through the error list, the error bar and the
 * justification page down to the stored rows. The set-up registers a small chapter as item 4,
 * shows the main window and registers one company. A test then changes that company's rows where
 * it needs a certain error, opens it and acts through commands, handlers or clicks. Message boxes
 * are answered from the queue in boxes, which must be filled before the action that raises the
 * question.
 */
#include "GuiTestSupport.h"

#include "ChapterWindow.h"
#include "ErrorBar.h"
#include "TmForm.h"
#include "store/Database.h"
#include "validation/LimitedTextEdit.h"
#include "validation/TMdiJust.h"
#include "validation/ValidationRunner.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The head-office chapter as far as these tests need it: the fields its errors name.
class HeadOfficeChapter : public ChapterWindow {
public:
    explicit HeadOfficeChapter(QWidget* parent) : ChapterWindow(parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"db003SIGLAUF", "db003CnpjAlt", "db003CEP"}) {
            auto* field = new QLineEdit(this);
            // The object name is how an error finds its field: the test of error 122 expects the
            // focus on db003CnpjAlt.
            field->setObjectName(QString::fromLatin1(name));
            layout->addWidget(field);
        }
    }
};

const QString kRoot = QStringLiteral("11222333");
}

// The check, its error list and the answers to errors, driven through the main window's commands.
class CheckWiringTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Done before the window is shown. The number 4 is the one that selectItem and
        // selectedItem use for this chapter in the tests below.
        ChapterRegistry::registerChapter(4, QStringLiteral("TmdiCad003"), [](QWidget* parent) { return new HeadOfficeChapter(parent); });
        showMainWindow();
        registerCompany(kRoot, QStringLiteral("0001"), QStringLiteral("81"));
    }

    // Reads the entries in the order in which the list shows them, so a test can judge the sorting
    // the user sees.
    QStringList captions() const
    {
        QStringList list;
        for (int i = 0; i < window->lstListErros->topLevelItemCount(); ++i)
            list << window->lstListErros->topLevelItem(i)->text(0);
        return list;
    }
    // A caption starts with a blank, the code and a colon, so " 122:" cannot match a number
    // elsewhere in a text. Without a match value(0) gives a null pointer, which the tests read as
    // not listed.
    QTreeWidgetItem* entryOf(const QString& code) const
    {
        return window->lstListErros->findItems(QStringLiteral(" ") + code + QStringLiteral(":"), Qt::MatchStartsWith).value(0);
    }
    void clickEntry(QTreeWidgetItem* item)
    {
        QTreeWidget* list = window->lstListErros;
        QCoreApplication::processEvents();   // the splitter lays out the panel just shown
        // Scrolling comes before the rectangle is taken, because the place of an item in the
        // viewport depends on the scroll position.
        list->scrollToItem(item);
        // The click goes to the viewport, the child widget of an item view that receives the mouse
        // events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Counts the rows with the text "Confirmada.", which is what confirming an error stores; a
    // justification typed by the user would not be counted.
    int justifications(const QString& code)
    {
        return rowCount(QStringLiteral("select * from InfJust where EMPRESA = :e and CODERRO = :c and JUSTERRO = 'Confirmada.'"),
                        {{QStringLiteral("e"), kRoot}, {QStringLiteral("c"), code}});
    }
};

TEST_F(CheckWiringTest, CheckOnAFreshCompanyListsItsRegistrationErrorsSortedAndRed)
{
    openCompany(kRoot);
    window->command(QStringLiteral("spcritica"))->trigger();

    EXPECT_TRUE(window->Panel2->isVisible());
    EXPECT_TRUE(window->state().TemPendencias);
    EXPECT_TRUE(window->state().ListaVisivel);
    EXPECT_TRUE(window->state().ListaComErros);
    const QStringList listed = captions();
    ASSERT_FALSE(listed.isEmpty());
    // The captions are compared as text. With the three-digit code at the front this also puts the
    // codes in order, 005 before 122.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_TRUE(listed.contains(QStringLiteral(" 005: Identificação da Empresa - Razão Social requerida.")));
    for (int i = 0; i < window->lstListErros->topLevelItemCount(); ++i)
        EXPECT_EQ(window->lstListErros->topLevelItem(i)->foreground(0).color(), QColor(Qt::red));
    // The list's command is now available and offers to hide it.
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("sbVerErros")));
    EXPECT_EQ(window->command(QStringLiteral("mnVerErros"))->text(), QStringLiteral("Ocultar Lista de Erros"));
    window->handlers().mnVerErrosClick();
    EXPECT_FALSE(window->Panel2->isVisible());
    EXPECT_FALSE(window->state().ListaVisivel);
}

TEST_F(CheckWiringTest, SelectingAnErrorLeadsToItsFieldAndConfirmingTakesItOffTheList)
{
    // A different root in the change-of-CNPJ field: error 122, of the confirm kind.
    database->db().execute(QStringLiteral("update InfCad set RAIZALT = '99888777' where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});
    // Opened after the row was changed, so the window works with the differing root 99888777 from
    // the start.
    openCompany(kRoot);
    // Qt names a focus widget just for the active window, so without this the focus checks below
    // could fail for a reason outside the program.
    ASSERT_TRUE(activate(window.get()));
    window->handlers().mnVerPendenciaClick();
    QTreeWidgetItem* entry = entryOf(QStringLiteral("122"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(0), QStringLiteral(" 122: Empresa Nova. Confirme ou Retifique."));

    clickEntry(entry);
    TmForm* form = window->mForm();
    // One click has to do all of this: keep the code for navigation, open chapter 4, focus the
    // field and fill the error bar.
    EXPECT_EQ(window->state().Navegacao.CodigoErro, QStringLiteral("122"));
    EXPECT_EQ(form->selectedItem(), 4);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("db003CnpjAlt"));
    ASSERT_NE(form->BarraErro, nullptr);
    EXPECT_EQ(form->BarraErro->lblCritica->text(), QStringLiteral("Crítica:122"));
    ASSERT_TRUE(form->BarraErro->spConf->isEnabled());

    // Earlier boxes are dropped so that saw() can find the confirmation question only if this
    // click raises it.
    boxes->clear();
    boxes->answers = {QMessageBox::Yes};
    form->BarraErro->spConf->click();
    EXPECT_TRUE(boxes->saw(QStringLiteral("Confirmação do erro: 122")));
    EXPECT_EQ(justifications(QStringLiteral("122")), 1);
    EXPECT_FALSE(form->BarraErro->spConf->isEnabled());
    // The confirmation ran the check again: the error is gone, the others stay.
    EXPECT_EQ(entryOf(QStringLiteral("122")), nullptr);
    // Looked up again and not read through entry, whose item may be gone after the new check.
    EXPECT_NE(entryOf(QStringLiteral("005")), nullptr);

    // A further check finds the stored confirmation: 122 stays off the list, and the count remains
    // 1 because no second row is written.
    window->handlers().mnVerPendenciaClick();
    EXPECT_EQ(entryOf(QStringLiteral("122")), nullptr);
    EXPECT_EQ(justifications(QStringLiteral("122")), 1);
}

TEST_F(CheckWiringTest, AKeptBlankJustificationHoldsTheUserOnTheJustificationPage)
{
    // The text is a single blank. It is stored as a row and listed on the page, yet counts as a
    // justification still to be filled in.
    database->db().execute(QStringLiteral("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', :e, '272', ' ')"),
                           {{QStringLiteral("e"), kRoot}});
    openCompany(kRoot);
    TmForm* form = window->mForm();
    form->selectItem(32);
    auto* page = qobject_cast<TMdiJust*>(form->FormularioAtual.data());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->LvJust->topLevelItemCount(), 1);
    EXPECT_EQ(page->LvJust->topLevelItem(0)->text(0), QStringLiteral("272"));

    // No to deleting the blank text: neither the chapter change nor the check goes on.
    boxes->clear();
    boxes->answers = {QMessageBox::No};
    form->selectItem(4);
    EXPECT_TRUE(boxes->saw(QStringLiteral("Confirma a exclusão da justificativa 272?")));
    EXPECT_EQ(form->FormularioAtual.data(), page);
    EXPECT_EQ(form->selectedItem(), 32);
    // The focus may return after selectItem is over, so the test lets events run for up to a
    // second.
    QTRY_VERIFY_WITH_TIMEOUT(page->memjus->hasFocus(), 1000);

    boxes->answers = {QMessageBox::No};
    // The command meets the same question. After the answer no the check does not list anything,
    // so the list stays empty and its panel hidden.
    window->command(QStringLiteral("spcritica"))->trigger();
    EXPECT_EQ(window->lstListErros->topLevelItemCount(), 0);
    EXPECT_FALSE(window->Panel2->isVisible());

    // Yes deletes it and lets the user leave.
    boxes->answers = {QMessageBox::Yes};
    form->selectItem(4);
    EXPECT_EQ(form->selectedItem(), 4);
    // HeadOfficeChapter does not declare Q_OBJECT, which qobject_cast needs, so the type is tested
    // with dynamic_cast.
    EXPECT_NE(dynamic_cast<HeadOfficeChapter*>(form->FormularioAtual.data()), nullptr);
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfJust where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}}), 0);
}

TEST_F(CheckWiringTest, ACheckThatFailsHalfWayLeavesTheCompanyMarkedPending)
{
    // A filled CEP has to be looked up, and the table for that is dropped next, so the check
    // breaks in the middle.
    database->db().execute(QStringLiteral("update InfCad set CEP = '01001000' where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});
    database->db().execute(QStringLiteral("drop table v_cep"));
    openCompany(kRoot);
    // No check command is given here; the company is just opened and closed. The failure must not
    // keep it open, which the null form shows.
    window->handlers().mnFecharClick();
    ASSERT_EQ(window->mForm(), nullptr);
    EXPECT_TRUE(boxes->saw(QStringLiteral("Erro na Abertura da tabela de CEP")));
    const ResultSet row = database->db().select(QStringLiteral("select MARCAERRO from InfCad where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});
    // The mark E is the one for which the export refuses a company, so one whose check did not
    // finish cannot be delivered.
    EXPECT_EQ(row.value(0, QStringLiteral("MARCAERRO")).toString(), QStringLiteral("E"));
}
