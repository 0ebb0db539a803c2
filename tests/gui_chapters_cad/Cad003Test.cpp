/*
 * Checks the rules that tie the address fields of the head office chapter together, and its site,
 * CNAE and identity fields. Choices run from state to municipality to district to neighbourhood:
 * each one can fill codes, reload or disable the next list and empty what no longer fits. Tests
 * make these choices in that order and compare the widgets with the columns of the row. Columns
 * that a chapter should find on opening are set before open(). Visibility is tested with
 * isHidden(), which reports a widget's own flag even if its parent is not shown.
 */
#include "CadFixture.h"

#include "chapters/AddressRules.h"
#include "chapters/TSelectComboBox.h"
#include "chapters/TfrmCnae.h"
#include "chapters/TmdiCad003.h"
#include "chapters/DatasetGrid.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Adds nothing to CadFixture; it gives these tests a suite name of their own.
class Cad003Test : public CadFixture {};

TEST_F(Cad003Test, UfGoEnablesTheDistrictListAndAMunicipalityWithoutDistrictsDisablesIt)
{
    auto* window = open<TmdiCad003>();
    // With no state chosen, everything further down the chain is closed.
    EXPECT_FALSE(window->db003MUNICIP->isEnabled());
    EXPECT_FALSE(window->db003NDISTR->isEnabled());
    EXPECT_FALSE(window->panEndereco->isEnabled());

    choose(window->db003SIGLAUF, QStringLiteral("GO"));
    EXPECT_EQ(col("SIGLAUF"), QStringLiteral("GO"));
    EXPECT_EQ(col("CODUFEMP"), QStringLiteral("52"));
    EXPECT_TRUE(window->db003MUNICIP->isEnabled());
    // Choosing GO opens the district list before any municipality is known. The municipality then
    // decides whether it stays open.
    EXPECT_TRUE(window->db003NDISTR->isEnabled());
    EXPECT_GT(window->db003MUNICIP->count(), 200);

    choose(window->db003MUNICIP, QStringLiteral("Goiânia"));
    // The column holds the municipality code without its state: 5208707 is split into 52 in
    // CODUFEMP and 08707 here.
    EXPECT_EQ(col("CODMUNEMP"), QStringLiteral("08707"));
    EXPECT_TRUE(window->db003NDISTR->isEnabled());
    EXPECT_GT(window->db003NDISTR->count(), 0);
    EXPECT_TRUE(window->panEndereco->isEnabled());

    choose(window->db003MUNICIP, QStringLiteral("Abadia de Goiás"));
    EXPECT_EQ(col("MUNICIP"), QStringLiteral("Abadia de Goiás"));
    EXPECT_FALSE(window->db003NDISTR->isEnabled());
    // The list is emptied as well as disabled, so no district of Goiânia can remain on offer.
    EXPECT_EQ(window->db003NDISTR->count(), 0);

    // Another state without the district rule keeps the list disabled.
    choose(window->db003SIGLAUF, QStringLiteral("MG"));
    EXPECT_FALSE(window->db003NDISTR->isEnabled());
    // A new state invalidates the municipality, so both its name and its code have to go.
    EXPECT_TRUE(col("MUNICIP").isEmpty());
    EXPECT_TRUE(col("CODMUNEMP").isEmpty());
}

TEST_F(Cad003Test, ChoosingAMunicipalityEmptiesTheStreetFields)
{
    setCol("SIGLAUF", QStringLiteral("MG"));
    setCol("CODUFEMP", QStringLiteral("31"));
    setCol("MUNICIP", QStringLiteral("Belo Horizonte"));
    setCol("CODMUNEMP", QStringLiteral("06200"));
    auto* window = open<TmdiCad003>();
    // Name and code were in the row before opening, so the address panel is enabled without a
    // choice being made.
    ASSERT_TRUE(window->panEndereco->isEnabled());
    setCol("DESC_LOG", QStringLiteral("Rua"));
    window->db003LOGRAD->setFocus();
    QTest::keyClicks(window->db003LOGRAD, QStringLiteral("DAS FLORES"));
    setCol("NUMLOG", QStringLiteral("120"));
    setCol("COMPLEM", QStringLiteral("SALA 2"));
    setCol("CEP", QStringLiteral("30110000"));
    // Confirms that the typed street reached the row; otherwise the null check below would prove
    // nothing.
    EXPECT_EQ(col("LOGRAD"), QStringLiteral("DAS FLORES"));

    choose(window->db003MUNICIP, QStringLiteral("Contagem"));
    // The columns must be null, not just empty text. The neighbourhood and its code belong to the
    // old city, so they are in the list too.
    for (const char* column : {"DESC_LOG", "LOGRAD", "NUMLOG", "COMPLEM", "BAIRRO", "CODBAIRROEMP", "CEP"})
        EXPECT_TRUE(cad().isNull(QLatin1String(column))) << column;
    EXPECT_TRUE(window->db003LOGRAD->text().isEmpty());
    EXPECT_EQ(col("CODMUNEMP"), QStringLiteral("18601"));
}

