/*
 * Shows one company's questionnaire: a tree of chapters on the left, the chosen chapter on the
 * right and a header with the CNPJ and name. Selecting an item runs Outline1Click, which posts the
 * data, asks the justification guard, closes the old chapter and has mostraCapitulo build the new
 * one. Error navigation takes the same path: the shared Navegacao state names the chapter and
 * field to reach, and the error bar's buttons step through the fields. An application-wide event
 * filter handles the wheel, F1 and Enter inside the window. Fechar runs the check and then closes
 * the chapter before the company's data.
 */
#include "TmForm.h"

#include "ChapterPlaceholder.h"
#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "ErrorBar.h"
#include "GuiInteraction.h"
#include "InputRules.h"
#include "QariMessageBox.h"
#include "TClipBoardZENA.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "TmdiMsg.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "validation/AcknowledgementActions.h"
#include "validation/TMdiJust.h"
#include "validation/TfrmJust.h"
#include "validation/ValidationRun.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Role under which a tree item keeps its number from the chapter table; the code finds items by
// this number, not by text or position.
constexpr int kItemRole = Qt::UserRole + 1;
}

TmForm::TmForm(ShellCommands* shell, QWidget* parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("mForm"));
    setWindowTitle(QString());

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setAutoFillBackground(true);
    QPalette grey = Panel4->palette();
    grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    Panel4->setPalette(grey);
    auto* topicos = new QLabel(QStringLiteral("Tópicos"), Panel4);
    QFont bold = topicos->font();
    bold.setBold(true);
    topicos->setFont(bold);
    topicos->setFixedWidth(170);
    auto* cnpjCaption = new QLabel(QStringLiteral("CNPJ Raiz: "), Panel4);
    LblCnpj = new QLabel(Panel4);
    LblCnpj->setObjectName(QStringLiteral("LblCnpj"));
    LblCnpj->setFont(bold);
    LblCnpj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* razaoCaption = new QLabel(QStringLiteral("Razão:"), Panel4);
    LblRazao = new QLabel(Panel4);
    LblRazao->setObjectName(QStringLiteral("LblRazao"));
    LblRazao->setFont(bold);
    auto* header = new QHBoxLayout(Panel4);
    header->setContentsMargins(6, 4, 6, 4);
    header->addWidget(topicos);
    header->addWidget(cnpjCaption);
    header->addWidget(LblCnpj);
    header->addSpacing(24);
    header->addWidget(razaoCaption);
    header->addWidget(LblRazao, 1);

    buildOutline();

    // Created without a parent, like Outline1; the splitter takes ownership of both when they are
    // added to it.
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1Layout = new QVBoxLayout(Panel1);
    m_panel1Layout->setContentsMargins(0, 0, 0, 0);
    m_panel1Layout->setSpacing(0);
    Panel2 = new QScrollArea(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setWidgetResizable(true);
    Panel2->setFrameShape(QFrame::NoFrame);
    Panel2->setFocusPolicy(Qt::NoFocus);   // Tab goes from the outline straight into the chapter's fields
    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    ChapterWindow::AplicaCor(Panel3);
    ChapterWindow::AplicaCor(Panel2->viewport());
    // Holds the chapter on show: mostraCapitulo adds it and fechaFormularioAtual takes it out.
    m_hostLayout = new QVBoxLayout(Panel3);
    m_hostLayout->setContentsMargins(0, 0, 0, 0);
    m_hostLayout->setSpacing(0);
    Panel2->setWidget(Panel3);
    m_panel1Layout->addWidget(Panel2, 1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Outline1);
    Splitter1->addWidget(Panel1);
    // The outline keeps its width when the window grows; the chapter side takes the extra space.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({180, 820});
    Splitter1->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel4);
    layout->addWidget(Splitter1, 1);

    buildContextMenu();
    FormCreate();
    // Installed last, because the filter uses Outline1 and Panel3. On the application object it
    // sees the events of all widgets, so eventFilter has to pick out those of this window.
    QApplication::instance()->installEventFilter(this);
}

