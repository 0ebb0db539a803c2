#include "CadFixture.h"

#include "chapters/DatasetGrid.h"
#include "chapters/TfrmProdList.h"
#include "chapters/TmdiAtvI.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class ProductsWindowTest : public CadFixture {
protected:
    // Declares a new product through the window: description, values, OK.
    void declareNew(TmdiAtvI* window, const QString& name, const QString& contratante, const QString& subcontratada)
    {
        // The insert button comes first: it puts the window in its editing state, where the
        // description can be typed and btnSalvar works. A null QString leaves that value blank,
        // and one of the two values must be other than zero or the save is refused.
        window->btnInsereNovo->click();
        typeText(window->db00INProduto, name);
        window->db00IVContratante->setText(contratante);
        window->db00IVsubContratada->setText(subcontratada);
        window->btnSalvar->click();
    }

    // Runs the product search opened by the window: a name search, the first result, OK.
    static void pickFirstByName(ModalAnswerer& answers, const QString& text, QStringList* found = nullptr)
    {
        // This call only queues the handler; it runs later, inside the click that opens the
        // search. The text is therefore captured by copy, while found is a plain pointer whose
        // list must still exist at that moment.
        answers.pushDialog([text, found](QWidget* modal) {
            auto* search = qobject_cast<TfrmProdList*>(modal);
            ASSERT_NE(search, nullptr);
            EXPECT_EQ(search->windowTitle(), QStringLiteral("Lista de Produtos do Capítulo I"));
            EXPECT_EQ(search->campo(), ProductSearch::Field::Name);
            search->edtFind->setFocus();
            typeText(search->edtFind, text);
            search->btnFind->click();
            Dataset* result = search->dbgProdList->dataset();
            // The names are gathered before OK is pressed, while the search and its dataset still
            // exist.
            if (found) {
                for (int row = 0; row < result->rowCount(); ++row)
                    found->append(result->value(row, QStringLiteral("NDETPRODUTO")).toString());
            }
            EXPECT_TRUE(search->btnOK->isEnabled());
            // OK takes the current row of the results, so the dataset is put on the first one
            // whatever row the search left current.
            result->first();
            search->btnOK->click();
            // If OK leaves the search open, it is rejected here; otherwise the modal loop would go
            // on and the click that opened it would not return.
            if (search->isVisible())
                search->reject();
        });
    }

    int rows(const char* table)
    {
        // The table name is pasted into the SQL text, as a table cannot be a bound parameter;
        // callers pass literals.
        return db.db().select(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).size();
    }
};