TEST_F(Cad003Test, TheNeighbourhoodChooserOffersTheCityListAndSeeksAsTheUserTypes)
{
    auto* window = open<TmdiCad003>();
    choose(window->db003SIGLAUF, QStringLiteral("PA"));
    // A state alone brings no neighbourhoods; the chooser waits for a city that has a list.
    EXPECT_TRUE(window->cbxBairros->isHidden());
    choose(window->db003MUNICIP, QStringLiteral("Belém"));
    settle();
    ASSERT_GT(window->cbxBairros->count(), 1);
    // Entry 0 is the way out to free text, which is why more than one entry is needed for a real
    // list.
    EXPECT_EQ(window->cbxBairros->itemText(0), QStringLiteral("OUTRO BAIRRO"));
    EXPECT_FALSE(window->cbxBairros->isHidden());
    // The free-text field sits 120 pixels right of the CEP, level with it.
    const QRect cep = window->db003CEP->geometry();
    // For example, a CEP field at x 300 and 60 wide puts this field at x 480.
    EXPECT_EQ(window->db003BAIRRO->x(), cep.x() + cep.width() + 120);
    EXPECT_EQ(window->db003BAIRRO->y(), cep.y());

    // Typing without the accent finds the accented neighbourhood; the rest of the entry stays selected.
    window->cbxBairros->setFocus();
    window->cbxBairros->lineEdit()->clear();
    QTest::keyClicks(window->cbxBairros->lineEdit(), QStringLiteral("nazare"));
    EXPECT_EQ(window->cbxBairros->currentText(), QStringLiteral("NAZARÉ"));
    // The accented name from the list is stored, not the letters typed, together with the code of
    // that entry.
    EXPECT_EQ(col("BAIRRO"), QStringLiteral("NAZARÉ"));
    EXPECT_EQ(col("CODBAIRROEMP"), QStringLiteral("1501402050101"));
    EXPECT_TRUE(window->db003BAIRRO->isHidden());

    // "OUTRO BAIRRO" brings the free-text field and its hint back.
    window->cbxBairros->setCurrentIndex(0);
    settle();
    EXPECT_FALSE(window->db003BAIRRO->isHidden());
    EXPECT_FALSE(window->lblNomeBairro->isHidden());
    EXPECT_FALSE(window->imgBairro->isHidden());

    // A city without a list has no chooser; the free-text field takes its place.
    choose(window->db003MUNICIP, QStringLiteral("Ananindeua"));
    EXPECT_TRUE(window->cbxBairros->isHidden());
    EXPECT_EQ(window->db003BAIRRO->pos(), window->cbxBairros->pos());
    EXPECT_TRUE(window->lblNomeBairro->isHidden());
}

TEST_F(Cad003Test, TheFederalDistrictStreetTypesAreOfferedOnlyForDf)
{
    auto* window = open<TmdiCad003>();
    choose(window->db003SIGLAUF, QStringLiteral("SP"));
    // Outside DF the second street type list is both empty and disabled, while the general list is
    // filled.
    EXPECT_FALSE(window->db003DESC_LOGDF->isEnabled());
    EXPECT_EQ(window->db003DESC_LOGDF->count(), 0);
    EXPECT_GT(window->db003DESC_LOG->count(), 10);
    choose(window->db003SIGLAUF, QStringLiteral("DF"));
    choose(window->db003MUNICIP, QStringLiteral("Brasília"));
    EXPECT_TRUE(window->db003DESC_LOGDF->isEnabled());
    EXPECT_GT(window->db003DESC_LOGDF->count(), 5);
    EXPECT_TRUE(window->db003NDISTR->isEnabled());

    // Leaving the first list with "Outro" asks for type and name.
    choose(window->db003DESC_LOG, QStringLiteral("Outro"));
    // The rule runs when the focus leaves the list, so the list has to receive the focus first.
    window->db003DESC_LOG->setFocus();
    window->db003LOGRAD->setFocus();
    settle();
    EXPECT_FALSE(window->lblAvisoLogradouro->isHidden());
}

