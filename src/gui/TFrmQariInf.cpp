/*
 * Builds the main window of the QARI program and runs its commands. Construction publishes the
 * window and its ProgramState, then builds menus, toolbar, error panel and status bar; m_commands
 * keeps the actions by name, and the state methods switch them through it. The MDI area holds at
 * most one navigator, the TmForm of the open company, and m_navigator being set means that a
 * company is open. Many commands first call GravaJustificativas(), which can stop them. Work done
 * by other parts is reached through ShellFeatures, and leaving the program goes through
 * closeEvent().
 */
#include "TFrmQariInf.h"

#include "AppArt.h"
#include "CalculatorLauncher.h"
#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "DatabaseRepair.h"
#include "FrameClientArea.h"
#include "GuiInteraction.h"
#include "HelpDocuments.h"
#include "InstituteInfo.h"
#include "PrinterCheck.h"
#include "QariMessageBox.h"
#include "ProgramState.h"
#include "ShellFeatures.h"
#include "TFrmAbreCnpj.h"
#include "TFrmsobresistema.h"
#include "TfrmNovoCnpj.h"
#include "TmForm.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"
#include "validation/ErrorPanel.h"
#include "validation/THelpCatch.h"
#include "validation/GravaPendente.h"
#include "validation/ValidationRun.h"
#include "validation/ValidationRunner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace {
// Captions of the commands whose work other parts of the program do.
const QString kExportar = QStringLiteral("Gravar Questionário para envio ao ZENA");
const QString kTransmitir = QStringLiteral("Transmitir Questionário via Internet");
const QString kRecibo = QStringLiteral("Obter Recibo de Entrega");
const QString kBackup = QStringLiteral("Cópia de Segurança");
const QString kRestaurar = QStringLiteral("Restaurar Dados");
const QString kImportarCsv = QStringLiteral("Importar Questionários");
// The menu item and the tool button both take this text as their hint, so the status bar reads
// alike for the two.
const QString kVerificar = QStringLiteral("Verificar Pendências");
const QString kListaErros = QStringLiteral("Exibir Lista de Erros");
const QString kImprimir = QStringLiteral("Imprimir Questionário");
const QString kListaProdutos = QStringLiteral("Consultar Lista de Produtos");
}

// m_state is made in the initialiser list because FormCreate() and the parts it builds read it.
// The window is published before FormCreate(), so code that runs during the building already finds
// it through ShellCommands::instance().
TFrmQariInf::TFrmQariInf(QWidget* parent) : TFormFrame(parent), m_state(new ProgramState(this))
{
    setObjectName(QStringLiteral("FrmQariInf"));
    ShellCommands::publish(this);
    FormCreate();
}

TFrmQariInf::~TFrmQariInf()
{
    // The navigator goes first, while the context published from m_state still exists.
    if (m_navigatorWindow)
        delete m_navigatorWindow;
    // The context goes with the window, before the children it names.
    delete m_state;
    // A QObject deleted by hand leaves its parent's list of children, so the base destructor does
    // not delete the state a second time.
    m_state = nullptr;
}

// Static and without state of its own, so the timer in FormActivate() can call it from a lambda
// that captures nothing.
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

void TFrmQariInf::FormCreate()
{
    // The context first: the windows built below read the survey year from it.
    IContextoQari::publish(m_state);
    // Connected before the title is set for the first time below, so that this first title already
    // reaches the window. With the survey year 2010 it reads "QARI - 2010".
    connect(m_state, &ProgramState::tituloAplicacaoChanged, this, &QWidget::setWindowTitle);
    m_state->setMensagensAtivas(false);
    m_state->setAnoPesquisa(SurveyEdition::year());
    m_state->setTituloAplicacao(QStringLiteral("QARI - %1").arg(m_state->AnoPesquisa()));
    setWindowIcon(AppArt::commandIcon(QStringLiteral("empresa")));

    // The order matters. buildErrorPanel() looks up mnVerErros and sbVerErros through command(),
    // so the menus and the toolbar must exist by then. The menus in turn put AnoPesquisa() into a
    // caption, so the year has to be set before them.
    buildMenus();
    buildToolBar();
    buildErrorPanel();
    buildStatusBar();
    setImagemFundo(AppArt::backgroundTile());
    setImagemLogo(AppArt::logo());
    setPosicaoLogo(0);

    // The import concerns the year before the survey: for "2010" the text becomes "Importar Dados
    // de 2009". The menu item and the tool button were built with a caption that lacks the year,
    // and it is completed here.
    const QString importar = QStringLiteral("Importar Dados de %1").arg(m_state->AnoPesquisa().toInt() - 1);
    command(QStringLiteral("mnImportar"))->setText(importar);
    command(QStringLiteral("SpImportar"))->setToolTip(importar);
    command(QStringLiteral("SpImportar"))->setStatusTip(importar);

    // Money and dates as the program shows them everywhere: "R$ ", "." thousands, "," decimals, dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // A starting value only: attachDataModule() replaces it with the folder of the database that
    // was really opened.
    m_state->DiretorioDb = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db"));
    m_state->ArquivoAjuda = QDir(HelpDocuments::folder()).filePath(HelpDocuments::helpFileName(m_state->AnoPesquisa()));

    // The commands of the design-time state; the data module sets those that need a company.
    setCommandsEnabled({QStringLiteral("mnFechar"), QStringLiteral("spFechar"), QStringLiteral("mnVerPendencia"),
                        QStringLiteral("spcritica"), QStringLiteral("mnVerErros"), QStringLiteral("sbVerErros"),
                        QStringLiteral("mnQuestPreenchido"), QStringLiteral("sbQuestPre")},
                       false);
    // Adds the maximised flag to the present window state instead of replacing that state.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Makes one menu action and registers it under its object name, the key by which command() and the
// state methods find it. A second action of the same name would take the place of the first in
// m_commands, so names must be unique across the menus and the toolbar. The action is returned so
// that the caller can give it an icon or a shortcut, or hide it.
QAction* TFrmQariInf::addCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint,
                                 void (TFrmQariInf::*handler)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!hint.isEmpty())
        action->setStatusTip(hint);
    // A new QAction is enabled, so the flag starts as true; from here on setCommandsEnabled()
    // changes the two together.
    action->setProperty("commandEnabled", true);
    connect(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    m_commands.insert(name, action);
    return action;
}

