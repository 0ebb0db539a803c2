/*
 * Checks the data-bound edits, memo, radio group, combo and check box against one company row in a
 * live dataset. The fixture opens the row in edit mode and keeps a total by listening to the
 * dataset's change signal. Each test adds widgets bound to a column, shows the window and acts as
 * a user would; it then compares the dataset's value with the widget's text. Changes are checked
 * both ways, from widget to row and from row to widget. Focus matters throughout, because a number
 * field shows one pattern at rest and another while it is edited.
 */
#include "GuiApp.h"
#include "TestDatabase.h"

#include "dbaware/TDBCheckBox.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBMemo.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/Dataset.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The column widths are part of the tests: VC065A1 holds 10 characters and OBS 20, and the widgets
// are expected to take their limits from them.
const char* kSchema = R"(
CREATE TABLE InfCad (ANOPESQ CHAR(4), EMPRESA CHAR(8));
CREATE TABLE InfEco (ANOPESQ CHAR(4), EMPRESA CHAR(8), VA001 FLOAT, VA005 FLOAT, VA006 FLOAT, VA008 FLOAT,
                     VB320 CHAR(1), VC065A1 CHAR(10), OBS CHAR(20));
)";

// A company row in a live view, with the money and count formats of the questionnaire, and a total
// kept by the test the way the data module keeps its own.
class DbAwareTest : public ::testing::Test {
protected:
    DbAwareTest() : data(QString::fromLatin1(kSchema))
    {
        db = std::make_unique<TestDatabase>(data.path());
        // VA008 is left out and so starts null; it gets a value only when VA005 or VA006 changes.
        db->db().execute(QStringLiteral("insert into InfEco (anopesq, empresa, va001, va005, va006) values ('2024', '11111111', 1234, 1234567, 0)"));
        eco = std::make_unique<Dataset>(&db->db(), QStringLiteral("qryEco"));
        eco->setLive(true);
        eco->setSql(QStringLiteral("Select * from InfEco Where Empresa=:pEmpresa"));
        eco->setParam(QStringLiteral("pEmpresa"), QStringLiteral("11111111"));
        // With these patterns 1234567 reads 1.234.567 at rest and 1234567 while edited.
        for (const char* money : {"VA005", "VA006", "VA008"}) {
            eco->setDisplayFormat(QString::fromLatin1(money), QStringLiteral("###,###,###,##0"));
            eco->setEditFormat(QString::fromLatin1(money), QStringLiteral("###########0"));
        }
        eco->setDisplayFormat(QStringLiteral("VA001"), QStringLiteral("##,###"));
        eco->setEditFormat(QStringLiteral("VA001"), QStringLiteral("####0"));
        // Writing VA008 may raise the signal again, but that name does not pass the condition, so
        // the handler does not feed itself.
        QObject::connect(eco.get(), &Dataset::fieldChanged, eco.get(), [this](const QString& field) {
            if (field == QLatin1String("VA005") || field == QLatin1String("VA006"))
                eco->setValue(QStringLiteral("VA008"), eco->number(QStringLiteral("VA005")) + eco->number(QStringLiteral("VA006")));
        });
        // The view must be open before it can be edited. Edit mode then stays on, so widgets can
        // write without starting it themselves.
        eco->open();
        eco->edit();
        window.setLayout(new QVBoxLayout);
    }

    // The layout gives the widget to the window, which deletes it, so tests pass a bare new and
    // keep only the pointer.
    template <typename W>
    W* add(W* widget)
    {
        window.layout()->addWidget(widget);
        return widget;
    }

    // Focus and key events need an active window, so call this after the widgets are added and
    // before the first setFocus. A failed assertion here leaves only this helper, not the test
    // that called it.
    void show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // First member on purpose: members are built in declaration order, and the QWidget below
    // cannot exist before the application does.
    bool appReady = (ensureGuiApp(), true);
    DataFixture data;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Dataset> eco;
    // Last member, so it is destroyed first and takes its bound widgets with it while the dataset
    // they point to still lives.
    QWidget window;
};
}

