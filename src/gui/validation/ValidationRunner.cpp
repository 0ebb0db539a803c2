/*
 * Runs a validation, shows its entries in the list widget and turns the user's actions there into
 * signals or a details window. Executa builds a ValidationRun, records the outcome and passes it
 * to MostraResultado, which rebuilds the rows. Each row carries its image and report number as
 * item data; lstListErrosClick uses the number to find the entry's fields in m_result and emits
 * errorSelected. m_hasErrors gates clicks, details and legendas, so that the line saying no error
 * was found does not act as one. showPanel and setListCommands keep the panel and its menu
 * commands in step.
 */
#include "ValidationRunner.h"

#include "ErrorIcons.h"
#include "TfrmDetErros.h"
#include "context/IApoioValidacao.h"
#include "context/Interaction.h"
#include "context/SurveyEdition.h"
#include "validation/CheckLog.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "validation/ErrorCaption.h"
#include "validation/ErrorKind.h"
#include "validation/TCamposFocus.h"
#include "validation/ValidationRun.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
const QString kOcultar = QStringLiteral("Ocultar Lista de Erros");
const QString kExibir = QStringLiteral("Exibir Lista de Erros");
}

ValidationRunner::ValidationRunner(QTreeWidget* lstListErros, QObject* parent)
    : QObject(parent)
    , m_list(lstListErros)
{
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QStringLiteral("Validação")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(false);
    m_list->installEventFilter(this);

    // A menu of this name already under the list is extended instead of being replaced.
    m_menu = m_list->findChild<QMenu*>(QStringLiteral("PMnImpErros"));
    if (!m_menu) {
        m_menu = new QMenu(m_list);
        m_menu->setObjectName(QStringLiteral("PMnImpErros"));
    }
    QAction* imprimir = m_menu->addAction(QStringLiteral("Imprimir Erros"), this, &ValidationRunner::PmnImprimiErrosClick);
    imprimir->setObjectName(QStringLiteral("PmnImprimiErros"));
    m_menu->addSeparator();
    QAction* copiar = m_menu->addAction(QStringLiteral("Copiar"), this, &ValidationRunner::MnuClipBoardClick);
    copiar->setObjectName(QStringLiteral("MnuClipBoard"));
    copiar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copiar->setShortcutContext(Qt::WidgetShortcut);
    QAction* todos = m_menu->addAction(QStringLiteral("Selecionar tudo"), this, &ValidationRunner::mnuSelecionartudoClick);
    todos->setObjectName(QStringLiteral("mnuSelecionartudo"));
    todos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    todos->setShortcutContext(Qt::WidgetShortcut);
    // With a widget-only shortcut context, Ctrl+C and Ctrl+A work only for a widget that owns the
    // actions, so the list needs them as well as the menu.
    m_list->addAction(copiar);
    m_list->addAction(todos);
    connect(m_menu, &QMenu::aboutToShow, imprimir, [imprimir] { imprimir->setVisible(true); });

    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->popup(m_list->viewport()->mapToGlobal(pos)); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { lstListErrosClick(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { lstListErrosDblClick(); });
}

// The details window is a child of the list's window, not of this object, so one still open has to
// be deleted here.
ValidationRunner::~ValidationRunner()
{
    if (m_details)
        m_details->deleteLater();
}

TfrmDetErros* ValidationRunner::detalhes() const
{
    return m_details;
}

QIcon ValidationRunner::iconOf(int imageIndex) const
{
    return m_icons ? m_icons(imageIndex) : ErrorIcons::icon(imageIndex);
}

// The palette colours rows without a colour of their own, including later ones; the loop is needed
// for rows that already have a foreground, such as those from add().
void ValidationRunner::setTextColor(const QColor& color)
{
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Text, color);
    m_list->setPalette(palette);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setForeground(0, color);
}

void ValidationRunner::addNoErrorLine(int imageIndex)
{
    auto* item = new QTreeWidgetItem(m_list, {NenhumErroEncontrado()});
    item->setIcon(0, iconOf(imageIndex));
    // The number -1 marks a line that stands for no report entry.
    item->setData(0, kImageRole, imageIndex);
    item->setData(0, kNumberRole, -1);
    setTextColor(Qt::blue);
}

void ValidationRunner::showPanel(bool visible)
{
    if (m_panel)
        m_panel->setVisible(visible);
    else
        m_list->setVisible(visible);
    // Remembers the state asked for, on which AlternaLista decides; the widget's own isVisible()
    // would also depend on its parents.
    m_visible = visible;
}

