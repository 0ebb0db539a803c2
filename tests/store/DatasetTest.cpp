/*
 * Each test builds its own StoreFixture database, so rows written by one test are not seen by
 * another. A Dataset is taken through its working order: SQL text, then parameters, then open,
 * after which fields are read by name. Where the dataset is live, values set on the row reach the
 * table at post. The tests therefore read back twice, through the dataset and through a separate
 * select on the same connection, to tell the row in memory from the row stored.
 */
#include "StoreFixture.h"

#include "store/Dataset.h"
#include "store/DbError.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {
// Fills three columns of InfCad and leaves the others NULL. The name goes in as UTF-8 because it
// may carry accents; the root is plain digits.
void addCompany(Database& db, const char* root, const char* name)
{
    db.execute(QStringLiteral("insert into InfCad (anopesq, empresa, razao) values ('2024', :e, :r)"),
               {{QStringLiteral("e"), QString::fromLatin1(root)}, {QStringLiteral("r"), QString::fromUtf8(name)}});
}
}

TEST(Dataset, LiveViewEditsPostsAndCancels)
{
    StoreFixture f;
    addCompany(f.db(), "11111111", "Alfa");
    addCompany(f.db(), "22222222", "Beta");
    Dataset cad(&f.db(), QStringLiteral("QryCad"));
    cad.setLive(true);
    // The statement says :pEmpresa while the value is given for pempresa, so parameter names must
    // match without regard to case. Of the two companies only Beta has root 22222222.
    cad.setSql(QStringLiteral("Select * From InfCad Where Empresa=:pEmpresa "));
    cad.setParam(QStringLiteral("pempresa"), QStringLiteral("22222222"));
    cad.open();
    ASSERT_EQ(cad.rowCount(), 1);
    EXPECT_EQ(cad.text(QStringLiteral("razao")), QStringLiteral("Beta"));
    // A live view may not show a field of this name: its field list must equal the table's own
    // columns, in the same order.
    EXPECT_FALSE(cad.hasField(QStringLiteral("__rowid__")));
    EXPECT_EQ(cad.fieldNames(), f.db().columnNames(QStringLiteral("InfCad")));

    QSignalSpy changed(&cad, &Dataset::fieldChanged);
    // Setting a value while browsing starts the edit by itself. RAZAO is CHAR(10), so the twenty
    // characters given keep their first ten, "Beta Engen", before any post.
    cad.setValue(QStringLiteral("RAZAO"), QStringLiteral("Beta Engenharia Ltda"));
    EXPECT_EQ(cad.state(), Dataset::State::Edit);
    EXPECT_EQ(cad.text(QStringLiteral("RAZAO")), QStringLiteral("Beta Engen")) << "cut to the column at once";
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toString(), QStringLiteral("RAZAO"));
    cad.cancel();
    EXPECT_EQ(cad.text(QStringLiteral("RAZAO")), QStringLiteral("Beta"));

    cad.setValue(QStringLiteral("razao"), QStringLiteral("Gama"));
    cad.setValue(QStringLiteral("IND_IMPORTADO"), QStringLiteral(""));
    cad.post();
    EXPECT_EQ(cad.state(), Dataset::State::Browse);
    // Both companies are read back, not just the edited one: Alfa unchanged shows that the post
    // wrote to one row and not to the whole table.
    const ResultSet stored = f.db().select(QStringLiteral("select empresa, razao from infcad order by empresa"));
    EXPECT_EQ(stored.value(0, QStringLiteral("razao")).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(stored.value(1, QStringLiteral("razao")).toString(), QStringLiteral("Gama"));
}

TEST(Dataset, InsertRemoveAndNumbers)
{
    StoreFixture f;
    Dataset eco(&f.db(), QStringLiteral("qryEco"));
    eco.setLive(true);
    eco.setSql(QStringLiteral("Select * from InfEco Where Empresa=:pEmpresa"));
    eco.setParam(QStringLiteral("pEmpresa"), QStringLiteral("11111111"));
    eco.open();
    EXPECT_TRUE(eco.isEmpty());
    eco.insert();
    eco.setValue(QStringLiteral("ANOPESQ"), QStringLiteral("2024"));
    eco.setValue(QStringLiteral("EMPRESA"), QStringLiteral("11111111"));
    eco.setValue(QStringLiteral("VA001"), QStringLiteral("1234"));
    // Empty text in a FLOAT column stands for no value: it reads back as NULL, and number() gives
    // 0.0 for it.
    eco.setValue(QStringLiteral("VA002"), QStringLiteral(""));
    eco.post();
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA001")), 1234.0);
    EXPECT_TRUE(eco.isNull(QStringLiteral("VA002")));
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA002")), 0.0);
    // Reading again runs the query with the same parameter. The new row is found because its
    // EMPRESA equals that parameter; with another root the row count would be 0.
    eco.refresh();
    ASSERT_EQ(eco.rowCount(), 1);
    EXPECT_EQ(eco.text(QStringLiteral("va001")), QStringLiteral("1234"));
    eco.remove();
    EXPECT_TRUE(eco.isEmpty());
    EXPECT_TRUE(f.db().select(QStringLiteral("select * from infeco")).isEmpty());
}

