/*
 * Runs the chapters inside the real main window TFrmQariInf and its navigator instead of a bare
 * host widget. SetUp registers the chapters, attaches a data module to the window, creates one
 * company and opens it through the selection dialog, which yields the navigator form. Tests pick
 * items by number with show and inspect the chapter window that the navigator presents.
 * ModalAnswerer works beside them on a timer, because a modal dialog would otherwise stop a test.
 * The chapter registry and the product list outlive a test, so TearDown clears them.
 */
#include "CadFixture.h"

#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "GuiInteraction.h"
#include "ShellFeatures.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TmForm.h"
#include "chapters/TfrmProdList.h"
#include "chapters/TmdiAtvI.h"
#include "chapters/TmdiCad002.h"
#include "chapters/TmdiCad03B.h"
#include "dbaware/TDBEdit.h"
#include "register/CompanyRegistration.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

// The chapters inside the real main window and navigator, registered as the program registers them.
class NavigatorTest : public ::testing::Test {
protected:
    // The order matters: the registry is emptied before it is filled, and the answerer is ticking
    // before any window can raise a modal box. A failed ASSERT here skips the test body, but
    // TearDown still runs.
    void SetUp() override
    {
        testApplication();
        ChapterRegistry::reset();
        registerCadChapters();
        answers = std::make_unique<ModalAnswerer>();
        database = std::make_unique<TestDatabase>();
        window = std::make_unique<TFrmQariInf>();
        dataModule = std::make_unique<TDmquestionario>(&database->db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
        window->show();
        window->activateWindow();
        QTest::qWait(100);

        CompanyRegistration registration(database->db(), GuiInteraction::shared(), QStringLiteral("2024"));
        ASSERT_TRUE(registration.createRows(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")));
        database->db().execute(QStringLiteral("update InfCad set RAZAO = 'CONSTRUTORA EXEMPLO LTDA' where EMPRESA = '11222333'"));
        dataModule->refreshCompanyCommands();
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
        dialog.show();
        for (int i = 0; i < dialog.LstCnpjs->topLevelItemCount(); ++i) {
            if (dialog.LstCnpjs->topLevelItem(i)->text(0) == QLatin1String("11222333"))
                dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(i));
        }
        // The dialog is only shown and its OK handler called directly, without exec, so there is
        // no nested event loop to end.
        dialog.btnokClick();
        ASSERT_NE(window->mForm(), nullptr);
        form = window->mForm();
    }

    // Destroys users before what they use: navigator, main window, data module, database. The
    // answerer goes after them, so a box raised while closing still gets an answer. window and
    // mForm are tested because SetUp may have stopped early.
    void TearDown() override
    {
        if (window && window->mForm())
            window->fechaNavegador();
        window.reset();
        dataModule.reset();
        database.reset();
        answers.reset();
        ShellFeatures::registerProductList(nullptr);
        ChapterRegistry::reset();
    }

    // Makes the main window the active one, so that focus changes reach the fields.
    void activate()
    {
        // Activation can take time to arrive, so it is retried for about a second, 100 rounds of
        // 10 ms, and then given up without failing.
        for (int attempt = 0; attempt < 100 && QApplication::activeWindow() != window.get(); ++attempt) {
            window->activateWindow();
            QTest::qWait(10);
        }
    }

    // The result belongs to the navigator and goes stale once another chapter window replaces it.
    ChapterWindow* show(int item)
    {
        form->selectItem(item);
        QTest::qWait(20);
        return form->FormularioAtual;
    }

    std::unique_ptr<ModalAnswerer> answers;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
    TmForm* form = nullptr;
};

TEST_F(NavigatorTest, EveryCadastralAndProductsItemShowsItsWindowWithItsFields)
{
    const QList<QPair<int, QStringList>> items = {
        {3, {"db002EMPRESA", "db002RAZAO", "db002SUFXCNPJ", "db002CNPJ", "db002UF"}},
        {4, {"db003RAZAOALT", "db003CnpjAlt", "db003DESC_LOG", "db003DESC_LOGDF", "db003LOGRAD", "db003NUMLOG", "db003COMPLEM",
             "cbxBairros", "db003BAIRRO", "db003MUNICIP", "db003NDISTR", "db003CEP", "db003SIGLAUF", "db003DDD", "db003TELEFONE",
             "DBC03AMudLogEmp", "db003CNAE", "db003DVCNAE", "db003SITE"}},
        {5, {"db03bUCALT", "db03bDVUCALT", "chkcopend", "chkgrupoemp", "grbxEndereco", "db03bSGLUFUC", "db03BNMUNUC", "db03BNDISTRUC",
             "DB03BDESC_LOG_UC", "DB03BDESC_LOGDF_UC", "db03bNOMLOGUC", "db03bNUMLOGUC", "db03bCOMPLUC", "cbxBairros", "db03bBAIRROUC",
             "db03bCEPUC", "db03BDDDUC", "db03BTELUC", "DB03BMudLogUC", "DB03BMudLogUC1"}},
        {6, {"db004SITCAD", "db004MESOCOR", "db004ANOCOR", "db004MUDEST", "db004OUTFORMASLIG", "db004medCnpjLig1", "db004medCnpjLig2",
             "db004medCnpjLig3", "db004rgConsorcio", "db004CnpjCons", "db004RAZAOCons", "db004PercCons", "panConsorcio"}},
        {27, {"dbgInfProd", "db00ICodProd", "db00INProduto", "db00IVContratante", "db00IVsubContratada", "btnEditar", "btnExcluir",
              "btnSalvar", "btnCancelar", "btnInsereNovo", "btnInsereZENA"}},
    };
    // Runs parallel to items: n moves on once per item, so item 3 meets TmdiCad002 and item 27
    // meets TmdiAtvI. An item added above needs its class at the same position here.
    const QStringList classes = {"TmdiCad002", "TmdiCad003", "TmdiCad03B", "TmdiCad004", "TmdiAtvI"};
    int n = 0;
    for (const auto& [item, fields] : items) {
        // The answer is queued before show, because the selection is held up until the modal
        // dialog closes.
        if (item == 27)   // chapter I opens with its note to the user
            answers->pushDialog([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
        ChapterWindow* chapter = show(item);
        ASSERT_NE(chapter, nullptr) << item;
        EXPECT_EQ(ChapterRegistry::entry(item).className, classes[n++]);
        EXPECT_STREQ(chapter->metaObject()->className(), ChapterRegistry::entry(item).className.toLatin1().constData());
        for (const QString& field : fields)
            EXPECT_NE(chapter->findControl(field), nullptr) << item << " " << field.toStdString();
    }
    // The heading "I - Informações Cadastrais" shows the identification chapter.
    EXPECT_STREQ(show(2)->metaObject()->className(), "TmdiCad002");
}

TEST_F(NavigatorTest, AnInvalidHeadOfficeSuffixLocksTheMainWindow)
{
    auto* chapter = qobject_cast<TmdiCad002*>(show(3));
    ASSERT_NE(chapter, nullptr);
    chapter->db002SUFXCNPJ->setFocus();
    chapter->db002SUFXCNPJ->selectAll();
    QTest::keyClick(chapter->db002SUFXCNPJ, Qt::Key_Backspace);
    // "00" is two of four digits, an incomplete suffix that locks the main window. Typing "02"
    // after it completes 0002 and unlocks it at once, with focus still in the field.
    QTest::keyClicks(chapter->db002SUFXCNPJ, QStringLiteral("00"));
    EXPECT_TRUE(window->isShellLocked());
    EXPECT_FALSE(window->ToolBar->isEnabled());
    EXPECT_FALSE(window->mnFerramentas->isEnabled());
    QTest::keyClicks(chapter->db002SUFXCNPJ, QStringLiteral("02"));
    EXPECT_FALSE(window->isShellLocked());
    EXPECT_TRUE(window->ToolBar->isEnabled());
    // Compared with suffix 0001, the last digit raises the first modulo 11 sum from 102 to 104,
    // remainder 5, digit 6; the second sum becomes 119, remainder 9, digit 2.
    EXPECT_EQ(dataModule->QryCad->text(QStringLiteral("DVCNPJ")), QStringLiteral("62"));

    // Leaving the name shows it in the navigator's header.
    activate();
    chapter->db002RAZAO->setFocus();
    chapter->db002RAZAO->selectAll();
    QTest::keyClicks(chapter->db002RAZAO, QStringLiteral("ALFA OBRAS"));
    chapter->db002SUFXCNPJ->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(form->LblRazao->text(), QStringLiteral("ALFA OBRAS"));
}

TEST_F(NavigatorTest, TheCollectionUnitIsReadyInTheNavigatorAndRebuildsAfterTheCopyBox)
{
    auto* unit = qobject_cast<TmdiCad03B*>(show(5));
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isReady());
    unit->chkcopend->click();
    // Gives the navigator time to rebuild the chapter. unit is not used after this wait, since its
    // window has been replaced.
    QTest::qWait(100);
    // The navigator showed the chapter again: a new window, opened as a copy of the head office.
    auto* again = qobject_cast<TmdiCad03B*>(form->FormularioAtual.data());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->chkcopend->isChecked());
    EXPECT_EQ(dataModule->QryCad->text(QStringLiteral("UCALT")), QStringLiteral("0001"));
    EXPECT_TRUE(again->isReady());
}

TEST_F(NavigatorTest, TheMainWindowsProductListIsForConsultation)
{
    ASSERT_TRUE(ShellFeatures::productList());
    // Starts as true so that the final check fails if the queued action never runs.
    bool okEnabled = true;
    answers->pushDialog([&okEnabled](QWidget* modal) {
        auto* search = qobject_cast<TfrmProdList*>(modal);
        ASSERT_NE(search, nullptr);
        // Searching first means that btnOK is judged after a search, not in its opening state.
        search->btnFind->click();
        okEnabled = search->btnOK->isEnabled();
        // Ends the modal dialog, so that productList can return and the flag can be checked.
        search->reject();
    });
    ShellFeatures::productList()->productList(*window, QStringLiteral("1"));
    EXPECT_FALSE(okEnabled);
}