TEST_F(ProductsWindowTest, SavingBothValuesZeroIsRefused)
{
    auto* window = open<TmdiAtvI>();
    // With no product declared there is no row to edit or delete.
    EXPECT_FALSE(window->btnEditar->isEnabled());
    EXPECT_FALSE(window->btnExcluir->isEnabled());
    window->btnInsereNovo->click();
    EXPECT_TRUE(window->isEditingRow());
    // The grid is locked while a row is being declared, so the current row cannot be changed
    // halfway.
    EXPECT_FALSE(window->dbgInfProd->isEnabled());
    EXPECT_TRUE(window->btnSalvar->isEnabled());
    typeText(window->db00INProduto, QStringLiteral("Poço artesiano"));
    // Neither value was touched, and two blanks count as two zeros. One blank beside a real value
    // is accepted, as 1500 with a blank is in the next test.
    window->btnSalvar->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("Aviso"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Os valores contratante e subcontratada não podem ser simultaneamente zero."));
    // The host's focusWidget() remembers the child that last took the focus even when the host is
    // not the active window, which QApplication::focusWidget() would not.
    EXPECT_EQ(host->focusWidget(), window->db00IVContratante);
    EXPECT_TRUE(window->isEditingRow());
    EXPECT_EQ(rows("INFPRODNOVO"), 0);
}

// Codes of hand-typed products start at 900000000 when the table is empty and go up by one, so the
// second product gets 900000001.
TEST_F(ProductsWindowTest, NewProductsGet900000000ThenTheNextCode)
{
    auto* window = open<TmdiAtvI>();
    declareNew(window, QStringLiteral("Poço artesiano"), QStringLiteral("1500"), QString());
    EXPECT_FALSE(window->isEditingRow());
    declareNew(window, QStringLiteral("Cisterna"), QString(), QStringLiteral("250"));
    const ResultSet saved = db.db().select(QStringLiteral("SELECT CODPROD, NPRODUTO FROM INFPRODNOVO ORDER BY CODPROD"));
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.value(0, QStringLiteral("CODPROD")).toString(), QStringLiteral("900000000"));
    EXPECT_EQ(saved.value(0, QStringLiteral("NPRODUTO")).toString(), QStringLiteral("Poço artesiano"));
    EXPECT_EQ(saved.value(1, QStringLiteral("CODPROD")).toString(), QStringLiteral("900000001"));
    EXPECT_EQ(window->dbgInfProd->model()->rowCount(), 2);
    // Totals add up each column over both rows, a blank counting as zero: 1500 + 0 is shown as
    // 1.500 with the thousands point, and 0 + 250 as 250.
    EXPECT_EQ(window->edtTotalContratante->text(), QStringLiteral("1.500"));
    EXPECT_EQ(window->edtTotalSubcontratada->text(), QStringLiteral("250"));
    EXPECT_TRUE(window->btnEditar->isEnabled());
    // The row just saved stays the current one, so its code is shown.
    EXPECT_EQ(window->db00ICodProd->text(), QStringLiteral("900000001"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ProductsWindowTest, ANameSearchWithAccentsFindsAListProductAndDeclaresIt)
{
    auto* window = open<TmdiAtvI>();
    ModalAnswerer answers;
    // Accepts the question about the final product that follows the choice in the search.
    ui.answers = {true};
    QStringList found;
    pickFirstByName(answers, QStringLiteral("fundação"), &found);
    window->btnInsereZENA->click();
    ASSERT_FALSE(found.isEmpty());
    // Only the stem "fundaç" is required: the product picked below, "Obras de fundações", does not
    // contain the searched word "fundação" letter for letter.
    for (const QString& name : found)
        EXPECT_TRUE(name.contains(QStringLiteral("fundaç"), Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_EQ(ui.messages.first().text, QStringLiteral("Você confirma que o código selecionado reflete o PRODUTO FINAL contratado?"));
    EXPECT_EQ(ui.messages.first().kind, QStringLiteral("Confirmacao"));
    ASSERT_TRUE(window->isEditingRow());
    EXPECT_EQ(window->codigo(), QStringLiteral("4391.2010"));
    EXPECT_EQ(window->db00INProduto->toPlainText(), QStringLiteral("Obras de fundações"));
    // The description of a listed product comes from the list and cannot be retyped; the user
    // supplies the values.
    EXPECT_FALSE(window->db00INProduto->isEnabled());
    window->db00IVContratante->setText(QStringLiteral("800"));
    window->btnSalvar->click();
    const ResultSet saved = db.db().select(QStringLiteral("SELECT * FROM INFPRODZENA"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.value(0, QStringLiteral("CODPROD")).toString(), QStringLiteral("4391.2010"));
    EXPECT_EQ(saved.value(0, QStringLiteral("VCONTRATANTE")).toDouble(), 800.0);
    EXPECT_EQ(saved.value(0, QStringLiteral("IND_IMPORTADO")).toInt(), 0);
}

TEST_F(ProductsWindowTest, AListProductDeclaredTwiceIsRefusedAndTheRowAbandoned)
{
    // The row is written straight to the database, so the open dataset does not know it until the
    // refresh below. Without that, the window would have no earlier declaration to find.
    db.db().execute(QStringLiteral("INSERT INTO INFPRODZENA VALUES ('2024', '11222333', '4391.2010', 5, 0, '', 'Obras de fundações', 0)"));
    dm->qryInfProd->refresh();
    auto* window = open<TmdiAtvI>();
    ModalAnswerer answers;
    ui.answers = {true};
    // Typed without accents, the same word still leads to "Obras de fundações".
    pickFirstByName(answers, QStringLiteral("fundacao"));
    window->btnInsereZENA->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("O produto selecionado já foi declarado."));
    EXPECT_FALSE(window->isEditingRow());
    // With the new row dropped, the window is back on the stored one, which carries the same code.
    EXPECT_EQ(window->codigo(), QStringLiteral("4391.2010"));
    EXPECT_EQ(rows("INFPRODZENA"), 1);
}

TEST_F(ProductsWindowTest, ClosingTheSearchWithoutAProductAbandonsTheRow)
{
    auto* window = open<TmdiAtvI>();
    ModalAnswerer answers;
    // Rejecting the search picks no product, so no confirmation is asked and no answer has to be
    // queued.
    answers.pushDialog([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    window->btnInsereZENA->click();
    EXPECT_FALSE(window->isEditingRow());
    EXPECT_TRUE(window->btnInsereZENA->isEnabled());
}

TEST_F(ProductsWindowTest, TheSearchFromTheMainWindowIsForConsultationOnly)
{
    // Built without a chapter window and shown with show() instead of run as a modal dialog, so
    // the test can work on it directly and needs no queued handler.
    TfrmProdList search(dm.get(), nullptr);
    search.show();
    search.edtFind->setText(QStringLiteral("obra"));
    search.btnFind->click();
    ASSERT_GT(search.dbgProdList->dataset()->rowCount(), 0);
    EXPECT_FALSE(search.btnOK->isEnabled());
    ui.answers = {true};
    // The signal is emitted by hand to stand for a double click, a second way to choose that does
    // not pass through the disabled btnOK. The question is still asked, but a yes neither closes
    // the search nor stores a row.
    emit search.dbgProdList->rowDoubleClicked(0);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Você confirma que o código selecionado reflete o PRODUTO FINAL contratado?"));
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(rows("INFPRODZENA"), 0);
}

TEST_F(ProductsWindowTest, EditingDeletingAndTheTieTest)
{
    auto* window = open<TmdiAtvI>();
    declareNew(window, QStringLiteral("Primeiro"), QStringLiteral("100"), QString());
    declareNew(window, QStringLiteral("Segundo"), QStringLiteral("60"), QStringLiteral("40"));
    // The tie compares the sum of both values of each product: 100 + 0 equals 60 + 40. Raising 40
    // to 41 below gives 101 against 100 and ends it.
    EXPECT_TRUE(window->EmpateMaiorValor());

    // The edit and delete buttons act on the dataset's current row, so it must be placed before
    // either is clicked.
    dm->qryInfProd->locate(QStringLiteral("CODPROD"), QStringLiteral("900000001"));
    window->btnEditar->click();
    ASSERT_EQ(window->state(), TmdiAtvI::State::Editing);
    // A hand-typed product keeps its description open to change, unlike one taken from the list.
    EXPECT_TRUE(window->db00INProduto->isEnabled());
    window->db00IVsubContratada->setText(QStringLiteral("41"));
    window->btnSalvar->click();
    EXPECT_FALSE(window->EmpateMaiorValor());
    EXPECT_EQ(window->edtTotalSubcontratada->text(), QStringLiteral("41"));

    ui.answers = {true};
    dm->qryInfProd->locate(QStringLiteral("CODPROD"), QStringLiteral("900000000"));
    window->btnExcluir->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Deseja excluir o produto?"));
    EXPECT_EQ(rows("INFPRODNOVO"), 1);
    // Deleting the first product takes its 100 out of the total of 160.
    EXPECT_EQ(window->edtTotalContratante->text(), QStringLiteral("60"));
    EXPECT_TRUE(window->btnExcluir->isEnabled());
}

TEST_F(ProductsWindowTest, ClosingWhileDeclaringAsksWhetherToSave)
{
    auto* window = open<TmdiAtvI>();
    window->btnInsereNovo->click();
    typeText(window->db00INProduto, QStringLiteral("Muro de arrimo"));
    window->db00IVContratante->setText(QStringLiteral("70"));
    ui.answers = {true};
    // FormClose is called directly and the window object lives on, which lets the second half
    // declare another product in it. A yes stores the row, giving one; a no drops it, and the
    // count stays at one.
    window->FormClose();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Deseja salvar as informações do produto?"));
    EXPECT_EQ(rows("INFPRODNOVO"), 1);

    window->btnInsereNovo->click();
    typeText(window->db00INProduto, QStringLiteral("Outro"));
    ui.answers = {false};
    window->FormClose();
    EXPECT_EQ(rows("INFPRODNOVO"), 1);
    EXPECT_FALSE(window->isEditingRow());
}

TEST_F(ProductsWindowTest, AValueBeforeTheDescriptionAsksForTheProductFirst)
{
    auto* window = open<TmdiAtvI>();
    window->btnInsereNovo->click();
    // Qt delivers focus events only inside the active window, so without this the setFocus below
    // would not set off the check of the description.
    QApplication::setActiveWindow(host.get());
    window->db00IVContratante->setFocus();
    settle();
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.lastText(), QStringLiteral("O produto deve ser preenchido primeiro."));
    EXPECT_EQ(host->focusWidget(), window->db00INProduto);
}
