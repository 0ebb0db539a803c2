/*
 * Runs the main window: it creates the commands from ShellCommandTable, places the error panel
 * above the MDI area, and keeps the commands in step with whether a company is open. FormCreate
 * publishes the program state first, because what is built after it reads that state;
 * attachDataModule later supplies the database and its folder. An open company is a navigator in
 * an MDI child window, and m_navigator being set is what marks that condition for the other
 * methods. Closing runs through guards that can each refuse before any table is dropped.
 */
#include "TFrmQariInf.h"

#include "AppArt.h"
#include "ChapterWindow.h"
#include "DatabaseRepair.h"
#include "FrameClientArea.h"
#include "HelpDocuments.h"
#include "ProgramState.h"
#include "QariMessageBox.h"
#include "ShellCommandTable.h"
#include "TmForm.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"
#include "validation/ErrorPanel.h"
#include "validation/ValidationRunner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <exception>

TFrmQariInf::TFrmQariInf(QWidget* parent) : TFormFrame(parent), m_state(new ProgramState(this)), m_handlers(*this)
{
    setObjectName(QStringLiteral("FrmQariInf"));
    // Published before FormCreate, so that code reached while the window is being built can
    // already find the shell.
    ShellCommands::publish(this);
    FormCreate();
}

TFrmQariInf::~TFrmQariInf()
{
    // Left to Qt, the navigator would be destroyed with the other children, after the state had
    // gone. Deleting it here lets it close down while the state still exists.
    if (m_navigatorWindow)
        delete m_navigatorWindow;
    // The context goes with the window, before the children it names.
    delete m_state;
    m_state = nullptr;
}

QString TFrmQariInf::textoBoasVindas()
{
    return QStringLiteral(
        "     A QARI tem como principal objetivo conhecer a estrutura econômica da  atividade de construção no País e "
        "sua evolução no tempo. \r     O caráter obrigatório e confidencial atribuído às informações solicitadas pelo "
        "ZENA consta do Decreto nº 73.177 de 20 de novembro de 1973, que regulamenta a Lei nº 5.534 de 14 de novembro "
        "de 1968, modificada pela Lei nº 5.878 de 11 de  maio de 1973.  Destinadas exclusivamente a fins estatísticos, "
        "as informações coletadas são mantidas em códigos (que inviabilizam a identificação da procedência), não podem "
        "ser objeto de certidão e nem têm eficácia jurídica como meio de prova.\r\rOBSERVAÇÃO:  As informações devem "
        "referir-se as de competência do ano civil e os valores devem ser informados em real não utilizando centavos.");
}

// ---------------------------------------------------------------------------------------------------
// Creation

namespace {
using Command = ShellCommandTable::Command;
using State = ShellCommandTable::State;
}