TEST_F(Cad003Test, AnEmptySiteAnsweredNoStoresNT)
{
    auto* window = open<TmdiCad003>();
    ModalAnswerer answers;
    // Queued before the focus moves, because leaving the empty site field opens the question and
    // waits for its answer.
    answers.push(QMessageBox::No);
    window->db003SITE->setFocus();
    window->db003DDD->setFocus();
    settle();
    // Gives the question time to appear and be answered before the result is read.
    QTest::qWait(100);
    ASSERT_EQ(answers.texts, QStringList{QStringLiteral("O site não foi informado. A empresa possui site ?")});
    EXPECT_EQ(answers.titles.first(), QStringLiteral("Aviso ao Usuário"));
    EXPECT_EQ(col("SITE"), QStringLiteral("N/T"));

    // Yes keeps it empty and returns to the field; a filled site is left alone.
    setCol("SITE", QVariant());
    answers.push(QMessageBox::Yes);
    // Focus events reach widgets of the active window, and the closed message box may have taken
    // that role.
    QApplication::setActiveWindow(host.get());
    window->db003SITE->setFocus();
    window->db003DDD->setFocus();
    settle();
    QTest::qWait(100);
    EXPECT_TRUE(cad().isNull(QStringLiteral("SITE")));
    // The host's focusWidget() names the field that holds the focus within the window, even while
    // the window is not active.
    EXPECT_EQ(host->focusWidget(), window->db003SITE);
    QApplication::setActiveWindow(host.get());
    window->db003SITE->selectAll();
    QTest::keyClicks(window->db003SITE, QStringLiteral("WWW.Exemplo.com.br"));
    EXPECT_EQ(col("SITE"), QStringLiteral("www.exemplo.com.br"));
    window->db003DDD->setFocus();
    settle();
    QTest::qWait(50);
    // Still two questions: leaving a filled site asks nothing. The wait above gives an unwanted
    // third box time to show up.
    EXPECT_EQ(answers.texts.size(), 2);
}

TEST_F(Cad003Test, TheCnaeButtonFillsCodeAndCheckDigit)
{
    auto* window = open<TmdiCad003>();
    ModalAnswerer answers;
    // Registered before the click, since click() does not return until the modal search window has
    // closed.
    answers.pushDialog([](QWidget* modal) {
        auto* search = qobject_cast<TfrmCnae*>(modal);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->windowTitle(), QStringLiteral("Consulta a Classificação CNAE"));
        QTest::keyClicks(search->edtCnae, QStringLiteral("terraplenagem"));
        search->btnConsultar->click();
        search->btnOK->click();
    });
    window->btnCnae->click();
    EXPECT_EQ(col("CNAE"), QStringLiteral("4313"));
    EXPECT_EQ(col("DVCNAE"), QStringLiteral("4"));

    // Emptying the code empties its check digit too, as nulls.
    window->db003CNAE->setFocus();
    window->db003CNAE->selectAll();
    // One key on the selected text empties the code in a single change. The check digit must not
    // remain without it.
    QTest::keyClick(window->db003CNAE, Qt::Key_Backspace);
    EXPECT_TRUE(cad().isNull(QStringLiteral("CNAE")));
    EXPECT_TRUE(cad().isNull(QStringLiteral("DVCNAE")));
}

