/*
 * Lets the user pick a CNAE row in a modal dialog and hands its code back to the caller as a
 * string. Executa drives it: FormCreate loads the whole table into m_query, typing moves the
 * current row within the rows loaded, and Consultar replaces those rows with the result of a
 * search. The grid and Resultado both work on m_query, so the row current at OK is the answer.
 * Ending the dialog closes the query.
 */
#include "TfrmCnae.h"

#include "DatasetGrid.h"
#include "chapters/CnaeSearch.h"
#include "context/Interaction.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCnae::TfrmCnae(TDmquestionario* dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_query(new Dataset(DbUtils::DatabaseDefault(), QStringLiteral("qryCnae"), this))
{
    setObjectName(QStringLiteral("frmCnae"));
    setWindowTitle(QStringLiteral("Consulta a Classificação CNAE"));
    resize(620, 420);

    auto* hint = new QLabel(QStringLiteral("Digite a CNAE ou parte da descrição da atividade e pressione o botão Consultar"), this);
    hint->setObjectName(QStringLiteral("lblDica"));
    hint->setWordWrap(true);
    edtCnae = new QLineEdit(this);
    edtCnae->setObjectName(QStringLiteral("edtCnae"));
    edtCnae->setMaxLength(100);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    // With auto-default off here and on Cancelar, OK stays the default button, so Enter in the
    // search field accepts the current row and does not start a search.
    btnConsultar->setAutoDefault(false);
    dbgCnae = new DatasetGrid(this);
    dbgCnae->setObjectName(QStringLiteral("dbgCnae"));
    dbgCnae->setDataset(m_query, {{QStringLiteral("CNAE"), QStringLiteral("CNAE"), {}},
                                  {QStringLiteral("DVCNAE"), QStringLiteral("DV"), {}},
                                  {QStringLiteral("DSCCNAE"), QStringLiteral("Descrição"), {}}});
    dbgCnae->horizontalHeader()->setStretchLastSection(true);
    dbgCnae->setColumnWidth(0, 60);
    dbgCnae->setColumnWidth(1, 40);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(edtCnae, 1);
    search->addWidget(btnConsultar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(search);
    layout->addWidget(dbgCnae, 1);
    layout->addLayout(buttons);

    // textEdited reports the user's typing but not changes made by code, so the clear() in
    // showEvent does not reload the table.
    connect(edtCnae, &QLineEdit::textEdited, this, &TfrmCnae::edtCnaeChange);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmCnae::btnConsultarClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbgCnae, &DatasetGrid::rowDoubleClicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, this, [this] { m_query->close(); });
}

TfrmCnae::~TfrmCnae() = default;

Interaction* TfrmCnae::ui() const
{
    return m_dm ? m_dm->ui() : nullptr;
}

bool TfrmCnae::FormCreate()
{
    // The constructor leaves the query closed, so this has to run before the dialog is shown; on
    // false, Executa gives up without showing it.
    try {
        m_query->close();
        m_query->setSql(CnaeSearch::allStatement());
        m_query->open();
    } catch (const DbError&) {
        if (Interaction* u = ui())
            u->MsgErro(QStringLiteral("Erro na Abertura da tabela CNAE"));
        return false;
    }
    return true;
}

// cnaeComDv is written on acceptance alone; after a cancel or a failed opening the caller's string
// keeps its old value. Resultado cannot be called after exec(), because the finished signal has
// closed the query by then.
bool TfrmCnae::Executa(QWidget* parent, TDmquestionario* dm, QString& cnaeComDv)
{
    TfrmCnae dialog(dm, parent);
    if (!dialog.FormCreate())
        return false;
    // The result is read before the dialog closes its table.
    QString chosen;
    connect(&dialog, &QDialog::accepted, &dialog, [&] { chosen = dialog.Resultado(); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    cnaeComDv = chosen;
    return true;
}

QString TfrmCnae::Resultado() const
{
    return CnaeSearch::result(*m_query);
}

void TfrmCnae::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edtCnae->clear();
    edtCnae->setFocus();
}

void TfrmCnae::edtCnaeChange(const QString& text)
{
    try {
        // Emptying the field brings back the full table after a search by Consultar has narrowed
        // it.
        if (text.isEmpty()) {
            m_query->setSql(CnaeSearch::allStatement());
            m_query->params().clear();
            m_query->open();
            return;
        }
        if (!m_query->isOpen())
            return;
        // Seeks among the rows already loaded, with no database access per keystroke: "47" goes to
        // the first row whose code starts with 47. When no code starts with the text, as with part
        // of a description, the current row stays where it was.
        for (int row = 0; row < m_query->rowCount(); ++row) {
            if (m_query->value(row, QStringLiteral("CNAE")).toString().startsWith(text, Qt::CaseInsensitive)) {
                m_query->setCurrentRow(row);
                return;
            }
        }
    } catch (const DbError& error) {
        if (Interaction* u = ui())
            u->MsgErro(error.message());
    }
}

void TfrmCnae::btnConsultarClick()
{
    try {
        CnaeSearch::run(*m_query, edtCnae->text());
    } catch (const DbError& error) {
        if (Interaction* u = ui())
            u->MsgErro(error.message());
    }
}
