/*
 * Drives the main window, with a registered company open in its navigator, through chapter
 * changes, typed values, error navigation and the whole outline. The fixture builds the database,
 * the window and the data module, then opens the company through the open dialog's own handler.
 * Tests steer with form->selectItem and read the window now shown from FormularioAtual. A timer
 * answers boxes meanwhile, because a modal box would otherwise hold the test inside its own event
 * loop. The chapter registry is static state shared between tests, so it is reset on both sides of
 * each one.
 */
#include "GuiApp.h"
#include "TestDatabase.h"

#include "ChapterRegistry.h"
#include "GuiInteraction.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TmForm.h"
#include "chapters/EcoChapterRegistrations.h"
#include "chapters/EcoChapterWindow.h"
#include "dbaware/TDBEdit.h"
#include "register/CompanyRegistration.h"
#include "store/TDmquestionario.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Answers every box the program shows with its default button, keeping the texts, and closes notes.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        // The timer also fires inside the nested event loop of a modal box, which is what lets it
        // answer while the caller is blocked. The lambda captures this, and the connection ends
        // with the timer, a member of the same object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    continue;
                // Marked before the click is queued: the timer may fire again while the box is
                // still visible, and its text would then be kept twice.
                box->setProperty("answered", true);
                texts << box->text();
                // Yes wins when a box offers both Yes and Ok.
                QAbstractButton* button = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
                // Queued, so the box closes and its caller goes on only after this handler has
                // returned, not during the walk over the widgets.
                QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            }
            // The chapter notes of H and I are dialogs of their own.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A QMessageBox is a QDialog too; without the second test it would be rejected here
            // instead of answered with its button.
            if (dialog && !qobject_cast<QMessageBox*>(dialog) && !dialog->property("answered").toBool()) {
                dialog->setProperty("answered", true);
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        });
        m_timer.start(5);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Activation is granted asynchronously, so the request is repeated, up to 100 times with 10 ms of
// event handling between, about one second. False means the window never became active.
bool activate(QWidget* window)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        window->activateWindow();
        QTest::qWait(10);
        if (QApplication::activeWindow() == window)
            return true;
    }
    return false;
}

// The program's main window with a registered company open in the navigator, the economic chapters
// entered in the chapter table as the program enters them.
class NavigatorIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApp();
        // Windows are closed in each test; the application must not take the last one closing as a
        // request to quit, since later tests share it.
        qApp->setQuitOnLastWindowClosed(false);
        ChapterRegistry::reset();
        registerEcoChapters();
        boxes = std::make_unique<BoxAnswerer>();
        database = std::make_unique<TestDatabase>();
        window = std::make_unique<TFrmQariInf>();
        dataModule = std::make_unique<TDmquestionario>(&database->db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
        window->show();
        ASSERT_TRUE(activate(window.get()));
        // Both halves are needed: the text is kept before the queued click closes the box, so a
        // text alone does not mean the box is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!boxes->texts.isEmpty() && QApplication::activeModalWidget() == nullptr, 3000);  // welcome notice

        CompanyRegistration registration(database->db(), GuiInteraction::shared(), QStringLiteral("2024"));
        ASSERT_TRUE(registration.createRows(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")));
        // The rows were added after the data module was attached, so the commands are refreshed
        // before the dialog is used.
        dataModule->refreshCompanyCommands();
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
        dialog.show();
        dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(0));
        // The dialog is shown without exec and its handler called directly, so nothing blocks here
        // and the navigator can be read on the next line.
        dialog.btnokClick();
        form = window->mForm();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(activate(window.get()));
    }

    // SetUp may have stopped at a failed assertion, hence the test for a null window. The
    // navigator goes first, then the window, the data module and the database that module points
    // to. The answerer stays until after them, so a box raised while closing still gets its
    // answer.
    void TearDown() override
    {
        if (window && window->mForm())
            window->fechaNavegador();
        window.reset();
        dataModule.reset();
        database.reset();
        boxes.reset();
        ChapterRegistry::reset();
    }

    std::unique_ptr<BoxAnswerer> boxes;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
    // Borrowed from the main window and not deleted here; it is of use only while the navigator is
    // open.
    TmForm* form = nullptr;
};
}

TEST_F(NavigatorIntegrationTest, EveryChapterOpensInTheNavigatorOnItsArrivalField)
{
    for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
        form->selectItem(r.item);
        QApplication::processEvents();
        ChapterWindow* shown = form->FormularioAtual.data();
        ASSERT_NE(shown, nullptr) << r.className.toStdString();
        EXPECT_EQ(shown->objectName(), r.className);
        QWidget* arrival = shown->findControl(r.focusControl);
        ASSERT_NE(arrival, nullptr);
        // The main window's focus child: the chapter note of H may leave the window inactive offscreen.
        EXPECT_EQ(window->focusWidget(), arrival) << r.focusControl.toStdString();
    }
}