void TFrmQariInf::FormCreate()
{
    // The context first: the windows built below read the survey year from it.
    IContextoQari::publish(m_state);
    // Connected before the title is set below, so that this first title already reaches the
    // window.
    connect(m_state, &ProgramState::tituloAplicacaoChanged, this, &QWidget::setWindowTitle);
    m_state->setMensagensAtivas(false);
    // The year must be set before the title, the menu captions and the help file name are formed,
    // since all of them read it back.
    m_state->setAnoPesquisa(SurveyEdition::year());
    m_state->setTituloAplicacao(QStringLiteral("QARI - %1").arg(m_state->AnoPesquisa()));
    setWindowIcon(AppArt::commandIcon(QStringLiteral("empresa")));

    buildCommands();
    buildErrorPanel();
    buildStatusBar();
    setImagemFundo(AppArt::backgroundTile());
    setImagemLogo(AppArt::logo());
    setPosicaoLogo(0);

    // The import concerns the year before the survey: a survey year of 2023 gives "Importar Dados
    // de 2022".
    const QString importar = QStringLiteral("Importar Dados de %1").arg(m_state->AnoPesquisa().toInt() - 1);
    // The lookup result is used unchecked, so both names must remain in the command table and
    // buildCommands must have run.
    command(QStringLiteral("mnImportar"))->setText(importar);
    command(QStringLiteral("SpImportar"))->setText(importar);   // what a screen reader announces
    command(QStringLiteral("SpImportar"))->setToolTip(importar);
    command(QStringLiteral("SpImportar"))->setStatusTip(importar);

    // Money and dates as the program shows them everywhere: "R$ ", "." thousands, "," decimals, dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // A first value, the "db" folder beside the executable. attachDataModule replaces it with the
    // folder of the database actually opened.
    m_state->DiretorioDb = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db"));
    m_state->ArquivoAjuda = QDir(HelpDocuments::folder()).filePath(HelpDocuments::helpFileName(m_state->AnoPesquisa()));

    // The commands of the design-time state; the data module sets those that need a company.
    setCommandsEnabled(ShellCommandTable::names(&Command::atStart, State::Disabled), false);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Creates the menu-bar menus, then the tool bar, then one action per table row. The actions go
// into m_commands under their row names, which is how the rest of the class reaches them.
void TFrmQariInf::buildCommands()
{
    menuBar()->setObjectName(QStringLiteral("mmMain"));
    QHash<QString, QMenu*> menus;
    for (const ShellCommandTable::Menu& menu : ShellCommandTable::menus()) {
        if (!menu.parent.isEmpty())
            continue;   // a submenu takes its place in its parent with its first command
        QMenu* item = menuBar()->addMenu(menu.caption);
        item->setObjectName(menu.name);
        menus.insert(menu.name, item);
    }
    // Finds a menu by name and creates a submenu on its first use. This is why "mnImprimir"
    // appears after the printer set-up item: its first command, mnQuestBranco, follows that row.
    // The parent must already be in the map.
    auto menuNamed = [&menus](const QString& name) {
        if (QMenu* menu = menus.value(name))
            return menu;
        for (const ShellCommandTable::Menu& sub : ShellCommandTable::menus()) {
            if (sub.name == name) {
                QMenu* menu = menus.value(sub.parent)->addMenu(sub.caption);
                menu->setObjectName(sub.name);
                menus.insert(sub.name, menu);
                return menu;
            }
        }
        // The cast gives this return the same type as the others, as the lambda's deduced type
        // requires. Null means that the place names no menu; the caller uses the result unchecked,
        // so each row's place must be a listed menu or kToolBar.
        return static_cast<QMenu*>(nullptr);
    };

    ToolBar = addToolBar(QStringLiteral("Barra de ferramentas"));   // its accessible name
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // With this action hidden and the window's context menu switched off below, the user has no
    // menu from which to hide the tool bar.
    ToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    for (const Command& row : ShellCommandTable::commands()) {
        const bool onToolBar = row.place == ShellCommandTable::kToolBar;
        // Tool-bar rows have no caption, so their hint becomes the action's text. The caption is
        // copied first because replace changes the string in place and the table is constant.
        auto* action = new QAction(onToolBar ? row.hint : QString(row.caption).replace(QLatin1String("%1"), m_state->AnoPesquisa()), this);
        action->setObjectName(row.name);
        if (!row.icon.isEmpty())
            action->setIcon(AppArt::commandIcon(row.icon));
        if (onToolBar)
            action->setToolTip(row.hint);
        if (!row.hint.isEmpty())
            action->setStatusTip(row.hint);
        if (!row.shortcut.isEmpty())
            action->setShortcut(row.shortcut);
        // The wanted state is also kept as a property, because a hidden action can report itself
        // disabled whatever was set. setCommandsEnabled must keep the two in step.
        action->setProperty("commandEnabled", true);
        // The member pointer is copied into the lambda, so the connection does not depend on the
        // loop's row. The call goes to the window's own MainCommands object.
        connect(action, &QAction::triggered, this, [this, handler = row.handler] { (m_handlers.*handler)(); });
        if (onToolBar) {
            if (row.separatorBefore)
                ToolBar->addSeparator();
            ToolBar->addAction(action);
            // The button shares its action's object name, so either can be found under the name in
            // the table.
            if (QWidget* button = ToolBar->widgetForAction(action))
                button->setObjectName(row.name);
        } else {
            QMenu* menu = menuNamed(row.place);
            if (row.separatorBefore)
                menu->addSeparator();
            menu->addAction(action);
        }
        action->setVisible(row.visible);
        m_commands.insert(row.name, action);
    }
    mnFerramentas = menus.value(QStringLiteral("mnFerramentas"));
}

// Needs the finished commands, since the panel is handed the menu item and the tool button for the
// error list. The panel's validation object is also given to the program state, and the panel
// itself to the command handlers.
void TFrmQariInf::buildErrorPanel()
{
    Panel2 = new ErrorPanel(*this);
    lstListErros = Panel2->lstListErros;
    m_validacao = Panel2->validacao();
    m_state->setListaErros(m_validacao);
    Panel2->setComandosLista({command(QStringLiteral("mnVerErros")), command(QStringLiteral("sbVerErros"))});
    m_handlers.setErrorPanel(Panel2);

    // The list sits above the client area, a splitter between them.
    QWidget* client = takeCentralWidget();
    // takeCentralWidget has detached the client area without deleting it. Calling setCentralWidget
    // with the splitter while the old widget was still in place would have destroyed the client
    // area that m_client points to.
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(client);
    // With factors 0 and 1, height gained when the window grows goes to the client area and the
    // list keeps its own.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);
}

void TFrmQariInf::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    QFont bold = bar->font();
    bold.setBold(true);
    statusHint = new QLabel(QStringLiteral("Pronto..."), bar);
    statusHint->setObjectName(QStringLiteral("StatusPanel0"));
    statusHint->setFont(bold);
    statusHint->setMinimumWidth(600);
    statusHint->setFrameShape(QFrame::Panel);
    statusHint->setFrameShadow(QFrame::Sunken);
    statusVersion = new QLabel(QStringLiteral("Versão %1 - %2").arg(SurveyEdition::version(), SurveyEdition::versionDate()), bar);
    statusVersion->setObjectName(QStringLiteral("StatusPanel1"));
    statusVersion->setFont(bold);
    statusVersion->setFixedWidth(200);
    statusVersion->setAlignment(Qt::AlignCenter);
    statusVersion->setFrameShape(QFrame::Panel);
    statusVersion->setFrameShadow(QFrame::Sunken);
    bar->addWidget(statusHint, 1);
    bar->addPermanentWidget(statusVersion);
}