// Toolbar counterpart of addCommand(). The toolbar shows icons only, so the hint serves as text,
// tool tip and status tip at once. A command that is in both places has two separate actions with
// two names, such as mnFechar and spFechar, and a change of state has to list both.
QAction* TFrmQariInf::addTool(const QString& name, const QString& hint, const QString& icon, void (TFrmQariInf::*handler)())
{
    auto* action = new QAction(AppArt::commandIcon(icon), hint, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setProperty("commandEnabled", true);
    connect(action, &QAction::triggered, this, handler);
    ToolBar->addAction(action);
    // The toolbar makes the button itself. Giving it the name of the action lets the widget be
    // found by that name as well.
    if (QWidget* button = ToolBar->widgetForAction(action))
        button->setObjectName(name);
    m_commands.insert(name, action);
    return action;
}

// The names given here are repeated in the lists of the state methods. Renaming a command means
// changing it there too, because a name that is no longer registered is passed over without
// notice.
void TFrmQariInf::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mmMain"));

    QMenu* arquivo = bar->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("mnArquivo"));
    addCommand(arquivo, QStringLiteral("mnCadastrar"), QStringLiteral("&Cadastrar CNPJ"), QStringLiteral("Cadastrar  CNPJ "),
               &TFrmQariInf::mnCadastrarClick)->setIcon(AppArt::commandIcon(QStringLiteral("novo")));
    addCommand(arquivo, QStringLiteral("mnAbrir"), QStringLiteral("&Abrir CNPJ"), QStringLiteral("Abrir CNPJ"),
               &TFrmQariInf::mnAbrirClick)->setIcon(AppArt::commandIcon(QStringLiteral("abrir")));
    addCommand(arquivo, QStringLiteral("mnFechar"), QStringLiteral("&Fechar CNPJ"), QStringLiteral("Fechar CNPJ"),
               &TFrmQariInf::mnFecharClick)->setIcon(AppArt::commandIcon(QStringLiteral("fechar")));
    arquivo->addSeparator();
    addCommand(arquivo, QStringLiteral("mnConfigImp"), QStringLiteral("C&onfigurar Impressora..."),
               QStringLiteral("Configurar a Impressora"), &TFrmQariInf::mnConfigImpClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("impressora")));
    QMenu* imprimir = arquivo->addMenu(QStringLiteral("&Imprimir"));
    imprimir->setObjectName(QStringLiteral("mnImprimir"));
    addCommand(imprimir, QStringLiteral("mnQuestBranco"), QStringLiteral("Questionário em &Branco"),
               QStringLiteral("Imprimir questionário em branco"), &TFrmQariInf::mnQuestBrancoClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("branco")));
    addCommand(imprimir, QStringLiteral("mnQuestPreenchido"), QStringLiteral("Questionário &Preenchido"),
               QStringLiteral("Imprimir questionário preenchido"), &TFrmQariInf::mnQuestPreenchidoClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("preenchido")));
    arquivo->addSeparator();
    // Hidden but still registered, so the state methods can go on naming it in their lists.
    addCommand(arquivo, QStringLiteral("mnGravar"), QStringLiteral("&Gravar Questionário em disquete para entrega ao ZENA"),
               QString(), &TFrmQariInf::mnGravarClick)->setVisible(false);
    // In spite of its name, mnTransmitir leads to the export of the questionnaire. The sending
    // itself is the command that follows it.
    addCommand(arquivo, QStringLiteral("mnTransmitir"), kExportar, kExportar, &TFrmQariInf::mnTransmitirClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("gravar")));
    addCommand(arquivo, QStringLiteral("TransmitirQuestionrioviaInternet1"), kTransmitir, kTransmitir,
               &TFrmQariInf::TransmitirQuestionrioviaInternet1Click)
        ->setIcon(AppArt::commandIcon(QStringLiteral("transmitir")));
    addCommand(arquivo, QStringLiteral("mnObterRecibo"), QStringLiteral("&Obter Recibo de Entrega"), kRecibo,
               &TFrmQariInf::mnObterReciboClick)->setIcon(AppArt::commandIcon(QStringLiteral("recibo")));
    addCommand(arquivo, QStringLiteral("PesquisarEmpresanaInternet1"), QStringLiteral("&Pesquisar Empresa na Internet"),
               QStringLiteral("Pesquisar Empresa na Internet"), &TFrmQariInf::spLocalizaClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("localizar")));
    arquivo->addSeparator();
    addCommand(arquivo, QStringLiteral("mnSair"), QStringLiteral("&Sair"), QStringLiteral("Sair do Programa"),
               &TFrmQariInf::mnSairClick)->setIcon(AppArt::commandIcon(QStringLiteral("sair")));

    QMenu* pendencias = bar->addMenu(QStringLiteral("&Pendências"));
    pendencias->setObjectName(QStringLiteral("mnPendencias"));
    addCommand(pendencias, QStringLiteral("mnVerPendencia"), QStringLiteral("&Verificar Pendências"), kVerificar,
               &TFrmQariInf::mnVerPendenciaClick)->setIcon(AppArt::commandIcon(QStringLiteral("critica")));
    addCommand(pendencias, QStringLiteral("mnVerErros"), QStringLiteral("Exibir Lista de &Erros"), kListaErros,
               &TFrmQariInf::mnVerErrosClick)->setIcon(AppArt::commandIcon(QStringLiteral("erros")));

    // Kept in a member because setShellLocked() switches the whole menu.
    mnFerramentas = bar->addMenu(QStringLiteral("F&erramentas"));
    mnFerramentas->setObjectName(QStringLiteral("mnFerramentas"));
    addCommand(mnFerramentas, QStringLiteral("mnCalculadora"), QStringLiteral("&Calculadora"), QStringLiteral("Calculadora"),
               &TFrmQariInf::mnCalculadoraClick)->setIcon(AppArt::commandIcon(QStringLiteral("calculadora")));
    mnFerramentas->addSeparator();
    addCommand(mnFerramentas, QStringLiteral("mnBackup"), QStringLiteral("Cópia de &Segurança"),
               QStringLiteral("Gerar Cópia de Segurança"), &TFrmQariInf::mnBackupClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("backup")));
    addCommand(mnFerramentas, QStringLiteral("mnRestore"), QStringLiteral("&Restaurar Dados"),
               QStringLiteral("Restaurar dados (cópia de segurança)"), &TFrmQariInf::mnRestoreClick)
        ->setIcon(AppArt::commandIcon(QStringLiteral("restaurar")));
    // Hidden, but its caption is still in use: FormCreate() adds the year to it and Importar()
    // reads it back for its message.
    addCommand(mnFerramentas, QStringLiteral("mnImportar"), QStringLiteral("Importar Dados de"), QString(),
               &TFrmQariInf::Importar)->setVisible(false);
    addCommand(mnFerramentas, QStringLiteral("mnImportarArquivo"), kImportarCsv, kImportarCsv,
               &TFrmQariInf::mnImportarArquivoClick)->setIcon(AppArt::commandIcon(QStringLiteral("importar")));
    mnFerramentas->addSeparator();
    QAction* reparar = addCommand(mnFerramentas, QStringLiteral("mnReparar"), QStringLiteral("Reparar Banco de Dados"),
                                  QStringLiteral("Reparar Banco de Dados"), &TFrmQariInf::mnRepararClick);
    reparar->setIcon(AppArt::commandIcon(QStringLiteral("reparar")));
    reparar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

    QMenu* ajuda = bar->addMenu(QStringLiteral("A&juda"));
    ajuda->setObjectName(QStringLiteral("mnAjuda"));
    QAction* conteudo = addCommand(ajuda, QStringLiteral("mnConteudo"), QStringLiteral("&Conteúdo Geral"),
                                   QStringLiteral("Conteúdo Geral"), &TFrmQariInf::mnConteudoClick);
    conteudo->setIcon(AppArt::commandIcon(QStringLiteral("ajuda")));
    conteudo->setShortcut(QKeySequence(Qt::Key_F1));
    QMenu* importacao = ajuda->addMenu(QStringLiteral("Importação de Questionários"));
    importacao->setObjectName(QStringLiteral("ImportaodeQuestionrio1"));
    addCommand(importacao, QStringLiteral("mnLayout"), QStringLiteral("Manual de Importação"), QString(),
               &TFrmQariInf::mnLayoutClick);
    addCommand(importacao, QStringLiteral("mnModelodePreenchimento"), QStringLiteral("Layout de Importação em CSV"),
               QString(), &TFrmQariInf::mnModelodePreenchimentoClick);
    addCommand(importacao, QStringLiteral("mnAlteracoesLeiauteImportacao"),
               QStringLiteral("Alterações no Layout de Importação (%1)").arg(m_state->AnoPesquisa()), QString(),
               &TFrmQariInf::mnAlteracoesLeiauteImportacaoClick);
    addCommand(importacao, QStringLiteral("MnPerfuntasFrequentes"), QStringLiteral("FAQ - Perguntas frequentes"), QString(),
               &TFrmQariInf::MnPerfuntasFrequentesClick);
    ajuda->addSeparator();
    addCommand(ajuda, QStringLiteral("mnSobre"), QStringLiteral("&Sobre o Programa..."), QString(), &TFrmQariInf::mnSobreClick);
}

