/*
 * Searches the product list and delivers the chosen product to the chapter that opened the dialog.
 * A search fills m_query, which feeds the grid and, through its signals, the two description
 * boxes. Confirming a row either passes the product to the ProductRequester or, if the company has
 * already declared it, moves the chapter to the existing entry and cancels the row being edited.
 * Executa returns no result: whatever comes of the dialog reaches the chapter through the
 * requester's calls, some of them made while the dialog closes.
 */
#include "TfrmProdList.h"

#include "DatasetGrid.h"
#include "ProductRequester.h"
#include "chapters/CompanyProducts.h"
#include "context/Interaction.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPlainTextEdit* readOnlyText(QWidget* parent, const QString& name)
{
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setContextMenuPolicy(Qt::PreventContextMenu);
    text->setMaximumHeight(56);
    return text;
}

// The search runs on the data module's product-search query when there is one.
Dataset* searchQuery(TDmquestionario* dm, QObject* owner)
{
    // This query belongs to the data module and outlives the dialog, which is why the dialog
    // closes it both when shown and when finished. The fallback below is owned by the dialog.
    if (dm)
        return dm->qryDetProdList;
    return new Dataset(DbUtils::DatabaseDefault(), QStringLiteral("qryDetProdList"), owner);
}
}

TfrmProdList::TfrmProdList(TDmquestionario* dm, ProductRequester* produtos, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_produtos(produtos)
    , m_produtosObject(produtos ? produtos->requesterObject() : nullptr)
    , m_query(searchQuery(dm, this)), m_fields(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frmProdList"));
    setWindowTitle(QStringLiteral("Lista de Produtos do Capítulo I"));
    resize(760, 560);

    auto* findLabel = new QLabel(QStringLiteral("Procurar por..."), this);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setMaxLength(100);
    edtFind->setContextMenuPolicy(Qt::PreventContextMenu);
    findLabel->setBuddy(edtFind);

    cbofield = new QGroupBox(QStringLiteral("Campo de Pesquisa"), this);
    cbofield->setObjectName(QStringLiteral("cbofield"));
    auto* fieldLayout = new QVBoxLayout(cbofield);
    // The position in this list becomes the button's id, and campo() casts that id straight to
    // ProductSearch::Field: "Código CNAE" gets id 2 and is read back as the field with value 2.
    // The order must therefore match the enum.
    const QStringList choices = {QStringLiteral("Código Produto/Serviço"), QStringLiteral("Nome do Produto/Serviço"),
                                 QStringLiteral("Código CNAE")};
    for (int i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i], cbofield);
        fieldLayout->addWidget(choice);
        m_fields->addButton(choice, i);
    }
    m_fields->button(static_cast<int>(ProductSearch::Field::Name))->setChecked(true);

    btnFind = new QPushButton(QStringLiteral("Pesquisa"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    // Enter in the search field starts a search; OK has auto-default off so that it does not take
    // over that key.
    btnFind->setDefault(true);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnOK->setEnabled(false);

    dbgProdList = new DatasetGrid(this);
    dbgProdList->setObjectName(QStringLiteral("dbgProdList"));
    dbgProdList->setDataset(m_query, {{QStringLiteral("CODPROD"), QStringLiteral("Código"), {}},
                                      {QStringLiteral("NDETPRODUTO"), QStringLiteral("Descrição"), {}},
                                      {QStringLiteral("CNAE"), QStringLiteral("CNAE"), {}}});
    dbgProdList->setColumnWidth(0, 90);
    dbgProdList->setColumnWidth(1, 540);
    dbgProdList->horizontalHeader()->setStretchLastSection(true);

    NDETPRODUTO = readOnlyText(this, QStringLiteral("NDETPRODUTO"));
    DSCCNAE = readOnlyText(this, QStringLiteral("DSCCNAE"));

    auto* hints = new QLabel(QStringLiteral("Deixe \"Procurar por...\" em branco e pressione \"Pesquisa\" para ver a lista completa de produtos.\n"
                                            "Para procurar, digite o código, parte do nome ou o código CNAE e escolha o campo de pesquisa.\n"
                                            "Selecione o produto na lista e pressione \"OK\" (ou clique duas vezes sobre ele)."),
                             this);
    hints->setObjectName(QStringLiteral("lblDicas"));
    hints->setWordWrap(true);

    auto* top = new QHBoxLayout;
    auto* findColumn = new QVBoxLayout;
    findColumn->addWidget(findLabel);
    findColumn->addWidget(edtFind);
    findColumn->addWidget(hints);
    findColumn->addStretch(1);
    top->addLayout(findColumn, 1);
    top->addWidget(cbofield);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    top->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgProdList, 1);
    layout->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), this));
    layout->addWidget(NDETPRODUTO);
    layout->addWidget(new QLabel(QStringLiteral("Descrição da CNAE"), this));
    layout->addWidget(DSCCNAE);

    connect(btnFind, &QPushButton::clicked, this, &TfrmProdList::btnFindClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmProdList::btnOKClick);
    connect(dbgProdList, &DatasetGrid::rowDoubleClicked, this, &TfrmProdList::btnOKClick);
    connect(m_query, &Dataset::currentRowChanged, this, &TfrmProdList::showCurrentDetails);
    // Closing the query has to blank the description boxes too, or they would go on showing the
    // last product.
    connect(m_query, &Dataset::closed, this, &TfrmProdList::showCurrentDetails);
    connect(this, &QDialog::finished, this, &TfrmProdList::searchClosed);
}

