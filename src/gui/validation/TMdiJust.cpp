/*
 * Shows the open company's justification rows, one error code per list row, and edits one text at
 * a time. FormCreate fills the list from QryJust; LvJustSelectItem first writes an edited text of
 * the row being left, then loads the text and help of the new one. m_codigo, m_linha and m_editado
 * describe the row whose text is in memjus, so they have to change together. Writes and deletions
 * go through gravaTexto and apaga, which turn a DbError into false, and QryJust is reopened
 * afterwards so that later reads see the change.
 */
#include "TMdiJust.h"

#include "LimitedTextEdit.h"
#include "context/Interaction.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "validation/JustificationStore.h"
#include "validation/JustificationText.h"
#include "validation/TCriticaQARIINF.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kErroGravacao = QStringLiteral("Erro de gravação na tabela InfJust");

QLabel* boldLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
}

TMdiJust::TMdiJust(TDmquestionario& dm, Interaction* ui, QWidget* parent)
    : ChapterWindow(parent)
    , m_dm(dm)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("MdiJust"));
    setWindowTitle(QStringLiteral("Justificativas dos erros da Pesquisa"));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    img = new QLabel(content);
    img->setObjectName(QStringLiteral("img"));
    img->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    Label1 = boldLabel(QStringLiteral("Justificativas dos erros da Pesquisa"), QStringLiteral("Label1"), content);
    LvJust = new QTreeWidget(content);
    LvJust->setObjectName(QStringLiteral("LvJust"));
    LvJust->setColumnCount(2);
    LvJust->setHeaderLabels({QStringLiteral("Nº Justificativa"), QStringLiteral("Descrição")});
    LvJust->setRootIsDecorated(false);
    LvJust->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvJust->setSelectionMode(QAbstractItemView::SingleSelection);
    LvJust->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lblJust = boldLabel(QStringLiteral("Justificativa"), QStringLiteral("lblJust"), content);
    BtnDelJust = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Apagar Justificativa"), content);
    BtnDelJust->setObjectName(QStringLiteral("BtnDelJust"));
    BtnDelJust->setToolTip(QStringLiteral("Apaga a Jusitificativa do Erro Corrente"));
    memjus = new LimitedTextEdit(TamanhoMaximoJustificativa, content);
    memjus->setObjectName(QStringLiteral("memjus"));
    LbdTitDet = boldLabel(QStringLiteral("Informações Detalhadas do Erro"), QStringLiteral("LbdTitDet"), content);
    MemDet = new LimitedTextEdit(100000, content);
    MemDet->setObjectName(QStringLiteral("MemDet"));
    MemDet->setReadOnly(true);
    // The read-only box takes the button colour as its background, which sets it apart from the
    // editable one.
    QPalette menu = MemDet->palette();
    menu.setColor(QPalette::Base, palette().color(QPalette::Button));
    MemDet->setPalette(menu);
    // Neither text box offers a context menu (no copying or pasting through it).
    memjus->setContextMenuPolicy(Qt::NoContextMenu);
    MemDet->setContextMenuPolicy(Qt::NoContextMenu);

    auto* layout = new QVBoxLayout(content);
    auto* title = new QHBoxLayout;
    title->addWidget(img);
    title->addWidget(Label1);
    title->addStretch(1);
    layout->addLayout(title);
    layout->addWidget(LvJust, 2);
    auto* justRow = new QHBoxLayout;
    justRow->addWidget(lblJust);
    justRow->addStretch(1);
    justRow->addWidget(BtnDelJust);
    layout->addLayout(justRow);
    layout->addWidget(memjus, 1);
    layout->addWidget(LbdTitDet);
    layout->addWidget(MemDet, 1);

    connect(LvJust, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            LvJustSelectItem(current);
    });
    connect(BtnDelJust, &QPushButton::clicked, this, &TMdiJust::BtnDelJustClick);
    // Only typing counts as an edit: code that loads or clears the box raises m_mostrando around
    // the change, otherwise a freshly shown text would be written back as edited.
    connect(memjus, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando)
            m_editado = true;
    });
    // Key presses reach the focused text box before the page, so the page has to filter both boxes
    // to see them first.
    for (QWidget* box : {static_cast<QWidget*>(memjus), static_cast<QWidget*>(MemDet)})
        box->installEventFilter(this);

    FormCreate();
}

