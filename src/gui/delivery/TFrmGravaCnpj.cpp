/*
 * Runs the export of one company's questionnaire from a modal dialog. Executa() builds the window,
 * fills the grid through abreQryaux() and enters exec(); the first show event then preselects the
 * company that was open and clears the work files. btnGravaClick() passes the current row's
 * company to QuestionnaireExport and, if a package was written, turns the window into its success
 * state. However the window ends, FormClose() must run once to clear the work files, reset the
 * shell's flag and close the company; done() and the destructor share m_closed for that.
 */
#include "TFrmGravaCnpj.h"

#include "GuiInteraction.h"
#include "InstituteInfo.h"
#include "TCursorStack.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "delivery/ExportLog.h"
#include "delivery/QuestionnaireExport.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QDesktopServices>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLabel* label(QWidget* parent, const QString& text, const QString& name = {})
{
    auto* result = new QLabel(text, parent);
    if (!name.isEmpty())
        result->setObjectName(name);
    return result;
}
}

TFrmGravaCnpj::TFrmGravaCnpj(ShellCommands* shell, Interaction* ui)
    : QDialog(shell ? shell->shellWidget() : nullptr)
    , abreEndereco([](const QUrl& url) { QDesktopServices::openUrl(url); })
    , m_shell(shell)
    , m_ui(ui ? ui : &GuiInteraction::shared())
{
    setObjectName(QStringLiteral("FrmGravaCnpj"));
    setWindowTitle(QStringLiteral("Gravação do Questionário para Entrega"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 460);

    LblCGC = label(this, QStringLiteral("CNPJ"), QStringLiteral("LblCGC"));
    LblMsg = label(this, QString(), QStringLiteral("LblMsg"));
    dbgCnpj = new QTableWidget(0, 4, this);
    dbgCnpj->setObjectName(QStringLiteral("dbgCnpj"));
    dbgCnpj->setHorizontalHeaderLabels({QStringLiteral("EMPRESA"), QStringLiteral("SEDE"), QStringLiteral("DVCNPJ"),
                                        QStringLiteral("RAZÃO SOCIAL")});
    dbgCnpj->horizontalHeader()->setStretchLastSection(true);
    dbgCnpj->verticalHeader()->hide();
    dbgCnpj->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCnpj->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCnpj->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btnGrava = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGrava->setObjectName(QStringLiteral("btnGrava"));
    btnGrava->setDefault(true);
    btncancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    btncancela->setObjectName(QStringLiteral("btncancela"));
    // An auto-default button becomes the dialog's default while it has the focus, so without this
    // Enter could press Cancel in place of Gravar.
    btncancela->setAutoDefault(false);

    // The success panel: the notebook's second page is the internet delivery (the first, the diskette
    // delivery of earlier editions, stays empty).
    pnNet = new QWidget(this);
    pnNet->setObjectName(QStringLiteral("pnNet"));
    nbNet = new QStackedWidget(pnNet);
    nbNet->setObjectName(QStringLiteral("nbNet"));
    nbNet->addWidget(new QWidget(nbNet));
    // criaPaginaSucesso() parents its page to nbNet and creates BitBtn1 and SbBackup, so it has to
    // run after nbNet exists and before the connects below.
    nbNet->addWidget(criaPaginaSucesso());
    auto* panelLayout = new QVBoxLayout(pnNet);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(nbNet);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGrava);
    buttons->addWidget(btncancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblCGC);
    layout->addWidget(LblMsg);
    layout->addWidget(dbgCnpj, 1);
    layout->addWidget(pnNet);
    layout->addLayout(buttons);

    connect(dbgCnpj, &QTableWidget::cellClicked, this, [this](int row, int) { dbgCnpjCellClick(row); });
    connect(btnGrava, &QPushButton::clicked, this, &TFrmGravaCnpj::btnGravaClick);
    connect(btncancela, &QPushButton::clicked, this, &TFrmGravaCnpj::btncancelaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmGravaCnpj::BitBtn1Click);
    connect(SbBackup, &QToolButton::clicked, this, &TFrmGravaCnpj::SbBackupClick);
}

TFrmGravaCnpj::~TFrmGravaCnpj()
{
    // Executa() drops the window without showing it when there is no company or the query fails,
    // and done() has then not run. The cleanup is made up for here.
    if (!m_closed)
        FormClose();
}