TEST_F(NavigatorIntegrationTest, TypingInTheNavigatorPostsToTheCompanyRow)
{
    form->selectItem(8);
    auto* va006 = form->FormularioAtual->findChild<TDBEdit*>(QStringLiteral("db00AVA006"));
    ASSERT_NE(va006, nullptr);
    va006->setFocus();
    QTest::keyClicks(va006, QStringLiteral("3000"));
    QTest::keyClick(va006, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), va006) << "Enter moves on";
    form->selectItem(14);  // the chapter change saves the rows
    const ResultSet stored = database->db().select(QStringLiteral("select VA006, VA008, VC040, VC046 from InfEco"));
    // Only VA006 was typed. The other three columns are expected to reach 3000 from that single
    // amount.
    for (const char* column : {"VA006", "VA008", "VC040", "VC046"})
        EXPECT_EQ(stored.value(0, QString::fromLatin1(column)).toDouble(), 3000.0) << column;
    EXPECT_EQ(form->FormularioAtual->findChild<TDBEdit*>(QStringLiteral("dB0C1VC046"))->text(), QStringLiteral("3.000"));
}

TEST_F(NavigatorIntegrationTest, AnErrorLeadsToItsFieldWhateverTheCaseOfItsName)
{
    ErrorNavigationState& nav = window->state().Navegacao;
    nav.clear();
    nav.CodigoErro = QStringLiteral("033");
    nav.TipoErro = 19;
    // The first name differs in case from the control itself, dB0C1VC046, so an exact comparison
    // would miss it.
    nav.CamposErro = {QStringLiteral("db0C1VC046"), QStringLiteral("dbREGVRSOMA211237"), QStringLiteral("dbREGVR225")};
    for (const QString& f : nav.CamposErro)
        nav.FormulariosErro << ChapterRegistry::itemOfControl(f);
    nav.QtdCamposErro = nav.CamposErro.size();
    // Positions count from 1, so this one goes with the first field and the first form of the two
    // parallel lists.
    nav.PosicaoErro = 1;
    nav.CampoFoco = nav.CamposErro.first();
    nav.IndiceOutline = nav.FormulariosErro.first();
    nav.NavegandoErro = true;
    form->selectItem(nav.IndiceOutline);
    QApplication::processEvents();
    EXPECT_EQ(form->FormularioAtual->objectName(), QStringLiteral("TmdiEcoC1"));
    // The total is disabled and cannot take the focus; the field is found all the same, with no error box.
    boxes->texts.clear();
    // Two steps: position 1 to 2, the disabled total dbREGVRSOMA211237, then to 3, dbREGVR225,
    // where the focus must end.
    form->spProxClick();
    form->spProxClick();
    QApplication::processEvents();
    EXPECT_EQ(form->FormularioAtual->objectName(), QStringLiteral("TmdiReg"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("dbREGVR225"));
    EXPECT_TRUE(boxes->texts.isEmpty()) << boxes->texts.join(QLatin1Char('|')).toStdString();
}

// Declared at global scope because a declaration inside the unnamed namespace would name a
// different function.
void registerCadChapters();

// The whole outline of an open company: every item shows a real window, and every field of a
// chapter carries the chapter's code, so the error list can lead to it.
TEST_F(NavigatorIntegrationTest, EveryOutlineItemShowsItsWindowWithFindableFields)
{
    registerCadChapters();
    int fieldsFound = 0;
    for (int item = 1; item <= ChapterRegistry::kItemCount; ++item) {
        const ChapterRegistry::Entry& entry = ChapterRegistry::entry(item);
        form->selectItem(item);
        QApplication::processEvents();
        ChapterWindow* shown = form->FormularioAtual.data();
        ASSERT_NE(shown, nullptr) << "item " << item;
        // A non-zero showsItem means this item displays another item's window, so class name and
        // code are taken from that entry.
        const ChapterRegistry::Entry& chapter = ChapterRegistry::entry(entry.showsItem ? entry.showsItem : item);
        EXPECT_EQ(QString::fromLatin1(shown->metaObject()->className()), chapter.className) << "item " << item;
        if (chapter.code.isEmpty())
            continue;
        QStringList fields;
        for (QWidget* w : shown->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // In dB0C1VC046 the characters after the two-letter prefix, 0C1, are the chapter code;
            // a name must be longer than 5 to hold a field after it.
            if (name.startsWith(QLatin1String("db"), Qt::CaseInsensitive) && name.size() > 5
                && name.mid(2, 3).compare(chapter.code, Qt::CaseInsensitive) == 0)
                fields << name;
        }
        EXPECT_FALSE(fields.isEmpty()) << "item " << item;
        for (const QString& name : fields) {
            EXPECT_EQ(ChapterRegistry::LocalizaFormulario(name.mid(2, 3)), chapter.item) << name.toStdString();
            EXPECT_NE(shown->findControl(name.toUpper()), nullptr) << name.toStdString();
            ++fieldsFound;
        }
    }
    // Keeps the test from passing on a handful of fields.
    EXPECT_GT(fieldsFound, 300);
}
