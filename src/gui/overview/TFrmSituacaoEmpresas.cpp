/*
 * Shows the companies in a sortable, filterable table and runs batch work on the selected ones.
 * Rows flow from the database through Atualiza into m_model, and the table shows m_filter, a proxy
 * over it, so a row number on screen must be mapped back before it is used on the model. Companies
 * are passed around by their root, not by row, because reloading or sorting moves the rows.
 * executa sets m_running for the length of a batch, and closing, opening a company and starting
 * another batch are refused while it is set. m_pasta, the last folder chosen, is shared by the
 * batches and the exports.
 */
#include "TFrmSituacaoEmpresas.h"

#include "CompanyStatusFilter.h"
#include "CompanyStatusModel.h"
#include "AppArt.h"
#include "CompanyOpening.h"
#include "GuiInteraction.h"
#include "ProgramState.h"
#include "QariMessageBox.h"
#include "ShellCommands.h"
#include "TfrmPrgrs.h"
#include "backup/BackupFiles.h"
#include "status/CompanyStatusFiles.h"
#include "status/CompanyStatusTable.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A QPushButton inside a dialog is an auto-default button unless told otherwise, and Enter typed
// in the filter field would then click one. Turning that off leaves Enter to the widget that has
// the focus.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setAutoDefault(false);
    return result;
}

// Without a shell the year is an empty string, so the dialog can still be built and simply shows
// no companies.
QString ano(ShellCommands* shell)
{
    return shell ? shell->state().AnoPesquisa() : QString();
}
}

