/*
 * Lets the user declare, change and delete the products of one company and year, with a grid above
 * and an edit panel below. The grid shows a dataset held by the data module, while saving,
 * deleting, numbering and totals go through CompanyProducts. setState() switches between browsing
 * and editing: browsing fills the panel from the current row, and editing freezes the grid so that
 * the panel holds the only pending change. After a save or a delete the list is reloaded and the
 * totals are computed again. The product search returns its choice through recebeProduto().
 */
#include "TmdiAtvI.h"

#include "AccessibleName.h"
#include "ChapterControls.h"
#include "DatasetGrid.h"
#include "InputRules.h"
#include "TfrmProdList.h"
#include "context/IContextoQari.h"
#include "context/Interaction.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "text/NumberFormat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kMoney = QStringLiteral("###,###,###,##0");

// A null value gives an empty cell, so a value that was not filled in does not look like a zero.
QString money(const QVariant& value)
{
    return value.isNull() ? QString() : NumberFormat::format(value.toDouble(), kMoney);
}

// Gives the bare digits the edit fields accept, without separators: 1500.0 becomes "1500" and null
// becomes an empty text. The cast drops any fraction. Values of up to twelve digits fit exactly in
// both double and qint64.
QString plainNumber(const QVariant& value)
{
    return value.isNull() ? QString() : QString::number(static_cast<qint64>(value.toDouble()));
}

double numberOf(const QLineEdit* field)
{
    return field->text().trimmed().toDouble();
}

// Builds one of the two amount fields. Since only digits can stay in it, the amount read back is
// never negative, and btnSalvarClick() relies on that when it tests the sum against zero.
QLineEdit* valueField(QWidget* parent, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(TmdiAtvI::kValueLength);
    field->setAlignment(Qt::AlignRight);
    field->setAcceptDrops(false);
    // Whatever arrives (a pasted text, a drop), only digits stay.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        QString digits;
        for (const QChar c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        }
        digits.truncate(TmdiAtvI::kValueLength);
        // setText() emits textChanged again; the second pass finds nothing to remove and stops
        // there. For example "12a3" becomes "123", which then passes unchanged.
        if (digits != text)
            field->setText(digits);
    });
    InputRules::attachTeclaNumero(field);
    return field;
}
}

