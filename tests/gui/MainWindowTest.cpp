/*
 * Tests the main window as a whole: which commands are enabled at each stage, its captions and
 * status bar, the welcome notice, what closing a company or the program does, and the repair
 * command. The fixture supplies a new window and a database without companies for each test, and
 * the tests move it on by registering, opening and closing a company in that order. Results are
 * read from the window's state, its widgets, the recorded message boxes and the database or its
 * files. Commands are looked up by name, so a renamed command fails here.
 */
#include "GuiTestSupport.h"

#include "ChapterWindow.h"
#include "ShellFeatures.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "context/IListaErros.h"
#include "store/Database.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <QFile>

namespace {
// Enabled state of every command of the state table: at start with no company, at start with
// companies, with a company open, and after it was closed.
struct CommandRow {
    // The four flags follow the order in which the first test goes through the stages; each is
    // compared with isCommandEnabled for the named command.
    const char* name;
    bool startEmpty;
    bool startWithCompanies;
    bool open;
    bool afterClose;
};

// Most rows come in pairs, a menu item and its tool button, which must agree. Being enabled says
// nothing about being visible: mnImportar and mnGravar are hidden but still have their states
// checked.
const CommandRow kCommandTable[] = {
    {"mnCadastrar", true, true, false, true},        {"SbNovoCnpj", true, true, false, true},
    {"mnAbrir", false, true, false, true},           {"sbAbreCnpj", false, true, false, true},
    {"mnFechar", false, false, true, false},         {"spFechar", false, false, true, false},
    {"mnVerPendencia", false, false, true, false},   {"spcritica", false, false, true, false},
    {"mnVerErros", false, false, false, false},      {"sbVerErros", false, false, false, false},
    {"mnQuestPreenchido", false, false, true, false}, {"sbQuestPre", false, false, true, false},
    {"mnQuestBranco", true, true, false, true},      {"mnBackup", false, true, false, true},
    {"SbBackup", false, true, false, true},          {"mnRestore", true, true, false, true},
    {"sbRestore", true, true, false, true},          {"mnImportarArquivo", true, true, false, true},
    {"mnImportar", true, true, false, true},         {"SpImportar", true, true, false, true},
    {"mnReparar", true, true, false, true},          {"sbRepararBanco", true, true, false, true},
    {"mnTransmitir", false, true, true, true},       {"sbInternet", false, true, true, true},
    {"mnGravar", false, true, true, true},           {"sbSalvaQuestionario", false, true, true, true},
};

// The pointer to member picks the column to compare, so one loop serves all four stages. A command
// that does not exist ends the loop at once, while a wrong state is reported and the loop goes on;
// the name and the stage are in the message.
void expectStates(TFrmQariInf& window, bool CommandRow::*column, const char* when)
{
    for (const CommandRow& row : kCommandTable) {
        ASSERT_NE(window.command(QString::fromLatin1(row.name)), nullptr) << row.name;
        EXPECT_EQ(window.isCommandEnabled(QString::fromLatin1(row.name)), row.*column) << row.name << " " << when;
    }
}
}

class MainWindowTest : public ShellFixture {};