TEST_F(Cad003Test, CreationCopiesTheIdentityAndShowsTheSelectionCnae)
{
    // Set before opening, because the imported notice is decided from the row as the chapter is
    // created.
    setCol("IND_IMPORTADO", 1);
    auto* window = open<TmdiCad003>();
    // No field has been touched yet, so this value was copied by opening the chapter.
    EXPECT_EQ(col("RAZAOALT"), QStringLiteral("CONSTRUTORA EXEMPLO LTDA"));
    EXPECT_EQ(window->db003CnpjAlt->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_FALSE(window->db003CnpjAlt->isEnabled());
    EXPECT_FALSE(window->db003RAZAOALT->isEnabled());
    EXPECT_FALSE(window->lblImportado->isHidden());
    EXPECT_EQ(window->edtCnaeSel->text(), QStringLiteral("4120"));
    EXPECT_EQ(window->edtDvCnaeSel->text(), QStringLiteral("4"));
    EXPECT_TRUE(window->edtCnaeSel->isReadOnly());
}

TEST_F(Cad003Test, ANewCompanyAnswerMarksTheUnitAsNewToo)
{
    auto* window = open<TmdiCad003>();
    // Buttons count from 0 and the stored answers from 1, so button 2 stores 3.
    window->DBC03AMudLogEmp->button(2)->click();
    EXPECT_EQ(col("MUDLOGEMP"), QStringLiteral("3"));
    EXPECT_EQ(col("MUDLOGUC"), QStringLiteral("3"));
    window->DBC03AMudLogEmp->button(0)->click();
    EXPECT_EQ(col("MUDLOGEMP"), QStringLiteral("1"));
    // Only the new-company answer carries over to the unit. Going back to answer 1 clears the
    // unit's value instead of copying the 1.
    EXPECT_TRUE(cad().isNull(QStringLiteral("MUDLOGUC")));
}

TEST_F(Cad003Test, InSaoPauloTheDistrictChoosesTheNeighbourhoodsAndTheCodes)
{
    auto* window = open<TmdiCad003>();
    choose(window->db003SIGLAUF, QStringLiteral("SP"));
    choose(window->db003MUNICIP, QStringLiteral("São Paulo"));
    ASSERT_TRUE(window->db003NDISTR->isEnabled());
    choose(window->db003NDISTR, QStringLiteral("Pinheiros"));
    EXPECT_EQ(col("NDISTREMP"), QStringLiteral("Pinheiros"));
    EXPECT_EQ(col("CODDISTREMP"), QStringLiteral("15"));
    ASSERT_GT(window->cbxBairros->count(), 1);
    // A neighbourhood of another district must be absent, which shows that the list follows the
    // district and not just the city.
    EXPECT_FALSE(window->cbxBairros->entries().contains(QStringLiteral("BELA VISTA")));
    window->cbxBairros->setCurrentIndex(1);
    settle();
    EXPECT_EQ(col("BAIRRO"), window->cbxBairros->itemText(1));
    // The code is built from state 35, municipality 50308 and district 15, then four zeros, making
    // 13 digits like the codes of Belém.
    EXPECT_EQ(col("CODBAIRROEMP"), QStringLiteral("355030815") + QStringLiteral("00000").left(4));

    // Enter in the chooser goes to the free-text field when it shows, else to the CEP.
    QApplication::setActiveWindow(host.get());
    window->cbxBairros->setFocus();
    QTest::keyClick(window->cbxBairros->lineEdit(), Qt::Key_Return);
    // A listed neighbourhood is selected, so the free-text field is hidden and Enter skips it.
    EXPECT_EQ(host->focusWidget(), window->db003CEP);
}

TEST_F(Cad003Test, ANeighbourhoodTypedFreelyGetsItsCodeWhenTheCityListsIt)
{
    auto* window = open<TmdiCad003>();
    choose(window->db003SIGLAUF, QStringLiteral("PA"));
    choose(window->db003MUNICIP, QStringLiteral("Belém"));
    // The free-text entry is chosen first, because the field typed into below is hidden while a
    // listed neighbourhood is selected.
    window->cbxBairros->setCurrentIndex(0);
    settle();
    ASSERT_FALSE(window->db003BAIRRO->isHidden());
    window->db003BAIRRO->setFocus();
    QTest::keyClicks(window->db003BAIRRO, QStringLiteral("UMARIZAL"));
    EXPECT_EQ(col("BAIRRO"), QStringLiteral("UMARIZAL"));
    // Typing a listed name by hand gives the same kind of code as choosing it from the list.
    EXPECT_EQ(col("CODBAIRROEMP"), QStringLiteral("1501402050103"));
    window->db003BAIRRO->selectAll();
    QTest::keyClicks(window->db003BAIRRO, QStringLiteral("JARDIM NOVO"));
    // The new name is not in the list, so the code of UMARIZAL must not stay behind beside it.
    EXPECT_TRUE(col("CODBAIRROEMP").isEmpty());
}