TmdiAtvI::TmdiAtvI(const ChapterServices& services, QWidget* parent) : ChapterWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("mdiAtvI"));
    const QString title = QStringLiteral("I - TIPOS DE OBRAS E/OU SERVIÇOS DA CONSTRUÇÃO EXECUTADOS NO ANO");
    setWindowTitle(title);
    setMinimumSize(1040, 640);

    auto* heading = ChapterControls::title(this, title, 1040);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setIndent(8);
    heading->resize(1040, 34);
    btnInsereNovo = new QPushButton(QStringLiteral("Declarar Produto &Novo"), this);
    btnInsereNovo->setObjectName(QStringLiteral("btnInsereNovo"));
    ChapterControls::place(btnInsereNovo, 700, 4, 160, 26);
    btnInsereZENA = new QPushButton(QStringLiteral("Declarar Produto &ZENA"), this);
    btnInsereZENA->setObjectName(QStringLiteral("btnInsereZENA"));
    ChapterControls::place(btnInsereZENA, 868, 4, 160, 26);

    dbgInfProd = new DatasetGrid(this);
    dbgInfProd->setObjectName(QStringLiteral("dbgInfProd"));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The order of these columns matters: the widths below and alignTotals address them by index,
    // with 2 for the contratante and 3 for the subcontratada.
    dbgInfProd->setDataset(dm()->qryInfProd,
                           {{QStringLiteral("CODPROD"), QStringLiteral("Código"), {}},
                            {QStringLiteral("NPRODUTO"), QStringLiteral("Descrição"), {}},
                            {QStringLiteral("VCONTRATANTE"), QStringLiteral("Contratante"), money, right},
                            {QStringLiteral("VSUBCONTRATADA"), QStringLiteral("Subcontratada"), money, right},
                            {QStringLiteral("IND_IMPORTADO"), QStringLiteral("Importado"),
                             [](const QVariant& v) { return v.toInt() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"); }}});
    ChapterControls::place(dbgInfProd, 8, 42, 1024, 300);
    dbgInfProd->setColumnWidth(0, 90);
    dbgInfProd->setColumnWidth(1, 520);
    dbgInfProd->setColumnWidth(2, 140);
    dbgInfProd->setColumnWidth(3, 140);
    dbgInfProd->horizontalHeader()->setStretchLastSection(true);

    ChapterControls::label(this, QStringLiteral("Total (Valores em Reais) ........................................................"), 12, 352);
    edtTotalContratante = new QLineEdit(this);
    edtTotalContratante->setObjectName(QStringLiteral("edtTotalContratante"));
    edtTotalSubcontratada = new QLineEdit(this);
    edtTotalSubcontratada->setObjectName(QStringLiteral("edtTotalSubcontratada"));
    for (QLineEdit* total : {edtTotalContratante, edtTotalSubcontratada}) {
        // The totals are output only: they cannot be typed in and are skipped by the Tab key.
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
        total->setAlignment(Qt::AlignRight);
        ChapterControls::lockClipboard(total);
    }
    // The totals stand under their columns.
    auto alignTotals = [this] {
        // Column positions are relative to the grid's viewport, so the grid's own x and its frame
        // are added to get window coordinates.
        const int left = dbgInfProd->x() + dbgInfProd->frameWidth();
        ChapterControls::place(edtTotalContratante, left + dbgInfProd->columnViewportPosition(2), 348, dbgInfProd->columnWidth(2), 24);
        ChapterControls::place(edtTotalSubcontratada, left + dbgInfProd->columnViewportPosition(3), 348, dbgInfProd->columnWidth(3), 24);
    };
    alignTotals();
    // Both signals are needed: one follows a column the user resizes, the other a change in the
    // header's geometry.
    connect(dbgInfProd->horizontalHeader(), &QHeaderView::sectionResized, this, alignTotals);
    connect(dbgInfProd->horizontalHeader(), &QHeaderView::geometriesChanged, this, alignTotals);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panEdicao"));
    ChapterControls::place(panel, 8, 384, 1024, 250);
    ChapterControls::label(panel, QStringLiteral("Código:"), 4, 6);
    db00ICodProd = new QLineEdit(panel);
    db00ICodProd->setObjectName(QStringLiteral("db00ICodProd"));
    db00ICodProd->setMaxLength(9);
    // The code is never typed. It comes from the current row, from ProximoCodigoNovo() or from the
    // product search.
    db00ICodProd->setEnabled(false);
    ChapterControls::place(db00ICodProd, 4, 24, 100, 24);
    ChapterControls::lockClipboard(db00ICodProd);

    ChapterControls::label(panel, QStringLiteral("Descrição:"), 120, 6);
    db00INProduto = new QPlainTextEdit(panel);
    db00INProduto->setObjectName(QStringLiteral("db00INProduto"));
    // Tab leaves the field instead of inserting a tab character into the description.
    db00INProduto->setTabChangesFocus(true);
    ChapterControls::place(db00INProduto, 120, 24, 600, 72);
    InputRules::attachTeclaEnter(db00INProduto);

    ChapterControls::label(panel, QStringLiteral("Como contratante única ou principal:"), 4, 110);
    db00IVContratante = valueField(panel, QStringLiteral("db00IVContratante"));
    ChapterControls::place(db00IVContratante, 250, 106, 140, 24);
    ChapterControls::label(panel, QStringLiteral("Como subcontratada:"), 4, 142);
    db00IVsubContratada = valueField(panel, QStringLiteral("db00IVsubContratada"));
    ChapterControls::place(db00IVsubContratada, 250, 138, 140, 24);

    lblDescAtividade = ChapterControls::label(panel, QStringLiteral("Descrição da atividade:"), 420, 110);
    db00IDescAtividade = new QLineEdit(panel);
    db00IDescAtividade->setObjectName(QStringLiteral("db00IDescAtividade"));
    db00IDescAtividade->setMaxLength(kDescriptionLength);
    ChapterControls::place(db00IDescAtividade, 420, 128, 300, 24);
    ChapterControls::lockClipboard(db00IDescAtividade);
    // Both start hidden; updateDescAtividade() decides on their visibility whenever the current
    // row changes.
    lblDescAtividade->hide();
    db00IDescAtividade->hide();

    btnEditar = new QPushButton(QStringLiteral("&Alterar"), panel);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), panel);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnSalvar = new QPushButton(QStringLiteral("&OK"), panel);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), panel);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    int x = 4;
    for (QPushButton* button : {btnEditar, btnExcluir, btnSalvar, btnCancelar}) {
        // Keeps Enter in a field from triggering one of these buttons as a dialog's automatic
        // default.
        button->setAutoDefault(false);
        ChapterControls::place(button, x, 182, 100, 28);
        x += 108;
    }

    connect(btnInsereNovo, &QPushButton::clicked, this, &TmdiAtvI::btnInsereNovoClick);
    connect(btnInsereZENA, &QPushButton::clicked, this, &TmdiAtvI::btnInsereZENAClick);
    connect(btnEditar, &QPushButton::clicked, this, &TmdiAtvI::btnEditarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TmdiAtvI::btnExcluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TmdiAtvI::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TmdiAtvI::btnCancelarClick);

    // What a screen reader says for each control.
    AccessibleName::set(dbgInfProd, {}, QStringLiteral("Tipos de obras e/ou serviços da construção declarados"));
    AccessibleName::set(edtTotalContratante, {}, QStringLiteral("Total como contratante única ou principal (Valores em Reais)"));
    AccessibleName::set(edtTotalSubcontratada, {}, QStringLiteral("Total como subcontratada (Valores em Reais)"));
    AccessibleName::set(db00ICodProd, {}, QStringLiteral("Código do produto"));
    AccessibleName::set(db00INProduto, {}, QStringLiteral("Descrição do produto"));
    AccessibleName::set(db00IVContratante, {}, QStringLiteral("Valor como contratante única ou principal"));
    AccessibleName::set(db00IVsubContratada, {}, QStringLiteral("Valor como subcontratada"));
    AccessibleName::set(db00IDescAtividade, {}, QStringLiteral("Descrição da atividade"));
    connect(db00INProduto, &QPlainTextEdit::textChanged, this, &TmdiAtvI::descriptionChanged);
    // The dataset can move while a row is being edited, for instance through posicionaProduto();
    // refilling the panel then would wipe out what the user has typed.
    connect(list(), &Dataset::currentRowChanged, this, [this] {
        if (!isEditingRow())
            showCurrentRow();
        updateDescAtividade();
    });
    // The filter sees the focus arriving in either amount, which starts the check that a product
    // was chosen first.
    db00IVContratante->installEventFilter(this);
    db00IVsubContratada->installEventFilter(this);

    // The list is opened before setState(), which reads it to fill the panel and to enable the
    // buttons.
    openList();
    showTotals();
    setState(State::Browsing);
}

