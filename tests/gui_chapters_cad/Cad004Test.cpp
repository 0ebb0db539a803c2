/*
 * Drives the chapter window TmdiCad004 with simulated clicks and keys and compares what its
 * controls show with what the open company row holds. Values the window must find on opening are
 * written with setCol before open. Editing then goes the other way, from control to column, and
 * col or isNull reads the result. Refusals are read from the scripted messages in ui.
 */
#include "CadFixture.h"

#include "chapters/TmdiCad004.h"
#include "dbaware/TDBCheckBox.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

class Cad004Test : public CadFixture {};

TEST_F(Cad004Test, TheSituationCaptionCarriesTheSurveyYear)
{
    auto* window = open<TmdiCad004>();
    EXPECT_EQ(window->db004SITCAD->title(), QStringLiteral("01 - Situação cadastral em 31/12/2024"));
    // Button positions are zero-based and are not the stored codes: position 1 gives "03" here,
    // while position 3 gives "06" in one group and "00" in another.
    window->db004SITCAD->button(1)->click();
    EXPECT_EQ(col("SITCAD"), QStringLiteral("03"));
    window->db004MUDEST->button(3)->click();
    EXPECT_EQ(col("MUDEST"), QStringLiteral("06"));
    window->db004OUTFORMASLIG->button(3)->click();
    EXPECT_EQ(col("OUTFORMASLIG"), QStringLiteral("00"));
    EXPECT_EQ(window->db004MESOCOR->count(), 13);
    EXPECT_TRUE(window->db004REC_INTERNET->isHidden());
}

TEST_F(Cad004Test, TheConsortiumPanelFollowsTheAnswerAndNoEmptiesIt)
{
    auto* window = open<TmdiCad004>();
    EXPECT_FALSE(window->panConsorcio->isEnabled());
    window->db004rgConsorcio->button(0)->click();
    EXPECT_EQ(col("CONSORCIO"), QStringLiteral("01"));
    ASSERT_TRUE(window->panConsorcio->isEnabled());
    window->db004CnpjCons->setFocus();
    // keyClicks inserts at the caret, so the caret goes to the first place of the formatted field.
    // The 14 digits are stored bare while the field shows them punctuated.
    window->db004CnpjCons->setCursorPosition(0);
    QTest::keyClicks(window->db004CnpjCons, QStringLiteral("11222333000181"));
    EXPECT_EQ(col("CNPJ_CONS"), QStringLiteral("11222333000181"));
    EXPECT_EQ(window->db004CnpjCons->text(), QStringLiteral("11.222.333/0001-81"));
    window->db004RAZAOCons->setFocus();
    QTest::keyClicks(window->db004RAZAOCons, QStringLiteral("consorcio"));
    window->db004PercCons->setFocus();
    QTest::keyClicks(window->db004PercCons, QStringLiteral("40"));
    EXPECT_EQ(col("RAZAO_CONS"), QStringLiteral("CONSORCIO"));
    EXPECT_EQ(col("PART_CONS"), QStringLiteral("40"));

    window->db004rgConsorcio->button(1)->click();
    EXPECT_FALSE(window->panConsorcio->isEnabled());
    for (const char* column : {"CNPJ_CONS", "RAZAO_CONS", "PART_CONS"})
        EXPECT_TRUE(cad().isNull(QLatin1String(column))) << column;
    EXPECT_TRUE(window->db004RAZAOCons->text().isEmpty());
}

TEST_F(Cad004Test, APercentageAboveOneHundredIsRefused)
{
    setCol("CONSORCIO", QStringLiteral("01"));
    auto* window = open<TmdiCad004>();
    ASSERT_TRUE(window->panConsorcio->isEnabled());
    window->db004PercCons->setFocus();
    QTest::keyClicks(window->db004PercCons, QStringLiteral("100"));
    // 100 is still accepted: the exit check, called directly, returns false and leaves no message.
    // Only 101 is refused further down.
    EXPECT_FALSE(window->db004PercConsExit());
    EXPECT_TRUE(ui.messages.isEmpty());
    window->db004PercCons->selectAll();
    QTest::keyClicks(window->db004PercCons, QStringLiteral("101"));
    // Leaving the field triggers the check; settle lets queued events run, so focus is back on the
    // field before it is inspected.
    window->db004RAZAOCons->setFocus();
    settle();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("Aviso"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Valor percentual inválido"));
    EXPECT_EQ(host->focusWidget(), window->db004PercCons);
    EXPECT_EQ(window->db004PercCons->selectedText(), QStringLiteral("101"));
}

TEST_F(Cad004Test, LinkedCnpjsAreStoredAsDigitsAndEnterInTheMonthGoesToTheYear)
{
    setCol("CNPJLIG2", QStringLiteral("99888777000166"));
    auto* window = open<TmdiCad004>();
    EXPECT_EQ(window->db004medCnpjLig2->text(), QStringLiteral("99.888.777/0001-66"));
    window->db004medCnpjLig1->setFocus();
    window->db004medCnpjLig1->setCursorPosition(0);
    QTest::keyClicks(window->db004medCnpjLig1, QStringLiteral("12345678"));
    // An incomplete number is kept as its eight digits, without the field's punctuation, and a
    // field never filled stays null.
    window->FormClose();
    EXPECT_EQ(col("CNPJLIG1"), QStringLiteral("12345678"));
    EXPECT_EQ(col("CNPJLIG2"), QStringLiteral("99888777000166"));
    EXPECT_TRUE(cad().isNull(QStringLiteral("CNPJLIG3")));

    window->db004MESOCOR->setFocus();
    QTest::keyClick(window->db004MESOCOR, Qt::Key_Return);
    EXPECT_EQ(host->focusWidget(), window->db004ANOCOR);
}
