/*
 * Checks the typing and pasting rules of the data entry fields, both attached to real widgets and
 * called directly as functions. Attached rules are tested with simulated keys in a shown and
 * active window, because focus and key handling depend on it; a refused key raises a message box,
 * which the answerer closes before the key call returns. Called directly, a rule takes the key by
 * reference and refuses it by setting it to null, in some cases with a KeyRuleError that carries
 * the message. The remaining tests cover the number test for pasted text, the clipboard class and
 * the balloon mask.
 */
#include "GuiTestSupport.h"

#include "FieldKeyFilter.h"
#include "InputRules.h"
#include "KeyRuleError.h"
#include "TClipBoardZENA.h"
#include "store/Database.h"
#include "store/Dataset.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A small window with three data-aware fields, the way a chapter window lays them out.
struct FieldsWindow {
    // The fields are children of the window and are deleted with it. The order of creation is also
    // the tab order, so numero is followed by rua. The memo's maxLength of 20 is what cuts the
    // pasted text in the clipboard test.
    FieldsWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        numero = new QLineEdit(&window);
        numero->setObjectName(QStringLiteral("db00AVA001"));
        rua = new QLineEdit(&window);
        rua->setObjectName(QStringLiteral("db003NUMEMP"));
        memo = new QPlainTextEdit(&window);
        memo->setObjectName(QStringLiteral("dbOBSOBSGERAL"));
        memo->setProperty("maxLength", 20);
        for (QWidget* w : {static_cast<QWidget*>(numero), static_cast<QWidget*>(rua), static_cast<QWidget*>(memo)})
            layout->addWidget(w);
        window.show();
        activate(&window);
    }
    QWidget window;
    QLineEdit* numero;
    QLineEdit* rua;
    QPlainTextEdit* memo;
};
}

class InputRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApplication();
        boxes = std::make_unique<MessageBoxAnswerer>();
    }
    std::unique_ptr<MessageBoxAnswerer> boxes;
};

TEST_F(InputRulesTest, NumericFieldRefusesALetterAndKeepsItsText)
{
    FieldsWindow w;
    InputRules::attachTeclaNumero(w.numero);
    w.numero->setFocus();
    QTest::keyClicks(w.numero, QStringLiteral("12"));
    QTest::keyClick(w.numero, 'a');
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("QariInf24"));
    EXPECT_EQ(boxes->boxes.first().text, QStringLiteral("Digite somente números."));
    EXPECT_EQ(w.numero->text(), QStringLiteral("12"));
    // The message box took the activation, so the window is made active again before asking which
    // widget has the focus.
    activate(&w.window);
    EXPECT_EQ(QApplication::focusWidget(), w.numero);
    QTest::keyClick(w.numero, Qt::Key_Backspace);
    EXPECT_EQ(w.numero->text(), QStringLiteral("1"));
    // Return acts like Tab here and moves on to the next field.
    QTest::keyClick(w.numero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.rua);
}

// The clipboard holds digits only and the paste is still refused, so it is the Ctrl+V key that is
// judged and not the text. The context menu is closed as well, since it would be another way to
// paste.
TEST_F(InputRulesTest, CopyLockMakesPastingIntoANumericFieldFail)
{
    FieldsWindow w;
    InputRules::attachTeclaNumero(w.numero);
    QApplication::clipboard()->setText(QStringLiteral("123"));
    w.numero->setFocus();
    QTest::keyClick(w.numero, 'v', Qt::ControlModifier);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Digite somente números."));
    EXPECT_TRUE(w.numero->text().isEmpty());
    EXPECT_EQ(w.numero->contextMenuPolicy(), Qt::PreventContextMenu);
}

// The rule replaces the whole text instead of adding to it: X gives S/N, and a digit after that
// gives 1 and not S/N1. No key raises a box.
TEST_F(InputRulesTest, StreetNumberBecomesSemNumeroOnALetterAndStartsAgainOnADigit)
{
    FieldsWindow w;
    InputRules::attachTeclaSemNumero(w.rua);
    w.rua->setFocus();
    QTest::keyClick(w.rua, 'X');
    EXPECT_EQ(w.rua->text(), QStringLiteral("S/N"));
    QTest::keyClick(w.rua, '1');
    EXPECT_EQ(w.rua->text(), QStringLiteral("1"));
    QTest::keyClick(w.rua, Qt::Key_Backspace);   // backspace is not among the keys let through
    EXPECT_EQ(w.rua->text(), QStringLiteral("S/N"));
    EXPECT_TRUE(boxes->boxes.isEmpty());
}

TEST_F(InputRulesTest, StreetNumberIsRecordedInItsColumn)
{
    DataFixture data(QStringLiteral("CREATE TABLE InfCad (EMPRESA CHAR(8), NUMEMP CHAR(6));"));
    data.addTable(QStringLiteral("InfCad"), QStringLiteral("EMPRESA\tNUMEMP\n11222333\t120\n"));
    TestDatabase db(data.path());
    Dataset cad(&db.db(), QStringLiteral("QryCad"));
    cad.setSql(QStringLiteral("select * from InfCad"));
    // The dataset has to be live, open and in edit state before the rule can write to the column.
    cad.setLive(true);
    cad.open();
    cad.edit();
    FieldsWindow w;
    w.rua->setText(QStringLiteral("120"));
    InputRules::attachTeclaSemNumero(w.rua, &cad, QStringLiteral("NUMEMP"));
    QTest::keyClick(w.rua, 'a');
    // Read with a separate query, so the value must have reached the table and not just the
    // dataset. The dataset stays in edit state afterwards.
    EXPECT_EQ(db.db().select(QStringLiteral("select NUMEMP from InfCad")).value(0, QStringLiteral("NUMEMP")).toString(),
              QStringLiteral("S/N"));
    EXPECT_TRUE(cad.isEditing());
}