// Defined here because the unique_ptr member needs the complete TCriticaQARIINF, which the header
// only declares.
TMdiJust::~TMdiJust() = default;

QString TMdiJust::empresa() const
{
    return m_dm.QryCad->text(QStringLiteral("EMPRESA"));
}

// Binds the current company again at each opening, so the rows follow QryCad. False means the
// query could not be opened; only FormCreate reports it.
bool TMdiJust::reabreJustificativas()
{
    try {
        m_dm.QryJust->close();
        m_dm.QryJust->setParam(QStringLiteral("pEmpresa"), empresa());
        m_dm.QryJust->open();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void TMdiJust::FormCreate()
{
    m_critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    memjus->clear();
    LvJust->clear();
    MemDet->clear();
    if (!reabreJustificativas()) {
        if (m_ui)
            m_ui->MsgErro(QStringLiteral("Não foi possível abrir a tabela de Justificativas!!"));
        return;
    }
    Dataset& just = *m_dm.QryJust;
    // With the list's signals held, filling it cannot start LvJustSelectItem while rows are still
    // being added.
    const QSignalBlocker blocker(LvJust);
    for (int row = 0; row < just.rowCount(); ++row) {
        // Column 0 keeps the code exactly as stored, because itemDoCodigo and LvJustSelectItem
        // compare it as text; only the title look-up needs a number.
        const QString codigo = just.value(row, QStringLiteral("CODERRO")).toString();
        new QTreeWidgetItem(LvJust, {codigo, m_critica->TituloErro(codigo.toInt())});
    }
    m_editado = false;
}

QTreeWidgetItem* TMdiJust::itemDoCodigo(const QString& codigo) const
{
    for (int i = 0; i < LvJust->topLevelItemCount(); ++i) {
        if (LvJust->topLevelItem(i)->text(0) == codigo)
            return LvJust->topLevelItem(i);
    }
    return nullptr;
}

bool TMdiJust::gravaTexto(const QString& codigo, const QString& texto)
{
    try {
        JustificationStore::AtualizaJustificativa(*m_dm.DbQari(), empresa(), codigo, texto);
        return true;
    } catch (const DbError&) {
        if (m_ui)
            m_ui->MsgErro(kErroGravacao);
        return false;
    }
}

bool TMdiJust::apaga(const QString& codigo)
{
    try {
        JustificationStore::ApagaJustificativa(*m_dm.DbQari(), empresa(), codigo);
        return true;
    } catch (const DbError&) {
        if (m_ui)
            m_ui->MsgErro(kErroGravacao);
        return false;
    }
}

// Moves the page from the row in m_codigo to the given one. The old text is written only if it was
// edited, passes JustificativaInvalida and QryJust is not at its end; an unedited text costs no
// write.
void TMdiJust::LvJustSelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The text edited so far goes to its row first; a text the page refuses is reported and dropped.
    if (!m_codigo.isEmpty() && m_editado && !JustificativaInvalida(m_codigo, memjus->toPlainText(), true, m_ui)
        && !m_dm.QryJust->eof()) {
        if (!gravaTexto(m_codigo, memjus->toPlainText())) {
            // The write failed, so the page stays on the old row with its text intact. The list
            // has already moved on and is put back with signals held, or this method would run
            // again.
            const QSignalBlocker blocker(LvJust);
            LvJust->setCurrentItem(m_linha);
            return;
        }
    }
    const QString codigo = item->text(0);
    // Stays empty when no row of QryJust has the code, which leaves memjus blank.
    QString texto;
    Dataset& just = *m_dm.QryJust;
    for (int row = 0; row < just.rowCount(); ++row) {
        if (just.value(row, QStringLiteral("CODERRO")).toString() == codigo) {
            texto = just.value(row, QStringLiteral("JUSTERRO")).toString();
            break;
        }
    }
    // Changed only after the write above, which still needed the code of the row being left.
    m_codigo = codigo;
    lblJust->setText(QStringLiteral("Justificativa para o Erro ") + codigo);
    BtnDelJust->setToolTip(QStringLiteral("Apaga a Jusitificativa do Erro ") + codigo);
    MemDet->setPlainText(m_critica->AjudaErro(codigo.toInt()));
    m_mostrando = true;
    memjus->setPlainText(texto);
    m_mostrando = false;
    // Reopened so that a text just written for the previous row is found when the user returns to
    // it.
    reabreJustificativas();
    m_editado = false;
    m_linha = item;
    // Calls made by code, such as the one after a deletion, find another row current; the list
    // follows here without signalling back.
    if (LvJust->currentItem() != item) {
        const QSignalBlocker blocker(LvJust);
        LvJust->setCurrentItem(item);
    }
}

void TMdiJust::BtnDelJustClick()
{
    if (!m_linha || m_codigo.isEmpty())
        return;
    // Without an Interaction nobody can confirm, so nothing is deleted.
    if (!m_ui || !m_ui->MsgConfirmacao(QStringLiteral("Confirma a exclusão da justificativa ") + m_codigo + QStringLiteral("?")))
        return;
    if (!apaga(m_codigo))
        return;
    if (QTreeWidgetItem* item = itemDoCodigo(m_codigo))
        delete item;
    // The row's item is gone, so the pointer must not outlive it. The code is reset too before
    // LvJustSelectItem is called below, since that method may write the box's text under m_codigo.
    m_linha = nullptr;
    m_codigo.clear();
    m_editado = false;
    reabreJustificativas();
    if (LvJust->topLevelItemCount() > 0) {
        LvJustSelectItem(LvJust->topLevelItem(0));
    } else {
        m_mostrando = true;
        memjus->clear();
        m_mostrando = false;
        MemDet->clear();
        lblJust->setText(QStringLiteral("Justificativa"));
    }
}

// Stores the shown text, whether or not it was edited, then goes through the blank justifications
// one by one. False is returned only when the user declines to delete a blank one; a failed write
// ends the method early with true.
bool TMdiJust::GravaJustificativas()
{
    m_mantemBranco = false;
    if (!m_codigo.isEmpty() && !JustificativaInvalida(m_codigo, memjus->toPlainText(), true, m_ui)) {
        if (!gravaTexto(m_codigo, memjus->toPlainText()))
            return true;
    }
    reabreJustificativas();
    // The codes are collected first because the loop below reopens QryJust and deletes rows, which
    // would upset a walk over the dataset itself.
    QStringList emBranco;
    Dataset& just = *m_dm.QryJust;
    for (int row = 0; row < just.rowCount(); ++row) {
        // A text of nothing but spaces counts as blank.
        if (just.value(row, QStringLiteral("JUSTERRO")).toString().trimmed().isEmpty())
            emBranco.append(just.value(row, QStringLiteral("CODERRO")).toString());
    }
    for (const QString& codigo : std::as_const(emBranco)) {
        if (QTreeWidgetItem* item = itemDoCodigo(codigo))
            LvJustSelectItem(item);
        // With blank codes 12, 40 and 77, a yes to 12 deletes it, and a no to 40 ends the loop: 77
        // is not asked about and the method returns false.
        if (!m_ui || !m_ui->MsgConfirmacao(QStringLiteral("Confirma a exclusão da justificativa ") + codigo + QStringLiteral("?"))) {
            m_mantemBranco = true;
            break;
        }
        if (!apaga(codigo)) {
            m_dm.QryJust->close();
            break;
        }
        // Looked up again by code, as the row may not be in the list. m_linha is dropped before
        // the delete so that it never points to a freed item.
        if (QTreeWidgetItem* item = itemDoCodigo(codigo)) {
            if (item == m_linha)
                m_linha = nullptr;
            delete item;
        }
        // The box is emptied only if it still belongs to the deleted code, since the list may have
        // moved to another row meanwhile.
        if (codigo == m_codigo) {
            m_codigo.clear();
            m_mostrando = true;
            memjus->clear();
            m_mostrando = false;
            MemDet->clear();
        }
    }
    // Also brings QryJust back after the close that follows a failed deletion.
    reabreJustificativas();
    if (m_mantemBranco) {
        memjus->setFocus();
        return false;
    }
    return true;
}

// Empties the clipboard before the key is handled further, so Ctrl+V finds no text to insert. Both
// callers ignore the result and pass the key on.
bool TMdiJust::FormKeyDown(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_C || event->key() == Qt::Key_V))
        QApplication::clipboard()->setText(QString());
    return false;
}

bool TMdiJust::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == memjus || watched == MemDet))
        FormKeyDown(static_cast<QKeyEvent*>(event));
    return ChapterWindow::eventFilter(watched, event);
}

void TMdiJust::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
    ChapterWindow::keyPressEvent(event);
}