// Qt sends an empty tip when the pointer leaves a command, and the resting text then comes back.
void TFrmQariInf::setStatusHint(const QString& hint)
{
    statusHint->setText(hint.isEmpty() ? QStringLiteral("Pronto...") : hint);
}

// ---------------------------------------------------------------------------------------------------
// Data module and states

bool TFrmQariInf::attachDataModule(TDmquestionario* dataModule)
{
    m_dataModule = dataModule;
    // A null module detaches the window from its data and counts as success, as does a module
    // without an open database. The one failure is that the verifier files cannot be loaded.
    if (!dataModule)
        return true;
    connect(dataModule, &TDmquestionario::companyCommandsChanged, this, &TFrmQariInf::setCompanyCommands);
    // The signal reports later changes only, so the present situation is applied once by hand.
    setCompanyCommands(dataModule->hasCompanies());
    if (!dataModule->DbQari())
        return true;

    // The pattern files of rules 152 and 192 live with the database, wherever it was found.
    m_state->DiretorioDb = dataModule->DbQari()->folder();
    try {
        m_state->carregaVerificadores(m_state->DiretorioDb);
    } catch (const std::exception& error) {
        // The user is told here, so a caller that receives false need not show the error again.
        QariMessageBox::MsgErro(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

TDmquestionario* TFrmQariInf::dataModule() const
{
    return m_dataModule.data();
}

QAction* TFrmQariInf::command(const QString& name) const
{
    return m_commands.value(name);
}

bool TFrmQariInf::isCommandEnabled(const QString& name) const
{
    // A hidden command keeps its own enabled state, which the action itself does not report.
    QAction* action = command(name);
    // An unknown name counts as disabled.
    return action && action->property("commandEnabled").toBool();
}

// The one place that changes a command's enabled state after creation: setting an action directly
// would leave the property stale and make isCommandEnabled answer wrongly. Names without an action
// are skipped.
void TFrmQariInf::setCommandsEnabled(const QStringList& names, bool enabled)
{
    for (const QString& name : names) {
        if (QAction* action = command(name)) {
            action->setEnabled(enabled);
            action->setProperty("commandEnabled", enabled);
        }
    }
}

void TFrmQariInf::setCompanyCommands(bool anyCompany)
{
    // While a company is open its own state rules the commands.
    if (m_navigator)
        return;
    // The start column is used even after companies have been opened and closed, because it alone
    // carries the IfCompanies mark. With no companies left, this disables mnAbrir and mnBackup,
    // among others.
    setCommandsEnabled(ShellCommandTable::names(&Command::atStart, State::IfCompanies), anyCompany);
}

// Commands marked Unchanged in this column keep their state: mnAbrir, for one, stays as it was,
// while mnFechar is enabled and mnBackup disabled.
void TFrmQariInf::EstadoEmpresaAberta()
{
    setCommandsEnabled(ShellCommandTable::names(&Command::companyOpen, State::Enabled), true);
    setCommandsEnabled(ShellCommandTable::names(&Command::companyOpen, State::Disabled), false);
}

void TFrmQariInf::EstadoSemEmpresa()
{
    setCommandsEnabled(ShellCommandTable::names(&Command::afterClose, State::Enabled), true);
    setCommandsEnabled(ShellCommandTable::names(&Command::afterClose, State::Disabled), false);
    Panel2->clear();
}

TmForm* TFrmQariInf::mForm() const
{
    return m_navigator;
}

ChapterNavigator* TFrmQariInf::navigator() const
{
    return m_navigator.data();
}

TmForm* TFrmQariInf::abreNavegador()
{
    // At most one navigator exists at a time, so a second call returns the open one, without a new
    // window or a reset of its contents.
    if (m_navigator)
        return m_navigator;
    auto* form = new TmForm(this);
    m_navigator = form;
    // CustomizeWindowHint drops the default title-bar buttons, and the close button is not among
    // those asked for again.
    m_navigatorWindow = mdiArea()->addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                          | Qt::WindowMinMaxButtonsHint);
    m_navigatorWindow->setObjectName(QStringLiteral("mFormWindow"));
    m_navigatorWindow->setWindowTitle(QString());
    // Closing must not delete the window behind the class's back, since fechaNavegador decides
    // when it goes.
    m_navigatorWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_navigatorWindow->installEventFilter(this);
    m_navigatorWindow->showMaximized();
    return form;
}

void TFrmQariInf::preencheCabecalho()
{
    TDmquestionario* dm = dataModule();
    if (!m_navigator || !dm)
        return;
    Dataset* cad = dm->QryCad;
    // The number is stored in three fields and joined before formatting: "12345678", "0001" and
    // "95" would go to FormataCnpj as "12345678000195".
    m_navigator->setCabecalho(TextRoutines::FormataCnpj(cad->text(QStringLiteral("EMPRESA")) + cad->text(QStringLiteral("SUFXCNPJ"))
                                                         + cad->text(QStringLiteral("DVCNPJ"))),
                              cad->text(QStringLiteral("RAZAO")));
}

// Asks the navigator to close and then removes its window. It leaves the commands as they are;
// EstadoSemEmpresa sets those. True also when nothing was open.
bool TFrmQariInf::fechaNavegador()
{
    if (!m_navigator)
        return true;
    // A refusal leaves the navigator, its window and both pointers untouched, so the user can go
    // on working.
    if (!m_navigator->Fechar())
        return false;
    // The pointers are cleared before the window is removed, so that eventFilter no longer blocks
    // its close events and setCompanyCommands applies again. The local copy keeps the window
    // within reach.
    QMdiSubWindow* window = m_navigatorWindow;
    m_navigator = nullptr;
    m_navigatorWindow = nullptr;
    if (window) {
        mdiArea()->removeSubWindow(window);
        // Deletion waits for the event loop, because this call may come from an event of the
        // window itself.
        window->deleteLater();
    }
    return true;
}

bool TFrmQariInf::GravaJustificativas()
{
    return m_handlers.GravaJustificativas();
}

// Blocks the tool bar, the error list and the tools menu while an operation is pending. The menu's
// action is set too, so that its title on the menu bar is disabled along with its contents.
void TFrmQariInf::setShellLocked(bool locked)
{
    ToolBar->setEnabled(!locked);
    lstListErros->setEnabled(!locked);
    mnFerramentas->setEnabled(!locked);
    mnFerramentas->menuAction()->setEnabled(!locked);
}

bool TFrmQariInf::isShellLocked() const
{
    // The tool bar's enabled state serves as the lock flag. Other code that disabled the tool bar
    // would therefore also stop the window from closing.
    return !ToolBar->isEnabled();
}

bool TFrmQariInf::executaCritica()
{
    return Panel2->executaCritica();
}

bool TFrmQariInf::executaCriticaEMarca(const ErrorMark& marca)
{
    return Panel2->executaCritica(&marca);
}

// ---------------------------------------------------------------------------------------------------
// Events

bool TFrmQariInf::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        setStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Handled here and not passed on: the base class would show the tip as a temporary
        // status-bar message, which covers the hint label.
        return true;
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::ShortcutOverride: {
        // F1 with the keyboard on the window itself opens the HTML help rather than the general document.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && (!QApplication::focusWidget() || QApplication::focusWidget() == this)) {
            // Accepting the override stops Qt from triggering the F1 shortcut of mnConteudo. The
            // key then arrives as an ordinary press, and keyPressEvent opens the help file.
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TFormFrame::event(event);
}

void TFrmQariInf::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_state->ArquivoAjuda));
        return;
    }
    TFormFrame::keyPressEvent(event);
}