// The filter's initializer uses m_model, so the header must go on declaring m_model before
// m_filter: members are initialized in declaration order, whatever the order written here. Without
// a given parent the dialog belongs to the shell's window.
TFrmSituacaoEmpresas::TFrmSituacaoEmpresas(ShellCommands* shell, QWidget* parent)
    : QDialog(parent ? parent : (shell ? shell->shellWidget() : nullptr))
    , m_shell(shell)
    , m_model(new CompanyStatusModel(this))
    , m_filter(new CompanyStatusFilter(m_model, this))
{
    setObjectName(QStringLiteral("FrmSituacaoEmpresas"));
    setWindowTitle(QStringLiteral("Situação das Empresas"));
    setWindowIcon(AppArt::commandIcon(QStringLiteral("empresa")));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1100, 560);

    // Everything the user can operate sits in this one widget, so executa locks the window with a
    // single setEnabled call. The status bar stays outside it, and the totals remain readable
    // during a run.
    m_controls = new QWidget(this);
    auto* filterLabel = new QLabel(QStringLiteral("&Filtrar por CNPJ ou razão social:"), m_controls);
    edtFiltro = new QLineEdit(m_controls);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setClearButtonEnabled(true);
    edtFiltro->setAccessibleName(QStringLiteral("Filtrar por CNPJ ou razão social"));
    filterLabel->setBuddy(edtFiltro);

    grdEmpresas = new QTableView(m_controls);
    grdEmpresas->setObjectName(QStringLiteral("grdEmpresas"));
    grdEmpresas->setAccessibleName(QStringLiteral("Empresas"));
    grdEmpresas->setModel(m_filter);
    grdEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEmpresas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdEmpresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEmpresas->setTabKeyNavigation(false);   // Tab leaves the table for the buttons
    grdEmpresas->setAlternatingRowColors(true);
    grdEmpresas->setWordWrap(false);
    grdEmpresas->verticalHeader()->hide();
    // Fixed row heights and column widths: the view never measures ten thousand rows.
    grdEmpresas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdEmpresas->verticalHeader()->setDefaultSectionSize(grdEmpresas->fontMetrics().height() + 6);
    grdEmpresas->horizontalHeader()->setSectionsClickable(true);
    grdEmpresas->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics metrics = grdEmpresas->fontMetrics();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString header = m_model->headerData(column, Qt::Horizontal).toString();
        // The starting width is the header text plus 28 pixels: a header 60 pixels wide gives 88.
        // The CNPJ and package columns grow beyond that if a sample of full length needs more,
        // while the name and outcome columns ignore their header and take 22 and 20 times the
        // width of an M.
        int width = metrics.horizontalAdvance(header) + 28;
        if (column == CompanyStatusTable::Cnpj)
            width = qMax(width, metrics.horizontalAdvance(QStringLiteral("99.999.999/9999-99")) + 16);
        else if (column == CompanyStatusTable::Razao)
            width = metrics.horizontalAdvance(QLatin1Char('M')) * 22;
        else if (column == CompanyStatusTable::Pacote)
            width = qMax(width, metrics.horizontalAdvance(QStringLiteral("SPQARIX2400-99999999999999.pck")) + 12);
        else if (column == CompanyStatusModel::kResultado)
            width = metrics.horizontalAdvance(QLatin1Char('M')) * 20;
        grdEmpresas->setColumnWidth(column, width);
    }
    // Turning sorting on sorts at once by whatever column the header currently marks, so the
    // wanted order, ascending CNPJ, is set after it.
    grdEmpresas->setSortingEnabled(true);
    grdEmpresas->sortByColumn(CompanyStatusTable::Cnpj, Qt::AscendingOrder);
    grdEmpresas->installEventFilter(this);

    btnSelecionarTodas = button(m_controls, "btnSelecionarTodas", QStringLiteral("Selecionar &todas"));
    btnVerificar = button(m_controls, "btnVerificar", QStringLiteral("&Verificar Pendências"));
    btnGravar = button(m_controls, "btnGravar", QStringLiteral("&Gravar Questionário para envio"));
    btnCopia = button(m_controls, "btnCopia", QStringLiteral("Cópia de &Segurança"));
    btnAbrir = button(m_controls, "btnAbrir", QStringLiteral("&Abrir CNPJ"));
    btnCsv = button(m_controls, "btnCsv", QStringLiteral("Exportar lista em &CSV..."));
    btnPdf = button(m_controls, "btnPdf", QStringLiteral("Exportar lista em &PDF..."));
    btnFechar = button(m_controls, "btnFechar", QStringLiteral("Fec&har"));
    btnVerificar->setIcon(AppArt::commandIcon(QStringLiteral("critica")));
    btnGravar->setIcon(AppArt::commandIcon(QStringLiteral("gravar")));
    btnCopia->setIcon(AppArt::commandIcon(QStringLiteral("backup")));
    btnAbrir->setIcon(AppArt::commandIcon(QStringLiteral("abrir")));

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(edtFiltro, 1);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {btnSelecionarTodas, btnVerificar, btnGravar, btnCopia, btnAbrir})
        actions->addWidget(b);
    actions->addStretch(1);
    for (QPushButton* b : {btnCsv, btnPdf, btnFechar})
        actions->addWidget(b);
    lblExecucao = new QLabel(m_controls);
    lblExecucao->setObjectName(QStringLiteral("lblExecucao"));
    auto* controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addLayout(filterRow);
    controls->addWidget(grdEmpresas, 1);
    controls->addWidget(lblExecucao);
    controls->addLayout(actions);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbTotais"));
    status->setSizeGripEnabled(false);
    lblTotais = new QLabel(status);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblTotais->setFocusPolicy(Qt::StrongFocus);   // the totals can be reached and read by keyboard
    lblTotais->setAccessibleName(QStringLiteral("Totais da lista"));
    status->addWidget(lblTotais, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_controls, 1);
    layout->addWidget(status);

    // Each pair starts with the widget the pair before ended on, which makes one chain. A new
    // button in the middle means changing the pairs on both sides of it.
    setTabOrder(edtFiltro, grdEmpresas);
    setTabOrder(grdEmpresas, btnSelecionarTodas);
    setTabOrder(btnSelecionarTodas, btnVerificar);
    setTabOrder(btnVerificar, btnGravar);
    setTabOrder(btnGravar, btnCopia);
    setTabOrder(btnCopia, btnAbrir);
    setTabOrder(btnAbrir, btnCsv);
    setTabOrder(btnCsv, btnPdf);
    setTabOrder(btnPdf, btnFechar);
    setTabOrder(btnFechar, lblTotais);

    // Typing changes which rows are shown without necessarily changing the selection, so the
    // totals and the "select all" button are refreshed here rather than left to selectionChanged.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter->setFiltro(text);
        atualizaTotais();
        atualizaBotoes();
    });
    connect(grdEmpresas, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        abreEmpresa(index.data(CompanyStatusModel::RootRole).toString());
    });
    // This has to come after setModel, which gives the view a new selection model; a connection
    // made earlier would be to the one replaced.
    connect(grdEmpresas->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { atualizaBotoes(); });
    connect(btnSelecionarTodas, &QPushButton::clicked, this, [this] {
        grdEmpresas->selectAll();
        grdEmpresas->setFocus();
    });
    connect(btnVerificar, &QPushButton::clicked, this, [this] { executa(CompanyBatch::Operacao::Verificar); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { executa(CompanyBatch::Operacao::Exportar); });
    connect(btnCopia, &QPushButton::clicked, this, [this] { executa(CompanyBatch::Operacao::Copiar); });
    // With several companies selected, the topmost one on screen is opened.
    connect(btnAbrir, &QPushButton::clicked, this, [this] {
        const QStringList roots = empresasSelecionadas();
        if (!roots.isEmpty())
            abreEmpresa(roots.first());
    });
    connect(btnCsv, &QPushButton::clicked, this, &TFrmSituacaoEmpresas::exportaCsv);
    connect(btnPdf, &QPushButton::clicked, this, &TFrmSituacaoEmpresas::exportaPdf);
    // Closing goes through reject and not close or accept, so the button obeys the same check as
    // the Escape key.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The first load comes last because it writes to the totals label and to the buttons, which
    // must exist by then.
    Atualiza();
    edtFiltro->setFocus();
}