void TFrmQariInf::buildToolBar()
{
    ToolBar = addToolBar(QStringLiteral("ToolBar"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // QMainWindow offers a right-click menu for switching toolbars off. Hiding the toggle action
    // and setting NoContextMenu take that away, so the user cannot lose the buttons.
    ToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    addTool(QStringLiteral("SbNovoCnpj"), QStringLiteral("Cadastrar  CNPJ "), QStringLiteral("novo"), &TFrmQariInf::mnCadastrarClick);
    addTool(QStringLiteral("sbAbreCnpj"), QStringLiteral("Abrir CNPJ"), QStringLiteral("abrir"), &TFrmQariInf::mnAbrirClick);
    addTool(QStringLiteral("spFechar"), QStringLiteral("Fechar CNPJ"), QStringLiteral("fechar"), &TFrmQariInf::mnFecharClick);
    ToolBar->addSeparator();
    addTool(QStringLiteral("SbConfigImp"), QStringLiteral("Configurar a Impressora"), QStringLiteral("impressora"),
            &TFrmQariInf::mnConfigImpClick);
    addTool(QStringLiteral("SbQuestBranco"), QStringLiteral("Imprimir questionário em branco"), QStringLiteral("branco"),
            &TFrmQariInf::mnQuestBrancoClick);
    addTool(QStringLiteral("sbQuestPre"), QStringLiteral("Imprimir questionário preenchido"), QStringLiteral("preenchido"),
            &TFrmQariInf::mnQuestPreenchidoClick);
    ToolBar->addSeparator();
    addTool(QStringLiteral("spcritica"), kVerificar, QStringLiteral("critica"), &TFrmQariInf::mnVerPendenciaClick);
    addTool(QStringLiteral("sbVerErros"), kListaErros, QStringLiteral("erros"), &TFrmQariInf::mnVerErrosClick);
    ToolBar->addSeparator();
    addTool(QStringLiteral("sbSalvaQuestionario"), QStringLiteral("&Gravar Questionário em disquete para entrega ao ZENA"),
            QStringLiteral("gravar"), &TFrmQariInf::mnGravarClick)->setVisible(false);
    addTool(QStringLiteral("sbInternet"), kExportar, QStringLiteral("gravar"), &TFrmQariInf::mnTransmitirClick);
    addTool(QStringLiteral("SpeedButton2"), kTransmitir, QStringLiteral("transmitir"), &TFrmQariInf::TransmitirQuestionrioviaInternet1Click);
    addTool(QStringLiteral("spLocaliza"), QStringLiteral("Pesquisar Empresa na Internet"), QStringLiteral("localizar"),
            &TFrmQariInf::spLocalizaClick);
    ToolBar->addSeparator();
    addTool(QStringLiteral("SbBackup"), QStringLiteral("Gerar Cópia de Segurança"), QStringLiteral("backup"), &TFrmQariInf::mnBackupClick);
    addTool(QStringLiteral("sbRestore"), QStringLiteral("Restaurar dados (cópia de segurança)"), QStringLiteral("restaurar"),
            &TFrmQariInf::mnRestoreClick);
    // Unlike mnImportar this button stays visible, so it is the way by which the user reaches
    // Importar().
    addTool(QStringLiteral("SpImportar"), QStringLiteral("Importar Dados de"), QStringLiteral("importar"), &TFrmQariInf::Importar);
    addTool(QStringLiteral("sbRepararBanco"), QStringLiteral("Reparar Banco de Dados"), QStringLiteral("reparar"),
            &TFrmQariInf::mnRepararClick);
    ToolBar->addSeparator();
    addTool(QStringLiteral("SbCalculadora"), QStringLiteral("Calculadora"), QStringLiteral("calculadora"),
            &TFrmQariInf::mnCalculadoraClick);
    addTool(QStringLiteral("btnListaProd"), kListaProdutos, QStringLiteral("produtos"), &TFrmQariInf::btnListaProdClick);
    addTool(QStringLiteral("SbHelp"), QStringLiteral("Conteúdo Geral"), QStringLiteral("ajuda"), &TFrmQariInf::mnConteudoClick);
    ToolBar->addSeparator();
    addTool(QStringLiteral("SbExit"), QStringLiteral("Sair do Programa"), QStringLiteral("sair"), &TFrmQariInf::mnSairClick);
}

void TFrmQariInf::buildErrorPanel()
{
    // The panel comes first because the list widget and the validation object are taken from it,
    // not made here. The context then receives that object as its error list, and the panel
    // receives the two commands that belong to the list.
    Panel2 = new ErrorPanel(*this);
    lstListErros = Panel2->lstListErros;
    m_validacao = Panel2->validacao();
    m_state->setListaErros(m_validacao);
    Panel2->setComandosLista({command(QStringLiteral("mnVerErros")), command(QStringLiteral("sbVerErros"))});

    // The list sits above the client area, a splitter between them.
    QWidget* client = takeCentralWidget();
    // takeCentralWidget() gave up the client area without deleting it, whereas QMainWindow deletes
    // an old central widget when a new one replaces it. The splitter becomes the parent of both
    // parts.
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(client);
    // With the factors 0 and 1 the extra height of a growing window goes to the client area and
    // the panel keeps its own. Neither part can be dragged down to nothing.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);
}

// Puts two sunken panels into the bar: the hint takes the spare width on the left, and the version
// keeps a fixed 200 pixels on the right. Adding the version as a permanent widget keeps it in view
// even if a temporary message is shown.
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

// Qt sends an empty tip when the pointer leaves a command, and that brings back the idle text.
void TFrmQariInf::setStatusHint(const QString& hint)
{
    statusHint->setText(hint.isEmpty() ? QStringLiteral("Pronto...") : hint);
}

// ---------------------------------------------------------------------------------------------------
// Data module and states

bool TFrmQariInf::attachDataModule(TDmquestionario* dataModule)
{
    // The method returns false only when the pattern files cannot be loaded. A null module, which
    // also drops the former one, and a module without a database both count as success, because
    // there is nothing to load.
    m_dataModule = dataModule;
    if (!dataModule)
        return true;
    // The direct call after the connection sets the present state, since the signal tells only of
    // later changes.
    connect(dataModule, &TDmquestionario::companyCommandsChanged, this, &TFrmQariInf::setCompanyCommands);
    setCompanyCommands(dataModule->hasCompanies());
    if (!dataModule->DbQari())
        return true;

    // The pattern files of rules 152 and 192 live with the database, wherever it was found.
    m_state->DiretorioDb = dataModule->DbQari()->folder();
    try {
        // A failure here becomes a message and a false result, so the caller decides whether the
        // program goes on.
        m_state->carregaVerificadores(m_state->DiretorioDb);
    } catch (const std::exception& error) {
        QariMessageBox::MsgErro(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

// Prefers the attached module and otherwise takes the global one. Either can be absent, so the
// result may be null and has to be tested, as the callers here do.
TDmquestionario* TFrmQariInf::dataModule() const
{
    return m_dataModule ? m_dataModule.data() : TDmquestionario::instance();
}

// Gives null for a name that is not registered. FormCreate() and Importar() use the result at
// once, so the names they pass must exist.
QAction* TFrmQariInf::command(const QString& name) const
{
    return m_commands.value(name);
}

bool TFrmQariInf::isCommandEnabled(const QString& name) const
{
    // A hidden command keeps its own enabled state, which the action itself does not report.
    QAction* action = command(name);
    return action && action->property("commandEnabled").toBool();
}

// Switches a group of commands by name and skips the unknown ones. The action and its flag must
// change together, because isCommandEnabled() reads only the flag; calling setEnabled() on an
// action elsewhere would leave the two apart.
void TFrmQariInf::setCommandsEnabled(const QStringList& names, bool enabled)
{
    for (const QString& name : names) {
        if (QAction* action = command(name)) {
            action->setEnabled(enabled);
            action->setProperty("commandEnabled", enabled);
        }
    }
}

// Runs when the data module is attached and again on each companyCommandsChanged signal. Opening,
// backup and export need at least one company, so they follow anyCompany.
void TFrmQariInf::setCompanyCommands(bool anyCompany)
{
    // While a company is open its own state rules the commands.
    if (m_navigator)
        return;
    setCommandsEnabled({QStringLiteral("mnAbrir"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnBackup"),
                        QStringLiteral("SbBackup"), QStringLiteral("mnGravar"), QStringLiteral("sbSalvaQuestionario"),
                        QStringLiteral("mnTransmitir"), QStringLiteral("sbInternet")},
                       anyCompany);
}

// Printing the filled questionnaire, checking and closing come on, while repair, backup, restore
// and import go off so that they cannot start under an open navigator. mnVerErros and sbVerErros
// are not touched here; they were handed to the panel in buildErrorPanel().
void TFrmQariInf::EstadoEmpresaAberta()
{
    setCommandsEnabled({QStringLiteral("sbQuestPre"), QStringLiteral("mnQuestPreenchido"), QStringLiteral("spcritica"),
                        QStringLiteral("mnVerPendencia"), QStringLiteral("spFechar"), QStringLiteral("mnFechar")},
                       true);
    setCommandsEnabled({QStringLiteral("sbRepararBanco"), QStringLiteral("mnReparar"), QStringLiteral("mnBackup"),
                        QStringLiteral("mnRestore"), QStringLiteral("mnImportarArquivo"), QStringLiteral("mnImportar"),
                        QStringLiteral("sbRestore"), QStringLiteral("SpImportar"), QStringLiteral("SbBackup"),
                        QStringLiteral("mnQuestBranco")},
                       false);
}

// More than the reverse of EstadoEmpresaAberta(): it also turns on registering, opening and
// export, and turns off both commands of the error list. The panel is cleared at the end so that
// the errors of the closed company do not stay behind. Once m_navigator is null,
// setCompanyCommands() can narrow the set again when no company is left.
void TFrmQariInf::EstadoSemEmpresa()
{
    setCommandsEnabled({QStringLiteral("mnCadastrar"), QStringLiteral("SbNovoCnpj"), QStringLiteral("sbRepararBanco"),
                        QStringLiteral("mnReparar"), QStringLiteral("sbSalvaQuestionario"), QStringLiteral("sbInternet"),
                        QStringLiteral("mnGravar"), QStringLiteral("mnTransmitir"), QStringLiteral("sbAbreCnpj"),
                        QStringLiteral("mnAbrir"), QStringLiteral("mnQuestBranco"), QStringLiteral("mnBackup"),
                        QStringLiteral("SpImportar"), QStringLiteral("mnImportar"), QStringLiteral("mnRestore"),
                        QStringLiteral("mnImportarArquivo"), QStringLiteral("sbRestore"), QStringLiteral("SbBackup")},
                       true);
    setCommandsEnabled({QStringLiteral("sbQuestPre"), QStringLiteral("sbVerErros"), QStringLiteral("mnQuestPreenchido"),
                        QStringLiteral("spcritica"), QStringLiteral("mnVerPendencia"), QStringLiteral("spFechar"),
                        QStringLiteral("mnFechar"), QStringLiteral("mnVerErros")},
                       false);
    Panel2->limpa();
}

// Null while no navigator is open, so the caller must test it.
TmForm* TFrmQariInf::mForm() const
{
    return m_navigator;
}

// Returns the navigator already open, if there is one, so calling it twice does not make a second.
TmForm* TFrmQariInf::abreNavegador()
{
    if (m_navigator)
        return m_navigator;
    auto* form = new TmForm(this);
    // Set before the frame is shown, so whatever the showing triggers already counts the company
    // as open.
    m_navigator = form;
    m_navigatorWindow = mdiArea()->addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                          | Qt::WindowMinMaxButtonsHint);
    m_navigatorWindow->setObjectName(QStringLiteral("mFormWindow"));
    m_navigatorWindow->setWindowTitle(QString());
    // QMdiArea gives its frames WA_DeleteOnClose. Without it the frame lives until
    // fechaNavegador() or the destructor deletes it, and the event filter set next refuses
    // attempts to close it.
    m_navigatorWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_navigatorWindow->installEventFilter(this);
    m_navigatorWindow->showMaximized();
    return form;
}

// Writes the CNPJ and the name of the current company into the navigator's header. The number is
// stored in three fields that are joined before formatting: 12345678, 0001 and 95 reach
// FormataCnpj() as 12345678000195. Without a navigator or a data module nothing happens.
void TFrmQariInf::preencheCabecalho()
{
    TDmquestionario* dm = dataModule();
    if (!m_navigator || !dm)
        return;
    Dataset* cad = dm->QryCad;
    m_navigator->setCabecalho(TextRoutines::FormataCnpj(cad->text(QStringLiteral("EMPRESA")) + cad->text(QStringLiteral("SUFXCNPJ"))
                                                         + cad->text(QStringLiteral("DVCNPJ"))),
                              cad->text(QStringLiteral("RAZAO")));
}

// Tells whether the navigator is gone, which is also true when none was open. If Fechar() refuses,
// nothing has been changed here and the navigator stays, so the caller must give up what it was
// about to do.
bool TFrmQariInf::fechaNavegador()
{
    if (!m_navigator)
        return true;
    if (!m_navigator->Fechar())
        return false;
    QMdiSubWindow* window = m_navigatorWindow;
    // Both pointers are cleared before the frame is taken out. eventFilter() refuses a close while
    // m_navigator is set, and code that runs in the meantime must no longer see an open company.
    // The local copy keeps the frame within reach.
    m_navigator = nullptr;
    m_navigatorWindow = nullptr;
    if (window) {
        // removeSubWindow() takes the frame out of the area without deleting it, so that is left
        // to this method. deleteLater() waits for the event loop, which matters when the call came
        // from one of the navigator's own events.
        mdiArea()->removeSubWindow(window);
        window->deleteLater();
    }
    return true;
}

// Without a navigator there is nothing to save and the answer is true, so a command can use this
// as its gate without asking first whether a company is open. On false the command must not go on.
bool TFrmQariInf::GravaJustificativas()
{
    return m_navigator ? m_navigator->GravaJustificativas() : true;
}

// Used while an operation has to be finished first: the toolbar, the error list and the tools menu
// go off together, and closeEvent() refuses to close the window until they are released.
void TFrmQariInf::setShellLocked(bool locked)
{
    ToolBar->setEnabled(!locked);
    lstListErros->setEnabled(!locked);
    mnFerramentas->setEnabled(!locked);
    // The entry in the menu bar is the menu's own action, so it is switched along with the menu.
    mnFerramentas->menuAction()->setEnabled(!locked);
}

// The enabled state of the toolbar is the lock; there is no separate flag. The toolbar should
// therefore be disabled only through setShellLocked(), and disabling the whole window would read
// as locked too.
bool TFrmQariInf::isShellLocked() const
{
    return !ToolBar->isEnabled();
}

// True means that something is pending; mnFecharClick() builds on this.
bool TFrmQariInf::executaCritica()
{
    return Panel2->executaCritica();
}

// ---------------------------------------------------------------------------------------------------
// Events

bool TFrmQariInf::event(QEvent* event)
{
    switch (event->type()) {
    // Handled here and not passed on, because QMainWindow would show the tip as a status bar
    // message and so cover the hint panel.
    case QEvent::StatusTip:
        setStatusHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    // The break lets the base class see the activation as well, which it needs for its own work.
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::ShortcutOverride: {
        // F1 with the keyboard on the window itself opens the HTML help rather than the general document.
        auto* key = static_cast<QKeyEvent*>(event);
        // F1 is also the shortcut of mnConteudo. Accepting the override makes Qt deliver the key
        // as an ordinary key press, which keyPressEvent() answers with ArquivoAjuda. When a child
        // widget has the focus the shortcut wins and help.pdf opens.
        if (key->key() == Qt::Key_F1 && (!QApplication::focusWidget() || QApplication::focusWidget() == this)) {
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
    // The key arrives here after event() has kept it from the shortcut, or when a child widget has
    // left it unused.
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
        // ignore() tells Qt that the close was refused, and returning true keeps the frame from
        // handling the event itself.
        if (m_navigator) {
            event->ignore();
            return true;
        }
    }
    return TFormFrame::eventFilter(watched, event);
}

// A window gets a show event each time it is shown again after being hidden. m_shown lets
// FormShow() run for the first one only.
void TFrmQariInf::showEvent(QShowEvent* event)
{
    TFormFrame::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmQariInf::FormShow()
{
    // The code is worked out from the acronym of the edition. Zero or less stands for no valid
    // survey, and the program then ends.
    m_state->CodigoPesquisa = TextRoutines::CodigoDaPesquisa(SurveyEdition::acronym());
    if (m_state->CodigoPesquisa <= 0) {
        QariMessageBox::MsgErro(QStringLiteral("Pesquisa inválida! QARI"));
        // Queued and not called directly, because the window can be shown before the event loop
        // runs and quit() has no effect until then. The return also leaves the validation support
        // unpublished.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    // No company is open at this point, so only the blank questionnaire can be printed.
    setCommandsEnabled({QStringLiteral("sbQuestPre"), QStringLiteral("mnQuestPreenchido")}, false);
    setCommandsEnabled({QStringLiteral("mnQuestBranco")}, true);
    IApoioValidacao::publish(m_state);
    // Keeps the first 60 characters of the station text; a shorter text stays whole.
    m_state->TextoEstacao = TextRoutines::IdentificaEstacao().left(60);
}

void TFrmQariInf::FormActivate()
{
    if (AvisoMostrado)
        return;
    // Set before the box appears. Closing the box activates this window again, and without the
    // flag the notice would come back each time.
    AvisoMostrado = true;
    // Shown once the activation is over, so the box becomes the active window in its turn.
    QTimer::singleShot(0, this, [] { QariMessageBox::MsgInformacao(textoBoasVindas()); });
}

// Decides whether the program may end. A lock refuses at once; then the justifications are saved
// and the navigator is closed, and either step can still refuse. The exchange tables are dropped
// last, when nothing can keep the window open any more. Each refusal ignores the event and leaves
// the program running.
void TFrmQariInf::closeEvent(QCloseEvent* event)
{
    if (isShellLocked()) {
        // The current form describes its own pending operation. Without a navigator or a current
        // form the text stays empty and the message goes without a place.
        QString where;
        if (m_navigator && m_navigator->FormularioAtual)
            where = m_navigator->FormularioAtual->lockDescription();
        QariMessageBox::MsgAviso(QStringLiteral("Sistema não pode ser fechado por que há uma operação pendente, em\r\n\r\n") + where);
        event->ignore();
        return;
    }
    // The test stops at the first refusal, so the navigator is not asked to close when the
    // justifications could not be saved.
    if (!GravaJustificativas() || !fechaNavegador()) {
        event->ignore();
        return;
    }
    deleteExchangeTables();
    event->accept();
}

// Drops the working copies left in the database by exchange jobs. The names are made of a prefix
// and a table name: InfCad gives GInfCad, while the tables named by DatabaseRepair get BkpRst in
// front. Without a database there is nothing to do.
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
    // Each table has its own try block, so one that fails does not keep the rest from being
    // dropped.
    for (const QString& table : tables) {
        try {
            dm->DbQari()->dropExchangeTable(table);
        } catch (const DbError&) {
            // A copy that cannot be deleted now is deleted at the next closing.
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Commands

void TFrmQariInf::mnCadastrarClick()
{
    // The result of exec() is not used, here or in mnAbrirClick(); what follows from the user's
    // choice is left to the dialog.
    TfrmNovoCnpj dialog(this);
    dialog.exec();
}

void TFrmQariInf::mnAbrirClick()
{
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, this);
    dialog.exec();
}

// Closes the open company in fixed steps: save the justifications, run the check, post open edits,
// record the outcome and close the navigator. Pending errors do not prevent the closing; they only
// change what is posted and recorded.
void TFrmQariInf::mnFecharClick()
{
    TDmquestionario* dm = dataModule();
    if (!m_navigator || !dm || !GravaJustificativas())
        return;
    const bool pendencias = executaCritica();
    // Open edits are posted here only when the check found nothing pending; otherwise this step is
    // left out.
    if (!pendencias) {
        for (Dataset* view : {dm->QryCad, dm->qryEco, dm->QryReg, dm->QryAtv, dm->QryJust, dm->qryProdZENA, dm->qryProdNovo})
            GravaPendente(*view, &GuiInteraction::shared());
    }
    // The outcome is recorded while the company is still the current one, hence before the
    // navigator closes. If the navigator then refuses, the mark has been written but EmpresaAtual
    // stays as it was.
    ValidationRun::GravaMarcaErro(*dm, pendencias, QStringLiteral(" "), &GuiInteraction::shared());
    if (fechaNavegador())
        m_state->setEmpresaAtual(QString());
}

void TFrmQariInf::mnConfigImpClick()
{
    if (!GravaJustificativas())
        return;
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
}

// Prepares for printing and tells whether it may go on. True means that there is a printer or that
// the user has agreed to a PDF file; the answer does not say which, so runPrint() looks for a
// printer again.
bool TFrmQariInf::printerTest()
{
    if (!GravaJustificativas())
        return false;
    // With a company open, pending edits are posted before the print starts. Without a navigator
    // there are none to take care of.
    if (TDmquestionario* dm = dataModule(); dm && m_navigator) {
        dm->postAll();
        for (Dataset* products : {dm->qryProdZENA, dm->qryProdNovo}) {
            try {
                // post() ends the editing, so edit() puts the dataset back into that state and the
                // user can type on after printing.
                if (products->isEditing()) {
                    products->post();
                    products->edit();
                }
            } catch (const DbError&) {
            }
        }
    }
    if (!PrinterCheck::ExisteImpressora()) {
        QariMessageBox::MsgErro(QStringLiteral("Não existe nenhuma impressora instalada no sistema."));
        // A respondent without a printer can still keep the questionnaire, as a PDF file.
        return QariMessageBox::MsgQuestao(QStringLiteral("Deseja gravar o documento em um arquivo PDF?"));
    }
    return true;
}

namespace {
// The print dialog's number of copies for the printing part; 0 tells it that there is no printer and
// the document goes to a PDF file (the user has agreed in the printer test). Nothing when cancelled.
void runPrint(QWidget* owner, const std::function<void(int)>& print)
{
    // print is called before this function returns and is not kept, so the callers' lambdas can
    // capture this and the printing pointer.
    if (!PrinterCheck::ExisteImpressora()) {
        print(0);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, owner);
    // At least 1 is passed on, because 0 is taken by the PDF case: 3 copies give 3, and a count of
    // 0 gives 1.
    if (dialog.exec() == QDialog::Accepted)
        print(qMax(1, printer.copyCount()));
}
}

void TFrmQariInf::mnQuestBrancoClick()
{
    // Asked before printerTest(), so that a user without this function is not first led through
    // saving or the question about a PDF file.
    ShellFeatures::Printing* printing = ShellFeatures::printing();
    if (!printing) {
        ShellFeatures::notAvailable(kImprimir);
        return;
    }
    if (!printerTest())
        return;
    runPrint(this, [this, printing](int copies) { printing->printBlank(*this, copies); });
}

void TFrmQariInf::mnQuestPreenchidoClick()
{
    // Same path as for the blank questionnaire. There is no test of m_navigator here, because the
    // command is enabled only by EstadoEmpresaAberta().
    ShellFeatures::Printing* printing = ShellFeatures::printing();
    if (!printing) {
        ShellFeatures::notAvailable(kImprimir);
        return;
    }
    if (!printerTest())
        return;
    runPrint(this, [this, printing](int copies) { printing->printFilled(*this, copies); });
}

// The result of the check is dropped here; only mnFecharClick() acts on it.
void TFrmQariInf::mnVerPendenciaClick()
{
    if (!m_navigator || !GravaJustificativas())
        return;
    executaCritica();
}

// The justifications are saved first here too, and if that is refused the list stays as it is.
void TFrmQariInf::mnVerErrosClick()
{
    if (!m_navigator || !GravaJustificativas())
        return;
    Panel2->alterna();
}

void TFrmQariInf::mnGravarClick()
{
    // The diskette delivery of earlier editions: the command stays hidden and does nothing.
}

// Exports with the company closed: an open navigator is closed first, and if it refuses the export
// does not start.
void TFrmQariInf::mnTransmitirClick()
{
    ShellFeatures::Delivery* delivery = ShellFeatures::delivery();
    if (!delivery) {
        ShellFeatures::notAvailable(kExportar);
        return;
    }
    if (!GravaJustificativas())
        return;
    if (m_navigator) {
        // Noted before the closing, because m_navigator no longer tells afterwards that a company
        // was open.
        m_state->TransmissaoComEmpresaAberta = true;
        if (!fechaNavegador())
            return;
        m_state->setEmpresaAtual(QString());
    }
    // Set on both paths, with or without an open company, and before the hand-over, so the
    // delivery job finds it in the context.
    m_state->MeioEntrega = QStringLiteral("I");
    delivery->exportQuestionnaire(*this);
}

// Unlike the export, this handler saves nothing first and leaves an open company open.
void TFrmQariInf::TransmitirQuestionrioviaInternet1Click()
{
    if (ShellFeatures::Delivery* delivery = ShellFeatures::delivery())
        delivery->sendQuestionnaire(*this);
    else
        ShellFeatures::notAvailable(kTransmitir);
}

void TFrmQariInf::spLocalizaClick()
{
    QDesktopServices::openUrl(QUrl(InstituteInfo::companySearchUrl()));
}

void TFrmQariInf::mnObterReciboClick()
{
    if (ShellFeatures::Delivery* delivery = ShellFeatures::delivery())
        delivery->obtainReceipt(*this);
    else
        ShellFeatures::notAvailable(kRecibo);
}

// close() leads to closeEvent(), so this command can be refused for the same reasons as the
// window's close box.
void TFrmQariInf::mnSairClick()
{
    close();
}

void TFrmQariInf::mnCalculadoraClick()
{
    // A failed start comes back as an outcome, and message() supplies the text that belongs to it.
    const CalculatorLauncher::Outcome outcome = CalculatorLauncher::start();
    if (outcome != CalculatorLauncher::Outcome::Started)
        QariMessageBox::MsgErro(CalculatorLauncher::message(outcome));
}

// Backup, restore and the import of the previous year go through the same Backup feature, so the
// three are present or missing together.
void TFrmQariInf::mnBackupClick()
{
    if (ShellFeatures::Backup* backup = ShellFeatures::backup())
        backup->backup(*this);
    else
        ShellFeatures::notAvailable(kBackup);
}

void TFrmQariInf::mnRestoreClick()
{
    if (ShellFeatures::Backup* backup = ShellFeatures::backup())
        backup->restore(*this);
    else
        ShellFeatures::notAvailable(kRestaurar);
}

// The message takes the caption of the hidden menu item, which carries the year since
// FormCreate().
void TFrmQariInf::Importar()
{
    if (ShellFeatures::Backup* backup = ShellFeatures::backup())
        backup->importPreviousYear(*this);
    else
        ShellFeatures::notAvailable(command(QStringLiteral("mnImportar"))->text());
}

void TFrmQariInf::mnImportarArquivoClick()
{
    ShellFeatures::CsvImport* csvImport = ShellFeatures::csvImport();
    if (!csvImport) {
        ShellFeatures::notAvailable(kImportarCsv);
        return;
    }
    // A cancelled dialog gives an empty name, and the import is then skipped.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Escolha o arquivo que deseja importar"),
                                                      QDir::homePath(), QStringLiteral("CSV (*.csv)"));
    if (!file.isEmpty())
        csvImport->importCsv(*this, file);
    // An import can bring in the first company, so the commands that depend on one are worked out
    // again. This also runs after a cancelled dialog.
    if (TDmquestionario* dm = dataModule())
        dm->refreshCompanyCommands();
    setCommandsEnabled({QStringLiteral("mnBackup")}, false);
}

void TFrmQariInf::mnRepararClick()
{
    TDmquestionario* dm = dataModule();
    if (!dm || !dm->DbQari())
        return;
    // The datasets are closed first so that none keeps reading from the database while the repair
    // works on it. They are not opened again here.
    for (Dataset* view : {dm->QryCad, dm->qryEco, dm->QryAtv, dm->QryReg, dm->QryJust, dm->qryProdNovo, dm->qryProdZENA,
                          dm->qryInfProd, dm->qryProdZENABkp})
        view->close();
    DatabaseRepair::run(*dm->DbQari(), GuiInteraction::shared());
    // The repaired file may hold other companies than before (rows of damaged pages are lost): the
    // company commands follow what InfCad now holds, as after a restore.
    dm->refreshCompanyCommands();
}

void TFrmQariInf::mnConteudoClick()
{
    HelpDocuments::open(QStringLiteral("help.pdf"));
}

void TFrmQariInf::mnLayoutClick()
{
    HelpDocuments::open(QStringLiteral("QARI.pdf"));
}

// The survey year is part of the file name: for 2010 this opens
// ModelodePreenchimento_QARI2010.xlsx. The next two documents have an underscore before the year,
// and the names must match the installed files exactly.
void TFrmQariInf::mnModelodePreenchimentoClick()
{
    HelpDocuments::open(QStringLiteral("ModelodePreenchimento_QARI%1.xlsx").arg(m_state->AnoPesquisa()));
}

void TFrmQariInf::mnAlteracoesLeiauteImportacaoClick()
{
    HelpDocuments::open(QStringLiteral("Alteracoes_Leiaute_QARI_%1.pdf").arg(m_state->AnoPesquisa()));
}

void TFrmQariInf::MnPerfuntasFrequentesClick()
{
    HelpDocuments::open(QStringLiteral("FAQ_Perguntas_Frequentes_QARI_%1.pdf").arg(m_state->AnoPesquisa()));
}

// Even this box waits for the justifications: if saving them is refused, it does not open.
void TFrmQariInf::mnSobreClick()
{
    if (!GravaJustificativas())
        return;
    TFrmsobresistema about(this);
    about.exec();
}

// Asks neither for an open company nor for a save, so the list can be consulted at any time the
// toolbar is enabled.
void TFrmQariInf::btnListaProdClick()
{
    if (ShellFeatures::ProductList* products = ShellFeatures::productList())
        products->productList(*this, QStringLiteral("1"));
    else
        ShellFeatures::notAvailable(kListaProdutos);
}