bool TFrmQariInf::eventFilter(QObject* watched, QEvent* event)
{
    // The navigator's frame has no close box; its system menu must not close it either.
    if (m_navigatorWindow && watched == m_navigatorWindow && event->type() == QEvent::Close) {
        // The block holds only while a navigator is set. fechaNavegador clears that pointer first,
        // so its own removal of the window passes.
        if (m_navigator) {
            event->ignore();
            return true;
        }
    }
    return TFormFrame::eventFilter(watched, event);
}

void TFrmQariInf::showEvent(QShowEvent* event)
{
    TFormFrame::showEvent(event);
    // Show events also come when a minimised window is restored, and the start-up work must not
    // run again then.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmQariInf::FormShow()
{
    m_state->CodigoPesquisa = TextRoutines::CodigoDaPesquisa(SurveyEdition::acronym());
    if (m_state->CodigoPesquisa <= 0) {
        QariMessageBox::MsgErro(QStringLiteral("Pesquisa inválida! QARI"));
        // Queued because the event loop may not be running yet at the first show, and a quit
        // before it starts would have no effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // Validation support and the station text remain unset on this path, since the program is
        // about to end.
        return;
    }
    setCommandsEnabled({QStringLiteral("sbQuestPre"), QStringLiteral("mnQuestPreenchido")}, false);
    setCommandsEnabled({QStringLiteral("mnQuestBranco")}, true);
    IApoioValidacao::publish(m_state);
    // Cuts the station text to its first 60 characters; a shorter one is kept whole.
    m_state->TextoEstacao = TextRoutines::IdentificaEstacao().left(60);
}

void TFrmQariInf::FormActivate()
{
    if (AvisoMostrado)
        return;
    // Set before the box is shown, because closing the box activates this window again and would
    // otherwise bring up the same message without end.
    AvisoMostrado = true;
    // Shown once the activation is over, so the box becomes the active window in its turn.
    QTimer::singleShot(0, this, [] { QariMessageBox::MsgInformacao(textoBoasVindas()); });
}

// The checks run from the one that changes nothing to the one that closes the company, and the
// exchange tables are dropped only when all have passed. A refusal at any step ignores the event
// and keeps the window open.
void TFrmQariInf::closeEvent(QCloseEvent* event)
{
    if (isShellLocked()) {
        // Stays empty when the lock is on but no chapter form is current, and the warning then
        // ends after its fixed text.
        QString where;
        if (m_navigator && m_navigator->FormularioAtual)
            where = m_navigator->FormularioAtual->lockDescription();
        QariMessageBox::MsgAviso(QStringLiteral("Sistema não pode ser fechado por que há uma operação pendente, em\r\n\r\n") + where);
        event->ignore();
        return;
    }
    // The order matters: a refused justification must stop the closing before the navigator is
    // asked to go.
    if (!GravaJustificativas() || !fechaNavegador()) {
        event->ignore();
        return;
    }
    deleteExchangeTables();
    event->accept();
}

// Drops the working copies left by exchanges and restores. Their names are prefixes on the real
// table names, such as "GInfCad" for InfCad and "BkpRst" before each questionnaire table, so the
// originals are not touched.
void TFrmQariInf::deleteExchangeTables()
{
    TDmquestionario* dm = dataModule();
    if (!dm || !dm->DbQari())
        return;
    QStringList tables;
    for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"),
                                 QStringLiteral("InfReg"), QStringLiteral("InfJust")})
        tables << QStringLiteral("G") + table;
    for (const QString& table : DatabaseRepair::tabelasQuestionario())
        tables << QStringLiteral("BkpRst") + table;
    for (const QString& table : tables) {
        // The handler sits inside the loop so that one table that fails does not keep the rest
        // from being dropped, nor the window from closing.
        try {
            dm->DbQari()->dropExchangeTable(table);
        } catch (const DbError&) {
            // A copy that cannot be deleted now is deleted at the next closing.
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The two commands that other windows start

void TFrmQariInf::Importar()
{
    m_handlers.Importar();
}

void TFrmQariInf::mnBackupClick()
{
    m_handlers.mnBackupClick();
}
