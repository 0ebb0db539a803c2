#include "StoreFixture.h"

#include "store/Dataset.h"
#include "store/DbError.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {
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
    cad.setSql(QStringLiteral("Select * From InfCad Where Empresa=:pEmpresa "));
    cad.setParam(QStringLiteral("pempresa"), QStringLiteral("22222222"));
    cad.open();
    ASSERT_EQ(cad.rowCount(), 1);
    EXPECT_EQ(cad.text(QStringLiteral("razao")), QStringLiteral("Beta"));
    EXPECT_FALSE(cad.hasField(QStringLiteral("__rowid__")));
    EXPECT_EQ(cad.fieldNames(), f.db().columnNames(QStringLiteral("InfCad")));

    QSignalSpy changed(&cad, &Dataset::fieldChanged);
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
    eco.setValue(QStringLiteral("VA002"), QStringLiteral(""));
    eco.post();
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA001")), 1234.0);
    EXPECT_TRUE(eco.isNull(QStringLiteral("VA002")));
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA002")), 0.0);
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
    Dataset munic(&f.db());
    munic.setSql(QStringLiteral("select uf,codmunic, dscmunic from municipios where uf=:puf "));
    munic.setParam(QStringLiteral("pUf"), QStringLiteral("52"));
    munic.open();
    EXPECT_EQ(munic.text(QStringLiteral("DSCMUNIC")), QStringLiteral("Goiânia"));
    EXPECT_THROW(munic.setValue(QStringLiteral("DSCMUNIC"), QStringLiteral("x")), DbError);
    munic.addCalculatedField(QStringLiteral("NOME_UF"), [](const Dataset& d) { return d.text(QStringLiteral("DSCMUNIC")) + QStringLiteral("/GO"); });
    EXPECT_EQ(munic.text(QStringLiteral("nome_uf")), QStringLiteral("Goiânia/GO"));
    EXPECT_TRUE(munic.fieldNames().contains(QStringLiteral("NOME_UF")));
    f.db().closeAll();
    EXPECT_FALSE(munic.isOpen());
}