TEST(Dataset, ReadOnlyResultsRefuseEditsAndCloseOnCloseAll)
{
    StoreFixture f;
    // This dataset is not set live, so its rows can be read but setValue throws.
    Dataset munic(&f.db());
    munic.setSql(QStringLiteral("select uf,codmunic, dscmunic from municipios where uf=:puf "));
    munic.setParam(QStringLiteral("pUf"), QStringLiteral("52"));
    munic.open();
    EXPECT_EQ(munic.text(QStringLiteral("DSCMUNIC")), QStringLiteral("Goiânia"));
    EXPECT_THROW(munic.setValue(QStringLiteral("DSCMUNIC"), QStringLiteral("x")), DbError);
    // The field is added while the dataset is open and works at once. It is computed from another
    // field of the row: "Goiânia" gives "Goiânia/GO".
    munic.addCalculatedField(QStringLiteral("NOME_UF"), [](const Dataset& d) { return d.text(QStringLiteral("DSCMUNIC")) + QStringLiteral("/GO"); });
    EXPECT_EQ(munic.text(QStringLiteral("nome_uf")), QStringLiteral("Goiânia/GO"));
    EXPECT_TRUE(munic.fieldNames().contains(QStringLiteral("NOME_UF")));
    f.db().closeAll();
    EXPECT_FALSE(munic.isOpen());
}

// The check skips reading the product rows again while a dataset holds them unchanged: any write on
// this connection, a commit by another, or closing the dataset must end that.
TEST(Dataset, KnowsWhetherItsRowsAreStillCurrent)
{
    StoreFixture f;
    // The connection is a parameter so that the same insert can later run on a second one.
    const auto addProduct = [](Database& db, const char* codigo) {
        db.execute(QStringLiteral("insert into InfProdZena (anopesq, empresa, codprod, vcontratante) values ('2024', '11111111', :c, 10)"),
                   {{QStringLiteral("c"), QString::fromLatin1(codigo)}});
    };
    addProduct(f.db(), "4120.2010");
    Dataset produtos(&f.db(), QStringLiteral("qryProdZENA"));
    produtos.setSql(QStringLiteral("select CODPROD from InfProdZena where EMPRESA = :pEmp"));
    produtos.setParam(QStringLiteral("pEmp"), QStringLiteral("11111111"));
    EXPECT_FALSE(produtos.holdsCurrentRows()) << "never read";
    produtos.open();
    EXPECT_TRUE(produtos.holdsCurrentRows());
    f.db().select(QStringLiteral("select * from InfCad"));
    EXPECT_TRUE(produtos.holdsCurrentRows()) << "reading leaves the rows current";

    addProduct(f.db(), "4120.2020");
    EXPECT_FALSE(produtos.holdsCurrentRows()) << "a write on this connection";
    produtos.open();
    EXPECT_EQ(produtos.rowCount(), 2);
    EXPECT_TRUE(produtos.holdsCurrentRows());

    {
        // A second connection to the same folder. The inner block closes it before the check, so
        // the dataset must learn of the commit from the database itself.
        auto other = Database::open(f.db().folder());
        addProduct(*other, "4120.2030");
    }
    EXPECT_FALSE(produtos.holdsCurrentRows()) << "a commit by another connection";
    produtos.open();
    EXPECT_EQ(produtos.rowCount(), 3);

    produtos.close();
    EXPECT_FALSE(produtos.holdsCurrentRows()) << "closed";
}

// Fields are found again by the address of the name asked for: a name whose text changed at the same
// address must still find its own column.
TEST(Dataset, FieldNamesReusingAnAddressFindTheirOwnColumn)
{
    StoreFixture f;
    f.db().execute(QStringLiteral("insert into InfEco (anopesq, empresa, va001, va002) values ('2024', '11111111', 1, 2)"));
    Dataset eco(&f.db(), QStringLiteral("qryEco"));
    eco.setSql(QStringLiteral("select * from InfEco"));
    eco.open();
    QString nome = QStringLiteral("VA001");
    // Gives the string a buffer of its own. The literal's data is read-only, so without this the
    // later character change would move the text to a new address and the case would not be
    // tested.
    nome.detach();
    const QChar* endereco = nome.constData();
    EXPECT_EQ(eco.number(nome), 1.0);
    // Index 4 is the last character: "VA001" becomes "VA002" in the same buffer. An answer
    // remembered by address alone would still give 1.
    nome[4] = QLatin1Char('2');
    ASSERT_EQ(nome.constData(), endereco) << "changed in place";
    EXPECT_EQ(eco.number(nome), 2.0);
    nome = QStringLiteral("va00x");
    EXPECT_EQ(eco.columnIndex(nome), -1);
    EXPECT_EQ(eco.number("va001"), 1.0) << "case is not significant";
    EXPECT_EQ(eco.number(QLatin1StringView("VA002")), 2.0);
}
