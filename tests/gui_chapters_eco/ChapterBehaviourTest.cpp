/*
 * Works the economic chapters with keys, Tab and the clipboard, and checks both what the fields
 * show and what the datasets of dm hold. The chapter windows share those datasets, so a value
 * typed in one window changes the calculated fields of another straight away. Boxes raised by a
 * refused key are closed and recorded by ModalBoxCloser, while the chapters' own messages arrive
 * in ui.messages. Many rules act when a field gains or loses the focus, so the order of setFocus,
 * keys and event processing is part of what is tested.
 */
#include "ChapterFixture.h"

#include "TestSupport.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBMemo.h"

#include "TClipBoardZENA.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

namespace {
// The order is the point: entry k names the grid row of fields 211 + k, 238 + k, 265 + k and 292 +
// k. The units run by region, from the North to the Centre West, with Distrito Federal last at k =
// 26.
const QStringList kUnits = {"Rondônia", "Acre", "Amazonas", "Roraima", "Pará", "Amapá", "Tocantins", "Maranhão", "Piauí",
                            "Ceará", "Rio Grande do Norte", "Paraíba", "Pernambuco", "Alagoas", "Sergipe", "Bahia",
                            "Minas Gerais", "Espírito Santo", "Rio de Janeiro", "São Paulo", "Paraná", "Santa Catarina",
                            "Rio Grande do Sul", "Mato Grosso do Sul", "Mato Grosso", "Goiás", "Distrito Federal"};

// The label in the first column of a field's grid row.
QString rowLabel(QWidget* field)
{
    // Works when the field's direct parent carries the grid. The cast gives null for any other
    // layout, or for none, and the search below takes over.
    auto* grid = qobject_cast<QGridLayout*>(field->parentWidget()->layout());
    if (!grid) {
        // A grid nested in other layouts is found by asking the grid of each group box in the
        // window whether it holds the field. A widget sits in at most one layout, so at most one
        // group can match.
        for (QGroupBox* group : field->window()->findChildren<QGroupBox*>()) {
            auto* g = qobject_cast<QGridLayout*>(group->layout());
            if (g && g->indexOf(field) >= 0)
                grid = g;
        }
    }
    // Also covers a parent whose grid does not hold the field directly. The empty text returned
    // makes the caller's comparison fail instead of crashing.
    if (!grid || grid->indexOf(field) < 0)
        return {};
    int row = 0, col = 0, rs = 0, cs = 0;
    // Fills in row, column and both spans; only the row is needed, to reach the cell in column 0.
    grid->getItemPosition(grid->indexOf(field), &row, &col, &rs, &cs);
    QLayoutItem* first = grid->itemAtPosition(row, 0);
    auto* label = first ? qobject_cast<QLabel*>(first->widget()) : nullptr;
    return label ? label->text().trimmed() : QString();
}
}