TFrmSituacaoEmpresas::~TFrmSituacaoEmpresas() = default;

// Escape, the close button and the window's own close box all arrive here, so this one check keeps
// the dialog open while executa is still in its loop.
void TFrmSituacaoEmpresas::reject()
{
    if (!m_running)
        QDialog::reject();
}

// With no database, or when reading fails, the list stays empty and replaces the old rows, so the
// table never keeps showing companies from an earlier read. The selection is not looked after
// here: executa restores it itself.
void TFrmSituacaoEmpresas::Atualiza()
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    QList<CompanyStatus::Row> rows;
    if (dm && dm->DbQari()) {
        try {
            rows = CompanyStatus::Lista(*dm->DbQari(), ano(m_shell), false);
        } catch (const DbError& error) {
            QariMessageBox::MsgErro(error.message());
        }
    }
    m_model->setRows(std::move(rows));
    atualizaTotais();
    atualizaBotoes();
    // The chapters read every answer of every company: counted once the list is on screen.
    QTimer::singleShot(0, this, &TFrmSituacaoEmpresas::contaCapitulos);
}

// Runs from the event loop after each Atualiza, so it checks again that there is still a database
// and something to count. The first row speaks for all: a negative count there means the chapters
// are still unknown, and 0 or more ends the call. If counting fails, the error is shown and the
// rows stay usable without their counts.
void TFrmSituacaoEmpresas::contaCapitulos()
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    if (!dm || !dm->DbQari() || m_model->rowCount() == 0 || m_model->row(0).capitulos >= 0)
        return;
    try {
        m_model->setCapitulos(CompanyStatus::Capitulos(*dm->DbQari(), ano(m_shell)));
    } catch (const DbError& error) {
        QariMessageBox::MsgErro(error.message());
        return;
    }
    atualizaTotais();
}

// The totals cover the rows that pass the filter, not the whole list. Proxy rows are mapped to
// model rows because sorting and filtering give them different numbers. With 3 of 10 companies
// shown, the text ends in "(filtro: 3 de 10 empresas)"; with all 10 shown, nothing is added.
void TFrmSituacaoEmpresas::atualizaTotais()
{
    CompanyStatusTable::Totals totals;
    const int shown = m_filter->rowCount();
    for (int i = 0; i < shown; ++i)
        totals.add(m_model->row(m_filter->mapToSource(m_filter->index(i, 0)).row()));
    QString text = totals.texto();
    if (shown != m_model->rowCount())
        text += QStringLiteral(" (filtro: %1 de %2 empresas)").arg(shown).arg(m_model->rowCount());
    lblTotais->setText(text);
}

// Must be called again whenever the selection, the number of shown rows or m_running changes,
// since the button states are computed from these three. The export and close buttons are left
// alone: they need no selection.
void TFrmSituacaoEmpresas::atualizaBotoes()
{
    const bool any = grdEmpresas->selectionModel()->hasSelection() && !m_running;
    for (QPushButton* b : {btnVerificar, btnGravar, btnCopia, btnAbrir})
        b->setEnabled(any);
    btnSelecionarTodas->setEnabled(m_filter->rowCount() > 0 && !m_running);
}

// The selection model promises no order for its rows, so the row numbers are sorted first: rows
// picked as 7, 2, 5 come out as 2, 5, 7. A batch therefore works down the list as the user sees
// it. The result holds roots, which stay valid after the rows are read again, as indexes would
// not.
QStringList TFrmSituacaoEmpresas::empresasSelecionadas() const
{
    QStringList roots;
    const QModelIndexList rows = grdEmpresas->selectionModel()->selectedRows();
    QList<int> order;
    for (const QModelIndex& index : rows)
        order.append(index.row());
    std::sort(order.begin(), order.end());
    for (int row : order)
        roots.append(m_filter->index(row, 0).data(CompanyStatusModel::RootRole).toString());
    return roots;
}

