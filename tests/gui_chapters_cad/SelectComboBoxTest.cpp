/*
 * Checks two aids for filling in coded fields: a combo box that lists a city's neighbourhoods and
 * completes what is typed, and the search window for CNAE codes. In the combo box the text before
 * the caret is what the user typed and the selected rest is the proposed completion, so each key
 * builds on the state left by the one before. The search window reacts to a typed code at once,
 * but looks through descriptions only when its button is pressed.
 */
#include "CadFixture.h"

#include "chapters/DatasetGrid.h"
#include "chapters/TSelectComboBox.h"
#include "chapters/TfrmCnae.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class SelectComboBoxTest : public CadFixture {};

TEST_F(SelectComboBoxTest, CarregaBairrosFillsTheListOfListedCitiesOnly)
{
    TSelectComboBox box(host.get());
    EXPECT_TRUE(box.AutoSeek());
    // The arguments are the state, the district, the neighbourhood to select and the city. Letter
    // case is ignored: "umarizal" selects "UMARIZAL".
    box.CarregaBairros(QStringLiteral("15"), QStringLiteral("05"), QStringLiteral("umarizal"), QStringLiteral("01402"));
    ASSERT_GT(box.count(), 1);
    EXPECT_EQ(box.itemText(0), QStringLiteral("OUTRO BAIRRO"));
    EXPECT_EQ(box.currentText(), QStringLiteral("UMARIZAL"));

    // In the cities where the user picks the district, only that district's neighbourhoods.
    box.CarregaBairros(QStringLiteral("35"), QStringLiteral("05"), QString(), QStringLiteral("50308"));
    const QStringList se = box.entries();
    EXPECT_TRUE(se.contains(QStringLiteral("BELA VISTA")));
    // Same city, district 15 instead of 05: the new list replaces the old one, so "BELA VISTA" is
    // gone. An empty name selects nothing, whereas an unknown name, below, selects the first
    // entry.
    box.CarregaBairros(QStringLiteral("35"), QStringLiteral("15"), QString(), QStringLiteral("50308"));
    EXPECT_FALSE(box.entries().contains(QStringLiteral("BELA VISTA")));
    EXPECT_TRUE(box.currentText().isEmpty());

    // A neighbourhood the list does not hold selects "OUTRO BAIRRO"; a city without a list has none.
    box.CarregaBairros(QStringLiteral("15"), QStringLiteral("05"), QStringLiteral("VILA NOVA"), QStringLiteral("01402"));
    EXPECT_EQ(box.currentIndex(), 0);
    box.CarregaBairros(QStringLiteral("15"), QStringLiteral("05"), QStringLiteral("CENTRO"), QStringLiteral("00800"));
    // Not even "OUTRO BAIRRO" is offered for such a city.
    EXPECT_EQ(box.count(), 0);
}

TEST_F(SelectComboBoxTest, TypingSeeksTheFirstEntryAndBackspaceShortensThePrefix)
{
    TSelectComboBox box(host.get());
    box.addItems({QStringLiteral("OUTRO BAIRRO"), QStringLiteral("BATISTA CAMPOS"), QStringLiteral("BELÉM"), QStringLiteral("BENGUÍ")});
    // Adding items to an empty combo box selects the first; undoing that and clearing the text
    // makes the typing start from an empty prefix.
    box.setCurrentIndex(-1);
    QLineEdit* edit = box.lineEdit();
    edit->clear();
    // "b" alone completes to "BATISTA CAMPOS" with the rest selected, so "e" overwrites that rest
    // and makes the prefix "be". "BELÉM" and "BENGUÍ" both fit, and the earlier in the list, index
    // 2, wins.
    QTest::keyClicks(edit, QStringLiteral("be"));
    EXPECT_EQ(edit->text(), QStringLiteral("BELÉM"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("LÉM"));
    EXPECT_EQ(box.currentIndex(), 2);
    QTest::keyClicks(edit, QStringLiteral("ngui"));   // accents ignored when nothing else matches
    EXPECT_EQ(edit->text(), QStringLiteral("BENGUÍ"));
    // Each backspace gives up one typed character: the part not typed stays selected.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    // Each backspace looks up the prefix it found and then puts the caret one letter further left.
    // From six typed letters, the fourth looks up "BEN", hence still "BENGUÍ", and leaves the
    // caret after "BE". The fifth looks up "BE", which is "BELÉM" again.
    EXPECT_EQ(edit->text(), QStringLiteral("BENGUÍ"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("NGUÍ"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("BELÉM"));   // the prefix "BE" again, caret after "B"
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ELÉM"));
    // Nothing begins with the prefix: the text stays as it was.
    const QString before = edit->text();
    // The caret stands after "B", so the key would make the prefix "BZ", which no entry has.
    QTest::keyClick(edit, Qt::Key_Z);
    EXPECT_EQ(edit->text(), before);
}

TEST_F(SelectComboBoxTest, TheCnaeSearchMovesToTheCodeTypedAndSearchesDescriptions)
{
    TfrmCnae search(dm.get(), host.get());
    // The list is ready only after FormCreate has succeeded, so it runs before the window is shown
    // or its dataset read.
    ASSERT_TRUE(search.FormCreate());
    search.show();
    Dataset* rows = search.dbgCnae->dataset();
    ASSERT_GT(rows->rowCount(), 10);
    QTest::keyClicks(search.edtCnae, QStringLiteral("43"));
    EXPECT_TRUE(rows->text(QStringLiteral("CNAE")).startsWith(QStringLiteral("43")));
    // Resultado follows the dataset's current row, which the typed digits have moved.
    EXPECT_TRUE(search.Resultado().startsWith(QStringLiteral("43")));
    EXPECT_EQ(search.Resultado().size(), 5);
    search.edtCnae->clear();
    QTest::keyClicks(search.edtCnae, QStringLiteral("instala"));
    search.btnConsultar->click();
    ASSERT_GT(rows->rowCount(), 0);
    // The first letter is left out because contains() heeds case: "nstala" accepts both "Instala"
    // and "instala".
    for (int row = 0; row < rows->rowCount(); ++row)
        EXPECT_TRUE(rows->value(row, QStringLiteral("DSCCNAE")).toString().contains(QStringLiteral("nstala")));
    search.edtCnae->selectAll();
    // Emptying the field with a key brings the full list back without a click on the button.
    QTest::keyClick(search.edtCnae, Qt::Key_Backspace);
    EXPECT_GT(rows->rowCount(), 10);
}
