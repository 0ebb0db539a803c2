/*
 * Plays a user who enters a CNPJ in the new questionnaire dialog: eight digits of root, four of
 * suffix, two check digits. SetUp opens the main window, discards its start-up boxes and activates
 * the dialog; type then sends keys to whatever has the focus, so the tests depend on the dialog
 * moving the cursor on when a field is full. Status text, focus and message boxes are checked
 * along the way, and rows in the database show whether OK registered anything. Handlers are called
 * directly where the button is disabled.
 */
#include "GuiTestSupport.h"

#include "TfrmNovoCnpj.h"
#include "TmForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class NewQuestionnaireTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        showMainWindow();
        // Drops the boxes raised by the main window, so that counts in the tests start at zero.
        boxes->clear();
        dialog = std::make_unique<TfrmNovoCnpj>(window.get());
        dialog->show();
        // Keys go to the focus widget, and there is none unless a window of the application is
        // active.
        ASSERT_TRUE(activate(dialog.get()));
    }
    void TearDown() override
    {
        // The dialog has the main window as its parent and is also held by a unique_ptr. It must
        // go before the window does, or the window would delete it as a child and the pointer
        // would delete it again.
        dialog.reset();
        ShellFixture::TearDown();
    }

    // Types into whichever field has the focus, one key at a time, as the user does.
    void type(const QString& keys)
    {
        for (QChar key : keys) {
            // After a message box the dialog gets the keyboard back.
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == dialog.get(), 2000);
            // Looked up anew for every key, so one call can run across fields: with 112223330001
            // the first eight digits fill the root and the last four land in the suffix.
            QWidget* focus = QApplication::focusWidget();
            // A failed assertion leaves only this helper; the calling test carries on with its
            // next line.
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key.toLatin1());
        }
    }
    QString focusName()
    {
        // A message box may have taken the activation, and focusWidget() is null while no window
        // is active. Without any focus the result is an empty name, which fails the comparison
        // instead of crashing.
        activate(dialog.get());
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    int companies() { return rowCount(QStringLiteral("select * from InfCad")); }

    std::unique_ptr<TfrmNovoCnpj> dialog;
};

TEST_F(NewQuestionnaireTest, TypedKeyByKeyAValidCnpjIsRegisteredAndOpened)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Novo Questionário"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("Aguardando CNPJ..."));
    EXPECT_FALSE(dialog->btnok->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("mskraiz"));

    // Seven digits are not yet a root, so the status stays at searching and OK stays off. The
    // eighth starts the lookup, which finds no company, enables OK and moves the cursor to the
    // suffix.
    type(QStringLiteral("1122233"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("Pesquisando"));
    EXPECT_FALSE(dialog->btnok->isEnabled());
    type(QStringLiteral("3"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("Nada Feito"));
    EXPECT_TRUE(dialog->btnok->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("msksufixo"));

    type(QStringLiteral("0001"));
    EXPECT_EQ(focusName(), QStringLiteral("mskdv"));
    // 81 is right for 112223330001. The weighted sum of the twelve digits is 102, and 102 mod 11
    // is 3, so the first digit is 11 - 3 = 8. With the 8 included the sum is 120, and 120 mod 11
    // is 10, so the second is 11 - 10 = 1.
    type(QStringLiteral("81"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("Nada feito!"));
    EXPECT_EQ(focusName(), QStringLiteral("btnok"));
    EXPECT_TRUE(boxes->boxes.isEmpty());

    // No declines last year's data, and the registration goes on without it.
    boxes->answers = {QMessageBox::No};
    dialog->btnok->click();
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Confirmação!"));
    EXPECT_EQ(boxes->boxes.first().text, QStringLiteral("Deseja recuperar dados do ano de 2023?"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // Registering creates exactly one row per company and year in each of these four tables.
    for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")})
        EXPECT_EQ(rowCount(QStringLiteral("select * from %1 where EMPRESA = '11222333' and ANOPESQ = '2024'").arg(table)), 1)
            << table.toStdString();
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfCad where SUFXCNPJ = '0001' and DVCNPJ = '81' and MARCAERRO = 'E'")), 1);
    ASSERT_NE(window->mForm(), nullptr);
    EXPECT_EQ(window->mForm()->LblCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(window->state().EmpresaAtual(), QStringLiteral("11222333"));
    // With a questionnaire open, the commands for creating and opening one are switched off, while
    // sending becomes available.
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnCadastrar")));
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("sbAbreCnpj")));
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("mnTransmitir")));
}

TEST_F(NewQuestionnaireTest, WrongCheckDigitsAreRefusedAndNothingIsWritten)
{
    type(QStringLiteral("112223330001"));
    // One above the correct 81, so only the second check digit is wrong. The cursor returns to the
    // root, but all three texts stay in place for correction.
    type(QStringLiteral("82"));
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().text, QStringLiteral("CNPJ inválido"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("CNPJ inválido"));
    EXPECT_FALSE(dialog->btnok->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("mskraiz"));
    EXPECT_EQ(dialog->mskraiz->text(), QStringLiteral("11222333"));
    EXPECT_EQ(dialog->msksufixo->text(), QStringLiteral("0001"));
    EXPECT_EQ(dialog->mskdv->text(), QStringLiteral("82"));

    // OK is disabled, so the handler is called directly. It checks the number again by itself and
    // has its own wording, which tells the two refusals apart.
    dialog->btnokClick();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("CNPJ_ Inválido!!"));
    EXPECT_EQ(companies(), 0);
    EXPECT_EQ(window->mForm(), nullptr);
}

