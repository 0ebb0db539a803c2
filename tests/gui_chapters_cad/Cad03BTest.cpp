/*
 * Checks the chapter window TmdiCad03B, where a unit's CNPJ suffix decides which address controls
 * are open and what the row holds. Tests start from a head office row with a full address, may add
 * unit columns with setCol, open the window and then type or click. Suffix 9999 goes with the
 * group box, the head office's own suffix with the copy box. In both cases the suffix, its check
 * digits, the address columns and the enabled controls have to change together. Two closing tests
 * follow the edited row into the database.
 */
#include "CadFixture.h"

#include "chapters/AddressRules.h"
#include "chapters/CadastralCopies.h"
#include "chapters/TSelectComboBox.h"
#include "chapters/TmdiCad03B.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "register/Cnpj.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTest>

// A head office with a full address in Belo Horizonte.
class Cad03BTest : public CadFixture {
protected:
    // The base constructor has already opened the company, so these values go into its open row
    // before any chapter window exists.
    Cad03BTest()
    {
        const QList<QPair<const char*, QString>> office = {
            {"SIGLAUF", QStringLiteral("MG")},        {"CODUFEMP", QStringLiteral("31")},  {"MUNICIP", QStringLiteral("Belo Horizonte")},
            {"CODMUNEMP", QStringLiteral("06200")},   {"NDISTREMP", QString()},            {"CODDISTREMP", QStringLiteral("05")},
            {"DESC_LOG", QStringLiteral("Avenida")},  {"LOGRAD", QStringLiteral("Afonso Pena")}, {"NUMLOG", QStringLiteral("1500")},
            {"COMPLEM", QStringLiteral("sala 3")},    {"BAIRRO", QStringLiteral("CENTRO")}, {"CODBAIRROEMP", QStringLiteral("3106200050104")},
            {"CEP", QStringLiteral("30130000")},      {"DDD", QStringLiteral("31")},       {"TELEFONE", QStringLiteral("32221111")},
            {"FAX", QStringLiteral("32221112")},      {"MUDLOGEMP", QStringLiteral("2")}};
        for (const auto& [column, value] : office)
            setCol(column, value.isEmpty() ? QVariant() : QVariant(value));
    }

    // Replaces the suffix as a user would, without leaving the field, so what the tests see
    // afterwards comes from typing alone. With an empty suffix only the Backspace has an effect,
    // which leaves the field cleared.
    void typeSuffix(TmdiCad03B* window, const QString& suffix)
    {
        window->db03bUCALT->setFocus();
        window->db03bUCALT->selectAll();
        QTest::keyClick(window->db03bUCALT, Qt::Key_Backspace);
        QTest::keyClicks(window->db03bUCALT, suffix);
        settle();
    }

    // Takes the columns from CadastralCopies, so the check follows that list. MUDLOGUC cannot be
    // on it, as one test expects this check to pass while MUDLOGUC holds "3".
    void expectUnitAddressEmpty()
    {
        for (const QString& column : CadastralCopies::unitAddressColumns())
            EXPECT_TRUE(cad().isNull(column)) << column.toStdString();
    }
};

TEST_F(Cad03BTest, TheGroupBoxSetsSuffix9999WithItsCheckDigitsAndEmptiesTheAddress)
{
    setCol("UCALT", QStringLiteral("0002"));
    setCol("NOMLOGUC", QStringLiteral("RUA VELHA"));
    setCol("SGLUFUC", QStringLiteral("SP"));
    auto* window = open<TmdiCad03B>();
    window->chkgrupoemp->click();
    EXPECT_EQ(col("UCALT"), QStringLiteral("9999"));
    // The check digits belong to the 12-digit base: the eight-digit root 11222333 followed by
    // 9999.
    EXPECT_EQ(col("DVUCALT"), Cnpj::DigitosVerificadores(QStringLiteral("112223339999")));
    expectUnitAddressEmpty();
    EXPECT_FALSE(window->db03bUCALT->isEnabled());
    EXPECT_FALSE(window->chkcopend->isEnabled());
    EXPECT_TRUE(window->db03bSGLUFUC->isEnabled());

    // A second click is not an undo: the former suffix 0002 does not come back. Without a suffix
    // the state list is locked.
    window->chkgrupoemp->click();
    EXPECT_TRUE(cad().isNull(QStringLiteral("UCALT")));
    EXPECT_TRUE(cad().isNull(QStringLiteral("DVUCALT")));
    EXPECT_TRUE(window->db03bUCALT->isEnabled());
    EXPECT_TRUE(window->chkcopend->isEnabled());
    EXPECT_FALSE(window->db03bSGLUFUC->isEnabled());
}

