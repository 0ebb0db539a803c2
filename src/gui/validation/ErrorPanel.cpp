/*
 * Shows the list of validation errors under a clickable title and links it to the rest of the
 * shell. The ValidationRunner does the checking and manages the list; this panel starts it, then
 * copies the outcome into the shared ProgramState, where the shell reads it. When the runner
 * reports a selected error, the panel fills the navigation state and has the chapter navigator
 * open the chapter of the error's first field. The runs, the toggle and a new selection begin by
 * clearing that navigation state, so no earlier error lingers in it.
 */
#include "ErrorPanel.h"

#include "AppArt.h"
#include "ChapterNavigator.h"
#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "GuiInteraction.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "ValidationRunner.h"
#include "store/TDmquestionario.h"
#include "validation/ErrorSelection.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

ErrorPanel::ErrorPanel(ShellCommands& shell, QWidget* parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("Panel2"));
    // Both build methods must come first: the layout and the runner below use the widgets they
    // create.
    buildTitle();
    buildList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panListTitle);
    layout->addWidget(lstListErros);
    resize(width(), 90);
    hide();

    m_validacao = new ValidationRunner(lstListErros, this);
    m_validacao->setPainel(this);
    m_validacao->setInteraction(&GuiInteraction::shared());
    m_validacao->setSupport(&m_shell.state());
    m_validacao->setLocalizaFormulario(&ChapterRegistry::LocalizaFormulario);
    m_validacao->setIconProvider(&AppArt::errorIcon);
    connect(m_validacao, &ValidationRunner::errorSelected, this, &ErrorPanel::selecionaErro);
    // The navigation state is emptied before item 1 is selected, so that the first chapter opens
    // without an error being followed.
    connect(m_validacao, &ValidationRunner::firstOutlineItemRequested, this, [this] {
        m_shell.state().Navegacao.clear();
        if (ChapterNavigator* navigator = m_shell.navigator())
            navigator->selectItem(1);
    });
    connect(m_validacao, &ValidationRunner::printRequested, this, &ErrorPanel::imprime);
}

void ErrorPanel::buildTitle()
{
    panListTitle = new QWidget(this);
    panListTitle->setObjectName(QStringLiteral("panListTitle"));
    panListTitle->setAutoFillBackground(true);
    QPalette grey = panListTitle->palette();
    grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    panListTitle->setPalette(grey);
    panListTitle->setToolTip(QStringLiteral("Clique aqui para fechar a lista de erros"));
    panListTitle->setStatusTip(panListTitle->toolTip());
    panListTitle->setCursor(Qt::PointingHandCursor);
    // A plain widget has no clicked signal, so the click on the title is picked up in eventFilter.
    panListTitle->installEventFilter(this);
    auto* title = new QLabel(QStringLiteral(" Lista de Erros"), panListTitle);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* details = new QLabel(QStringLiteral("[Duplo Click no Erro=Detalhes do Erro]"), panListTitle);
    auto* print = new QLabel(QStringLiteral("[Click no Erro c/botão  direito do mouse = Imprime Erros]"), panListTitle);
    // No field keeps this container or its bar; they can be found through their object names. It
    // starts hidden.
    auto* progress = new QWidget(panListTitle);
    progress->setObjectName(QStringLiteral("panProgress"));
    auto* progressBar = new QProgressBar(progress);
    progressBar->setObjectName(QStringLiteral("panProgressBar"));
    auto* progressLayout = new QHBoxLayout(progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progressBar);
    progress->hide();
    auto* titleLayout = new QHBoxLayout(panListTitle);
    titleLayout->setContentsMargins(4, 1, 4, 1);
    titleLayout->addWidget(title);
    titleLayout->addSpacing(20);
    titleLayout->addWidget(details);
    titleLayout->addSpacing(12);
    titleLayout->addWidget(print);
    titleLayout->addStretch(1);
    titleLayout->addWidget(progress);
}

void ErrorPanel::buildList()
{
    lstListErros = new QTreeWidget(this);
    lstListErros->setObjectName(QStringLiteral("lstListErros"));
    lstListErros->setAccessibleName(QStringLiteral("Lista de Erros"));
    lstListErros->setColumnCount(1);
    lstListErros->setHeaderLabels({QStringLiteral("Validação")});
    lstListErros->setColumnWidth(0, 770);
    lstListErros->setRootIsDecorated(false);
    lstListErros->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstListErros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy a right click is announced by a signal instead of opening a menu by itself.
    // The menu created below is still empty here and belongs to the list.
    lstListErros->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(lstListErros);
    popup->setObjectName(QStringLiteral("PMnImpErros"));
}

// The runner gets the commands to enable and rename them; the copy kept here lets leEstadoDaLista
// report their state to the shell.
void ErrorPanel::setComandosLista(const QList<QAction*>& commands)
{
    m_commands = commands;
    m_validacao->setComandosLista(commands);
}

