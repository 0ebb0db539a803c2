/*
 * Tests the two places where a justification is written: the dialog for a single error and the
 * page that lists the stored rows. Rows go in through addRow or the dialog, and stored() reads
 * them back from the table, so the checks cover what was saved and not just what the window shows.
 * The page saves an edited text when the selection moves to another row, and GravaJustificativas
 * afterwards deals with the blank ones. Questions are answered from ui.answers in the order they
 * are asked.
 */
#include "../validation/CompanyFixture.h"
#include "QtPrinters.h"
#include "GuiApp.h"

#include "validation/JustificationStore.h"
#include "validation/LimitedTextEdit.h"
#include "validation/TMdiJust.h"
#include "validation/TfrmJust.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
class JustificationWindows : public CompanyFixture {
protected:
    void SetUp() override
    {
        ensureGuiApp();
        CompanyFixture::SetUp();
    }
    // The page tests call this before they build the page, whose list is then checked against
    // these rows. The text is read as UTF-8 because it may hold accents, the code as Latin-1.
    void addRow(const char* codigo, const char* texto)
    {
        JustificationStore::InsereJustificativa(test.db(), QStringLiteral("2024"), root(), QString::fromLatin1(codigo),
                                                QString::fromUtf8(texto));
    }
    QString stored(const char* codigo)
    {
        const ResultSet rows = test.db().select(QStringLiteral("select JUSTERRO from InfJust where CODERRO = :c"),
                                                {{QStringLiteral("c"), QString::fromLatin1(codigo)}});
        // The marker separates a missing row from a row with an empty text, a difference the guard
        // test depends on. The query filters by code alone, so it suits a database with one
        // company's rows.
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.value(0, QStringLiteral("JUSTERRO")).toString();
    }
};
}

TEST_F(JustificationWindows, DialogRefusesATrivialTextAndStoresAGoodOne)
{
    TfrmJust dialog(validation->dm(), QStringLiteral("272"), &ui);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Justificativa do Erro: 272"));
    EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());

    dialog.Memo1->setPlainText(QStringLiteral("Os dados estão corretos"));
    dialog.Button1Click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.lastText(), QStringLiteral("A justificativa informada é inválida!!"));
    EXPECT_EQ(stored("272"), QStringLiteral("<none>"));

    // The run of four blanks is part of the case: this text is refused as well and the dialog
    // stays open.
    dialog.Memo1->setPlainText(QStringLiteral("Obra    parada"));
    dialog.Button1Click();
    EXPECT_TRUE(dialog.isVisible());

    const QString texto = QStringLiteral("Filial com telefone do Rio de Janeiro ");
    dialog.Memo1->setPlainText(texto);
    dialog.Button1Click();
    EXPECT_FALSE(dialog.isVisible());
    // The trailing blank of texto must survive, so the text is stored untrimmed.
    EXPECT_EQ(stored("272"), texto);
    EXPECT_EQ(validation->dm().QryJust->rowCount(), 1);
}

TEST_F(JustificationWindows, DialogClosedBlankAsksAndStoresNothing)
{
    TfrmJust dialog(validation->dm(), QStringLiteral("273"), &ui);
    dialog.show();
    dialog.Memo1->setPlainText(QStringLiteral("   "));
    // One answer is used per question: the first click gets no and keeps the dialog open, the
    // second gets yes and closes it.
    ui.answers = {false, true};
    dialog.Button1Click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("O Erro: 273 não foi justificado. Confirma?"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.Button1Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(justificationRows(), 0);
}

TEST_F(JustificationWindows, DialogHoldsAtMost200Characters)
{
    TfrmJust dialog(validation->dm(), QStringLiteral("273"), &ui);
    dialog.show();
    // The text is set by code, not typed, so the limit has to hold for that path too: 250
    // characters are cut to 200.
    dialog.Memo1->setPlainText(QString(250, QLatin1Char('a')));
    EXPECT_EQ(dialog.Memo1->toPlainText().size(), 200);
}

TEST_F(JustificationWindows, PageListsTheRowsAndEditsThem)
{
    addRow("122", "Confirmada.");
    addRow("272", "Filial com telefone do Rio");
    TMdiJust page(validation->dm(), &ui);
    page.show();
    ASSERT_EQ(page.LvJust->topLevelItemCount(), 2);
    EXPECT_EQ(page.LvJust->topLevelItem(0)->text(0), QStringLiteral("122"));
    EXPECT_EQ(page.LvJust->topLevelItem(0)->text(1), QStringLiteral("Empresa Nova"));

    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(1));
    EXPECT_EQ(page.lblJust->text(), QStringLiteral("Justificativa para o Erro 272"));
    EXPECT_EQ(page.BtnDelJust->toolTip(), QStringLiteral("Apaga a Jusitificativa do Erro 272"));
    EXPECT_EQ(page.memjus->toPlainText(), QStringLiteral("Filial com telefone do Rio"));
    EXPECT_EQ(page.MemDet->toPlainText(), QStringLiteral("Preencha no campo 10A, o código do DDD válido ou justifique."));
    // Loading a row fills the text box, and that must not count as an edit, or merely browsing
    // would save rows.
    EXPECT_FALSE(page.editado());

    // A text whose first three characters are equal is refused with the code and dropped.
    page.memjus->setPlainText(QStringLiteral("aaa obra"));
    // Moving the selection is what triggers the check and the save of row 272; the move itself
    // still goes through after the refusal.
    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(0));
    EXPECT_EQ(ui.lastText(), QStringLiteral("A justificativa informada para o Erro 272 é inválida."));
    EXPECT_EQ(stored("272"), QStringLiteral("Filial com telefone do Rio"));

    // The page does not consult the list files; "Confirmada." can be edited like any text.
    page.memjus->setPlainText(QStringLiteral("Os dados estão corretos"));
    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(1));
    EXPECT_EQ(stored("122"), QStringLiteral("Os dados estão corretos"));
}