TEST_F(Cad03BTest, TheCopyBoxCopiesTheHeadOfficeAndLocksTheUnitAddress)
{
    setCol("UCALT", QStringLiteral("0002"));
    auto* window = open<TmdiCad03B>();
    window->chkcopend->click();
    EXPECT_EQ(col("UCALT"), QStringLiteral("0001"));
    // Modulo 11 for 112223330001: the first weighted sum is 102, remainder 3, digit 11 - 3 = 8.
    // With that 8 included the second sum is 120, remainder 10, digit 11 - 10 = 1.
    EXPECT_EQ(col("DVUCALT"), QStringLiteral("81"));
    EXPECT_EQ(col("NOMLOGUC"), QStringLiteral("AFONSO PENA"));
    EXPECT_EQ(col("COMPLUC"), QStringLiteral("SALA 3"));
    EXPECT_EQ(col("NUMLOGUC"), QStringLiteral("1500"));
    EXPECT_EQ(col("BAIRROUC"), QStringLiteral("CENTRO"));
    EXPECT_EQ(col("CODBAIRROUC"), QStringLiteral("3106200050104"));
    EXPECT_EQ(col("CEPUC"), QStringLiteral("30130000"));
    EXPECT_EQ(col("DDDUC"), QStringLiteral("31"));
    EXPECT_EQ(col("TELUC"), QStringLiteral("32221111"));
    EXPECT_EQ(col("FAXUC"), QStringLiteral("32221112"));
    EXPECT_EQ(col("SGLUFUC"), QStringLiteral("MG"));
    EXPECT_EQ(col("CODUFUC"), QStringLiteral("31"));
    EXPECT_EQ(col("NMUNUC"), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(col("CODMUNUC"), QStringLiteral("06200"));
    EXPECT_EQ(col("CODDISTRUC"), QStringLiteral("05"));
    EXPECT_EQ(col("MUDLOGUC"), QStringLiteral("2"));
    EXPECT_EQ(col("DESC_LOG_UC"), QStringLiteral("Avenida"));
    for (QWidget* control : QList<QWidget*>{window->db03bNOMLOGUC, window->db03bNUMLOGUC, window->db03bCOMPLUC, window->db03bCEPUC,
                                            window->db03BDDDUC, window->db03BTELUC, window->db03bSGLUFUC, window->db03BNMUNUC,
                                            window->db03BNDISTRUC, window->DB03BDESC_LOG_UC, window->cbxBairros})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(window->chkgrupoemp->isEnabled());
    EXPECT_FALSE(window->DB03BMudLogUC->isHidden());
    EXPECT_TRUE(window->DB03BMudLogUC1->isHidden());
    EXPECT_EQ(window->db03BNMUNUC->currentText(), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(window->DB03BDESC_LOG_UC->currentText(), QStringLiteral("Avenida"));

    window->chkcopend->click();
    EXPECT_TRUE(cad().isNull(QStringLiteral("UCALT")));
    EXPECT_TRUE(cad().isNull(QStringLiteral("DVUCALT")));
    EXPECT_TRUE(cad().isNull(QStringLiteral("DESC_LOG_UC")));
    expectUnitAddressEmpty();
    // A Qt widget inside a disabled parent reports itself disabled, so the street field has to be
    // enabled only if the panel is.
    EXPECT_TRUE(window->db03bNOMLOGUC->isEnabled() || !window->panEnderecoUC->isEnabled());
    EXPECT_TRUE(window->chkgrupoemp->isEnabled());
    EXPECT_EQ(host->focusWidget(), window->db03bUCALT);
}

TEST_F(Cad03BTest, TypingTheHeadOfficeSuffixCopiesTheHeadOfficeByItself)
{
    auto* window = open<TmdiCad03B>();
    EXPECT_FALSE(window->db03bSGLUFUC->isEnabled());
    typeSuffix(window, QStringLiteral("0003"));
    // 0003 is a complete suffix but not the head office's, so it gets check digits and an open
    // state list and leaves the copy box unchecked.
    EXPECT_EQ(col("DVUCALT"), Cnpj::DigitosVerificadores(QStringLiteral("112223330003")));
    EXPECT_FALSE(window->chkcopend->isChecked());
    EXPECT_TRUE(window->db03bSGLUFUC->isEnabled());
    EXPECT_FALSE(window->DB03BMudLogUC1->isDataReadOnly());

    // 0001 equals the SUFXCNPJ that the fixture stored, which checks the box and copies the
    // address without a click.
    typeSuffix(window, QStringLiteral("0001"));
    EXPECT_TRUE(window->chkcopend->isChecked());
    EXPECT_EQ(col("DVUCALT"), QStringLiteral("81"));
    EXPECT_EQ(col("NMUNUC"), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(col("CEPUC"), QStringLiteral("30130000"));
}

TEST_F(Cad03BTest, EmptyingTheSuffixEmptiesTheUnitButKeepsANewCompanyAnswer)
{
    setCol("UCALT", QStringLiteral("0002"));
    setCol("DVUCALT", QStringLiteral("62"));
    setCol("SGLUFUC", QStringLiteral("SP"));
    setCol("CODUFUC", QStringLiteral("35"));
    setCol("NMUNUC", QStringLiteral("Campinas"));
    setCol("TELUC", QStringLiteral("12345678"));
    setCol("MUDLOGUC", QStringLiteral("3"));
    setCol("MUDLOGEMP", QStringLiteral("3"));
    auto* window = open<TmdiCad03B>();
    EXPECT_FALSE(window->DB03BMudLogUC->isHidden());
    typeSuffix(window, QString());
    EXPECT_TRUE(cad().isNull(QStringLiteral("UCALT")));
    EXPECT_TRUE(cad().isNull(QStringLiteral("DVUCALT")));
    expectUnitAddressEmpty();
    // MUDLOGUC is the exception to the emptying: answer 3 survives, and both radio groups turn
    // read-only while there is no suffix.
    EXPECT_EQ(col("MUDLOGUC"), QStringLiteral("3"));
    EXPECT_TRUE(window->DB03BMudLogUC->isDataReadOnly());
    EXPECT_TRUE(window->DB03BMudLogUC1->isDataReadOnly());
    EXPECT_FALSE(window->db03bSGLUFUC->isEnabled());
    EXPECT_TRUE(window->db03bDVUCALT->text().isEmpty());
}

TEST_F(Cad03BTest, AGroupUnitOpensWithTheBoxCheckedAndTheSuffixLocked)
{
    setCol("UCALT", QStringLiteral("9999"));
    // "00" does not match suffix 9999; opening the window has to replace it with the digits
    // computed from the suffix.
    setCol("DVUCALT", QStringLiteral("00"));
    // With MUDLOGEMP empty this test expects DB03BMudLogUC1 to show, where the copy test, with
    // MUDLOGEMP at "2", expects DB03BMudLogUC.
    setCol("MUDLOGEMP", QVariant());
    auto* window = open<TmdiCad03B>();
    EXPECT_TRUE(window->chkgrupoemp->isChecked());
    EXPECT_FALSE(window->db03bUCALT->isEnabled());
    EXPECT_FALSE(window->chkcopend->isEnabled());
    EXPECT_EQ(col("DVUCALT"), Cnpj::DigitosVerificadores(QStringLiteral("112223339999")));
    EXPECT_TRUE(window->DB03BMudLogUC->isHidden());
    EXPECT_FALSE(window->DB03BMudLogUC1->isHidden());
    EXPECT_FALSE(window->DB03BMudLogUC1->isDataReadOnly());
}

TEST_F(Cad03BTest, AUnitWithTheHeadOfficesIdentityOpensAsACopy)
{
    setCol("UCALT", QStringLiteral("0001"));
    setCol("DVUCALT", QStringLiteral("81"));
    // A street that differs from the head office's shows that opening copies again: the suffix and
    // check digits alone make the unit a copy, and the stored street is overwritten.
    setCol("NOMLOGUC", QStringLiteral("OUTRA RUA"));
    auto* window = open<TmdiCad03B>();
    EXPECT_TRUE(window->chkcopend->isChecked());
    EXPECT_EQ(col("NOMLOGUC"), QStringLiteral("AFONSO PENA"));
    EXPECT_FALSE(window->db03bNOMLOGUC->isEnabled());
    EXPECT_FALSE(window->db03bSGLUFUC->isEnabled());
}

TEST_F(Cad03BTest, TheStreetNumberTakesSForSemNumeroAndANameOfDigitsIsRefused)
{
    // The street fields open only once the unit has its state and municipality, so these are set
    // before the window opens.
    setCol("UCALT", QStringLiteral("0002"));
    setCol("SGLUFUC", QStringLiteral("MG"));
    setCol("CODUFUC", QStringLiteral("31"));
    setCol("NMUNUC", QStringLiteral("Contagem"));
    setCol("CODMUNUC", QStringLiteral("18601"));
    auto* window = open<TmdiCad03B>();
    ASSERT_TRUE(window->panEnderecoUC->isEnabled());
    window->db03bNUMLOGUC->setFocus();
    QTest::keyClick(window->db03bNUMLOGUC, Qt::Key_S);
    EXPECT_EQ(col("NUMLOGUC"), QStringLiteral("S/N"));
    EXPECT_EQ(host->focusWidget(), window->db03bCOMPLUC);
    window->db03bNUMLOGUC->setFocus();
    // The caret stands behind "S/N" with nothing selected; the digits must still replace the whole
    // text, giving "12" and not "S/N12".
    window->db03bNUMLOGUC->end(false);
    QTest::keyClicks(window->db03bNUMLOGUC, QStringLiteral("12"));
    EXPECT_EQ(col("NUMLOGUC"), QStringLiteral("12"));

    // The message box is modal and would block the test, so the answerer has to exist before focus
    // leaves the street name. Its timer fires every 10 ms, so the 60 ms wait leaves room for
    // several ticks.
    ModalAnswerer answers;
    window->db03bNOMLOGUC->setFocus();
    QTest::keyClicks(window->db03bNOMLOGUC, QStringLiteral("123"));
    window->db03bCOMPLUC->setFocus();
    settle();
    QTest::qWait(60);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.texts[0], QStringLiteral("Campo inválido. Este campo não pode conter apenas números"));
    QApplication::setActiveWindow(host.get());
    settle();
    EXPECT_EQ(host->focusWidget(), window->db03bNOMLOGUC);
}

TEST_F(Cad03BTest, ClosingSavesTheRowAndKeepsItInEditMode)
{
    setCol("UCALT", QStringLiteral("0002"));
    auto* window = open<TmdiCad03B>();
    EXPECT_TRUE(window->isReady());
    // The value goes to the row behind the window, while the SELECT below reads the table itself,
    // so a match means that closing has posted the edit.
    setCol("TELUC", QStringLiteral("55554444"));
    window->FormClose();
    EXPECT_FALSE(window->isReady());
    EXPECT_TRUE(cad().isEditing());
    EXPECT_EQ(db.db().select(QStringLiteral("SELECT TELUC FROM InfCad")).value(0, QStringLiteral("TELUC")).toString(),
              QStringLiteral("55554444"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(Cad03BTest, AFailedSaveOnCloseIsReportedWithTheQueryName)
{
    auto* window = open<TmdiCad03B>();
    setCol("TELUC", QStringLiteral("55554444"));
    // From here on SQLite aborts each UPDATE of InfCad, so the save fails inside the database.
    db.db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON InfCad BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    window->FormClose();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("Erro"));
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Não foi possível efetuar a gravação de: QryCad\r\ncom a seguinte mensagem: \r\n")))
        << ui.messages[0].text.toStdString();
    // A failed save must not lose the edit: the row still holds the new telephone.
    EXPECT_EQ(col("TELUC"), QStringLiteral("55554444"));
    // The fixture's destructor still closes the company, so updates are allowed again before it
    // runs.
    db.db().execute(QStringLiteral("DROP TRIGGER refuse"));
}

TEST_F(Cad03BTest, ChangingTheUnitStateEmptiesItsMunicipalityStreetAndTelephone)
{
    setCol("UCALT", QStringLiteral("0002"));
    setCol("SGLUFUC", QStringLiteral("MG"));
    setCol("CODUFUC", QStringLiteral("31"));
    setCol("NMUNUC", QStringLiteral("Contagem"));
    setCol("CODMUNUC", QStringLiteral("18601"));
    setCol("NOMLOGUC", QStringLiteral("RUA A"));
    setCol("DESC_LOG_UC", QStringLiteral("Rua"));
    setCol("DDDUC", QStringLiteral("31"));
    setCol("TELUC", QStringLiteral("33334444"));
    setCol("FAXUC", QStringLiteral("33334445"));
    auto* window = open<TmdiCad03B>();
    ASSERT_TRUE(window->db03bSGLUFUC->isEnabled());
    EXPECT_EQ(window->db03BNMUNUC->currentText(), QStringLiteral("Contagem"));
    // choose also emits activated, which setCurrentIndex alone does not, since that signal marks a
    // choice made by the user.
    choose(window->db03bSGLUFUC, QStringLiteral("DF"));
    EXPECT_EQ(col("CODUFUC"), QStringLiteral("53"));
    for (const char* column : {"NMUNUC", "CODMUNUC", "NOMLOGUC", "DESC_LOG_UC", "DDDUC", "TELUC", "FAXUC"})
        EXPECT_TRUE(cad().isNull(QLatin1String(column))) << column;
    // The emptying cascades: a new state clears the municipality, and without one the address
    // panel stays closed until the next choice fills it.
    EXPECT_FALSE(window->panEnderecoUC->isEnabled());
    choose(window->db03BNMUNUC, QStringLiteral("Brasília"));
    EXPECT_TRUE(window->DB03BDESC_LOGDF_UC->isEnabled());
    EXPECT_GT(window->DB03BDESC_LOGDF_UC->count(), 5);
    EXPECT_EQ(col("CODMUNUC"), QStringLiteral("00108"));
    EXPECT_TRUE(window->panEnderecoUC->isEnabled());
    EXPECT_TRUE(window->db03BNDISTRUC->isEnabled());
}
