// The main window's command table against the documented state table of the window, and the menus
// and tool bar that the window builds from it.

#include "GuiTestSupport.h"

#include "ShellCommandTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {
using State = ShellCommandTable::State;

// The state table of the main window as the program's documentation gives it: which commands each of
// the two states (and the start) enables, disables or leaves to others.
struct DocumentedRow {
    const char* commands;   // blank-separated names
    State atStart;
    State companyOpen;
    State afterClose;
};

// Kept by hand and apart from the program's table, so that a slip in either makes them differ.
// IfCompanies occurs just in the start column: once a company has been closed there is one, and
// Enabled is enough. Unchanged leaves the decision to others, as with mnVerErros, which is
// disabled at the start and becomes available when the check has filled its list.
const DocumentedRow kDocumented[] = {
    {"mnCadastrar SbNovoCnpj", State::Enabled, State::Unchanged, State::Enabled},
    {"mnAbrir sbAbreCnpj", State::IfCompanies, State::Unchanged, State::Enabled},
    {"mnFechar spFechar", State::Disabled, State::Enabled, State::Disabled},
    {"mnVerPendencia spcritica", State::Disabled, State::Enabled, State::Disabled},
    {"mnVerErros sbVerErros", State::Disabled, State::Unchanged, State::Disabled},
    {"mnQuestPreenchido sbQuestPre", State::Disabled, State::Enabled, State::Disabled},
    {"mnQuestBranco", State::Enabled, State::Disabled, State::Enabled},
    {"mnBackup SbBackup", State::IfCompanies, State::Disabled, State::Enabled},
    {"mnRestore sbRestore mnImportarArquivo mnImportar SpImportar", State::Enabled, State::Disabled, State::Enabled},
    {"mnReparar sbRepararBanco", State::Enabled, State::Disabled, State::Enabled},
    {"mnSituacaoEmpresas sbSituacaoEmpresas", State::IfCompanies, State::Disabled, State::Enabled},
    {"mnTransmitir sbInternet mnGravar sbSalvaQuestionario", State::IfCompanies, State::Unchanged, State::Enabled},
};

// Splits the rows into single names, which the test below uses to tell the documented commands
// from the rest.
QStringList documentedNames()
{
    QStringList names;
    for (const DocumentedRow& row : kDocumented)
        names << QString::fromLatin1(row.commands).split(QLatin1Char(' '));
    return names;
}
}

// Compares in both directions. The documented commands must have the states of their row, and the
// others the plain set Enabled, Unchanged, Unchanged. A new command with special states therefore
// fails here until it is entered in kDocumented.
TEST(CommandTableTest, TheStatesOfEveryCommandAreThoseOfTheDocumentedStateTable)
{
    for (const DocumentedRow& row : kDocumented) {
        for (const QString& name : QString::fromLatin1(row.commands).split(QLatin1Char(' '))) {
            const ShellCommandTable::Command* command = ShellCommandTable::find(name);
            // find gives a null pointer for a name the table does not have, so the test stops
            // before reading through it.
            ASSERT_NE(command, nullptr) << qPrintable(name);
            EXPECT_EQ(command->atStart, row.atStart) << qPrintable(name);
            EXPECT_EQ(command->companyOpen, row.companyOpen) << qPrintable(name);
            EXPECT_EQ(command->afterClose, row.afterClose) << qPrintable(name);
        }
    }
    // Every other command stays enabled whatever the state.
    const QStringList documented = documentedNames();
    for (const ShellCommandTable::Command& command : ShellCommandTable::commands()) {
        if (documented.contains(command.name))
            continue;
        EXPECT_EQ(command.atStart, State::Enabled) << qPrintable(command.name);
        EXPECT_EQ(command.companyOpen, State::Unchanged) << qPrintable(command.name);
        EXPECT_EQ(command.afterClose, State::Unchanged) << qPrintable(command.name);
    }
}

TEST(CommandTableTest, EachMenuItemSharesItsHandlerWithItsToolButton)
{
    // The menu item comes first and the tool button second. The order matters, because the loop
    // expects the first outside the tool bar and the second in it.
    const QList<QPair<const char*, const char*>> pairs = {
        {"mnCadastrar", "SbNovoCnpj"}, {"mnAbrir", "sbAbreCnpj"},       {"mnFechar", "spFechar"},
        {"mnConfigImp", "SbConfigImp"}, {"mnQuestBranco", "SbQuestBranco"}, {"mnQuestPreenchido", "sbQuestPre"},
        {"mnVerPendencia", "spcritica"}, {"mnVerErros", "sbVerErros"},   {"mnGravar", "sbSalvaQuestionario"},
        {"mnTransmitir", "sbInternet"}, {"TransmitirQuestionrioviaInternet1", "SpeedButton2"},
        {"PesquisarEmpresanaInternet1", "spLocaliza"}, {"mnSair", "SbExit"}, {"mnCalculadora", "SbCalculadora"},
        {"mnBackup", "SbBackup"},       {"mnRestore", "sbRestore"},     {"mnImportar", "SpImportar"},
        {"mnReparar", "sbRepararBanco"}, {"mnConteudo", "SbHelp"},
    };
    for (const auto& [menu, tool] : pairs) {
        const ShellCommandTable::Command* item = ShellCommandTable::find(QString::fromLatin1(menu));
        const ShellCommandTable::Command* button = ShellCommandTable::find(QString::fromLatin1(tool));
        // Both are tested together, as the lines below read through both pointers; the message
        // names the pair, since either may be the missing one.
        ASSERT_TRUE(item && button) << menu << " " << tool;
        EXPECT_NE(item->place, ShellCommandTable::kToolBar) << menu;
        EXPECT_EQ(button->place, ShellCommandTable::kToolBar) << tool;
        // The handlers themselves are compared, so two different ones that happen to do the same
        // would fail.
        EXPECT_TRUE(item->handler == button->handler) << menu << " " << tool;
    }
}

