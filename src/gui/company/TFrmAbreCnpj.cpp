/*
 * Runs one selection list for four jobs: opening or deleting a registered company, and choosing
 * one to back up, restore or import. The constructor builds the widgets and, during a registration
 * import, looks the root up in BkpRstInfCad; the first show fills the list and fits buttons and
 * texts to m_modo. Opening and deleting act at once, while the other modes leave the chosen root
 * in the program state when done() runs. That state also carries ResultadoDialogo, 1 to go ahead
 * and 2 for a cancel or a root not found, which done() reads.
 */
#include "TFrmAbreCnpj.h"

#include "AppArt.h"
#include "CompanyOpening.h"
#include "GuiInteraction.h"
#include "QariMessageBox.h"
#include "ProgramState.h"
#include "ShellCommands.h"
#include "register/CompanyDeletion.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kNotInBackup = QStringLiteral("Empresa não consta da cópia de segurança!!");
}

TFrmAbreCnpj::TFrmAbreCnpj(Modo modo, ShellCommands* shell) : QDialog(shell ? shell->shellWidget() : nullptr), m_shell(shell), m_modo(modo)
{
    setObjectName(QStringLiteral("FrmAbreCnpj"));
    setWindowTitle(QStringLiteral("Abrir Questionário"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(560, 340);

    LblCnpjs = new QLabel(this);
    LblCnpjs->setObjectName(QStringLiteral("LblCnpjs"));
    LstCnpjs = new QTreeWidget(this);
    LstCnpjs->setObjectName(QStringLiteral("LstCnpjs"));
    LstCnpjs->setColumnCount(2);
    LstCnpjs->setHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Razão Social")});
    LstCnpjs->setColumnWidth(0, 110);
    LstCnpjs->setRootIsDecorated(false);
    // Every row is one line of text with the same icon: the view need not measure each one.
    LstCnpjs->setUniformRowHeights(true);
    // At most one row is selected, so selectedRoots() returns no root or one, and first() is the
    // whole choice.
    LstCnpjs->setSelectionMode(QAbstractItemView::SingleSelection);
    LstCnpjs->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstCnpjs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstCnpjs->installEventFilter(this);

    btnok = new QPushButton(QStringLiteral("&OK"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setDefault(true);
    btnexcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnexcluir->setObjectName(QStringLiteral("btnexcluir"));
    btnexcluir->setAutoDefault(false);
    btncancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    btncancela->setObjectName(QStringLiteral("btncancela"));
    btncancela->setAutoDefault(false);
    BtnAvRest = new QPushButton(this);
    BtnAvRest->setObjectName(QStringLiteral("BtnAvRest"));
    BtnAvRest->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnAvRest);
    buttons->addWidget(btnok);
    buttons->addWidget(btnexcluir);
    buttons->addWidget(btncancela);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(LblCnpjs);
    left->addWidget(LstCnpjs, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(LstCnpjs, &QTreeWidget::itemSelectionChanged, this, &TFrmAbreCnpj::selectionChanged);
    // A double click acts only in Abrir; in the other modes the job is started from BtnAvRest.
    connect(LstCnpjs, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_modo == Modo::Abrir)
            btnokClick();
    });
    connect(btnok, &QPushButton::clicked, this, &TFrmAbreCnpj::btnokClick);
    connect(btnexcluir, &QPushButton::clicked, this, &TFrmAbreCnpj::btnexcluirClick);
    connect(BtnAvRest, &QPushButton::clicked, this, &TFrmAbreCnpj::BtnAvRestClick);
    connect(btncancela, &QPushButton::clicked, this, &TFrmAbreCnpj::btncancelaClick);

    FormCreate();
}

// The list is filled on the first show only. fillFromCompanies() appends without clearing, so a
// second FormShow() would list each company twice.
void TFrmAbreCnpj::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Runs from the constructor, so encontrado() has its answer before the dialog is shown. Outside a
// registration import it queries nothing and m_encontrado stays false. A root missing from the
// backup sets ResultadoDialogo to 2, the same value a cancel gives.
void TFrmAbreCnpj::FormCreate()
{
    if (!m_shell->state().ImportacaoDoCadastro)
        return;
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    try {
        m_encontrado = dm->DbQari()->exists(QStringLiteral("Select * from BkpRstInfCad where empresa = :pempresa"),
                                            {{QStringLiteral("pempresa"), m_shell->state().RaizCadastro}});
    } catch (const DbError&) {
        QariMessageBox::MsgErro(QStringLiteral("Não foi possível  abrir a tabela BkpRstInfCad"));
        m_encontrado = false;
        return;
    }
    if (!m_encontrado) {
        QariMessageBox::MsgInformacao(kNotInBackup);
        m_shell->state().ResultadoDialogo = 2;
    }
}

void TFrmAbreCnpj::FormShow()
{
    if (m_modo == Modo::Restaurar || m_modo == Modo::Importar)
        fillFromBackup();
    else
        fillFromCompanies();

    // Nothing is selected in a freshly filled list, so no button has a row to act on;
    // selectionChanged() enables them once the user picks one.
    btnok->setEnabled(false);
    btnexcluir->setEnabled(false);
    BtnAvRest->setEnabled(false);

    switch (m_modo) {
    case Modo::Abrir:
        BtnAvRest->hide();
        setWindowTitle(QStringLiteral("Abrir Questionário"));
        LblCnpjs->setText(QStringLiteral("Selecione o CNPJ que deseja abrir:"));
        break;
    case Modo::Backup:
        btnok->hide();
        btnexcluir->hide();
        setWindowTitle(QStringLiteral("Gravação da cópia de segurança"));
        LblCnpjs->setText(QStringLiteral("Selecione  a empresa a ser copiada e clique no botão Avançar"));
        BtnAvRest->setText(QStringLiteral("Avançar"));
        break;
    case Modo::Restaurar:
        btnok->hide();
        btnexcluir->hide();
        setWindowTitle(QStringLiteral("Restauração da cópia de segurança"));
        LblCnpjs->setText(QStringLiteral("Selecione a empresa a ser restaurada e clique no botão Restaurar"));
        BtnAvRest->setText(QStringLiteral("Restaurar"));
        break;
    case Modo::Importar:
        btnok->hide();
        btnexcluir->hide();
        // The import brings the year before the survey: with an AnoPesquisa() of 2020 the title
        // names 2019.
        setWindowTitle(QStringLiteral("Importação dos dados de %1").arg(m_shell->state().AnoPesquisa().toInt() - 1));
        LblCnpjs->setText(QStringLiteral("Selecione as empresas a serem importadas e clique no botão Importar"));
        BtnAvRest->setText(QStringLiteral("Importar"));
        break;
    }
    // btnok is hidden in these modes, so the Enter key is given to BtnAvRest instead.
    if (m_modo != Modo::Abrir)
        BtnAvRest->setDefault(true);
}

// Looks the columns up by name, not position, so that the two-column query on InfCad and the full
// rows of the backup table can share this method.
void TFrmAbreCnpj::addRows(const ResultSet& rows)
{
    // One icon for every row, and the rows handed to the list at once: thousands of companies list fast.
    static const QIcon icon = AppArt::commandIcon(QStringLiteral("empresa"));
    const int empresa = rows.column(QStringLiteral("EMPRESA"));
    const int razao = rows.column(QStringLiteral("RAZAO"));
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QVariantList& row : rows.rows) {
        auto* item = new QTreeWidgetItem({row.value(empresa).toString(), row.value(razao).toString()});
        item->setIcon(0, icon);
        items.append(item);
    }
    // The list takes ownership of the items here; until then nothing else would free them.
    LstCnpjs->addTopLevelItems(items);
}

// The rows come in RAZAO order from the query, since the list does no sorting of its own. If the
// query fails, the message is shown and the list stays empty.
void TFrmAbreCnpj::fillFromCompanies()
{
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    try {
        // Only the two columns the list shows: the other hundred columns of 10,000 companies cost more than the list.
        addRows(dm->DbQari()->select(QStringLiteral("Select EMPRESA, RAZAO from InfCad order by razao")));
    } catch (const DbError&) {
        QariMessageBox::MsgErro(QStringLiteral("Não foi possível abrir a tabela InfCad"));
    }
}

void TFrmAbreCnpj::fillFromBackup()
{
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    m_encontrado = true;
    LstCnpjs->clear();
    try {
        ResultSet rows;
        // A registration import offers only the root held in RaizCadastro; a plain restore or
        // import lists the whole backup. The flag must therefore still be set when the dialog is
        // first shown.
        if (m_shell->state().ImportacaoDoCadastro) {
            rows = dm->DbQari()->select(QStringLiteral("Select * from BkpRstInfCad where empresa = :pempresa"),
                                        {{QStringLiteral("pempresa"), m_shell->state().RaizCadastro}});
            if (rows.size() == 0) {
                QariMessageBox::MsgInformacao(kNotInBackup);
                // The dialog stays open with an empty list, and the 2 keeps done() from adding to
                // a job list.
                m_shell->state().ResultadoDialogo = 2;
                m_encontrado = false;
                return;
            }
        } else {
            rows = dm->DbQari()->select(QStringLiteral("Select * from BkpRstInfCad "));
        }
        addRows(rows);
    } catch (const DbError&) {
        QariMessageBox::MsgErro(QStringLiteral("Não foi possível abrir a tabela BkpRstInfCad"));
    }
}

QStringList TFrmAbreCnpj::selectedRoots() const
{
    QStringList roots;
    for (QTreeWidgetItem* item : LstCnpjs->selectedItems())
        roots << item->text(0);
    return roots;
}

void TFrmAbreCnpj::selectionChanged()
{
    const bool selected = !LstCnpjs->selectedItems().isEmpty();
    btnok->setEnabled(selected);
    btnexcluir->setEnabled(selected);
    BtnAvRest->setEnabled(selected);
}

// Covers the list losing focus with no row selected, when there is nothing to delete. The event is
// passed on, so the list still handles its own focus change.
bool TFrmAbreCnpj::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LstCnpjs && event->type() == QEvent::FocusOut && LstCnpjs->selectedItems().isEmpty())
        btnexcluir->setEnabled(false);
    return QDialog::eventFilter(watched, event);
}