TEST_F(ChapterFixture, TypingASalaryUpdatesTheTotalsOnScreenAtOnce)
{
    EcoChapterWindow* a = open(QStringLiteral("TmdiEcoA"));
    // Opened before anything is typed, so the checks below show that a window already on screen is
    // updated, not merely one opened afterwards.
    EcoChapterWindow* c1 = open(QStringLiteral("TmdiEcoC1"));
    // Gives the total VC046 a second part: 1234567 + 1000 = 1235567.
    dm->qryEco->setValue(QStringLiteral("VC041"), 1000.0);
    auto* va006 = field<TDBEdit>(a, QStringLiteral("db00AVA006"));
    a->activateWindow();
    // Two windows are open, and keys and focus changes count only in the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    va006->setFocus();
    QTest::keyClicks(va006, QStringLiteral("1234567"));
    EXPECT_EQ(field<TDBEdit>(a, QStringLiteral("db00AVA008"))->text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(field<TDBEdit>(c1, QStringLiteral("db0C1VC040"))->text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(field<TDBEdit>(c1, QStringLiteral("dB0C1VC046"))->text(), QStringLiteral("1.235.567"));
    EXPECT_EQ(va006->text(), QStringLiteral("1234567")) << "edited without thousands points";
    // Moving the focus away is what turns the plain digits into the form with thousands points.
    field<QWidget>(a, QStringLiteral("db00AVA007"))->setFocus();
    EXPECT_EQ(va006->text(), QStringLiteral("1.234.567")) << "shown with them once left";

    // Head counts: the total and December follow.
    auto* va001 = field<TDBEdit>(a, QStringLiteral("db00AVA001"));
    va001->setFocus();
    QTest::keyClicks(va001, QStringLiteral("12"));
    // With the other head counts empty, the 12 typed is the whole total, and the December field
    // takes the same number.
    EXPECT_EQ(field<TDBEdit>(a, QStringLiteral("db00AVA004"))->text(), QStringLiteral("12"));
    EXPECT_EQ(field<TDBEdit>(a, QStringLiteral("db00AVA020"))->text(), QStringLiteral("12"));
}

TEST_F(ChapterFixture, ALetterInAValueFieldIsRefused)
{
    EcoChapterWindow* a = open(QStringLiteral("TmdiEcoA"));
    auto* va005 = field<TDBEdit>(a, QStringLiteral("db00AVA005"));
    va005->setFocus();
    QTest::keyClicks(va005, QStringLiteral("15"));
    // Created after the valid digits and alive to the end of the test, so its texts pile up: one
    // after the letter, and the later refusal is read with last().
    ModalBoxCloser boxes;
    QTest::keyClick(va005, Qt::Key_A);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Digite somente números.")});
    // The refused key changes neither the stored number nor the text shown.
    EXPECT_EQ(dm->qryEco->number(QStringLiteral("VA005")), 15.0);
    EXPECT_EQ(va005->text(), QStringLiteral("15"));

    // A description line of item 65 refuses digits instead.
    EcoChapterWindow* c3 = open(QStringLiteral("TmdiEcoC3"));
    auto* line = field<TDBEdit>(c3, QStringLiteral("db0C3VC065A1"));
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("Luz"));
    QTest::keyClick(line, Qt::Key_7);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Digite somente letras."));
    EXPECT_EQ(dm->qryEco->text(QStringLiteral("VC065A1")), QStringLiteral("Luz"));
}

TEST_F(ChapterFixture, RegionalGridListsTheUnitsInTheirFixedOrderWithTheirSums)
{
    dm->QryCad->setValue(QStringLiteral("UF"), QStringLiteral("53"));  // the company's own unit changes nothing
    EcoChapterWindow* reg = open(QStringLiteral("TmdiReg"));
    // The four columns have consecutive numbers, 27 each: 211 to 237, 238 to 264, 265 to 291 and
    // 292 to 318.
    for (int k = 0; k < 27; ++k) {
        for (int first : {211, 238, 265, 292}) {
            auto* f = field<TDBEdit>(reg, QStringLiteral("dbREGVR%1").arg(first + k));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(rowLabel(f), kUnits.at(k)) << first + k;
            // Five characters for the head counts in the first column, three for the percentages
            // in the others, enough for 100.
            EXPECT_EQ(f->fieldLength(), first == 211 ? 5 : 3);
        }
    }
    const QStringList texts = [&] {
        QStringList t;
        for (QLabel* l : reg->findChildren<QLabel*>())
            t << l->text();
        return t;
    }();
    for (const char* text : {"Pessoal Ocupado em 31/12/2024", "Salários, Retiradas e Outras Remunerações",
                             "Custos de incorporação e das obras e/ou serviços da construção",
                             "Valor da incorporação, obras e/ou serviços da construção executados no ano", "nº de pessoas",
                             "percentual", "Soma igual ao item 04", "Soma igual a 100% do item 08",
                             "Soma igual a 100% dos itens 52 e 52E", "Soma igual a 100% dos itens 22A e 100", "Região Norte",
                             "Região Nordeste", "Região Sudeste", "Região Sul", "Região Centro Oeste"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    // Tab runs down a column: Distrito Federal's head count, then Rondônia's salaries.
    auto* vr237 = field<TDBEdit>(reg, QStringLiteral("dbREGVR237"));
    // 237 is 211 + 26, the last row of the first column; the next number, 238, starts the second.
    vr237->setFocus();
    QTest::keyClick(vr237, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("dbREGVR238"));

    auto* vr239 = field<TDBEdit>(reg, QStringLiteral("dbREGVR239"));
    auto* vr240 = field<TDBEdit>(reg, QStringLiteral("dbREGVR240"));
    auto* sum = field<TDBEdit>(reg, QStringLiteral("dbREGVRSOMA238264"));
    // The sum is calculated, so the user cannot type in it. Its name gives the range it adds, 238
    // to 264, where 60 + 40 makes the 100 expected below.
    EXPECT_FALSE(sum->isEnabled());
    vr239->setFocus();
    QTest::keyClicks(vr239, QStringLiteral("60"));
    vr240->setFocus();
    QTest::keyClicks(vr240, QStringLiteral("40"));
    EXPECT_EQ(sum->text(), QStringLiteral("100"));
    EXPECT_EQ(vr240->toolTip(), QStringLiteral("(não incluir decimais)"));
    for (const char* hidden : {"VA004", "VA008", "VC052", "VH100"}) {
        auto* f = field<TDBEdit>(reg, QStringLiteral("dbREG") + QString::fromLatin1(hidden));
        // The condition is false only when a field is both hidden and disabled. The fields must
        // still exist in the window, as they are looked up and used here.
        EXPECT_FALSE(f->isVisible() || f->isEnabled()) << hidden;
    }
}

TEST_F(ChapterFixture, HeadingsCarryTheSurveyYear)
{
    // Set before the windows are opened, as nothing tells them afterwards that the year has
    // changed. The headings checked are of three kinds: a group title, a chapter title and a
    // column label.
    context.setAnoPesquisa(QStringLiteral("2031"));
    EcoChapterWindow* a = open(QStringLiteral("TmdiEcoA"), false);
    EcoChapterWindow* f = open(QStringLiteral("TmdiEcoF"), false);
    EcoChapterWindow* reg = open(QStringLiteral("TmdiReg"), false);
    EXPECT_EQ(a->findChild<QGroupBox*>(QStringLiteral("grpPessoal"))->title(), QStringLiteral("Pessoal ocupado em 31/12/2031"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/2031"));
    EXPECT_EQ(reg->findChild<QLabel*>(QStringLiteral("lblColuna1"))->text(), QStringLiteral("Pessoal Ocupado em 31/12/2031"));
}

TEST_F(ChapterFixture, LeavingItem22AWithAValueRemindsOfC2A)
{
    const QString reminder = QStringLiteral("     Registre os custos correspondentes a essa atividade no capítulo C2A.");
    EcoChapterWindow* b1 = open(QStringLiteral("TmdiEcoB1"));
    auto* v22a = field<TDBEdit>(b1, QStringLiteral("db0B1VB022A"));
    auto* v23 = field<TDBEdit>(b1, QStringLiteral("db0B1VB023"));
    // Enters item 22A and leaves it with Tab, then runs the pending events so that a message put
    // off until after the focus change is also counted.
    const auto leave = [&] {
        v22a->setFocus();
        QTest::keyClick(v22a, Qt::Key_Tab);
        QApplication::processEvents();
    };
    leave();
    EXPECT_TRUE(ui.messages.isEmpty()) << "empty: no reminder";

    v22a->setFocus();
    // A typed 0 is stored as a value, unlike an untouched field, and that difference decides
    // whether the reminder appears.
    QTest::keyClicks(v22a, QStringLiteral("0"));
    QTest::keyClick(v22a, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(ui.messages.size(), 1) << "zero counts as a value";
    EXPECT_EQ(ui.messages.at(0).kind, QStringLiteral("Atencao"));
    EXPECT_EQ(ui.messages.at(0).text, reminder);
    // The reminder informs but does not hold the user back: the focus still reaches item 23.
    EXPECT_TRUE(v23->hasFocus());

    context.setMensagensAtivas(false);  // the program is moving the user to an error
    leave();
    // Item 22A still holds its 0, so the count stays at one solely because messages are switched
    // off.
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(ChapterFixture, LeavingItem89ReturnsToItem89A)
{
    EcoChapterWindow* e3 = open(QStringLiteral("TmdiEcoE3"));
    auto* v89a = field<TDBEdit>(e3, QStringLiteral("db0E3VE089A"));
    auto* v89 = field<TDBEdit>(e3, QStringLiteral("db0E3VE089"));
    v89a->setFocus();
    QTest::keyClick(v89a, Qt::Key_Tab);
    EXPECT_TRUE(v89->hasFocus()) << "89A comes first, then 89";
    QTest::keyClick(v89, Qt::Key_Tab);
    // The return to 89A is checked only after the pending events have run, so it may also happen
    // after the Tab key has been handled.
    QApplication::processEvents();
    EXPECT_TRUE(v89a->hasFocus());
}

// Pasted text of every shape, through Ctrl+V, the navigator's "Colar" and a plain insertion: never a
// crash, never more than the column holds, and a number field never stores anything but a number.
TEST_F(ChapterFixture, BadInputInAnyFieldKeepsToTheFieldsRule)
{
    // Each input strains another rule: line breaks, letters, far too many digits or letters,
    // several lines, a sign, and characters that are neither digits nor plain letters.
    const QStringList inputs = {QStringLiteral("12\r\n34\n"), QStringLiteral("abc"), QString(10000, QLatin1Char('9')),
                                QString(10000, QLatin1Char('x')), QStringLiteral("linha 1\r\nlinha 2\r\nlinha 3"),
                                QStringLiteral("-5"), QStringLiteral("São Paulo €")};
    TClipBoardZENA clipboard;
    ModalBoxCloser boxes;
    // Reads the value back from the dataset, not just from the control, and judges it by the
    // column's type. The last argument matters only for a TDBEdit; for a memo the final cast gives
    // null and the length is not used.
    const auto check = [](QWidget* control, Dataset* view, const QString& column, int fieldLength) {
        const ColumnInfo info = view->columnInfo(column);
        const QVariant stored = view->value(column);
        const std::string name = control->objectName().toStdString();
        if (info.type == ColumnInfo::Type::Text) {
            EXPECT_LE(stored.toString().size(), info.size) << name;
            // A single-line field must not store a line break, while a memo may.
            if (!qobject_cast<TDBMemo*>(control))
                EXPECT_FALSE(stored.toString().contains(QLatin1Char('\n'))) << name;
        } else {
            EXPECT_TRUE(stored.isNull() || stored.typeId() == QMetaType::Double) << name;
            // Ten thousand nines taken as a number would become infinite and fail here. Below 1e15
            // a double still holds each whole number exactly, as its limit is 2^53, about 9.0e15.
            EXPECT_LT(std::abs(stored.toDouble()), 1e15) << name;
        }
        if (auto* edit = qobject_cast<TDBEdit*>(control))
            EXPECT_LE(edit->text().size(), fieldLength) << name;
    };
    // Walks the registered chapters, so a chapter added to the registry is tested without a change
    // here.
    for (const EcoChapterRegistration& r : ecoChapterRegistrations()) {
        EcoChapterWindow* window = open(r.className);
        for (TDBEdit* edit : window->findChildren<TDBEdit*>()) {
            // Calculated and hidden fields cannot be reached by the user, so the rule for typed
            // input does not apply to them.
            if (!edit->isEnabled() || !edit->isVisible())
                continue;
            edit->setFocus();
            for (const QString& input : inputs) {
                // The input goes in by three routes: Ctrl+V passes through the key handling, Colar
                // through the navigator's paste, and insert() through neither. Each is checked on
                // its own, so a failure shows at the step that let the input in.
                QApplication::clipboard()->setText(input);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                check(edit, edit->dataset(), edit->field(), edit->fieldLength());
                // Filled again so that the second route does not depend on what the first left on
                // the clipboard.
                QApplication::clipboard()->setText(input);
                clipboard.Colar(edit);
                check(edit, edit->dataset(), edit->field(), edit->fieldLength());
                edit->selectAll();
                edit->insert(input);
                check(edit, edit->dataset(), edit->field(), edit->fieldLength());
            }
        }
        for (TDBMemo* memo : window->findChildren<TDBMemo*>()) {
            memo->setFocus();
            for (const QString& input : inputs) {
                QApplication::clipboard()->setText(input);
                clipboard.Colar(memo);
                // A memo has no fieldLength; its size is judged by the column's size inside check.
                check(memo, memo->dataset(), memo->field(), memo->maxLength());
                memo->selectAll();
                memo->insertPlainText(input);
                check(memo, memo->dataset(), memo->field(), memo->maxLength());
            }
        }
        window->close();
    }
    // Proves that the bad input really reached the refusing code; without a single box the checks
    // above could pass on fields that took nothing.
    EXPECT_TRUE(boxes.texts.contains(QStringLiteral("Digite somente números.")));
    // After all that input, what the datasets hold must still be fit to be written to the
    // database.
    EXPECT_NO_THROW(dm->postAll());
}

TEST_F(ChapterFixture, PastingIntoANumberFieldStopsAtTheFirstRefusedCharacter)
{
    EcoChapterWindow* g = open(QStringLiteral("TmdiAtvG"));
    auto* cimento = field<TDBEdit>(g, QStringLiteral("db00GVG093"));
    cimento->setFocus();
    QTest::keyClicks(cimento, QStringLiteral("500"));
    TClipBoardZENA clipboard;
    ModalBoxCloser boxes;
    QApplication::clipboard()->setText(QStringLiteral("12 34"));
    // "12" would be acceptable, but the blank after it is refused and the whole paste is given up:
    // the field keeps 500 and does not end with 12.
    clipboard.Colar(cimento);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Digite somente números.")});
    EXPECT_EQ(dm->QryAtv->number(QStringLiteral("VG093")), 500.0) << "the old value stays";
    QApplication::clipboard()->setText(QStringLiteral("12\r\n34"));
    // Colar replaces the field's content without a selectAll before it: the result is 1234, not
    // 5001234.
    clipboard.Colar(cimento);
    EXPECT_EQ(dm->QryAtv->number(QStringLiteral("VG093")), 1234.0) << "line breaks are dropped";
    // A pasted value updates the calculated total just as a typed one does.
    EXPECT_EQ(field<TDBEdit>(g, QStringLiteral("db00GVG097"))->text(), QStringLiteral("1.234"));
}

TEST_F(ChapterFixture, RemarksKeepToFiveHundredCharacters)
{
    EcoChapterWindow* obs = open(QStringLiteral("TmdiObs"));
    auto* memo = field<TDBMemo>(obs, QStringLiteral("dbOBSOBSGERAL"));
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Obra parada"));
    EXPECT_EQ(dm->QryCad->text(QStringLiteral("OBSGERAL")), QStringLiteral("Obra parada"));
    // Eleven characters are already there, so 1011 would result; the text is cut to the 500
    // allowed. insertPlainText sends no keys, so the limit cannot rest on key handling alone.
    memo->insertPlainText(QString(1000, QLatin1Char('x')));
    EXPECT_EQ(dm->QryCad->text(QStringLiteral("OBSGERAL")).size(), 500);
    ASSERT_TRUE(dm->postAll());
    // Read back with SQL after postAll, so the limit is shown to hold in the stored row and not
    // just in the dataset's memory.
    const ResultSet stored = test.db().select(QStringLiteral("select OBSGERAL from InfCad"));
    EXPECT_EQ(stored.value(0, QStringLiteral("OBSGERAL")).toString().size(), 500);
}