void ValidationRunner::setListCommands(bool enabled, const QString& text)
{
    for (QAction* action : std::as_const(m_listCommands)) {
        action->setEnabled(enabled);
        // An empty text changes only the enabled state and leaves the captions as they are.
        if (!text.isEmpty()) {
            action->setText(text);
            action->setToolTip(text);
            action->setStatusTip(text);
        }
    }
}

// The companies' overview shows the last check of each company, whichever window or command ran it.
void ValidationRunner::recordCheck(TDmquestionario& dm, const ValidationResult& result)
{
    // The company is the one bound to the QryCad query, not a field of its current row. Without it
    // or a database nothing is recorded.
    const QString root = dm.QryCad->param(QStringLiteral("pEmpresa")).toString();
    if (root.isEmpty() || !dm.DbQari())
        return;
    try {
        CheckLog(*dm.DbQari()).Registra(SurveyEdition::year(), root, CheckLog::of(result));
    } catch (const DbError&) {
        // The record only feeds the overview; the check itself has been shown.
    }
}

bool ValidationRunner::Executa(TDmquestionario& dm, bool navegadorAberto, const ErrorMark* marca)
{
    if (navegadorAberto) {
        showPanel(true);
        setTextColor(Qt::red);
    }
    // Emptied before the run, so that old errors do not stand in the list while the new check
    // works.
    m_list->clear();
    ValidationRun run(dm, m_ui);
    if (marca)
        run.setErrorMark(*marca);
    const ValidationResult result = run.Executa();
    // The run is local, so its reason is copied out before it goes.
    m_razao = run.Razao();
    recordCheck(dm, result);
    MostraResultado(result, navegadorAberto);
    return m_found;
}

void ValidationRunner::MostraResultado(const ValidationResult& result, bool navegadorAberto)
{
    m_result = result;
    m_list->clear();
    // Rows follow the order of sorted(), while kNumberRole keeps the entry's own number. A row's
    // position therefore must not be used to look up an entry.
    for (const ValidationEntry& entry : result.sorted()) {
        auto* item = new QTreeWidgetItem(m_list, {entry.caption});
        item->setIcon(0, iconOf(entry.imageIndex()));
        item->setData(0, kImageRole, entry.imageIndex());
        item->setData(0, kNumberRole, entry.indice);
    }
    // A run that failed keeps what it listed but skips the rest of the display.
    if (!result.completed)
        return;
    m_hasErrors = !result.isEmpty();
    m_found = m_hasErrors;
    if (!m_hasErrors) {
        addNoErrorLine(ErrorImages::NoErrorsAfterCheck);
        setListCommands(false, QString());
    } else {
        setTextColor(Qt::red);
        // With the navigator closed the commands keep their state and caption.
        if (navegadorAberto)
            setListCommands(true, kOcultar);
    }
}

// Empties the rows only; m_result and the flags stay, unlike in Limpa.
void ValidationRunner::clear()
{
    m_list->clear();
}

void ValidationRunner::add(const QString& caption, int imageIndex)
{
    auto* item = new QTreeWidgetItem(m_list, {caption});
    item->setIcon(0, iconOf(imageIndex));
    item->setData(0, kImageRole, imageIndex);
    // The new item is already counted, so the first row gets 1 - 1 = 0.
    item->setData(0, kNumberRole, m_list->topLevelItemCount() - 1);
    item->setForeground(0, Qt::red);
}

int ValidationRunner::count() const
{
    return m_list->topLevelItemCount();
}

void ValidationRunner::AlternaLista()
{
    if (m_visible) {
        showPanel(false);
    } else {
        showPanel(true);
        m_hasErrors = true;
        if (m_list->topLevelItemCount() == 0) {
            m_hasErrors = false;
            addNoErrorLine(ErrorImages::NoErrorsOnShow);
        }
    }
    // m_visible holds the new state by now, so the caption offers the opposite action.
    setListCommands(true, m_visible ? kOcultar : kExibir);
}

void ValidationRunner::Esconde()
{
    showPanel(false);
}

// Returns to the state before any check: no rows, result or errors, a hidden panel and no details
// window.
void ValidationRunner::Limpa()
{
    m_list->clear();
    m_result = ValidationResult();
    m_hasErrors = false;
    m_found = false;
    showPanel(false);
    if (m_details)
        m_details->close();
}