TmdiAtvI::~TmdiAtvI() = default;

Interaction* TmdiAtvI::ui() const
{
    return dm()->ui();
}

// The company of the context comes first; without a context, or when it names no company, the one
// in the registration record is used.
QString TmdiAtvI::currentCompany() const
{
    IContextoQari* context = m_services.context;
    if (context && !context->EmpresaAtual().isEmpty())
        return context->EmpresaAtual();
    return dm()->QryCad->text(QStringLiteral("EMPRESA"));
}

Dataset* TmdiAtvI::list() const
{
    return dm()->qryInfProd;
}

// A new object is built at each call, so the year and the company are those in force at that
// moment and not those of when the window was opened.
CompanyProducts TmdiAtvI::products() const
{
    return CompanyProducts(*dm()->DbQari(), IContextoQari::anoAtual(), currentCompany());
}

QString TmdiAtvI::codigo() const
{
    return db00ICodProd->text();
}

// A list that is already open is left as it is, with its current row. When opening fails the user
// gets a message and the window still comes up, which is why the other methods test isOpen()
// before using a row.
void TmdiAtvI::openList()
{
    Dataset* products = list();
    if (products->isOpen())
        return;
    try {
        products->setParam(QStringLiteral("pAno"), IContextoQari::anoAtual());
        products->setParam(QStringLiteral("pEmp"), currentCompany());
        products->open();
    } catch (const DbError&) {
        ui()->MsgAviso(CompanyProducts::msgErroTabela());
    }
}

