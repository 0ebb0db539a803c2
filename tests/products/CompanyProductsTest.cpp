/*
 * Exercises how one company's products for a year are numbered, saved, edited, deleted, totalled
 * and checked for a tie at the largest value. New products live in INFPRODNOVO under generated
 * codes, products taken from the list in INFPRODZENA, and the fixture's grid shows both as one
 * result. Tests write through declare or Salva, or directly where a state cannot be reached that
 * way. They open the grid after writing and before reading it. Messages and the answers to
 * questions pass through the scripted ui.
 */
#include "ProductsFixture.h"

#include "store/Database.h"

TEST_F(ProductsFixture, NewProductCodesStartAt900000000WhateverListProductsHold)
{
    // A list product goes to the other table, so it must not move the numbering of new products.
    declare(QStringLiteral("4120.2010"), 10, 0);
    EXPECT_EQ(products.ProximoCodigoNovo(&ui), QStringLiteral("900000000"));
    // An empty code makes declare fetch the next number itself. This call uses up 900000000, which
    // is why 900000001 follows.
    declare({}, 5, 5);
    EXPECT_EQ(products.ProximoCodigoNovo(&ui), QStringLiteral("900000001"));
    declare({}, 1, 0);
    EXPECT_EQ(products.ProximoCodigoNovo(&ui), QStringLiteral("900000002"));
    // Another company's new products do not count.
    CompanyProducts other(db.db(), QStringLiteral("2024"), QStringLiteral("99888777"));
    EXPECT_EQ(other.ProximoCodigoNovo(&ui), QStringLiteral("900000000"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ProductsFixture, SavingWithBothValuesZeroIsRefused)
{
    // The flag after the entry tells Salva to add a product when true and to edit an existing one
    // when false.
    EXPECT_EQ(products.Salva(entry(QStringLiteral("900000000"), QStringLiteral("Poço"), 0, 0), true, &ui),
              CompanyProducts::SaveOutcome::Refused);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("Aviso"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Os valores contratante e subcontratada não podem ser simultaneamente zero."));
    // The table is queried as well, because a Refused answer alone would not prove that nothing
    // was written.
    EXPECT_FALSE(db.db().exists(QStringLiteral("SELECT 1 FROM INFPRODNOVO")));

    // One value alone may be zero.
    EXPECT_EQ(products.Salva(entry(QStringLiteral("900000000"), QStringLiteral("Poço"), 0, 7), true, &ui),
              CompanyProducts::SaveOutcome::Saved);
    EXPECT_EQ(products.Salva(entry(QStringLiteral("4120.2010"), QStringLiteral("Edifícios"), 3, 0), true, &ui),
              CompanyProducts::SaveOutcome::Saved);
}

TEST_F(ProductsFixture, ProductWithoutNameOrCodeIsRefused)
{
    // A name of blanks only counts as empty.
    EXPECT_EQ(products.Salva(entry(QStringLiteral("900000000"), QStringLiteral("   "), 1, 0), true, &ui),
              CompanyProducts::SaveOutcome::Refused);
    EXPECT_EQ(products.Salva(entry(QString(), QStringLiteral("Obra"), 1, 0), true, &ui), CompanyProducts::SaveOutcome::Refused);
    EXPECT_EQ(ui.lastText(), QStringLiteral("O produto deve ser preenchido primeiro."));
}

TEST_F(ProductsFixture, NewAndListProductsGoToTheirTablesAndAddUpInTheTotals)
{
    // Without a code this becomes a new product, and the blanks around its name are dropped before
    // it is stored.
    declare({}, 1000, 250, QStringLiteral("  Poço artesiano  "));
    declare(QStringLiteral("4120.2010"), 500, 50, QStringLiteral("Construção de edifícios residenciais"));
    const ResultSet novo = db.db().select(QStringLiteral("SELECT * FROM INFPRODNOVO"));
    ASSERT_EQ(novo.size(), 1);
    EXPECT_EQ(novo.value(0, QStringLiteral("NPRODUTO")).toString(), QStringLiteral("Poço artesiano"));
    // Products entered through Salva carry 0 here, whereas the rows of the import test further
    // down are written with 1.
    EXPECT_EQ(novo.value(0, QStringLiteral("IND_IMPORTADO")).toInt(), 0);
    const ResultSet zena = db.db().select(QStringLiteral("SELECT * FROM INFPRODZENA"));
    ASSERT_EQ(zena.size(), 1);
    EXPECT_EQ(zena.value(0, QStringLiteral("CODPROD")).toString(), QStringLiteral("4120.2010"));
    EXPECT_EQ(zena.value(0, QStringLiteral("VSUBCONTRATADA")).toDouble(), 50.0);

    // The totals span both tables: 1000 + 500 gives 1500 and 250 + 50 gives 300.
    const auto totals = products.Totais(&ui);
    EXPECT_EQ(totals.contratante, 1500.0);
    EXPECT_EQ(totals.subcontratada, 300.0);
}

TEST_F(ProductsFixture, EditingAndDeletingTouchOnlyTheOneProduct)
{
    declare({}, 10, 0, QStringLiteral("Primeiro"));
    declare({}, 20, 0, QStringLiteral("Segundo"));
    // Saved under declare's default name "Obra", which the later edit with another name must leave
    // in place.
    declare(QStringLiteral("4120.2010"), 30, 0);

    EXPECT_EQ(products.Salva(entry(QStringLiteral("900000001"), QStringLiteral("Segundo, revisto"), 21, 2), false, &ui),
              CompanyProducts::SaveOutcome::Saved);
    EXPECT_EQ(products.Salva(entry(QStringLiteral("4120.2010"), QStringLiteral("ignored"), 31, 3), false, &ui),
              CompanyProducts::SaveOutcome::Saved);
    grid.open();
    ASSERT_EQ(grid.rowCount(), 3);
    // The field reads below use the grid's current row, so locate has to succeed first.
    ASSERT_TRUE(grid.locate(QStringLiteral("CODPROD"), QStringLiteral("900000001")));
    EXPECT_EQ(grid.text(QStringLiteral("NPRODUTO")), QStringLiteral("Segundo, revisto"));
    EXPECT_EQ(grid.number(QStringLiteral("VSUBCONTRATADA")), 2.0);
    ASSERT_TRUE(grid.locate(QStringLiteral("CODPROD"), QStringLiteral("4120.2010")));
    EXPECT_EQ(grid.number(QStringLiteral("VCONTRATANTE")), 31.0);
    EXPECT_EQ(grid.text(QStringLiteral("NPRODUTO")), QStringLiteral("Obra"));   // a list product keeps its name

    // The answers are used up in order, one for each Exclui. The first is a no, so the same
    // product can still be deleted by the second call.
    ui.answers = {false, true, true};
    EXPECT_FALSE(products.Exclui(QStringLiteral("900000000"), &ui));
    EXPECT_TRUE(products.Exclui(QStringLiteral("900000000"), &ui));
    EXPECT_TRUE(products.Exclui(QStringLiteral("4120.2010"), &ui));
    // Three calls leave three messages, the questions themselves, so no error was reported along
    // the way.
    EXPECT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("Questao"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Deseja excluir o produto?"));
    grid.open();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.text(QStringLiteral("CODPROD")), QStringLiteral("900000001"));
    EXPECT_TRUE(products.JaDeclarado(QStringLiteral("4120.2010")) == false);
}

TEST_F(ProductsFixture, ListProductAlreadyDeclaredIsFound)
{
    EXPECT_FALSE(products.JaDeclarado(QStringLiteral("4120.2010")));
    declare(QStringLiteral("4120.2010"), 1, 0);
    EXPECT_TRUE(products.JaDeclarado(QStringLiteral("4120.2010")));
    EXPECT_EQ(products.NomeProdutoLista(QStringLiteral("4120.2010")), QStringLiteral("Construção de edifícios residenciais"));
    // The apostrophes are part of the code looked for. Read as SQL, the condition would hold for
    // every row and some name would come back.
    EXPECT_EQ(products.NomeProdutoLista(QStringLiteral("x' OR '1'='1")), QString());
}

// Each pair holds the contratante and subcontratada values of one product. A tie is expected when
// at least two products share the largest sum of the two and that sum is above zero.
struct TieCase {
    const char* name;
    std::vector<std::pair<double, double>> values;   // first of each is a new product unless marked
    bool tie;
};

// Joining the fixture with the parameter interface gives every case its own database, so products
// of one case cannot take part in the next.
class EmpateMaiorValorTest : public ProductsFixture, public ::testing::WithParamInterface<TieCase> {};

TEST_P(EmpateMaiorValorTest, AnswersWhetherTwoProductsShareTheLargestValue)
{
    const TieCase& c = GetParam();
    const QStringList listCodes = {QStringLiteral("4120.2010"), QStringLiteral("4120.2020")};
    int listed = 0;
    for (size_t i = 0; i < c.values.size(); ++i) {
        // Alternate between the two tables: a tie may span them.
        const bool asList = i % 2 == 1 && listed < listCodes.size();
        // The next new code depends on the rows already stored, so it is asked for inside the
        // loop, after the earlier products were inserted. List codes are used once each, from the
        // front.
        const QString code = asList ? listCodes[listed++] : products.ProximoCodigoNovo(&ui);
        // Zero pairs cannot be saved through the window; write them directly.
        products.insertProduct(entry(code, QStringLiteral("Obra"), c.values[i].first, c.values[i].second));
    }
    // Opened only now, so that the result contains the rows just inserted.
    grid.open();
    EXPECT_EQ(products.EmpateMaiorValor(grid, &ui), c.tie) << c.name;
    EXPECT_TRUE(ui.messages.isEmpty());
}

// In the first case 100 + 50 equals 150 + 0, one product in each table. Two products at 10 do not
// count while another has 11, and neither do two at zero.
INSTANTIATE_TEST_SUITE_P(Cases, EmpateMaiorValorTest,
                         ::testing::Values(TieCase{"tie across tables", {{100, 50}, {150, 0}, {10, 0}}, true},
                                           TieCase{"tie of two new products", {{70, 0}, {1, 0}, {0, 70}}, true},
                                           TieCase{"tie below the top", {{10, 0}, {10, 0}, {11, 0}}, false},
                                           TieCase{"all zeros", {{0, 0}, {0, 0}}, false},
                                           TieCase{"single product", {{5, 5}}, false},
                                           TieCase{"no product", {}, false}));

TEST_F(ProductsFixture, EmpateMaiorValorStopsOnTheSecondTopRow)
{
    // The sums are 9, 1, 9 and 9 in code order, which is also the grid's order.
    products.insertProduct(entry(QStringLiteral("900000000"), QStringLiteral("A"), 9, 0));
    products.insertProduct(entry(QStringLiteral("900000001"), QStringLiteral("B"), 1, 0));
    products.insertProduct(entry(QStringLiteral("900000002"), QStringLiteral("C"), 0, 9));
    products.insertProduct(entry(QStringLiteral("900000003"), QStringLiteral("D"), 9, 0));
    grid.open();
    ASSERT_TRUE(products.EmpateMaiorValor(grid, &ui));
    // The grid's position is part of the result: it rests on C, the second row with the top sum of
    // 9, and does not run on to D.
    EXPECT_EQ(grid.text(QStringLiteral("CODPROD")), QStringLiteral("900000002"));
}

TEST_F(ProductsFixture, ImportedProductsWithEmptyValuesCountAsZero)
{
    // Written with SQL because Salva takes plain numbers and cannot store NULL. In SQL 40 + NULL
    // is NULL, so unless the empty value counts as zero, neither the tie at 40 nor the total of 40
    // would come out.
    db.db().execute(QStringLiteral("INSERT INTO INFPRODZENA VALUES ('2024', '11222333', '4120.2010', 40, NULL, '', 'X', 1)"));
    db.db().execute(QStringLiteral("INSERT INTO INFPRODNOVO VALUES ('2024', '11222333', '900000000', 'Y', NULL, 40, 1)"));
    grid.open();
    EXPECT_TRUE(products.EmpateMaiorValor(grid, &ui));
    EXPECT_EQ(products.Totais(&ui).contratante, 40.0);
}

TEST_F(ProductsFixture, FailuresTellTheUserAndLeaveNothingHalfWritten)
{
    // With one of the two tables gone, the numbering, saving, editing, totalling and deleting of
    // new products must each report failure through their result or a message.
    db.db().execute(QStringLiteral("DROP TABLE INFPRODNOVO"));
    EXPECT_EQ(products.ProximoCodigoNovo(&ui), QString());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Erro ao abrir tabela."));
    // The entry itself is acceptable, so the outcome is Failed and not Refused, which is kept for
    // input the user has to correct.
    EXPECT_EQ(products.Salva(entry(QStringLiteral("900000000"), QStringLiteral("Obra"), 1, 0), true, &ui),
              CompanyProducts::SaveOutcome::Failed);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Erro ao Salvar as informações do produto."));
    EXPECT_EQ(products.Salva(entry(QStringLiteral("900000000"), QStringLiteral("Obra"), 1, 0), false, &ui),
              CompanyProducts::SaveOutcome::Failed);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Erro ao Editar as informações do produto."));
    const auto totals = products.Totais(&ui);
    EXPECT_EQ(totals.contratante, 0.0);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Erro ao abrir tabela."));
    // The question is answered with yes, so the false below comes from the failed deletion and not
    // from the user declining.
    ui.answers = {true};
    EXPECT_FALSE(products.Exclui(QStringLiteral("900000000"), &ui));
}

TEST_F(ProductsFixture, TextIsStoredWithinTheColumnSizeWhateverItHolds)
{
    // These 10007 characters are cut to 500 and not refused, since declare itself asserts that the
    // save succeeded.
    const QString huge = QString(10000, QLatin1Char('x')) + QStringLiteral("\r\n'%;--");
    declare({}, 1, 0, huge);
    const ResultSet row = db.db().select(QStringLiteral("SELECT NPRODUTO FROM INFPRODNOVO"));
    EXPECT_EQ(row.value(0, QStringLiteral("NPRODUTO")).toString().size(), 500);
}