QWidget* TFrmGravaCnpj::criaPaginaSucesso()
{
    auto* page = new QWidget(nbNet);
    page->setObjectName(QStringLiteral("pgInternet"));
    // Holds just the fixed prefix for now; btnGravaClick() adds the path and the size once a
    // package exists.
    lblgrava = label(page, textoPacoteGerado(), QStringLiteral("lblgrava"));
    lblgrava->setWordWrap(true);
    QFont bold = lblgrava->font();
    bold.setBold(true);
    lblgrava->setFont(bold);
    BitBtn1 = new QPushButton(enderecoEnvio(), page);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setCursor(Qt::PointingHandCursor);
    SbBackup = new QToolButton(page);
    SbBackup->setObjectName(QStringLiteral("SbBackup"));
    SbBackup->setToolTip(QStringLiteral("Gerar Cópia de Segurança"));
    SbBackup->setText(QStringLiteral("(Gerar cópia de segurança)"));
    SbBackup->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* ok = label(page, QStringLiteral("Ok! Você acaba de gerar o pacote com todos os dados necessários para envio ao ZENA."));
    ok->setFont(bold);
    auto* link = new QHBoxLayout;
    link->addWidget(label(page, QStringLiteral("Para envio pela Internet clique no link: ")));
    link->addWidget(BitBtn1);
    link->addStretch(1);
    auto* importante = label(page, QStringLiteral("IMPORTANTE!"));
    importante->setFont(bold);
    auto* backup = new QHBoxLayout;
    backup->addWidget(SbBackup);
    backup->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblgrava);
    layout->addWidget(ok);
    layout->addLayout(link);
    layout->addWidget(importante);
    layout->addWidget(label(page, QStringLiteral("Recomendamos efetuar a cópia de segurança para auxiliar no")));
    layout->addWidget(label(page, QStringLiteral("preenchimento do questionário do próximo ano e para futuras consultas.")));
    layout->addLayout(backup);
    layout->addWidget(label(page, InstituteInfo::fullName()));
    return page;
}

QString TFrmGravaCnpj::enderecoEnvio()
{
    return InstituteInfo::webAddress() + QStringLiteral("/anual");
}

void TFrmGravaCnpj::Executa(ShellCommands* shell, Interaction* ui)
{
    // Worked out apart from the window's own m_ui, because the catch below reports after the
    // window has been destroyed.
    Interaction* messages = ui ? ui : &GuiInteraction::shared();
    try {
        TFrmGravaCnpj window(shell, ui);
        window.setWindowTitle(QStringLiteral("Transmissão do questionário via Internet"));
        window.LblMsg->setText(QStringLiteral("Escolha o CNPJ que será transmitido via Internet"));
        if (!window.abreQryaux()) {
            messages->MsgAviso(QStringLiteral("Não existe nenhum CNPJ para ser transmitido!"));
            return;
        }
        window.exec();
    } catch (const DbError&) {
        // A shell without a data module ends here too, since abreQryaux() throws DbError for it.
        messages->MsgErro(QStringLiteral("Erro de Banco de Dados. Reinstale o sistema."));
    }
}

bool TFrmGravaCnpj::abreQryaux()
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    if (!dm)
        throw DbError(QStringLiteral("Banco de dados não conectado"));
    const ResultSet rows = dm->DbQari()->select(QStringLiteral("select distinct * from infcad order by empresa"));
    dbgCnpj->setRowCount(rows.size());
    // Same order as the header labels set in the constructor. The company must stay in column 0,
    // where empresaDaLinha() reads it.
    const char* columns[] = {"empresa", "sufxcnpj", "dvcnpj", "razao"};
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 4; ++column)
            dbgCnpj->setItem(row, column, new QTableWidgetItem(rows.value(row, QString::fromLatin1(columns[column])).toString()));
    }
    dbgCnpj->resizeColumnsToContents();
    // Like a dataset, the grid always stands on a row: the first one until the user picks another.
    if (rows.size() > 0)
        dbgCnpj->setCurrentCell(0, 0);
    return rows.size() > 0;
}