// Adds nothing to ShellFixture. The separate name is needed because GoogleTest does not allow TEST
// and TEST_F in one suite, and CommandTableTest uses TEST.
class CommandTableWindowTest : public ShellFixture {};

TEST_F(CommandTableWindowTest, TheWindowBuildsItsMenusAndToolBarFromTheTable)
{
    QStringList toolBar;
    for (QAction* action : window->ToolBar->actions()) {
        // Separators belong to no command and would upset the comparison with the table.
        if (!action->isSeparator())
            toolBar << action->objectName();
    }
    QStringList fromTable;
    for (const ShellCommandTable::Command& row : ShellCommandTable::commands()) {
        QAction* action = window->command(row.name);
        // Asserted for each row, since the checks that follow read the action.
        ASSERT_NE(action, nullptr) << qPrintable(row.name);
        // The previous-year import's caption and hint are completed with the year by the window.
        EXPECT_TRUE(row.hint.isEmpty() ? action->statusTip().isEmpty() : action->statusTip().startsWith(row.hint))
            << qPrintable(row.name);
        EXPECT_EQ(action->shortcut(), row.shortcut) << qPrintable(row.name);
        EXPECT_EQ(action->isVisible(), row.visible) << qPrintable(row.name);
        // place either is kToolBar or holds the object name of the menu that takes the command, so
        // it decides where the action has to be found.
        if (row.place == ShellCommandTable::kToolBar) {
            fromTable << row.name;
            EXPECT_TRUE(action->toolTip().startsWith(row.hint)) << qPrintable(row.name);
            // The button must bear the command's name as well, not just the action behind it, or
            // it could not be found by name.
            auto* button = window->ToolBar->findChild<QToolButton*>(row.name);
            ASSERT_NE(button, nullptr) << qPrintable(row.name);
        } else {
            // findChild searches all levels below the menu bar, so a submenu is found in the same
            // way as a top menu.
            auto* menu = window->menuBar()->findChild<QMenu*>(row.place);
            ASSERT_NE(menu, nullptr) << qPrintable(row.place);
            EXPECT_TRUE(menu->actions().contains(action)) << qPrintable(row.name);
            // The caption is copied first, because replace changes the string it is called on and
            // the row is constant. A caption without %1 stays as it is. Comparing the beginning
            // lets the window add to the text.
            EXPECT_TRUE(action->text().startsWith(QString(row.caption).replace(QStringLiteral("%1"), QStringLiteral("2024"))))
                << qPrintable(row.name);
        }
    }
    // Compared as lists: the buttons must follow the order of the table, and an action that is not
    // in it fails as well.
    EXPECT_EQ(toolBar, fromTable);

    QStringList bar;
    for (QAction* menu : window->menuBar()->actions())
        bar << menu->text();
    // The ampersand marks the access key of a menu and is part of the text that Qt returns.
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Pendências"), QStringLiteral("F&erramentas"),
                                QStringLiteral("A&juda")}));
    // The print submenu sits after "Configurar Impressora", the import help after "Conteúdo Geral".
    QMenu* arquivo = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnArquivo"));
    const QList<QAction*> items = arquivo->actions();
    const int configura = items.indexOf(window->command(QStringLiteral("mnConfigImp")));
    // indexOf gives -1 for an action that is not there, and configura + 1 would then point to the
    // first item of the menu.
    ASSERT_GE(configura, 0);
    // An action that opens a submenu returns it from menu(); an ordinary command returns null.
    ASSERT_NE(items.value(configura + 1)->menu(), nullptr);
    EXPECT_EQ(items.value(configura + 1)->menu()->objectName(), QStringLiteral("mnImprimir"));
}

TEST_F(CommandTableWindowTest, EachStateSetsTheCommandsItsColumnNames)
{
    registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Construtora Alfa"));
    // The state is set directly, without opening the company, so that just the effect of the
    // table's column is seen.
    window->EstadoEmpresaAberta();
    for (const ShellCommandTable::Command& row : ShellCommandTable::commands()) {
        // Rows with Unchanged are skipped, since the column then does not say what the result
        // should be.
        if (row.companyOpen == State::Enabled || row.companyOpen == State::Disabled)
            EXPECT_EQ(window->isCommandEnabled(row.name), row.companyOpen == State::Enabled) << qPrintable(row.name);
    }
    // Called after the open state on purpose: mnBackup has just been disabled and must come back,
    // while mnFechar goes the other way. From a fresh window some of these commands would already
    // be as expected.
    window->EstadoSemEmpresa();
    for (const ShellCommandTable::Command& row : ShellCommandTable::commands()) {
        if (row.afterClose == State::Enabled || row.afterClose == State::Disabled)
            EXPECT_EQ(window->isCommandEnabled(row.name), row.afterClose == State::Enabled) << qPrintable(row.name);
    }
}