// Empty while m_hasErrors is false, even if the list holds the line for no errors.
QStringList ValidationRunner::legendas() const
{
    QStringList captions;
    if (!m_hasErrors)
        return captions;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        captions.append(m_list->topLevelItem(i)->text(0));
    return captions;
}

void ValidationRunner::lstListErrosClick()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // In extended selection a Ctrl+click can deselect the current row; such a click chooses
    // nothing.
    if (!item || !item->isSelected() || !m_hasErrors)
        return;
    ErrorSelection selection;
    selection.texto = item->text(0);
    selection.codigo = CodigoDaLegenda(selection.texto);
    selection.indice = item->data(0, kNumberRole).toInt();
    selection.tipoErro = item->data(0, kImageRole).toInt();

    const QStringList campos = TCamposFocus::instance()->Campos(selection.indice);
    const ValidationEntry* entry = m_result.byIndex(selection.indice);
    // The stored entry's fields take precedence; those of TCamposFocus serve only when m_result
    // has no entry with this number.
    const QStringList referencias = entry ? entry->campos : campos;
    for (int i = 0; i < referencias.size(); ++i) {
        const QString& referencia = referencias.at(i);
        // The chapter key is the third to fifth characters: "ab123x" gives "123". Without a
        // locator the result is 0, which means not found.
        const int formulario = m_localiza ? m_localiza(referencia.mid(2, 3)) : 0;
        if (formulario == 0) {
            // A missing first field ends the selection and asks for the first outline item
            // instead. A later one is reported and skipped: with the second of three missing, the
            // first and third are kept.
            if (i == 0) {
                if (m_ui)
                    m_ui->MsgErro(QStringLiteral("Formulário ") + referencia + QStringLiteral(" não encontrado."));
                emit firstOutlineItemRequested();
                return;
            }
            if (m_ui)
                m_ui->MsgErro(QStringLiteral("Formulário ") + referencia + QStringLiteral("  não encontrado."));
            continue;
        }
        // Both lists grow together, so the same index gives a field and its outline item.
        selection.campos.append(referencia);
        selection.formularios.append(formulario);
    }
    // Takes the first pair of parentheses and at most 9 characters from it: "X (1234567890)" gives
    // "123456789".
    if (selection.codigo == QLatin1String("152")) {
        static const QRegularExpression parenteses(QStringLiteral("\\(([^)]*)\\)"));
        const QRegularExpressionMatch match = parenteses.match(selection.texto);
        if (match.hasMatch())
            selection.codigoProduto = match.captured(1).left(9);
    }
    // Also sent for an error without fields, with both lists empty.
    emit errorSelected(selection);
}

// Serves the double click and F1. Unlike the single click, it does not require the current row to
// be selected.
void ValidationRunner::lstListErrosDblClick()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !m_hasErrors)
        return;
    // Only one details window is kept at a time.
    if (m_details)
        m_details->close();
    const QString codigo = CodigoDaLegenda(item->text(0));
    // Stays null for other codes or without m_support, and the details window then hides its grid
    // button.
    THelpCatch* matcher = nullptr;
    if (m_support && (codigo == QLatin1String("152") || codigo == QLatin1String("192")))
        matcher = codigo == QLatin1String("152") ? m_support->CheckTexto152() : m_support->CheckTexto192();
    m_details = new TfrmDetErros(codigo, m_list->window(), matcher);
    // The window is shown without blocking, so it has to free itself when closed.
    m_details->setAttribute(Qt::WA_DeleteOnClose);
    m_details->show();
}

void ValidationRunner::MnuClipBoardClick()
{
    QString text;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        if (QTreeWidgetItem* item = m_list->currentItem())
            text = item->text(0) + QStringLiteral("\r\n");
    } else {
        // Walks the list from the top to copy the rows in display order, which selectedItems()
        // does not promise. Selected rows A and B give "A\r\nB\r\n".
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i);
            if (item->isSelected())
                text += item->text(0) + QStringLiteral("\r\n");
        }
    }
    QApplication::clipboard()->setText(text);
}

void ValidationRunner::mnuSelecionartudoClick()
{
    // Holds back the list's own signals while the whole selection changes.
    const QSignalBlocker blocker(m_list);
    m_list->selectAll();
}

void ValidationRunner::PmnImprimiErrosClick()
{
    emit printRequested();
}

bool ValidationRunner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // F1 in the list is the list's own (details), not the window's help shortcut.
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt deliver F1 as an ordinary KeyPress, which then
            // reaches the call below.
            event->accept();
            return false;
        }
        lstListErrosDblClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