// Runs the check and returns whether something is pending. Without a data module nothing is
// checked and the previous answer is returned unchanged, though the navigation state has been
// cleared by then.
bool ErrorPanel::executaCritica(const ErrorMark* marca)
{
    ProgramState& state = m_shell.state();
    state.Navegacao.clear();
    TDmquestionario* dm = m_shell.dataModule();
    if (!dm)
        return state.TemPendencias;
    m_validacao->Executa(*dm, m_shell.navigator() != nullptr, marca);
    leEstadoDaLista();
    // A check that did not finish counts as pending: with no pending errors found but completed
    // false, the result is still true.
    state.TemPendencias = m_validacao->TemPendencias() || !m_validacao->resultado().completed;
    return state.TemPendencias;
}

void ErrorPanel::toggle()
{
    m_shell.state().Navegacao.clear();
    m_validacao->AlternaLista();
    leEstadoDaLista();
}

// Goes back to the height of 90 given in the constructor, then passes the emptied list's state on
// to the shell.
void ErrorPanel::clear()
{
    m_validacao->Limpa();
    resize(width(), 90);
    leEstadoDaLista();
}

// Hiding changes neither the errors nor the commands, so the visible flag alone is updated,
// without the full leEstadoDaLista.
void ErrorPanel::panListTitleClick()
{
    m_validacao->Esconde();
    m_shell.state().ListaVisivel = false;
}

// The printing feature is looked up at the moment of use; when there is none the user gets a
// notice instead.
void ErrorPanel::imprime()
{
    if (ShellFeatures::Printing* printing = ShellFeatures::printing())
        printing->printErrors(m_shell);
    else
        ShellFeatures::notAvailable(QStringLiteral("Imprimir Erros"));
}

// Has to follow every runner call that may change the list's content or commands, otherwise the
// shell keeps the old state.
void ErrorPanel::leEstadoDaLista()
{
    ProgramState& state = m_shell.state();
    state.ListaVisivel = m_validacao->ListaVisivel();
    state.ListaComErros = m_validacao->ListaComErros();
    // The list enables and renames its two commands itself; the shell keeps their state by name.
    if (m_commands.isEmpty())
        return;
    QStringList names;
    for (QAction* command : m_commands)
        names << command->objectName();
    // The first command stands for all: if it is enabled, every name in the list is reported as
    // enabled. The early return above guarantees that there is a first one.
    m_shell.setCommandsEnabled(names, m_commands.first()->isEnabled());
}

// Turns the selected error into navigation state and then moves the navigator. The state is
// complete before the navigator is called, so that it is in place when the chapter opens.
void ErrorPanel::selecionaErro(const ErrorSelection& selection)
{
    ErrorNavigationState& Navegacao = m_shell.state().Navegacao;
    Navegacao.clear();
    Navegacao.CodigoErro = selection.codigo;
    Navegacao.TextoErro = selection.texto;
    Navegacao.TipoErro = selection.tipoErro;
    // At most 20 fields and forms are kept, and the count is taken after the cut: an error with 25
    // fields gives QtdCamposErro 20, one with 3 gives 3.
    Navegacao.CamposErro = selection.campos.mid(0, 20);
    Navegacao.FormulariosErro = selection.formularios.mid(0, 20);
    Navegacao.QtdCamposErro = static_cast<int>(Navegacao.CamposErro.size());
    ChapterNavigator* navigator = m_shell.navigator();
    // The code, text and type stay stored even when there is nowhere to go; NavegandoErro is not
    // set in that case.
    if (Navegacao.QtdCamposErro == 0 || !navigator)
        return;
    // The position counts from 1 while the lists count from 0, so position 1 goes with first().
    // FormulariosErro must have an entry too, as the test above covers the fields alone.
    Navegacao.PosicaoErro = 1;
    Navegacao.CampoFoco = Navegacao.CamposErro.first();
    Navegacao.IndiceOutline = Navegacao.FormulariosErro.first();
    Navegacao.NavegandoErro = true;
    // selectItem shows a chapter when the selection changes. If the outline already stands on item
    // 5 and the error is in item 5, nothing would change, so the click is carried out directly.
    if (navigator->selectedItem() == Navegacao.IndiceOutline)
        navigator->Outline1Click();
    navigator->selectItem(Navegacao.IndiceOutline);
    // Must come after the navigation, because currentChapter() is then the one just opened. It is
    // tested for null since there may be no chapter shown.
    if (selection.codigo == QLatin1String("152") && navigator->currentChapter())
        navigator->currentChapter()->showProduct(selection.codigoProduto);
}

// Reacts to the release of whichever mouse button and consumes it. All other events go on to the
// base class.
bool ErrorPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panListTitle && event->type() == QEvent::MouseButtonRelease) {
        panListTitleClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