TEST_F(JustificationWindows, GuardAsksToDeleteABlankJustificationAndKeepsTheUserOnNo)
{
    addRow("149", "Consórcio com a empresa X");
    addRow("272", "Filial com telefone do Rio");
    TMdiJust page(validation->dm(), &ui);
    page.show();
    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(0));
    page.memjus->setPlainText(QString());
    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(1));   // the empty text is stored
    EXPECT_EQ(stored("149"), QString());

    ui.answers = {false};
    // The current row is 272, but the guard finds the blank 149. On no it returns false and brings
    // 149 back into view, so the caller can stay on the page.
    EXPECT_FALSE(page.GravaJustificativas());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Confirma a exclusão da justificativa 149?"));
    EXPECT_TRUE(page.mantemEmBranco());
    EXPECT_EQ(page.codigoMostrado(), QStringLiteral("149"));
    // An inactive window gives no widget the focus, so a null focus widget is accepted too.
    EXPECT_TRUE(page.memjus->hasFocus() || QApplication::focusWidget() == nullptr);

    ui.answers = {true};
    EXPECT_TRUE(page.GravaJustificativas());
    // After yes the row is gone from the table, not just blank, and 272 is untouched.
    EXPECT_EQ(stored("149"), QStringLiteral("<none>"));
    EXPECT_EQ(page.LvJust->topLevelItemCount(), 1);
    EXPECT_EQ(stored("272"), QStringLiteral("Filial com telefone do Rio"));
}

TEST_F(JustificationWindows, DeletingTheOnlyRowEmptiesBothTextBoxes)
{
    addRow("272", "Filial com telefone do Rio");
    TMdiJust page(validation->dm(), &ui);
    page.show();
    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(0));
    ui.answers = {true};
    page.BtnDelJustClick();
    EXPECT_EQ(ui.messages.last().text, QStringLiteral("Confirma a exclusão da justificativa 272?"));
    EXPECT_EQ(page.LvJust->topLevelItemCount(), 0);
    EXPECT_TRUE(page.memjus->toPlainText().isEmpty());
    EXPECT_TRUE(page.MemDet->toPlainText().isEmpty());
    EXPECT_EQ(justificationRows(), 0);
    // With no rows left there is nothing to ask, so the guard lets the user go.
    EXPECT_TRUE(page.GravaJustificativas());
}

TEST_F(JustificationWindows, PasteIntoTheJustificationInsertsNothing)
{
    addRow("272", "Filial");
    TMdiJust page(validation->dm(), &ui);
    page.show();
    page.LvJust->setCurrentItem(page.LvJust->topLevelItem(0));
    QApplication::clipboard()->setText(QStringLiteral("colado"));
    page.memjus->setFocus();
    // With the cursor at the end, a paste that worked would give "Filialcolado".
    page.memjus->moveCursor(QTextCursor::End);
    QTest::keyClick(page.memjus, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page.memjus->toPlainText(), QStringLiteral("Filial"));
    // The attempt also empties the clipboard, which is shared with the rest of the application.
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}