// Runs the query again and chooses the row to stand on: the given code if it is found, otherwise
// the former position. An empty code asks directly for the former position.
void TmdiAtvI::reselect(const QString& code)
{
    Dataset* products = list();
    try {
        // The position is read before the reload, which may move it.
        const int row = products->currentRow();
        products->setParam(QStringLiteral("pAno"), IContextoQari::anoAtual());
        products->setParam(QStringLiteral("pEmp"), currentCompany());
        products->open();
        if (code.isEmpty() || !products->locate(QStringLiteral("CODPROD"), code))
            products->setCurrentRow(qMin(row, products->rowCount() - 1));
    } catch (const DbError&) {
        ui()->MsgAviso(CompanyProducts::msgErroTabela());
    }
}

// The totals come from CompanyProducts and not from the rows on screen, so this has to be called
// again after each change to the stored products.
void TmdiAtvI::showTotals()
{
    const CompanyProducts::Totals totals = products().Totais(ui());
    edtTotalContratante->setText(NumberFormat::format(totals.contratante, kMoney));
    edtTotalSubcontratada->setText(NumberFormat::format(totals.subcontratada, kMoney));
}

// Copies the current row into the panel, or blanks the panel when the list is closed or has no
// current row.
void TmdiAtvI::showCurrentRow()
{
    Dataset* products = list();
    const bool row = products->isOpen() && products->currentRow() >= 0;
    db00ICodProd->setText(row ? products->text(QStringLiteral("CODPROD")) : QString());
    {
        // With the signals blocked, descriptionChanged() does not run and the stored description
        // is shown as it is.
        const QSignalBlocker blocker(db00INProduto);
        db00INProduto->setPlainText(row ? products->text(QStringLiteral("NPRODUTO")) : QString());
    }
    db00IVContratante->setText(row ? plainNumber(products->value(QStringLiteral("VCONTRATANTE"))) : QString());
    db00IVsubContratada->setText(row ? plainNumber(products->value(QStringLiteral("VSUBCONTRATADA"))) : QString());
    db00IDescAtividade->setText(row ? products->text(QStringLiteral("DESATIVIDADE")) : QString());
}

// Empties the panel before a new declaration, so that nothing of the row shown before can be saved
// under the new code.
void TmdiAtvI::clearPanel()
{
    db00ICodProd->clear();
    {
        const QSignalBlocker blocker(db00INProduto);
        db00INProduto->clear();
    }
    db00IVContratante->clear();
    db00IVsubContratada->clear();
    db00IDescAtividade->clear();
}

void TmdiAtvI::updateDescAtividade()
{
    const bool asks = PedeDescricaoAtividade();
    lblDescAtividade->setVisible(asks);
    db00IDescAtividade->setVisible(asks);
}

// Changing and deleting need a row to act on, so both buttons stay off while the list is closed or
// empty.
void TmdiAtvI::applyBrowsingButtons()
{
    const bool any = list()->isOpen() && !list()->isEmpty();
    btnEditar->setEnabled(any);
    btnExcluir->setEnabled(any);
}

// The one place where the mode changes. Entering an editing mode leaves the panel's content and
// the description field alone; the caller prepares them afterwards, since the description may be
// typed for some products only.
void TmdiAtvI::setState(State state)
{
    m_state = state;
    const bool editing = state != State::Browsing;
    // A frozen grid keeps the user from moving to another row while the panel holds unsaved
    // changes.
    dbgInfProd->setEnabled(!editing);
    btnInsereNovo->setEnabled(!editing);
    btnInsereZENA->setEnabled(!editing);
    btnSalvar->setEnabled(editing);
    btnCancelar->setEnabled(editing);
    db00IVContratante->setEnabled(editing);
    db00IVsubContratada->setEnabled(editing);
    if (editing) {
        btnEditar->setEnabled(false);
        btnExcluir->setEnabled(false);
    } else {
        applyBrowsingButtons();
        db00INProduto->setEnabled(true);
        db00INProduto->setReadOnly(true);
        // Refilling from the row is what discards a pending edit, so returning to Browsing also
        // serves as the cancel.
        showCurrentRow();
    }
}

void TmdiAtvI::chapterShown()
{
    applyBrowsingButtons();
}

