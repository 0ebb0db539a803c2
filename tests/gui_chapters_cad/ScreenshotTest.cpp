/*
 * Runs the real main window over a filled test database, opens the company through the opening
 * dialog and saves pictures of its chapters. There is no reference to compare with; the checks
 * cover the selected district and neighbourhood, the product totals and that each chapter opens.
 * SetUp must write the company and its products before the dialog opens it, and the test then
 * moves from chapter to chapter through the navigator. TearDown takes the parts down in a set
 * order, because the window holds a pointer to the data module, which in turn uses the database.
 */
#include "CadFixture.h"

#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "GuiInteraction.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TmForm.h"
#include "chapters/TSelectComboBox.h"
#include "chapters/TmdiAtvI.h"
#include "chapters/TmdiCad003.h"
#include "register/CompanyRegistration.h"

#include "dbaware/TDBComboBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

// Pictures of chapters 03 and I of a filled company inside the main window, for review.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        ChapterRegistry::reset();
        registerCadChapters();
        answers = std::make_unique<ModalAnswerer>();
        database = std::make_unique<TestDatabase>();
        Database& db = database->db();
        CompanyRegistration registration(db, GuiInteraction::shared(), QStringLiteral("2024"));
        // Creates the company's rows first: the update below changes existing rows and, with none
        // for 11222333, would alter nothing and raise no error.
        ASSERT_TRUE(registration.createRows(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81")));
        db.execute(QStringLiteral(
            "update InfCad set RAZAO = 'CONSTRUTORA EXEMPLO LTDA', SIGLAUF = 'SP', CODUFEMP = '35', UF = '35', MUNICIP = 'São Paulo', "
            "CODMUNEMP = '50308', NDISTREMP = 'Sé', CODDISTREMP = '05', DESC_LOG = 'Avenida', LOGRAD = 'PAULISTA', NUMLOG = '1500', "
            "COMPLEM = 'CONJ 121', BAIRRO = 'BELA VISTA', CODBAIRROEMP = '3550308050103', CEP = '01310200', DDD = '11', "
            "TELEFONE = '32221111', CNAE = '4120', DVCNAE = '4', SITE = 'www.exemplo.com.br', MUDLOGEMP = '2' where EMPRESA = '11222333'"));
        const char* products[] = {
            "INSERT INTO INFPRODZENA VALUES ('2024', '11222333', '4120.2010', 1250000, 0, '', 'Construção de edifícios residenciais', 0)",
            "INSERT INTO INFPRODZENA VALUES ('2024', '11222333', '4391.2010', 380000, 45000, '', 'Obras de fundações', 1)",
            "INSERT INTO INFPRODNOVO VALUES ('2024', '11222333', '900000000', 'Poço artesiano com bombeamento solar', 0, 72500, 0)",
        };
        for (const char* sql : products)
            db.execute(QString::fromUtf8(sql));

        window = std::make_unique<TFrmQariInf>();
        dataModule = std::make_unique<TDmquestionario>(&db, &GuiInteraction::shared());
        // The window is handed a plain pointer and does not own the module, so the module has to
        // outlast it.
        window->attachDataModule(dataModule.get());
        window->resize(1280, 900);
        window->show();
        window->activateWindow();
        QTest::qWait(100);
        dataModule->refreshCompanyCommands();
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
        // Shown with show(), not exec(), so the code goes on at once: it selects the company in
        // the list and presses OK by calling the handler itself.
        dialog.show();
        for (int i = 0; i < dialog.LstCnpjs->topLevelItemCount(); ++i) {
            // The first column holds the company number; the row must be current before OK, which
            // opens the selected company.
            if (dialog.LstCnpjs->topLevelItem(i)->text(0) == QLatin1String("11222333"))
                dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(i));
        }
        dialog.btnokClick();
        // The tests use mForm() without checking it, so a company that did not open has to stop
        // them here.
        ASSERT_NE(window->mForm(), nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed ASSERT, so the window or its navigator
        // may not exist yet.
        if (window && window->mForm())
            window->fechaNavegador();
        // The explicit order is needed: members are destroyed in reverse order of declaration,
        // which would remove the data module while the window still points to it.
        window.reset();
        dataModule.reset();
        database.reset();
        answers.reset();
        ChapterRegistry::reset();
    }

    // The main window as the user sees it, and the chapter whole (the test screen is small).
    void save(const QString& name, QWidget* chapter)
    {
        // Gives the chapter just selected time to lay itself out and paint before the pictures are
        // taken.
        QTest::qWait(50);
        const QDir folder(testsupport::outputDir());
        // Each name yields two files: for "chapter_03_head_office", the main window in
        // chapter_03_head_office.png and the chapter alone in chapter_03_head_office_window.png.
        EXPECT_TRUE(window->grab().save(folder.filePath(name + QStringLiteral(".png"))));
        EXPECT_TRUE(chapter->grab().save(folder.filePath(name + QStringLiteral("_window.png"))));
    }

    std::unique_ptr<ModalAnswerer> answers;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
};

TEST_F(ScreenshotTest, HeadOfficeAndProductsChapters)
{
    TmForm* form = window->mForm();
    form->selectItem(4);
    QTest::qWait(50);
    // The cast gives null for any other kind of window, so the ASSERT also proves that item 4
    // opened the head office chapter.
    auto* office = qobject_cast<TmdiCad003*>(form->FormularioAtual.data());
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->db003NDISTR->currentText(), QStringLiteral("Sé"));
    EXPECT_EQ(office->cbxBairros->currentText(), QStringLiteral("BELA VISTA"));
    save(QStringLiteral("chapter_03_head_office"), office);

    // Queued before the item is selected: the note is modal and would otherwise hold up
    // selectItem.
    answers->pushDialog([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });   // chapter I's note
    form->selectItem(27);
    QTest::qWait(100);
    auto* products = qobject_cast<TmdiAtvI*>(form->FormularioAtual.data());
    ASSERT_NE(products, nullptr);
    // Sums over both product tables: 1250000 + 380000 + 0 = 1630000 here, and 0 + 45000 + 72500 =
    // 117500 for the subcontracted column.
    EXPECT_EQ(products->edtTotalContratante->text(), QStringLiteral("1.630.000"));
    EXPECT_EQ(products->edtTotalSubcontratada->text(), QStringLiteral("117.500"));
    save(QStringLiteral("chapter_I_products"), products);

    // The other chapters of this family, for review.
    const QList<QPair<int, QString>> others = {{3, QStringLiteral("chapter_02_identification")},
                                               {5, QStringLiteral("chapter_03A_collection_unit")},
                                               {6, QStringLiteral("chapter_04_complementary")}};
    for (const auto& [item, name] : others) {
        form->selectItem(item);
        QTest::qWait(50);
        // FormularioAtual is read again after each selection, since it follows the chapter being
        // shown; the pointers taken above belong to earlier chapters.
        ASSERT_NE(form->FormularioAtual, nullptr);
        save(name, form->FormularioAtual);
    }
}