void TFrmGravaCnpj::showEvent(QShowEvent* event)
{
    // A show event also comes when a minimised window is restored. Without this guard FormShow()
    // would run again, hiding the success panel and moving the grid back to the open company.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFrmGravaCnpj::FormShow()
{
    pnNet->hide();
    // The company the user had open before the export closed it is offered first.
    m_empresaAberta = m_shell && m_shell->state().TransmissaoComEmpresaAberta ? m_shell->state().EmpresaEscolhida : QString();
    // An empty text is a prefix of every row's text, so without this test the first row would
    // count as a match.
    if (!m_empresaAberta.isEmpty()) {
        for (int row = 0; row < dbgCnpj->rowCount(); ++row) {
            // A prefix match: an open company "1234" finds a row "1234" and also a row "12345".
            // The rows come sorted by empresa, and the first match wins.
            if (empresaDaLinha(row).startsWith(m_empresaAberta)) {
                dbgCnpj->setCurrentCell(row, 0);
                m_empresa = empresaDaLinha(row);
                break;
            }
        }
    }
    // Work files left from before are cleared at opening, and FormClose() clears them again at the
    // end.
    limpaArquivos();
}

QString TFrmGravaCnpj::empresaDaLinha(int row) const
{
    // The table's current row is -1 when no cell is current, and a cell without an item gives
    // null; both come back as an empty company.
    const QTableWidgetItem* item = row >= 0 ? dbgCnpj->item(row, 0) : nullptr;
    return item ? item->text() : QString();
}

void TFrmGravaCnpj::dbgCnpjCellClick(int row)
{
    m_empresa = empresaDaLinha(row);
}

void TFrmGravaCnpj::btnGravaClick()
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    if (!dm)
        return;
    // The current row is read afresh because m_empresa follows mouse clicks through cellClicked,
    // while the arrow keys move the row without that signal.
    m_empresa = empresaDaLinha(dbgCnpj->currentRow());
    QuestionnaireExport exportacao(*dm, m_ui, m_shell->state().AnoPesquisa());
    // The main window's own check, so that its error list shows what stands in the way.
    ShellCommands* shell = m_shell;
    exportacao.setCheck([shell] { return shell->executaCritica(); });
    QuestionnaireExport::Result result;
    {
        // The inner braces end the busy object's life as soon as Grava() returns, before the
        // window is updated or the focus moves.
        TCursorStack::Busy busy;
        result = exportacao.Grava(m_empresa);
    }
    // Tested after Grava() has been called with the empty company; the focus goes back to the grid
    // so that a row can be picked.
    if (m_empresa.isEmpty()) {
        dbgCnpj->setFocus();
        return;
    }
    // Nothing in the window has changed up to here, so the user can pick another row or press
    // Gravar again.
    if (!result.gravado)
        return;
    m_gerado = true;
    m_tamanhoKb = result.tamanhoKb;
    Sdinternet = result.pacote;
    try {
        // Kept for `qari-cli status`; a package written stays written whatever becomes of this record.
        ExportLog(*dm->DbQari()).Registra(m_shell->state().AnoPesquisa(), m_empresa, result.pacote);
    } catch (const DbError&) {
    }
    btncancela->setText(QStringLiteral("Fechar"));
    pnNet->show();
    // Page 1 is the one from criaPaginaSucesso(); page 0 is the empty widget added before it.
    nbNet->setCurrentIndex(1);
    // Stays disabled for the rest of this window's life, so one window writes at most one package.
    btnGrava->setEnabled(false);
    // For a package /dados/x.pck of 12 KB the label ends in "/dados/x.pck  (12 KB)", with the
    // separators of the platform.
    lblgrava->setText(textoPacoteGerado() + QDir::toNativeSeparators(result.pacote) + QStringLiteral("  (")
                      + QString::number(result.tamanhoKb) + QStringLiteral(" KB)"));
}

void TFrmGravaCnpj::btncancelaClick()
{
    // For a visible dialog QDialog turns close() into reject(), which ends in done(), so
    // FormClose() runs on this path as well.
    close();
}

void TFrmGravaCnpj::BitBtn1Click()
{
    // abreEndereco is a public member that a caller may empty, and calling an empty std::function
    // throws.
    if (abreEndereco)
        abreEndereco(QUrl(enderecoEnvio()));
    BitBtn1->setEnabled(false);
    close();
}

void TFrmGravaCnpj::SbBackupClick()
{
    if (m_shell)
        m_shell->mnBackupClick();
}

// accept(), reject() and the close box all arrive here, which makes it the one place to clean up
// before the dialog ends.
void TFrmGravaCnpj::done(int result)
{
    if (!m_closed)
        FormClose();
    QDialog::done(result);
}

void TFrmGravaCnpj::FormClose()
{
    // Set first, so that the destructor, which runs after done(), does not repeat the cleanup.
    m_closed = true;
    limpaArquivos();
    if (!m_shell)
        return;
    // FormShow() reads this flag to preselect a company; cleared, it cannot affect the next export
    // window unless it is set again.
    m_shell->state().TransmissaoComEmpresaAberta = false;
    // The export opened the company's rows for its check; no company is open once it is done.
    if (TDmquestionario* dm = m_shell->dataModule())
        dm->FechaEmpresa();
}

void TFrmGravaCnpj::limpaArquivos()
{
    TDmquestionario* dm = m_shell ? m_shell->dataModule() : nullptr;
    if (dm && dm->DbQari())
        QuestionnaireExport::LimpaArquivosDeTrabalho(*dm->DbQari());
}