// Starts a product that is not in the list and whose description the user writes. The code is
// obtained first: if it comes back empty, the window remains in Browsing and the panel is
// untouched.
void TmdiAtvI::btnInsereNovoClick()
{
    const QString code = products().ProximoCodigoNovo(ui());
    if (code.isEmpty())
        return;
    setState(State::Appending);
    clearPanel();
    db00INProduto->setReadOnly(false);
    db00INProduto->setEnabled(true);
    db00ICodProd->setText(code);
    db00INProduto->setFocus();
}

// Starts a declaration whose product is picked in the search. If nothing is picked, the window
// stays in Appending with an empty panel, and the user can cancel or enter an amount, which opens
// the search again.
void TmdiAtvI::btnInsereZENAClick()
{
    setState(State::Appending);
    clearPanel();
    db00INProduto->setReadOnly(false);
    // The name must come from the search. valueEntered() also reads this disabled state to tell
    // this case from a new product.
    db00INProduto->setEnabled(false);
    abreBusca();
}

void TmdiAtvI::abreBusca()
{
    // While the search is open, the focus moving inside this window is not the user entering a value.
    m_searching = true;
    TfrmProdList::Executa(this, dm(), this, ProductSearch::Field::Name);
    m_searching = false;
}

void TmdiAtvI::btnEditarClick()
{
    if (!list()->isOpen() || list()->currentRow() < 0)
        return;
    // The panel is filled first because codigo() below reads the code from it.
    showCurrentRow();
    setState(State::Editing);
    const bool novo = CompanyProducts::isNewProduct(codigo());
    db00INProduto->setReadOnly(false);
    // Only a new product has a description of the user's own; for a product of the list just the
    // amounts can change, so the focus goes straight to them.
    db00INProduto->setEnabled(novo);
    if (novo)
        db00INProduto->setFocus();
    else
        db00IVContratante->setFocus();
}

// Collects the panel as typed. The code is not trimmed here, and an empty amount becomes 0.
ProductEntry TmdiAtvI::panelEntry() const
{
    ProductEntry entry;
    entry.code = db00ICodProd->text();
    entry.name = db00INProduto->toPlainText();
    entry.activity = db00IDescAtividade->text();
    entry.contratante = numberOf(db00IVContratante);
    entry.subcontratada = numberOf(db00IVsubContratada);
    return entry;
}

// Saves the panel and, on success, goes back to Browsing on the saved product. When the amounts
// are zero or the save is refused, the edit stays open with everything typed still in place.
void TmdiAtvI::btnSalvarClick()
{
    // m_saving turns away a second call made while Salva() is still running.
    if (!isEditingRow() || m_saving)
        return;
    const ProductEntry entry = panelEntry();
    // Neither amount can be negative, so a zero sum means both are zero or empty. One filled
    // amount is enough: 1500 and an empty field pass.
    if (entry.contratante + entry.subcontratada == 0.0) {
        ui()->MsgAviso(CompanyProducts::msgValoresZero());
        db00IVContratante->setFocus();
        return;
    }
    m_saving = true;
    btnSalvar->setEnabled(false);
    // The flag tells whether this is a new row or a change to an existing one.
    const CompanyProducts::SaveOutcome outcome = products().Salva(entry, m_state == State::Appending, ui());
    m_saving = false;
    if (outcome == CompanyProducts::SaveOutcome::Refused) {
        btnSalvar->setEnabled(true);
        if (db00INProduto->isEnabled())
            db00INProduto->setFocus();
        return;
    }
    // Browsing must come before the reload, because the row-change handler leaves the panel alone
    // while a row is being edited.
    setState(State::Browsing);
    // For an outcome other than Saved the code is not searched for, and the list keeps its former
    // position.
    reselect(outcome == CompanyProducts::SaveOutcome::Saved ? entry.code.trimmed() : QString());
    showTotals();
    // Repeated after the reload so that the buttons and the panel reflect the rows now in the
    // list.
    setState(State::Browsing);
}

// Deletes the product of the current row, taking the code from the list and not from the panel.
// The list and the totals are reloaded only when Exclui() reports a deletion.
void TmdiAtvI::btnExcluirClick()
{
    if (isEditingRow() || !list()->isOpen() || list()->currentRow() < 0)
        return;
    if (products().Exclui(list()->text(QStringLiteral("CODPROD")), ui())) {
        reselect(QString());
        showTotals();
    }
    // When the last product is gone, this also turns off the change and delete buttons and blanks
    // the panel.
    setState(State::Browsing);
}