TmForm::~TmForm()
{
    // Stops the application from calling this filter while the window is being torn down.
    QApplication::instance()->removeEventFilter(this);
}

void TmForm::buildOutline()
{
    Outline1 = new QTreeWidget;
    Outline1->setObjectName(QStringLiteral("Outline1"));
    Outline1->setAccessibleName(QStringLiteral("Capítulos do questionário"));
    Outline1->setHeaderHidden(true);
    Outline1->setColumnCount(1);
    Outline1->setRootIsDecorated(true);
    Outline1->setIndentation(14);
    Outline1->setTextElideMode(Qt::ElideRight);
    Outline1->setMinimumWidth(120);
    Outline1->resize(180, Outline1->height());
    Outline1->setSelectionMode(QAbstractItemView::SingleSelection);
    Outline1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Items nest by their level in the chapter table.
    QList<QTreeWidgetItem*> parents;
    for (const ChapterRegistry::Entry& entry : ChapterRegistry::entries()) {
        // parents holds the chain of ancestors, cut back to the entry's level. For levels 0, 1, 1,
        // 0 the second entry nests under the first, the third drops the second and nests under the
        // first too, and the fourth empties the chain and becomes a top item.
        while (parents.size() > entry.level)
            parents.removeLast();
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(Outline1) : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.text);
        item->setToolTip(0, entry.text);
        item->setData(0, kItemRole, entry.item);
        parents.append(item);
    }
    Outline1->expandAll();
    // Fires for mouse, keyboard and program selection alike. While Outline1Click is running the
    // change just moves the highlight, since that method opens the chapter itself.
    connect(Outline1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        m_itemJustSelected = current;
        if (current && !m_inOutlineClick)
            Outline1Click();
    });
    // A click on the item already selected shows its chapter again, as a click always does.
    connect(Outline1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // A click that changes the selection has already opened the chapter through
        // currentItemChanged, so its itemClicked is dropped here and the mark cleared. The next
        // click on the same item finds no mark and opens the chapter again.
        if (item == m_itemJustSelected) {
            m_itemJustSelected = nullptr;
            return;
        }
        if (item == Outline1->currentItem())
            Outline1Click();
    });
}

void TmForm::buildContextMenu()
{
    ClipboardApoio = new TClipBoardZENA(this);
    PpMnContexto = new QMenu(this);
    PpMnContexto->setObjectName(QStringLiteral("PpMnContexto"));
    auto add = [this](const QString& name, const QString& text, void (TClipBoardZENA::*operation)(QWidget*)) {
        QAction* action = PpMnContexto->addAction(text);
        action->setObjectName(name);
        // The target is looked up when the command is triggered, not when the menu is built, so
        // the command acts on the field that has the focus at that moment.
        connect(action, &QAction::triggered, this, [this, operation] { (ClipboardApoio->*operation)(activeEditControl()); });
    };
    add(QStringLiteral("Desfazer1"), QStringLiteral("Desfazer"), &TClipBoardZENA::Desfazer);
    PpMnContexto->addSeparator();
    add(QStringLiteral("Recortar1"), QStringLiteral("Recortar"), &TClipBoardZENA::Recortar);
    add(QStringLiteral("Copiar1"), QStringLiteral("Copiar"), &TClipBoardZENA::Copiar);
    add(QStringLiteral("Colar1"), QStringLiteral("Colar"), &TClipBoardZENA::Colar);
    add(QStringLiteral("Excluir1"), QStringLiteral("Excluir"), &TClipBoardZENA::Excluir);
    PpMnContexto->addSeparator();
    add(QStringLiteral("SelecionarTudo1"), QStringLiteral("Selecionar Tudo"), &TClipBoardZENA::SelecionarTudo);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PpMnContexto->popup(mapToGlobal(at)); });
}