// The row opened is the one with the keyboard cursor, even when others are selected. Returning
// true keeps the key from the table, which would otherwise handle it as well.
bool TFrmSituacaoEmpresas::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a row opens the company, as a double click does.
    if (watched == grdEmpresas && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grdEmpresas->currentIndex().isValid()) {
            abreEmpresa(grdEmpresas->currentIndex().data(CompanyStatusModel::RootRole).toString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Starts in the folder used last, or in the documents folder the first time. A cancelled choice
// returns an empty string and leaves the remembered folder as it was.
QString TFrmSituacaoEmpresas::escolhePasta(CompanyBatch::Operacao operacao)
{
    if (m_pasta.isEmpty())
        m_pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString caption = operacao == CompanyBatch::Operacao::Exportar ? QStringLiteral("Pasta dos questionários para envio")
                                                                         : QStringLiteral("Pasta das cópias de segurança");
    const QString pasta = GuiInteraction::shared().chooseFolder(caption, m_pasta);
    if (!pasta.isEmpty())
        m_pasta = pasta;
    return pasta;
}

// Counts the selected companies that already have a file in the folder and asks a single question
// for the whole run: with 5 selected and 2 found, it asks about 2. A false result means either
// that nothing was found or that the user declined; the caller treats both alike.
bool TFrmSituacaoEmpresas::substituirExistentes(CompanyBatch::Operacao operacao, const QString& pasta, const QStringList& empresas)
{
    const QDir folder(pasta);
    int existing = 0;
    for (const QString& root : empresas) {
        bool found = false;
        if (operacao == CompanyBatch::Operacao::Copiar) {
            // A backup has one exact name, made from the year and the root, so looking for that
            // file is enough.
            found = folder.exists(BackupFiles::archiveName(ano(m_shell), root));
        } else {
            for (const CompanyStatus::Row& row : m_model->rows()) {
                if (row.empresa == root) {
                    // Only the end of a package's name is matched, since the part before the
                    // hyphen is not known here: for the CNPJ 99999999999999 the pattern finds
                    // SPQARIX2400-99999999999999.pck. The root has to be looked up in the model's
                    // rows first because the name carries the CNPJ.
                    found = !folder.entryList({QStringLiteral("*-%1.pck").arg(row.cnpj)}, QDir::Files).isEmpty();
                    break;
                }
            }
        }
        if (found)
            ++existing;
    }
    if (existing == 0)
        return false;
    const QString what = operacao == CompanyBatch::Operacao::Copiar ? QStringLiteral("cópias de segurança") : QStringLiteral("questionários gravados");
    return QariMessageBox::MsgConfirmacao(QStringLiteral("A pasta escolhida já tem %1 de %2 das empresas selecionadas. Deseja substituí-los?")
                                              .arg(what)
                                              .arg(existing));
}

int TFrmSituacaoEmpresas::executa(CompanyBatch::Operacao operacao)
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    const QStringList roots = empresasSelecionadas();
    // The method is public, so disabled buttons alone would not stop a second run from starting
    // inside the first.
    if (!dm || roots.isEmpty() || m_running)
        return 0;
    QString pasta;
    bool substituir = false;
    if (operacao != CompanyBatch::Operacao::Verificar) {
        // The questions come before anything is locked, so giving up on the folder can return at
        // once with nothing to undo. Checking writes no file to a chosen folder and skips them.
        pasta = escolhePasta(operacao);
        if (pasta.isEmpty())
            return 0;
        substituir = substituirExistentes(operacao, pasta, roots);
    }

    // A return added between here and the reset below would leave the dialog locked and impossible
    // to close.
    m_running = true;
    m_controls->setEnabled(false);
    TfrmPrgrs progress(this);
    progress.setCaptionText(CompanyBatch::titulo(operacao));
    progress.setCancelavel(true);
    progress.setMinimo(0);
    progress.setMaximo(static_cast<int>(roots.size()));
    progress.show();
    int done = 0;
    int ok = 0;
    {
        // The inner block ends the batch object's life before the list is read again further down.
        CompanyBatch batch(*dm, ano(m_shell));
        batch.setPasta(pasta);
        batch.setSubstituir(substituir);
        for (const QString& root : roots) {
            if (!progress.Continuar())
                break;
            progress.Avanca(QStringLiteral("%1 (%2 de %3)").arg(root).arg(done + 1).arg(roots.size()));
            // Asked a second time because a cancel may be noticed while the progress window is
            // being updated. If it comes while "3 de 5" is displayed, the third company is not
            // started and done stays at 2.
            if (!progress.Continuar())
                break;
            const CompanyBatch::Resultado resultado = batch.Executa(operacao, root);
            m_model->setResultado(root, resultado.texto, resultado.feito);
            // Counts every company attempted, including those that failed; ok counts only the
            // successes.
            ++done;
            if (resultado.feito)
                ++ok;
        }
    }
    const bool cancelled = !progress.Continuar();
    progress.close();
    // Cleared before Atualiza, because atualizaBotoes reads it and would keep the buttons
    // disabled.
    m_running = false;
    m_controls->setEnabled(true);

    // The marks and records just written, keeping the selection where it was.
    const QStringList selected = roots;
    Atualiza();
    // The rows may now stand elsewhere, for example when sorted by a column the run has changed,
    // so they are found again by root. Each range spans all columns because selectedRows reports
    // only rows selected in full. Collecting the ranges first changes the selection once instead
    // of once per company.
    QItemSelection selection;
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex index = m_filter->index(row, 0);
        if (selected.contains(index.data(CompanyStatusModel::RootRole).toString()))
            selection.select(index, m_filter->index(row, m_filter->columnCount() - 1));
    }
    grdEmpresas->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    atualizaBotoes();
    // With 5 selected, a cancel after 3 and one failure among them, the line reads "2 de 5
    // empresas concluídas; interrompido pelo usuário após 3", and the method returns 3.
    QString summary = QStringLiteral("%1: %2 de %3 empresas concluídas").arg(CompanyBatch::titulo(operacao)).arg(ok).arg(roots.size());
    if (cancelled)
        summary += QStringLiteral("; interrompido pelo usuário após %1").arg(done);
    lblExecucao->setText(summary + QLatin1Char('.'));
    grdEmpresas->setFocus();
    return done;
}