TfrmProdList::~TfrmProdList() = default;

Interaction* TfrmProdList::ui() const
{
    return m_dm ? m_dm->ui() : nullptr;
}

void TfrmProdList::Executa(QWidget* parent, TDmquestionario* dm, ProductRequester* produtos, ProductSearch::Field campo)
{
    TfrmProdList dialog(dm, produtos, parent);
    dialog.setCampo(campo);
    dialog.exec();
}

void TfrmProdList::setCampo(ProductSearch::Field campo)
{
    m_fields->button(static_cast<int>(campo))->setChecked(true);
}

ProductSearch::Field TfrmProdList::campo() const
{
    // checkedId() is -1 when no button is checked; qMax turns that into 0, the first choice.
    return static_cast<ProductSearch::Field>(qMax(0, m_fields->checkedId()));
}

void TfrmProdList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drops rows left in the shared query by an earlier use, so the list starts empty until the
    // user searches.
    m_query->close();
    edtFind->setFocus();
}

bool TfrmProdList::productsWindowEditing() const
{
    return produtos() && produtos()->isEditingRow();
}

void TfrmProdList::showCurrentDetails()
{
    const bool row = m_query->isOpen() && m_query->currentRow() >= 0;
    NDETPRODUTO->setPlainText(row ? m_query->text(QStringLiteral("NDETPRODUTO")) : QString());
    DSCCNAE->setPlainText(row ? m_query->text(QStringLiteral("DSCCNAE")) : QString());
}

void TfrmProdList::btnFindClick()
{
    // Disabled before the search so that a failed one cannot leave OK enabled for the previous
    // rows.
    btnOK->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ProductSearch::run(*m_query, campo(), edtFind->text());
    } catch (const DbError& error) {
        // The wait cursor is an application-wide override, so it is taken off before the message
        // box opens and once on either path.
        QApplication::restoreOverrideCursor();
        if (Interaction* u = ui())
            u->MsgErro(error.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Without a row being edited in the chapter the list serves for browsing, and OK stays
    // disabled whatever was found.
    if (productsWindowEditing())
        btnOK->setEnabled(!m_query->isEmpty());
}

void TfrmProdList::btnOKClick()
{
    Interaction* u = ui();
    if (!u || !u->MsgConfirmacao(msgConfirma()))
        return;
    // A double click on the grid arrives here without passing through btnOK, so its disabled state
    // is no guard and the conditions are tested again.
    if (!productsWindowEditing() || !m_query->isOpen() || m_query->currentRow() < 0)
        return;
    // Copied now because accept() leads to searchClosed, which closes the query while the values
    // are still needed.
    const QString code = m_query->text(QStringLiteral("CODPROD"));
    const QString detail = m_query->text(QStringLiteral("NDETPRODUTO"));
    ProductRequester* requester = produtos();
    const CompanyProducts products = requester->products();
    try {
        if (!products.JaDeclarado(code)) {
            // The product is handed over before accept(), since searchClosed cancels the row if
            // codigo() is still blank at that point. A DbError from here or from the check keeps
            // the dialog open for another try.
            requester->recebeProduto(code, detail, products.NomeProdutoLista(code));
            accept();
            return;
        }
    } catch (const DbError& error) {
        u->MsgErro(error.message());
        return;
    }
    u->MsgAviso(msgJaDeclarado());
    // The calls below run chapter code, directly and through searchClosed, and the chapter may be
    // destroyed meanwhile. The QPointer then turns null, whereas the plain requester pointer would
    // dangle.
    const QPointer<QObject> chapter = m_produtosObject;
    requester->posicionaProduto(code);
    accept();
    if (chapter)
        requester->btnCancelarClick();
}

void TfrmProdList::searchClosed()
{
    // Runs however the dialog ends. A row still in edit with a blank code means no product was
    // taken, so it is cancelled; a row that has received a code stays in edit for the user to
    // complete.
    m_query->close();
    ProductRequester* requester = produtos();
    if (requester && requester->isEditingRow() && requester->codigo().trimmed().isEmpty())
        requester->btnCancelarClick();
}