TEST_F(DbAwareTest, NumberShowsDisplayPatternAndEditsWithoutIt)
{
    auto* salary = add(new TDBEdit(eco.get(), QStringLiteral("VA005")));
    auto* other = add(new TDBEdit(eco.get(), QStringLiteral("VA001")));
    // An unbound field to hold the focus, so that both bound ones can be seen at rest.
    auto* elsewhere = add(new QLineEdit);
    show();
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(salary->text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(other->text(), QStringLiteral("1.234"));

    salary->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(salary->text(), QStringLiteral("1234567"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(salary->text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(other->text(), QStringLiteral("1234"));
}

TEST_F(DbAwareTest, TypingWritesAtOnceAndTotalsFollow)
{
    auto* salary = add(new TDBEdit(eco.get(), QStringLiteral("VA006")));
    auto* total = add(new TDBEdit(eco.get(), QStringLiteral("VA008")));
    // Disabled, the total cannot take the focus and so keeps its display pattern.
    total->setEnabled(false);
    show();
    salary->setFocus();
    salary->selectAll();
    QTest::keyClicks(salary, QStringLiteral("2500"));
    EXPECT_EQ(eco->number(QStringLiteral("VA006")), 2500.0);
    // 1234567 + 2500 = 1237067, without the focus having left the typed field.
    EXPECT_EQ(total->text(), QStringLiteral("1.237.067")) << "the total changes while the user types";
    EXPECT_EQ(salary->text(), QStringLiteral("2500")) << "the field being typed into keeps its text";

    QTest::keyClick(salary, Qt::Key_Backspace);
    EXPECT_EQ(eco->number(QStringLiteral("VA006")), 250.0);
    salary->selectAll();
    QTest::keyClick(salary, Qt::Key_Delete);
    // Null rather than 0, yet the total counts it as 0 and falls back to 1234567.
    EXPECT_TRUE(eco->isNull(QStringLiteral("VA006"))) << "an emptied number field is null";
    EXPECT_EQ(total->text(), QStringLiteral("1.234.567"));
}

TEST_F(DbAwareTest, NumberFieldRefusesWhatIsNotANumber)
{
    auto* salary = add(new TDBEdit(eco.get(), QStringLiteral("VA005")));
    salary->setFieldLength(12);
    show();
    salary->setFocus();
    salary->selectAll();
    // Inserted as one piece, so the digits before the letter are refused along with it and the old
    // value stays.
    salary->insert(QStringLiteral("12a"));
    EXPECT_EQ(eco->number(QStringLiteral("VA005")), 1234567.0) << "text with a letter is not taken";
    EXPECT_EQ(salary->text(), QStringLiteral("1234567"));

    salary->selectAll();
    // Too long is treated differently from malformed: 10000 nines are cut to the field length of
    // 12 and stored.
    salary->insert(QString(10000, QLatin1Char('9')));
    EXPECT_EQ(salary->text(), QString(12, QLatin1Char('9')));
    EXPECT_EQ(eco->number(QStringLiteral("VA005")), 999999999999.0);

    salary->selectAll();
    salary->insert(QStringLiteral("45\r\n67"));
    EXPECT_EQ(eco->number(QStringLiteral("VA005")), 999999999999.0) << "line breaks are not digits";
}

TEST_F(DbAwareTest, TextFieldKeepsToItsColumn)
{
    auto* text = add(new TDBEdit(eco.get(), QStringLiteral("VC065A1")));
    auto* upper = add(new TDBEdit(eco.get(), QStringLiteral("OBS")));
    upper->setCharCase(TDBEdit::CharCase::Upper);
    show();
    EXPECT_EQ(text->fieldLength(), 10);
    text->setFocus();
    text->insert(QString(10000, QLatin1Char('x')));
    EXPECT_EQ(eco->text(QStringLiteral("VC065A1")), QString(10, QLatin1Char('x')));
    text->selectAll();
    // A text field drops the line break and keeps the rest, whereas the number field refuses the
    // whole insertion.
    text->insert(QStringLiteral("ab\ncd"));
    EXPECT_EQ(eco->text(QStringLiteral("VC065A1")), QStringLiteral("abcd"));

    upper->setFocus();
    // Upper case must apply to typed keys and to inserted text alike, accented letters included.
    QTest::keyClicks(upper, QStringLiteral("rio "));
    upper->insert(QStringLiteral("são"));
    EXPECT_EQ(eco->text(QStringLiteral("OBS")), QStringLiteral("RIO SÃO"));
}

TEST_F(DbAwareTest, MemoStoresLineBreaksAndKeepsToItsLength)
{
    auto* memo = add(new TDBMemo(eco.get(), QStringLiteral("OBS")));
    show();
    EXPECT_EQ(memo->maxLength(), 20);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("linha 1"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("linha 2"));
    // The Return key is stored as two characters, carriage return and line feed.
    EXPECT_EQ(eco->text(QStringLiteral("OBS")), QStringLiteral("linha 1\r\nlinha 2"));
    memo->insertPlainText(QString(10000, QLatin1Char('z')));
    // The stored text was 7 + 2 + 7 = 16 characters, so only 4 of the 10000 fit. The limit counts
    // the stored form, with two characters for the line break.
    EXPECT_EQ(eco->text(QStringLiteral("OBS")).size(), 20);
    EXPECT_EQ(memo->storedText(), eco->text(QStringLiteral("OBS")));
}

TEST_F(DbAwareTest, RadioGroupStoresTheChosenValueUnlessReadOnly)
{
    auto* group = add(new TDBRadioGroup(QStringLiteral("Simples"), eco.get(), QStringLiteral("VB320")));
    // Captions and stored values are paired by position: button 0 stores 1 and button 1 stores 0.
    group->setItems({QStringLiteral("319 - Sim"), QStringLiteral("320 - Não")}, {QStringLiteral("1"), QStringLiteral("0")});
    show();
    EXPECT_EQ(group->itemIndex(), -1) << "an empty field chooses nothing";
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    EXPECT_EQ(eco->text(QStringLiteral("VB320")), QStringLiteral("0"));

    group->setDataReadOnly(true);
    QTest::mouseClick(group->button(0), Qt::LeftButton);
    EXPECT_EQ(eco->text(QStringLiteral("VB320")), QStringLiteral("0"));
    EXPECT_EQ(group->itemIndex(), 1);

    // Read-only stops the user, not the dataset: a change in the row still moves the choice.
    eco->setValue(QStringLiteral("VB320"), QStringLiteral("1"));
    EXPECT_EQ(group->itemIndex(), 0) << "the group follows the row";
}

TEST_F(DbAwareTest, ComboAndCheckBoxStoreTheirValues)
{
    auto* combo = add(new TDBComboBox(eco.get(), QStringLiteral("VB320")));
    combo->setItems({QString(), QStringLiteral("Sim"), QStringLiteral("Não")}, {QString(), QStringLiteral("1"), QStringLiteral("0")});
    auto* check = add(new TDBCheckBox(QStringLiteral("Sim"), eco.get(), QStringLiteral("VC065A1")));
    check->setValues(QStringLiteral("S"), QStringLiteral("N"));
    show();
    EXPECT_EQ(combo->currentIndex(), 0);
    // Emitted by hand because setting the index from code does not raise activated, which Qt keeps
    // for a choice by the user. Index 2 stores 0.
    emit combo->activated(2);
    EXPECT_EQ(eco->text(QStringLiteral("VB320")), QStringLiteral("0"));
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(eco->text(QStringLiteral("VC065A1")), QStringLiteral("S"));
    eco->setValue(QStringLiteral("VB320"), QStringLiteral("1"));
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(DbAwareTest, ClosedViewLeavesFieldsEmptyAndReadOnly)
{
    auto* salary = add(new TDBEdit(eco.get(), QStringLiteral("VA005")));
    show();
    // Edit mode is left before the view is closed.
    eco->cancel();
    eco->close();
    EXPECT_TRUE(salary->text().isEmpty());
    EXPECT_TRUE(salary->isReadOnly());
    salary->setFocus();
    QTest::keyClicks(salary, QStringLiteral("12"));
    EXPECT_FALSE(eco->isOpen());
    // Opening alone must make the field writable and refill it from the row. The focus is still on
    // it, so no thousands points appear.
    eco->open();
    EXPECT_FALSE(salary->isReadOnly());
    EXPECT_EQ(salary->text(), QStringLiteral("1234567")) << "focused: the edit pattern";
}