TEST_F(NewQuestionnaireTest, SuffixZerosAreRefusedAtEveryStepWithTheirOwnMessage)
{
    type(QStringLiteral("11222333"));
    type(QStringLiteral("0000"));
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Sufixo da sede inválido!"));
    EXPECT_EQ(focusName(), QStringLiteral("msksufixo"));

    // The exclamation marks tell which step refused: one when the suffix is completed or Enter is
    // pressed in it, two when the cursor enters the check digits, three on OK. The size check
    // shows that Enter raised a second box, as its text equals the first.
    QTest::keyClick(dialog->msksufixo, Qt::Key_Return);
    EXPECT_EQ(boxes->boxes.size(), 2);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Sufixo da sede inválido!"));
    EXPECT_EQ(focusName(), QStringLiteral("msksufixo"));

    // The dialog reacts to the focus change itself: it refuses the suffix and sends the cursor
    // back to it.
    dialog->mskdv->setFocus();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Sufixo da sede inválido!!"));
    EXPECT_EQ(focusName(), QStringLiteral("msksufixo"));

    // The check digits arrive another way (pasted); OK still refuses the suffix.
    dialog->mskdv->setText(QStringLiteral("00"));
    boxes->clear();
    dialog->btnokClick();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Sufixo da sede inválido!!!"));
    EXPECT_EQ(focusName(), QStringLiteral("msksufixo"));
    EXPECT_EQ(dialog->msksufixo->text(), QStringLiteral("0000"));
    EXPECT_EQ(companies(), 0);
}

TEST_F(NewQuestionnaireTest, ARegisteredRootDisablesSuffixAndCheckDigits)
{
    // Registered while the dialog is already open, so the root is looked up in the database when
    // its eighth digit arrives, not from a list read at opening.
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"));
    type(QStringLiteral("11222333"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("Questionário já existente"));
    EXPECT_FALSE(dialog->msksufixo->isEnabled());
    EXPECT_FALSE(dialog->mskdv->isEnabled());
    EXPECT_FALSE(dialog->btnok->isEnabled());

    // A free root enables them again.
    QTest::keyClick(dialog->mskraiz, Qt::Key_Backspace);
    // After the backspace 1122233 is left, and the 4 makes it 11222334, a root with no company.
    type(QStringLiteral("4"));
    EXPECT_EQ(dialog->lblstatus->text(), QStringLiteral("Nada Feito"));
    EXPECT_TRUE(dialog->msksufixo->isEnabled());
    EXPECT_TRUE(dialog->mskdv->isEnabled());
}

TEST_F(NewQuestionnaireTest, KeyFiltersRefuseLettersAndKeepTheText)
{
    type(QStringLiteral("112"));
    // Sent to the field directly, since the box that follows takes the activation away.
    QTest::keyClick(dialog->mskraiz, 'a');
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Erro"));
    EXPECT_EQ(boxes->boxes.first().text, QStringLiteral("Raiz deve ser numérica!"));
    EXPECT_EQ(dialog->mskraiz->text(), QStringLiteral("112"));
    EXPECT_EQ(focusName(), QStringLiteral("mskraiz"));

    // Completes 112 to 11222333, which moves the cursor on to the suffix.
    type(QStringLiteral("22333"));
    QTest::keyClick(dialog->msksufixo, '-');
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Sufixo deve ser numérico!"));
    type(QStringLiteral("0001"));
    QTest::keyClick(dialog->mskdv, 'x');
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Dv deve ser numérico!"));
    EXPECT_TRUE(dialog->mskdv->text().isEmpty());

    // Text that arrives from the clipboard keeps only its digits.
    dialog->mskraiz->setText(QStringLiteral("1.22-3"));
    EXPECT_EQ(dialog->mskraiz->text(), QStringLiteral("1223"));
}

TEST_F(NewQuestionnaireTest, RecoveryAnswerCreatesNothingAndClosesWithTheRootAsCurrentCompany)
{
    // Thirteen digits cross all three fields in one call: eight, four and the first check digit.
    // The last one follows separately and completes the number.
    type(QStringLiteral("1122233300018"));
    type(QStringLiteral("1"));
    boxes->answers = {QMessageBox::Yes};
    dialog->btnokClick();
    // Without a previous-year import in this build the user is told so.
    EXPECT_TRUE(boxes->saw(ShellFeatures::notAvailableText(QStringLiteral("Importar Dados de 2023"))));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(companies(), 0);
    // Choosing recovery closes the dialog as accepted and makes the root the current company,
    // although no InfCad row exists for it. Code that relies on EmpresaAtual cannot take a stored
    // company for granted here.
    EXPECT_EQ(window->state().EmpresaAtual(), QStringLiteral("11222333"));
    EXPECT_FALSE(window->state().ImportacaoDoCadastro);
}