void TmdiAtvI::btnCancelarClick()
{
    setState(State::Browsing);
}

// Fills the panel with the product chosen in the search. The description is written before the
// focus moves to the amount, so the check started by that focus finds a product and stays silent.
void TmdiAtvI::recebeProduto(const QString& code, const QString& detail, const QString& name)
{
    db00ICodProd->setText(code);
    db00IDescAtividade->setText(detail);
    {
        const QSignalBlocker blocker(db00INProduto);
        db00INProduto->setPlainText(name);
    }
    db00IVContratante->setFocus();
}

void TmdiAtvI::posicionaProduto(const QString& code)
{
    if (list()->isOpen())
        list()->locate(QStringLiteral("CODPROD"), code);
}

bool TmdiAtvI::EmpateMaiorValor()
{
    // The comparison walks through the same dataset the grid shows, so the grid is kept from
    // following each step and is released afterwards.
    dbgInfProd->setUpdatesSuspended(true);
    const bool tie = products().EmpateMaiorValor(*list(), ui());
    dbgInfProd->setUpdatesSuspended(false);
    return tie;
}

void TmdiAtvI::descriptionChanged()
{
    // Line breaks never reach the column and the text keeps to its size, however it arrived.
    const QString text = db00INProduto->toPlainText();
    QString clean = text;
    // Each break becomes one space, so "a", a line feed and "b" give "a b"; a carriage return is
    // dropped, so a CR and LF pair does not leave two spaces. The cut comes last, on the final
    // length.
    clean.remove(QLatin1Char('\r'));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
    clean.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    clean.replace(QChar::LineSeparator, QLatin1Char(' '));
    clean.truncate(kDescriptionLength);
    // Ordinary typing ends here. Writing the text back each time would move the cursor.
    if (clean == text)
        return;
    // Without the blocker the replacement would call this method again.
    const QSignalBlocker blocker(db00INProduto);
    db00INProduto->setPlainText(clean);
    QTextCursor cursor = db00INProduto->textCursor();
    // setPlainText() puts the cursor at the start, so it is moved to the end for the user to go on
    // typing.
    cursor.movePosition(QTextCursor::End);
    db00INProduto->setTextCursor(cursor);
}

// Reminds the user to choose a product before its amounts. It does nothing outside an edit, during
// a search or another reminder, under a modal window, or once there is a description.
void TmdiAtvI::valueEntered(QLineEdit* field)
{
    Q_UNUSED(field)
    if (!isEditingRow() || m_checkingValue || m_searching || QApplication::activeModalWidget()
        || !db00INProduto->toPlainText().trimmed().isEmpty())
        return;
    // The reminder and the focus changes it causes must not start another one; eventFilter() tests
    // this flag too.
    m_checkingValue = true;
    ui()->MsgAviso(CompanyProducts::msgProdutoPrimeiro());
    // An enabled description belongs to a new product, to be typed here; a disabled one can be
    // filled only by the search.
    if (db00INProduto->isEnabled()) {
        db00INProduto->setFocus();
    } else {
        abreBusca();
    }
    m_checkingValue = false;
}

bool TmdiAtvI::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == db00IVContratante || watched == db00IVsubContratada)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns because the window was activated or a popup closed is not the user
        // entering the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_checkingValue) {
            auto* field = static_cast<QLineEdit*>(watched);
            // The check waits until the focus change is over, since it may open a message or move
            // the focus itself.
            QTimer::singleShot(0, this, [this, field] { valueEntered(field); });
        }
    }
    return ChapterWindow::eventFilter(watched, event);
}

// Settles a pending edit before the window closes. In every case the window ends in Browsing.
void TmdiAtvI::FormClose()
{
    if (!isEditingRow())
        return;
    // Without a code no product was chosen, so there is nothing to ask about.
    if (codigo().trimmed().isEmpty()) {
        setState(State::Browsing);
        return;
    }
    if (ui()->MsgQuestao(msgSalvar()))
        btnSalvarClick();
    // Still editing means the user declined or the save did not go through; the pending changes
    // are dropped.
    if (isEditingRow())
        setState(State::Browsing);
}