// Null when the focus lies outside this window, so a menu command is not aimed at another window's
// field.
QWidget* TmForm::activeEditControl() const
{
    QWidget* focus = QApplication::focusWidget();
    return isInside(focus) ? focus : nullptr;
}

// isAncestorOf does not count the widget itself, hence the separate comparison. Null gives false,
// which eventFilter relies on for watched objects that are not widgets.
bool TmForm::isInside(const QWidget* widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

// Takes the company from the row QryCad holds now, so that row must be loaded before the navigator
// is constructed. Without a data module the state keeps its current company.
void TmForm::FormCreate()
{
    if (TDmquestionario* dm = m_shell->dataModule())
        m_shell->state().setEmpresaAtual(dm->QryCad->text(QStringLiteral("EMPRESA")));
}

void TmForm::setCabecalho(const QString& cnpj, const QString& razao)
{
    LblCnpj->setText(cnpj);
    LblRazao->setText(razao);
}

QTreeWidgetItem* TmForm::outlineItem(int item) const
{
    for (QTreeWidgetItemIterator it(Outline1); *it; ++it) {
        if ((*it)->data(0, kItemRole).toInt() == item)
            return *it;
    }
    return nullptr;
}

// 0 stands for no selection, and mostraCapitulo ignores it.
int TmForm::selectedItem() const
{
    QTreeWidgetItem* current = Outline1->currentItem();
    return current ? current->data(0, kItemRole).toInt() : 0;
}

// An unknown number leaves the selection as it is. A real change emits currentItemChanged and so
// opens the chapter, unless signals are blocked or Outline1Click is running; selecting the current
// item again emits nothing.
void TmForm::selectItem(int item)
{
    if (QTreeWidgetItem* target = outlineItem(item))
        Outline1->setCurrentItem(target);
}

void TmForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again when the window is hidden and shown; without the flag each one would
    // rebuild the current chapter.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TmForm::FormShow()
{
    m_shell->EstadoEmpresaAberta();
    if (!Outline1->currentItem()) {
        // With signals on, selecting item 1 would open its chapter here and the Outline1Click
        // below would open it a second time.
        const QSignalBlocker blocker(Outline1);
        selectItem(1);
    }
    Outline1Click();
    Outline1->expandAll();
    m_shell->state().setMensagensAtivas(true);
}

// Closes without asking the justification guard; Outline1Click and Fechar ask it before they call
// this.
void TmForm::fechaFormularioAtual()
{
    if (BarraErro) {
        BarraErro->hide();
        // Deletion must wait for the event loop: a click on the bar's own next or previous button
        // leads here through stepField and Outline1Click, so that button is still handling its
        // signal.
        BarraErro->deleteLater();
        BarraErro = nullptr;
    }
    if (!FormularioAtual)
        return;
    ChapterWindow* chapter = FormularioAtual;
    // Cleared before FormClose, so that anything called back from there finds no current chapter.
    FormularioAtual = nullptr;
    chapter->FormClose();
    m_hostLayout->removeWidget(chapter);
    chapter->hide();
    chapter->deleteLater();
}

ChapterWindow* TmForm::currentChapter() const
{
    return FormularioAtual.data();
}

void TmForm::setCompanyName(const QString& razao)
{
    if (LblRazao)
        LblRazao->setText(razao);
}

void TmForm::setOutlineEnabled(bool enabled)
{
    if (Outline1)
        Outline1->setEnabled(enabled);
}

void TmForm::Outline1Click()
{
    if (m_inOutlineClick)
        return;
    // Stays raised during the whole switch, because selectItem below can change the current item
    // again and would otherwise start a second switch inside this one. A return added after this
    // line has to lower it, or the outline stops opening chapters.
    m_inOutlineClick = true;
    ErrorNavigationState& nav = m_shell->state().Navegacao;
    TDmquestionario* dm = m_shell->dataModule();

    // Posting comes first, so RAZAO is read after an edit made in the chapter being left, and
    // before that chapter is closed.
    if (dm) {
        dm->postAll();
        m_shell->state().RazaoAtual = dm->QryCad->text(QStringLiteral("RAZAO"));
    }
    Outline1->expandAll();
    if (!GravaJustificativas()) {
        // The chapter stays: so does its item in the outline.
        const QSignalBlocker blocker(Outline1);
        selectItem(m_itemMostrado);
        m_inOutlineClick = false;
        return;
    }
    fechaFormularioAtual();
    // A pending error jump overrides the selection: with item 3 selected and a field to focus in
    // item 12, the outline moves to 12 before the chapter is built. stepField empties CampoFoco
    // beforehand, so its own selection stands.
    if (!nav.CampoFoco.trimmed().isEmpty() && nav.IndiceOutline > 0 && selectedItem() != nav.IndiceOutline)
        selectItem(nav.IndiceOutline);

    mostraCapitulo(selectedItem());
    ChapterWindow* chapter = FormularioAtual;

    // Has to follow the closing of the old chapter, which also removes the old bar. CriaComponente
    // lowers NavegandoErro, so a later ordinary selection shows no bar.
    if ((nav.TipoErro == 18 || nav.TipoErro == 21 || nav.QtdCamposErro > 1 || nav.PercorrendoCampos) && nav.NavegandoErro)
        CriaComponente(chapter);
    if (!nav.CampoFoco.trimmed().isEmpty() && chapter)
        FocaErro(chapter);
    m_shell->state().setMensagensAtivas(true);
    m_inOutlineClick = false;
}

// Expects the previous chapter to be closed already. m_itemMostrado keeps the item asked for
// rather than the chapter item it maps to, so a refused switch can highlight the very item the
// user had chosen.
void TmForm::mostraCapitulo(int item)
{
    if (item <= 0)
        return;
    m_itemMostrado = item;
    const int chapterItem = ChapterRegistry::chapterItem(item);
    const ChapterRegistry::Entry& entry = ChapterRegistry::entry(chapterItem);
    const ChapterServices services{m_shell->dataModule(), m_shell, &m_shell->state(), &m_shell->state()};
    // The last item is the justification page, built here; the others come from the registry. A
    // null from either is replaced by the placeholder, so chapter is not null from there on.
    ChapterWindow* chapter = chapterItem == ChapterRegistry::kItemCount ? justificationPage()
                                                                        : ChapterRegistry::create(chapterItem, services, Panel3);
    if (!chapter)
        chapter = new ChapterPlaceholder(entry.text, Panel3);
    FormularioAtual = chapter;
    m_hostLayout->addWidget(chapter);
    chapter->show();
    chapter->chapterShown();

    // These two chapters bring a modal notice once they are on screen. stepField switches messages
    // off first, so walking through error fields does not stop at it.
    if ((chapterItem == 26 || chapterItem == 27) && m_shell->state().MensagensAtivas()) {
        auto* note = new TmdiMsg(m_shell->shellWidget());
        note->setTipo(chapterItem == 26 ? QStringLiteral("H") : QStringLiteral("I"));
        note->exec();
    }
    if (!entry.focusControl.isEmpty()) {
        QWidget* control = chapter->findControl(entry.focusControl);
        if (control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus(Qt::OtherFocusReason);
    }
}

ChapterWindow* TmForm::justificationPage()
{
    TDmquestionario* dm = m_shell->dataModule();
    return dm ? new TMdiJust(*dm, &GuiInteraction::shared(), Panel3) : nullptr;
}

// A field that exists but is hidden, disabled or cannot take the focus is passed over silently; a
// name the chapter does not know brings the message. CampoFoco is emptied in both cases, so the
// next selection is not taken for an error jump.
void TmForm::FocaErro(ChapterWindow* chapter)
{
    ErrorNavigationState& nav = m_shell->state().Navegacao;
    QWidget* control = chapter ? chapter->findControl(nav.CampoFoco) : nullptr;
    if (control) {
        if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus(Qt::OtherFocusReason);
    } else {
        QariMessageBox::MsgErro(QStringLiteral("Erro:= ") + nav.CodigoErro + QStringLiteral(" - Campo: ") + nav.CampoFoco
                                + QStringLiteral(" não encontrado!"));
    }
    nav.CampoFoco.clear();
}

void TmForm::CriaComponente(ChapterWindow* chapter)
{
    Q_UNUSED(chapter)
    ErrorNavigationState& nav = m_shell->state().Navegacao;
    if (BarraErro)
        BarraErro->deleteLater();
    BarraErro = new ErrorBar(nav.CodigoErro, Panel1);
    // Index 0 is above the scroll area, so the bar stays in view while the chapter scrolls.
    m_panel1Layout->insertWidget(0, BarraErro);
    BarraErro->apply(ErrorBar::enablingFor(nav.TipoErro, nav.PosicaoErro, nav.QtdCamposErro));
    connect(BarraErro->spAnt, &QPushButton::clicked, this, &TmForm::spAntClick);
    connect(BarraErro->spProx, &QPushButton::clicked, this, &TmForm::spProxClick);
    connect(BarraErro->spJust, &QPushButton::clicked, this, &TmForm::spJustClick);
    connect(BarraErro->spConf, &QPushButton::clicked, this, &TmForm::spConfClick);
    BarraErro->show();
    // Done after enablingFor has used the type. Types 18 and 21 are kept and go on meeting the
    // bar's condition in Outline1Click by themselves; for the others the number of fields or a
    // step in progress decides from now on.
    if (nav.TipoErro != 18 && nav.TipoErro != 21)
        nav.TipoErro = 0;
    nav.NavegandoErro = false;
}

void TmForm::spProxClick()
{
    stepField(+1);
}

void TmForm::spAntClick()
{
    stepField(-1);
}

void TmForm::stepField(int delta)
{
    ErrorNavigationState& nav = m_shell->state().Navegacao;
    // A check run since the bar was built has reset the fields to step through.
    if (nav.QtdCamposErro == 0)
        return;
    m_shell->state().setMensagensAtivas(false);
    nav.PercorrendoCampos = true;
    nav.NavegandoErro = true;
    try {
        // Positions count from 1 and stop at the ends: with 3 fields, next at 3 stays at 3 and
        // previous at 1 stays at 1.
        nav.PosicaoErro = delta > 0 ? qMin(nav.PosicaoErro + 1, nav.QtdCamposErro) : qMax(nav.PosicaoErro - 1, 1);
        nav.CampoFoco.clear();
        nav.IndiceOutline = nav.formulario(nav.PosicaoErro);
        // When the field's chapter is already selected, selectItem would emit nothing, so the
        // chapter is reopened by hand; otherwise the selection change opens it. CampoFoco is still
        // empty here, which keeps Outline1Click from moving the focus itself.
        if (selectedItem() == nav.IndiceOutline)
            Outline1Click();
        selectItem(nav.IndiceOutline);
        nav.CampoFoco = nav.campo(nav.PosicaoErro);
        // The chapter was rebuilt just above, so the control is looked up in the new
        // FormularioAtual.
        QWidget* control = FormularioAtual ? FormularioAtual->findControl(nav.CampoFoco) : nullptr;
        if (control) {
            if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
                control->setFocus(Qt::OtherFocusReason);
        } else if (delta > 0) {
            QariMessageBox::MsgErro(QStringLiteral("Erro: ") + nav.CodigoErro + QStringLiteral(" - Campo: ") + nav.CampoFoco
                                    + QStringLiteral(" não existe!"));
        } else {
            QariMessageBox::MsgErro(QStringLiteral("Erro: ") + nav.CodigoErro + QStringLiteral(" - ") + nav.CampoFoco
                                    + QStringLiteral(" Campo não encontrado!"));
        }
        nav.PercorrendoCampos = false;
        nav.NavegandoErro = false;
        nav.CampoFoco.clear();
    } catch (const std::exception&) {
        // Stepping through the fields never stops the program; the flags stay where the step left them.
    }
    // Runs after a caught exception too, so a failed step does not leave the messages switched
    // off.
    m_shell->state().setMensagensAtivas(true);
}

void TmForm::spJustClick()
{
    ErrorNavigationState& nav = m_shell->state().Navegacao;
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    // The bar's code comes first, because it belongs to the error on screen, while the shared
    // navigation state can change after the bar was built.
    const QString codigo = BarraErro ? BarraErro->codigoErro() : nav.CodigoErro;
    if (codigo.isEmpty())
        return;
    GuiInteraction& ui = GuiInteraction::shared();
    try {
        // The dialog opens only if PodeJustificar agrees. A DbError from either step is shown as a
        // message here, since an exception must not escape a slot into Qt's event loop.
        if (AcknowledgementActions::PodeJustificar(*dm, codigo, &ui)) {
            TfrmJust dialog(*dm, codigo, &ui, m_shell->shellWidget());
            dialog.exec();
        }
    } catch (const DbError& error) {
        ui.MsgErro(error.message());
    }
    nav.NavegandoErro = false;
}

void TmForm::spConfClick()
{
    ErrorNavigationState& nav = m_shell->state().Navegacao;
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    const QString codigo = BarraErro ? BarraErro->codigoErro() : nav.CodigoErro;
    if (codigo.isEmpty())
        return;
    // The button goes grey only after a successful confirmation. The check below runs in either
    // case and shows its error list again.
    if (AcknowledgementActions::Confirma(*dm, codigo, &GuiInteraction::shared()) && BarraErro)
        BarraErro->spConf->setEnabled(false);
    nav.NavegandoErro = false;
    m_shell->executaCritica();
}

// With no chapter open there is nothing to refuse, so the answer is true.
bool TmForm::GravaJustificativas()
{
    return FormularioAtual ? FormularioAtual->GravaJustificativas() : true;
}

bool TmForm::Fechar()
{
    // The mark and this workstation's name are written with the check's acknowledgements, in one
    // transaction.
    m_shell->executaCriticaEMarca(ErrorMark(QString(), m_shell->state().TextoEstacao));
    TDmquestionario* dm = m_shell->dataModule();
    // On a refusal the chapter and the company stay open and the caller gets false.
    if (!GravaJustificativas())
        return false;
    // The chapter goes before FechaEmpresa, so none is left on screen over the rows of a closed
    // company.
    fechaFormularioAtual();
    if (dm)
        dm->FechaEmpresa();
    m_shell->EstadoSemEmpresa();
    return true;
}

bool TmForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Events of the whole application pass through here, so the cheap test on the type comes
    // before the search through the widget tree.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!isInside(widget))
        return QWidget::eventFilter(watched, event);

    if (type == QEvent::Wheel) {
        // The wheel would change the value of a data-aware combo box under the user's hand.
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        // The combo box with the focus decides, not the widget under the pointer: while it is
        // data-aware, the wheel is swallowed anywhere in this window.
        if (combo && isInside(combo) && InputRules::isDataAware(combo))
            return true;
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (widget == Outline1 && key->key() == Qt::Key_F1) {
        // Accepting the override makes Qt deliver F1 as a normal key press instead of firing a
        // shortcut bound to it; that key press then opens the help file below.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_shell->state().ArquivoAjuda));
        return true;
    }
    // The keypad flag is masked out, so both Enter keys count, while Shift, Ctrl or Alt let the
    // key through. An ignored key press travels on to the parent widgets, and the focus test keeps
    // it from being handled again there.
    if (type == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Panel3->isAncestorOf(widget)
        && widget == QApplication::focusWidget()) {
        // Enter moves to the next field, except in a memo where it breaks the line.
        if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            return false;
        InputRules::SelecionaProximo(widget);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
