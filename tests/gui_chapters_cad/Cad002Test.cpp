/*
 * Types into the identification chapter as a user would and checks the row, the messages and the
 * calls the chapter makes to its shell. RecordingShell stands in for the main window: it notes
 * lock changes and the company name and answers the other calls with fixed values. The fixture
 * hands it over before a chapter is opened. The suffix tests follow the lock from typing to a
 * valid, refused or incomplete number.
 */
#include "CadFixture.h"

#include "ChapterNavigator.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "chapters/TmdiCad002.h"
#include "dbaware/TDBEdit.h"

#include <QPlainTextEdit>
#include <QTest>

// The main window as the identification chapter sees it: the lock and the navigator's company name.
class RecordingShell : public ShellCommands, public ChapterNavigator {
public:
    QWidget* shellWidget() override { return nullptr; }
    ProgramState& state() override { return programState; }
    TDmquestionario* dataModule() const override { return nullptr; }
    bool isCommandEnabled(const QString&) const override { return true; }
    void setCommandsEnabled(const QStringList&, bool) override {}
    void EstadoEmpresaAberta() override {}
    void EstadoSemEmpresa() override {}
    void setShellLocked(bool locked) override { locks.append(locked); }
    TmForm* mForm() const override { return nullptr; }
    // The recorder is its own navigator, so company names sent through either route end up in the
    // same object. The cast is needed because this method is const and the result is not.
    ChapterNavigator* navigator() const override { return const_cast<RecordingShell*>(this); }
    TmForm* abreNavegador() override { return nullptr; }
    void preencheCabecalho() override {}
    bool fechaNavegador() override { return true; }
    bool executaCritica() override { return false; }
    bool executaCriticaEMarca(const ErrorMark&) override { return false; }
    ValidationRunner* validacao() const override { return nullptr; }
    void Importar() override {}
    void mnBackupClick() override {}

    int selectedItem() const override { return 3; }
    void selectItem(int) override {}
    void Outline1Click() override {}
    ChapterWindow* currentChapter() const override { return nullptr; }
    void setCompanyName(const QString& razao) override { companyName = razao; }
    void setOutlineEnabled(bool) override {}

    ProgramState programState;
    // Lock calls in order of arrival; the last entry is the current state.
    QList<bool> locks;
    QString companyName;
};

class Cad002Test : public CadFixture {
protected:
    // Runs after the members are built, so the address is that of a finished object, and before a
    // test opens a chapter.
    Cad002Test() { shell = &recording; }
    // The chapters go before the shell they were handed.
    ~Cad002Test() override
    {
        // Derived members are destroyed before the base class. Left to the base, the host and its
        // chapters would outlive the recorder they point to.
        host.reset();
        QApplication::processEvents();
    }

    // Replaces the suffix through real key events, because the chapter reacts to each digit. The
    // focus stays in the field, so the checks made on leaving it do not run yet.
    void typeSuffix(TmdiCad002* window, const QString& suffix)
    {
        window->db002SUFXCNPJ->setFocus();
        window->db002SUFXCNPJ->selectAll();
        QTest::keyClick(window->db002SUFXCNPJ, Qt::Key_Backspace);
        QTest::keyClicks(window->db002SUFXCNPJ, suffix);
        settle();
    }

    RecordingShell recording;
    // Declared after the recorder, which has to exist before this reference is bound to it.
    QList<bool>& locks = recording.locks;
};

TEST_F(Cad002Test, AValidSuffixFillsTheCheckDigitsAndLiftsTheLock)
{
    auto* window = open<TmdiCad002>();
    // Emptied first, so the 81 expected below can only come from the typed suffix. Root 11222333
    // with 0001 gives 8 and then 1 as check digits.
    setCol("DVCNPJ", QVariant());
    typeSuffix(window, QStringLiteral("0001"));
    EXPECT_EQ(col("SUFXCNPJ"), QStringLiteral("0001"));
    EXPECT_EQ(col("DVCNPJ"), QStringLiteral("81"));
    EXPECT_EQ(window->db002CNPJ->text(), QStringLiteral("81"));
    ASSERT_FALSE(locks.isEmpty());
    EXPECT_TRUE(locks.contains(true));    // locked while typing
    EXPECT_FALSE(locks.last());           // unlocked at the end
    EXPECT_FALSE(window->isLocked());
    EXPECT_TRUE(window->HintAtiv->isHidden());
    // The identity follows into the alternative columns.
    EXPECT_EQ(col("SUFXALT"), QStringLiteral("0001"));
    EXPECT_EQ(col("DVALT"), QStringLiteral("81"));
}

// The fourth zero completes an invalid suffix. The chapter reports it and takes that digit back,
// leaving 000 in both field and column, and the lock stays on until a valid suffix is typed.
TEST_F(Cad002Test, SuffixOfZerosIsRefusedAndTheLockStays)
{
    auto* window = open<TmdiCad002>();
    typeSuffix(window, QStringLiteral("0000"));
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.first().kind, QStringLiteral("Erro"));
    EXPECT_EQ(ui.messages.first().text, QStringLiteral("Sede inválida."));
    EXPECT_EQ(col("SUFXCNPJ"), QStringLiteral("000"));
    EXPECT_EQ(window->db002SUFXCNPJ->text(), QStringLiteral("000"));
    EXPECT_TRUE(window->isLocked());
    EXPECT_TRUE(locks.last());
    EXPECT_FALSE(window->HintAtiv->isHidden());
}

TEST_F(Cad002Test, LeavingAShortSuffixAsksForFourDigits)
{
    auto* window = open<TmdiCad002>();
    typeSuffix(window, QStringLiteral("12"));
    // The length is checked when the focus leaves the field. Two digits are too few, so the
    // chapter shows the message and brings the focus back.
    window->db002RAZAO->setFocus();
    settle();
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.lastText(), QStringLiteral("É obrigatório o preenchimento dos quatro dígitos."));
    EXPECT_TRUE(window->isLocked());
    EXPECT_TRUE(window->db002SUFXCNPJ->hasFocus());
}

TEST_F(Cad002Test, TheNameIsKeptInCapitalsAndCopiedToTheAlternativeColumns)
{
    auto* window = open<TmdiCad002>();
    window->db002RAZAO->setFocus();
    window->db002RAZAO->selectAll();
    // The trailing space is deliberate: the columns keep it, while the name given to the navigator
    // once the focus has moved on is trimmed.
    typeText(window->db002RAZAO, QStringLiteral("nova razão "));
    EXPECT_EQ(col("RAZAO"), QStringLiteral("NOVA RAZÃO "));
    EXPECT_EQ(col("RAZAOALT"), QStringLiteral("NOVA RAZÃO "));
    EXPECT_EQ(col("RAIZALT"), QStringLiteral("11222333"));
    window->db002SUFXCNPJ->setFocus();
    settle();
    EXPECT_EQ(recording.companyName, QStringLiteral("NOVA RAZÃO"));
    EXPECT_FALSE(window->db002EMPRESA->isEnabled());
    EXPECT_FALSE(window->db002CNPJ->isEnabled());
    EXPECT_TRUE(window->db002UF->isHidden());
}