// Checks mode and selection itself, because a double click arrives here without going through the
// button and its enabled state. If load() fails it has already shown the error, and the dialog
// stays open for another choice.
void TFrmAbreCnpj::btnokClick()
{
    if (m_modo != Modo::Abrir || LstCnpjs->selectedItems().isEmpty())
        return;
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    const QString root = LstCnpjs->selectedItems().first()->text(0);
    if (!CompanyOpening::load(*m_shell, root, m_shell->state().AnoPesquisa()))
        return;
    // The dialog closes before the navigator comes up. accept() also passes through done(), which
    // clears ImportacaoDoCadastro.
    accept();
    CompanyOpening::show(*m_shell);
}

void TFrmAbreCnpj::btnexcluirClick()
{
    if (m_modo != Modo::Abrir || LstCnpjs->selectedItems().isEmpty())
        return;
    TDmquestionario* dm = m_shell->dataModule();
    if (!dm)
        return;
    QTreeWidgetItem* row = LstCnpjs->selectedItems().first();
    const CompanyDeletion::Result result =
        CompanyDeletion::ExcluiEmpresa(*dm->DbQari(), GuiInteraction::shared(), row->text(0), m_shell->state().AnoPesquisa());
    if (result.outcome == CompanyDeletion::Outcome::Deleted) {
        // Destroying the item also takes it out of the tree, so the list needs no refill.
        delete row;
        // These commands stay enabled only while a company is left; deleting the last one turns
        // them all off.
        m_shell->setCommandsEnabled({QStringLiteral("mnAbrir"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnBackup"),
                                    QStringLiteral("SbBackup"), QStringLiteral("mnGravar"), QStringLiteral("sbSalvaQuestionario"),
                                    QStringLiteral("mnTransmitir"), QStringLiteral("sbInternet")},
                                   result.companiesLeft);
    }
    // After NotRegistered the row stays in the list but loses its selection. Other outcomes leave
    // the selection as it was, so the user can try again.
    if (result.outcome == CompanyDeletion::Outcome::Deleted || result.outcome == CompanyDeletion::Outcome::NotRegistered) {
        LstCnpjs->clearSelection();
        btnok->setEnabled(false);
        btnexcluir->setEnabled(false);
    }
}

// Closes with Rejected just as the cancel button does; ResultadoDialogo alone tells the two apart.
// It has to be set before done(), which decides by it whether the choice is kept.
void TFrmAbreCnpj::BtnAvRestClick()
{
    m_shell->state().ResultadoDialogo = 1;
    done(QDialog::Rejected);
}

void TFrmAbreCnpj::btncancelaClick()
{
    m_shell->state().ResultadoDialogo = 2;
    done(QDialog::Rejected);
}

// Hands the choice over before the dialog closes. Backup appends the root to BackupEmpresas,
// Restaurar and Importar append to RestoreEmpresas, and Abrir appends nothing. Roots already in
// the list are kept.
void TFrmAbreCnpj::done(int result)
{
    m_shell->state().ImportacaoDoCadastro = false;
    const QStringList roots = selectedRoots();
    if (m_modo != Modo::Abrir && m_shell->state().ResultadoDialogo != 2) {
        QStringList* jobList = m_modo == Modo::Backup ? m_shell->state().BackupEmpresas : m_shell->state().RestoreEmpresas;
        if (jobList)
            jobList->append(roots);
    }
    // Both entries are reset first, so that the choice of an earlier import cannot linger; they
    // are filled again only when one root is selected.
    if (m_modo == Modo::Importar) {
        m_shell->state().EmpresaEscolhida.clear();
        m_shell->state().AbrirAposImportar = false;
        if (roots.size() == 1) {
            m_shell->state().AbrirAposImportar = true;
            m_shell->state().EmpresaEscolhida = roots.first();
        }
    }
    QDialog::done(result);
}