TEST_F(MainWindowTest, CommandStatesFollowTheCompanyBeingOpenedAndClosed)
{
    showMainWindow();
    expectStates(*window, &CommandRow::startEmpty, "at start, no company");

    // Registering alone is enough to change the states, because registerCompany refreshes the
    // commands itself.
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Construtora Alfa"));
    expectStates(*window, &CommandRow::startWithCompanies, "at start, companies registered");

    openCompany(QStringLiteral("11222333"));
    expectStates(*window, &CommandRow::open, "company open");
    EXPECT_EQ(window->state().EmpresaAtual(), QStringLiteral("11222333"));
    // The label joins the three parts given at registration, 11222333, 0001 and 81, and adds the
    // punctuation.
    EXPECT_EQ(window->mForm()->LblCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(window->mForm()->LblRazao->text(), QStringLiteral("Construtora Alfa"));

    window->handlers().mnFecharClick();
    EXPECT_EQ(window->mForm(), nullptr);
    EXPECT_TRUE(window->state().EmpresaAtual().isEmpty());
    expectStates(*window, &CommandRow::afterClose, "after closing");
    EXPECT_FALSE(window->Panel2->isVisible());
}

TEST_F(MainWindowTest, CaptionsHintsAndStatusBar)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QARI - 2024"));
    EXPECT_EQ(window->command(QStringLiteral("mnCadastrar"))->text(), QStringLiteral("&Cadastrar CNPJ"));
    // The double space and the one at the end belong to the expected text.
    EXPECT_EQ(window->command(QStringLiteral("SbNovoCnpj"))->toolTip(), QStringLiteral("Cadastrar  CNPJ "));
    EXPECT_EQ(window->command(QStringLiteral("mnImportar"))->text(), QStringLiteral("Importar Dados de 2023"));
    EXPECT_EQ(window->command(QStringLiteral("SpImportar"))->toolTip(), QStringLiteral("Importar Dados de 2023"));
    // The window has not been shown in this test. That does not matter here, because an action's
    // visible flag is its own and does not depend on the window.
    EXPECT_FALSE(window->command(QStringLiteral("mnImportar"))->isVisible());
    EXPECT_FALSE(window->command(QStringLiteral("mnGravar"))->isVisible());
    EXPECT_EQ(window->command(QStringLiteral("mnReparar"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(window->command(QStringLiteral("mnConteudo"))->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(window->statusHint->text(), QStringLiteral("Pronto..."));
    EXPECT_EQ(window->statusVersion->text(), QStringLiteral("Versão 1.01 - 30/04/2025"));
    for (const QString& tool : {QStringLiteral("SbNovoCnpj"), QStringLiteral("spcritica"), QStringLiteral("SbExit")})
        EXPECT_FALSE(window->command(tool)->icon().isNull()) << tool.toStdString();

    // A hint reaches the status bar; an empty one brings back "Pronto...".
    QStatusTipEvent tip(QStringLiteral("Abrir CNPJ"));
    // sendEvent delivers the event before it returns, so the label can be read on the next line.
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(window->statusHint->text(), QStringLiteral("Abrir CNPJ"));
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(window.get(), &none);
    EXPECT_EQ(window->statusHint->text(), QStringLiteral("Pronto..."));
}

TEST_F(MainWindowTest, WelcomeNoticeIsShownOnTheFirstActivationOnly)
{
    showMainWindow();
    // The notice has already been answered inside showMainWindow; the count is kept to compare
    // with after the second activation.
    const int shown = boxes->boxes.size();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Informação!"));

    auto* other = new QWidget;
    other->show();
    other->activateWindow();
    (void)QTest::qWaitForWindowActive(other);   // the offscreen platform may not report activation
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get());
    // Gives a second notice time to appear and be recorded: the answerer looks every 5 ms, so 50
    // ms is about ten looks.
    QTest::qWait(50);
    EXPECT_EQ(boxes->boxes.size(), shown);
    delete other;
}

// No part is registered with the shell, since the fixture clears the features first, so each
// command falls back to the notice. A company is registered because trigger does nothing on a
// disabled action, and mnTransmitir and mnBackup are disabled without one.
TEST_F(MainWindowTest, CommandsOfLaterPartsSayTheyAreNotAvailable)
{
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"));
    struct Case {
        const char* command;
        const char* function;
    } cases[] = {
        {"mnTransmitir", "Gravar Questionário para envio ao ZENA"},
        {"SpeedButton2", "Transmitir Questionário via Internet"},
        {"mnObterRecibo", "Obter Recibo de Entrega"},
        {"mnBackup", "Cópia de Segurança"},
        {"mnRestore", "Restaurar Dados"},
        {"SpImportar", "Importar Dados de 2023"},
        {"mnImportarArquivo", "Importar Questionários"},
        {"mnQuestBranco", "Imprimir Questionário"},
        {"btnListaProd", "Consultar Lista de Produtos"},
    };
    for (const Case& c : cases) {
        // Cleared for each command, so that the count of one below belongs to this command alone.
        boxes->clear();
        window->command(QString::fromLatin1(c.command))->trigger();
        ASSERT_EQ(boxes->boxes.size(), 1) << c.command;
        EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Informação!"));
        EXPECT_EQ(boxes->boxes.first().text, ShellFeatures::notAvailableText(QString::fromUtf8(c.function))) << c.command;
    }
}

TEST_F(MainWindowTest, ClosingRunsTheCheckAndRecordsMarkAndWorkstation)
{
    // A freshly registered company lacks most of its data: the check finds errors.
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"));
    // 70 characters, ten more than end up in the column: NOMEMAQ is expected to hold the first 60.
    // It is set before closing, because the value is written then.
    window->state().TextoEstacao = QString(70, QLatin1Char('x'));
    openCompany(QStringLiteral("11222333"));
    window->handlers().mnFecharClick();
    ASSERT_EQ(window->mForm(), nullptr);
    EXPECT_TRUE(window->state().TemPendencias);
    // Read from the database after closing, so it shows what was stored and not what the window
    // remembers. MARCAERRO holds E because the check found errors.
    const ResultSet row = database->db().select(QStringLiteral("select MARCAERRO, NOMEMAQ from InfCad where EMPRESA = '11222333'"));
    EXPECT_EQ(row.value(0, QStringLiteral("MARCAERRO")).toString(), QStringLiteral("E"));
    EXPECT_EQ(row.value(0, QStringLiteral("NOMEMAQ")).toString(), QString(60, QLatin1Char('x')));
    // The list goes with the company.
    EXPECT_EQ(window->lstListErros->topLevelItemCount(), 0);
    EXPECT_FALSE(window->Panel2->isVisible());
}

TEST_F(MainWindowTest, ClosingIsRefusedWhileAChapterLocksTheShell)
{
    window->setShellLocked(true);
    // Passes if either the exit button or the whole tool bar is disabled, since both keep the user
    // from clicking it.
    EXPECT_FALSE(window->command(QStringLiteral("SbExit"))->isEnabled() && window->ToolBar->isEnabled());
    EXPECT_FALSE(window->mnFerramentas->isEnabled());
    // close returns false when the window refuses the close event, which it does here after
    // showing one notice.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Aviso!"));
    // Only the fixed beginning is compared; the text goes on after the blank line.
    EXPECT_TRUE(boxes->boxes.first().text.startsWith(QStringLiteral("Sistema não pode ser fechado por que há uma operação pendente, em\n\n")));
    // Lifted again so that the fixture does not take down a window that is still locked.
    window->setShellLocked(false);
}

// copyTable puts each copy in an exchange file of its own. Two names with different prefixes are
// used, GInfCad and BkpRstInfJust, and both files must be gone after closing.
TEST_F(MainWindowTest, ClosingDeletesLeftoverExchangeTables)
{
    Database& db = database->db();
    db.copyTable(QStringLiteral("InfCad"), QStringLiteral("GInfCad"));
    db.copyTable(QStringLiteral("InfJust"), QStringLiteral("BkpRstInfJust"));
    // Without this check, a copy that was never written would let the later checks pass for
    // nothing.
    ASSERT_TRUE(QFile::exists(db.exchangeFilePath(QStringLiteral("GInfCad"))));
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFile::exists(db.exchangeFilePath(QStringLiteral("GInfCad"))));
    EXPECT_FALSE(QFile::exists(db.exchangeFilePath(QStringLiteral("BkpRstInfJust"))));
}

TEST_F(MainWindowTest, ContextInterfacesArePublishedAndWriteOnlyChanges)
{
    showMainWindow();
    // The state object implements both interfaces, and its address can differ for each base, so it
    // is cast to the interface before comparing.
    EXPECT_EQ(IContextoQari::instance(), static_cast<IContextoQari*>(&window->state()));
    EXPECT_EQ(IApoioValidacao::instance(), static_cast<IApoioValidacao*>(&window->state()));
    EXPECT_EQ(IContextoQari::instance()->AnoPesquisa(), QStringLiteral("2024"));
    EXPECT_EQ(IContextoQari::instance()->ListaErros()->count(), 0);
    // An entry added through the interface must appear in the window's error list at once, as both
    // stand for the same list.
    IContextoQari::instance()->ListaErros()->add(QStringLiteral(" 016: Capítulo A item 9."), 21);
    EXPECT_EQ(window->lstListErros->topLevelItemCount(), 1);
    EXPECT_LE(window->state().TextoEstacao.size(), 60);
    // The window is destroyed early to show that both instance pointers go back to null with it.
    // TearDown accepts a window that is already gone.
    window.reset();
    EXPECT_EQ(IContextoQari::instance(), nullptr);
    EXPECT_EQ(IApoioValidacao::instance(), nullptr);
}

TEST_F(MainWindowTest, RepairReportsSuccessOnlyWhenEveryTableWasRepaired)
{
    window->handlers().mnRepararClick();
    ASSERT_EQ(boxes->boxes.size(), 1);
    EXPECT_EQ(boxes->boxes.first().text, QStringLiteral("Banco de dados reparado com sucesso!"));

    boxes->clear();
    // With one table missing the repair shows no box at all, neither the success message nor
    // another one.
    database->db().execute(QStringLiteral("DROP TABLE InfProdNovo"));
    window->handlers().mnRepararClick();
    EXPECT_TRUE(boxes->boxes.isEmpty());
}

TEST_F(MainWindowTest, ScreenshotWithACompanyOpen)
{
    showMainWindow();
    window->resize(1280, 800);
    // Lets the resize and the painting be processed before the picture is taken.
    QTest::qWait(50);
    ASSERT_TRUE(window->grab().save(testsupport::outputDir() + QStringLiteral("/main_window_start.png")));
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"),
                    QStringLiteral("Construtora Exemplo Ltda"));
    openCompany(QStringLiteral("11222333"));
    // The error position is filled in by hand, as no entry is chosen from the list here. All the
    // fields have to be set before Outline1Click, which runs with them in place.
    window->state().Navegacao.CodigoErro = QStringLiteral("016");
    window->state().Navegacao.TipoErro = 21;
    window->state().Navegacao.QtdCamposErro = 2;
    window->state().Navegacao.PosicaoErro = 1;
    window->state().Navegacao.NavegandoErro = true;
    window->mForm()->Outline1Click();
    QTest::qWait(100);
    const QString path = testsupport::outputDir() + QStringLiteral("/main_window_company_open.png");
    ASSERT_TRUE(window->grab().save(path));
    EXPECT_TRUE(QFile::exists(path));
}