// Each case gives a rule one key and tells whether it survives. 8 and 3 are the control characters
// of Backspace and Ctrl+C, which the digit rule lets through.
TEST_F(InputRulesTest, OtherKeyFilters)
{
    struct Case {
        void (*rule)(QWidget*, QChar&);
        QChar key;
        bool passes;
        const char* error;
    } cases[] = {
        {&InputRules::TeclaNumero1a9, QLatin1Char('0'), false, "Digite somente números de 1 até 9."},
        {&InputRules::TeclaNumero1a9, QLatin1Char('5'), true, ""},
        {&InputRules::TeclaLetra, QLatin1Char('7'), false, "Digite somente letras."},
        {&InputRules::TeclaLetra, QLatin1Char('b'), true, ""},
        {&InputRules::TeclaEnter, QLatin1Char('%'), true, ""},
        {&InputRules::TeclaNumero, QChar(8), true, ""},
        {&InputRules::TeclaNumero, QChar(3), true, ""},
    };
    QLineEdit field;
    for (const Case& c : cases) {
        QChar key = c.key;
        // Stays empty unless the rule throws, so a key that passes must also come without a
        // message.
        QString error;
        try {
            c.rule(&field, key);
        } catch (const KeyRuleError& e) {
            error = e.message();
        }
        EXPECT_EQ(!key.isNull(), c.passes) << int(c.key.unicode());
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << int(c.key.unicode());
    }
    // Unlike the rules above, this one does not throw: it returns true and clears the key if it is
    // not a digit, and otherwise returns false and leaves the key alone.
    QChar letter = QLatin1Char('x');
    EXPECT_TRUE(InputRules::TeclaNaoNumero(&field, letter));
    EXPECT_TRUE(letter.isNull());
    QChar digit = QLatin1Char('4');
    EXPECT_FALSE(InputRules::TeclaNaoNumero(&field, digit));
    EXPECT_EQ(digit, QLatin1Char('4'));
}

// Leading spaces, a sign and a $ or x prefix are accepted; inner spaces, decimals, trailing
// letters and empty text are not. The range is that of a signed 32-bit integer: -2147483648 still
// fits, 2147483648 is one too many.
TEST_F(InputRulesTest, WholeNumberTextsForPasting)
{
    const std::pair<const char*, bool> cases[] = {
        {"123", true},       {"  -45", true},      {"+7", true},        {"$1F", true},       {"x10", true},
        {"12 34", false},    {"", false},          {"1.5", false},      {"abc", false},      {"2147483648", false},
        {"-2147483648", true}, {"12a", false},
    };
    for (const auto& [text, whole] : cases)
        EXPECT_EQ(InputRules::isWholeNumberText(QString::fromLatin1(text)), whole) << text;
}

TEST_F(InputRulesTest, OnlyDigitsRefusedAsAStreetName)
{
    QLineEdit field;
    for (const auto& [text, refused] : {std::pair{"123", true}, std::pair{"Rua 7", false}, std::pair{"", false}}) {
        field.setText(QString::fromLatin1(text));
        EXPECT_EQ(InputRules::ApenasNumeros(&field), refused) << text;
    }
    // Three texts were checked but only one box was recorded, the one for 123. Empty text passes
    // without a message.
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Campo inválido. Este campo não pode conter apenas números")});
}

TEST_F(InputRulesTest, PastingRunsTheFieldsRule)
{
    FieldsWindow w;
    InputRules::attachTeclaNumero(w.numero);
    TClipBoardZENA clipboard;
    w.numero->setText(QStringLiteral("77"));
    // The inner space makes this text fail the number test, so the field keeps 77. The next paste
    // succeeds and replaces the 77, giving 1234 and not 771234.
    QApplication::clipboard()->setText(QStringLiteral("12 34"));
    clipboard.Colar(w.numero);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Digite somente números."));
    EXPECT_EQ(w.numero->text(), QStringLiteral("77"));

    QApplication::clipboard()->setText(QStringLiteral("1234"));
    clipboard.Colar(w.numero);
    EXPECT_EQ(w.numero->text(), QStringLiteral("1234"));

    QApplication::clipboard()->setText(QStringLiteral("linha um\r\nlinha dois\nlinha três"));
    clipboard.Colar(w.memo);
    // Line breaks are removed first and the rest is cut to 20 characters: 8 from the first line,
    // 10 from the second, and the 2 left over are the "li" of the third.
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("linha umlinha doisli"));

    // The clipboard still held the three lines, so finding 1234 there proves the copy.
    clipboard.Copiar(w.numero);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1234"));
    clipboard.Excluir(w.numero);
    EXPECT_TRUE(w.numero->text().isEmpty());
}

TEST_F(InputRulesTest, BalloonShapeHasItsTailUnderTheLowerLeftCorner)
{
    QPlainTextEdit note;
    note.resize(200, 80);
    InputRules::FormaBalao(&note);
    // The height grows from 80 to 100, and the added 20 pixels hold the tail. Of the two points at
    // y = 90, below the old body, only the one at x = 15 is inside the mask.
    EXPECT_EQ(note.height(), 100);
    const QRegion mask = note.mask();
    EXPECT_TRUE(mask.contains(QPoint(100, 40)));    // body
    EXPECT_FALSE(mask.contains(QPoint(150, 90)));   // right of the tail, under the body
    EXPECT_TRUE(mask.contains(QPoint(15, 90)));     // the tail
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));      // rounded corner
}