// Only one company can be open at a time, so an open one must be closed by the user first. The
// dialog closes only once loading has succeeded; after a failure the list is still there to choose
// from.
void TFrmSituacaoEmpresas::abreEmpresa(const QString& empresa)
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    if (!dm || empresa.isEmpty() || m_running)
        return;
    if (m_shell->mForm()) {
        QariMessageBox::MsgAviso(QStringLiteral("Feche o CNPJ aberto antes de abrir outro."));
        return;
    }
    // As the company dialog opens it.
    if (!CompanyOpening::load(*m_shell, empresa, ano(m_shell)))
        return;
    accept();
    CompanyOpening::show(*m_shell);
}

// The suffix is added only when the name has no extension: "lista" becomes "lista.csv", while
// "lista.txt" is kept as typed. The file's folder is remembered for the next export or batch. An
// empty result means the user cancelled.
QString TFrmSituacaoEmpresas::escolheArquivo(const QString& caption, const QString& filter, const QString& suffix)
{
    if (m_pasta.isEmpty())
        m_pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start = QDir(m_pasta).filePath(QStringLiteral("SituacaoEmpresas") + suffix);
    QString path = GuiInteraction::shared().chooseSaveFile(caption, start, filter);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    m_pasta = QFileInfo(path).absolutePath();
    return path;
}

namespace {
// Copies the rows in the order and with the filter of the screen, so an exported list matches what
// the user sees. The selection plays no part.
QList<CompanyStatus::Row> shownRows(const CompanyStatusModel* model, const CompanyStatusFilter* filter)
{
    QList<CompanyStatus::Row> rows;
    rows.reserve(filter->rowCount());
    for (int i = 0; i < filter->rowCount(); ++i)
        rows.append(model->row(filter->mapToSource(filter->index(i, 0)).row()));
    return rows;
}
}

// Success replaces the message of the last batch under the table; a failure is shown in a box and
// leaves that message in place.
void TFrmSituacaoEmpresas::exportaCsv()
{
    const QString path = escolheArquivo(QStringLiteral("Exportar lista em CSV"), QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    QString error;
    if (!CompanyStatusFiles::gravaCsv(shownRows(m_model, m_filter), path, &error))
        QariMessageBox::MsgErro(error);
    else
        lblExecucao->setText(QStringLiteral("Lista gravada em %1.").arg(QDir::toNativeSeparators(path)));
}

// Follows the same steps as the CSV export, so a change to one usually belongs in both.
void TFrmSituacaoEmpresas::exportaPdf()
{
    const QString path = escolheArquivo(QStringLiteral("Exportar lista em PDF"), QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    QString error;
    if (!CompanyStatusFiles::gravaPdf(shownRows(m_model, m_filter), path, &error))
        QariMessageBox::MsgErro(error);
    else
        lblExecucao->setText(QStringLiteral("Lista gravada em %1.").arg(QDir::toNativeSeparators(path)));
}
