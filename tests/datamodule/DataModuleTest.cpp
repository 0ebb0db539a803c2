/*
 * These tests drive a questionnaire data module over a scratch database and a scripted user
 * interface. The fixture stores one company, opens it through the module, and leaves its views in
 * edit mode, so a test can set fields at once and read back the totals that depend on them. Some
 * tests write to the database behind the module's back, and then the view concerned has to be
 * reopened before it shows the change. The last test runs without the fixture because it needs a
 * database with no company in it.
 */
#include "TestDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <gtest/gtest.h>

namespace {
// A registered company with its four single-row tables, as registration leaves them.
void addCompany(Database& db, const QString& root)
{
    // Only the two key columns are filled, so the remaining columns start out null and a test sets
    // just the fields it needs.
    for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
        db.execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QString::fromLatin1(table)),
                   {{QStringLiteral("e"), root}});
}

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default database is cleared before the module is built, so the later check that the
        // default is this test's database cannot pass on a value left by an earlier test.
        DbUtils::ClearDatabaseDefault();
        addCompany(test.db(), QStringLiteral("11222333"));
        dm = std::make_unique<TDmquestionario>(&test.db(), &ui);
        dm->AbreEmpresa(QStringLiteral("11222333"));
    }
    // The module holds pointers to the database and the interaction object, so it goes first,
    // while both still exist.
    void TearDown() override { dm.reset(); }

    TestDatabase test;
    ScriptedInteraction ui;
    std::unique_ptr<TDmquestionario> dm;
};
}

TEST_F(DataModuleTest, OpensTheCompanyViewsInEditMode)
{
    EXPECT_TRUE(dm->hasCompanies());
    EXPECT_EQ(DbUtils::DatabaseDefault(), &test.db());
    for (Dataset* view : {dm->QryCad, dm->qryEco, dm->QryAtv, dm->QryReg}) {
        EXPECT_EQ(view->rowCount(), 1) << view->name().toStdString();
        EXPECT_EQ(view->state(), Dataset::State::Edit) << view->name().toStdString();
    }
    EXPECT_TRUE(dm->QryJust->isOpen());
    // The text is compared to the character, including the trailing space.
    EXPECT_EQ(dm->QryCad->sql(), QStringLiteral("Select * from InfCad Where Empresa =:pempresa "));
}

TEST_F(DataModuleTest, StaffItemsCarryThroughToCostTotals)
{
    // The staff items feed a chain: VA005 + VA006 = 1000 + 250 = 1250 appears in VA008 and again
    // in VC040, and VC040 + VC041 = 1250 + 100 gives VC046 = 1350.
    Dataset& eco = *dm->qryEco;
    eco.setValue(QStringLiteral("VC041"), 100.0);
    eco.setValue(QStringLiteral("VA005"), 1000.0);
    // This operand is given as text to show that it is added as a number.
    eco.setValue(QStringLiteral("VA006"), QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA008")), 1250.0);
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VC040")), 1250.0);
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VC046")), 1350.0);

    // VA002 lies between these two and is never set, so 3 + 4 = 7 also shows that an empty operand
    // counts as zero.
    eco.setValue(QStringLiteral("VA001"), 3.0);
    eco.setValue(QStringLiteral("VA003"), 4.0);
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA004")), 7.0);
    EXPECT_DOUBLE_EQ(eco.number(QStringLiteral("VA020")), 7.0);
}

TEST_F(DataModuleTest, DerivedTotalsTable)
{
    struct Case {
        const char* total;
        std::vector<std::pair<const char*, double>> parts;
        double expected;
    };
    // VB030 mixes signs: 10 + 5 + 1 - 2 - 3 = 11. VC067 uses powers of two, 1 + 2 + 4 + 8 + 16 =
    // 31, so a dropped or doubled part cannot be hidden by another one.
    const Case cases[] = {
        {"VB030", {{"VB022", 10}, {"VB027", 5}, {"VB022A", 1}, {"VB028", 2}, {"VB029A", 3}}, 11},
        {"VB037", {{"VB031", 1}, {"VB036", 2}}, 3},
        {"VC052", {{"VC047", 1}, {"VC051", 2}}, 3},
        {"VC052E", {{"VC052A", 1}, {"VC052D", 2}}, 3},
        {"VC067", {{"VC053", 1}, {"VC066", 2}, {"VC055A", 4}, {"VC062A", 8}, {"VC063A", 16}}, 31},
        {"VE074", {{"VE070", 1}, {"VE073", 2}, {"VE070A", 4}}, 7},
        {"VE078", {{"VE075", 1}, {"VE077", 2}}, 3},
        {"VE083", {{"VE079", 1}, {"VE082", 2}, {"VE079A", 4}}, 7},
        {"VE088", {{"VE084", 1}, {"VE087", 2}, {"VE084A", 4}}, 7},
    };
    // The cases share one row and nothing is reset between them. That works because no field is a
    // part in two cases; a new case has to keep to this.
    for (const Case& c : cases) {
        for (const auto& [field, value] : c.parts)
            dm->qryEco->setValue(QString::fromLatin1(field), value);
        EXPECT_DOUBLE_EQ(dm->qryEco->number(QString::fromLatin1(c.total)), c.expected) << c.total;
    }
    // Clearing a subtracted part raises the total by its old value.
    dm->qryEco->setValue(QStringLiteral("VB029A"), QStringLiteral(""));
    // Taking away the subtracted 3 moves the total from 11 to 14.
    EXPECT_DOUBLE_EQ(dm->qryEco->number(QStringLiteral("VB030")), 14.0);

    Dataset& atv = *dm->QryAtv;
    atv.setValue(QStringLiteral("VG092"), 5.0);
    atv.setValue(QStringLiteral("VG096"), 6.0);
    atv.setValue(QStringLiteral("VH098"), 7.0);
    atv.setValue(QStringLiteral("VH099"), 8.0);
    EXPECT_DOUBLE_EQ(atv.number(QStringLiteral("VG097")), 11.0);
    EXPECT_DOUBLE_EQ(atv.number(QStringLiteral("VH100")), 15.0);

    // The totals reach the table when the views are posted.
    ASSERT_TRUE(dm->postAll());
    // Read by a separate query, so the value comes from the stored row and not from the view's own
    // copy.
    EXPECT_EQ(test.db().select(QStringLiteral("select VB030 from InfEco")).rows.front().value(0).toDouble(), 14.0);
    // Posting must leave the view ready for further edits.
    EXPECT_EQ(dm->qryEco->state(), Dataset::State::Edit);
}

TEST_F(DataModuleTest, CalculatedColumnsAndFormats)
{
    // With both operands still null the calculated column reads as zero.
    EXPECT_DOUBLE_EQ(dm->QryReg->number(QStringLiteral("VRSUM211237")), 0.0);
    dm->QryReg->setValue(QStringLiteral("VR211"), 2.0);
    dm->QryReg->setValue(QStringLiteral("VR237"), 3.0);
    dm->QryReg->setValue(QStringLiteral("VR238"), 100.0);
    // 2 + 3 = 5; the 100 in VR238 belongs to the other sum and must not leak into this one.
    EXPECT_DOUBLE_EQ(dm->QryReg->number(QStringLiteral("VRSUM211237")), 5.0);
    EXPECT_DOUBLE_EQ(dm->QryReg->number(QStringLiteral("VRSUM238264")), 100.0);

    struct Case { Dataset* view; const char* field; const char* display; const char* edit; };
    const Case cases[] = {
        {dm->qryEco, "VA001", "##,###", "####0"},
        {dm->qryEco, "VA005", "###,###,###,##0", "###########0"},
        {dm->qryEco, "VC052A", "###,###,###,##0", "###########0"},
        {dm->qryEco, "VC065B1", "###,###,###,##0", "###########0"},
        {dm->qryEco, "VF321", "#,###;;0", "####0"},
        {dm->qryEco, "VF090", "", ""},
        {dm->QryAtv, "VG092", "###,###,###,##0", "###########0"},
        {dm->QryAtv, "VIOUTV2", "###,###,###,##0", "###########0"},
        {dm->QryReg, "VR211", "##,###", "####0"},
        {dm->QryReg, "VR238", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.view->displayFormat(QString::fromLatin1(c.field)), QString::fromLatin1(c.display)) << c.field;
        EXPECT_EQ(c.view->editFormat(QString::fromLatin1(c.field)), QString::fromLatin1(c.edit)) << c.field;
    }
}

TEST_F(DataModuleTest, StateCodeFollowsHeadOfficeAndJustificationsAreDeleted)
{
    EXPECT_EQ(dm->QryCad->text(QStringLiteral("DSCUF")), QString()) << "no state yet";
    // Setting this one field is expected to fill both UF and, through the state list, DSCUF.
    dm->QryCad->setValue(QStringLiteral("CODUFEMP"), QStringLiteral("35"));
    EXPECT_EQ(dm->QryCad->text(QStringLiteral("UF")), QStringLiteral("35"));
    EXPECT_EQ(dm->QryCad->text(QStringLiteral("DSCUF")), QStringLiteral("SP"));

    test.db().execute(QStringLiteral("insert into InfJust values ('2024', '11222333', '016', 'Confirmada.')"));
    // The row was inserted directly, after the view had been opened, so the view is reopened to
    // see it.
    dm->AbreJustificativas();
    EXPECT_EQ(dm->QryJust->rowCount(), 1);
    EXPECT_TRUE(dm->ApagaJustificativa(QStringLiteral("2024"), QStringLiteral("11222333"), QStringLiteral("016")));
    dm->AbreJustificativas();
    EXPECT_TRUE(dm->QryJust->isEmpty());
}

TEST_F(DataModuleTest, LookUpListsAndProducts)
{
    dm->AbreMunicipios(QStringLiteral("GO"));
    // A successful locate also moves the current row, and the reads of UF and CODMUNIC below
    // depend on that position.
    EXPECT_TRUE(dm->qryMunic->locate(QStringLiteral("DSCMUNIC"), QStringLiteral("Goiânia")));
    EXPECT_EQ(dm->qryMunic->text(QStringLiteral("UF")), QStringLiteral("52"));
    EXPECT_TRUE(dm->ExistemDistritos(QStringLiteral("GO"), dm->qryMunic->text(QStringLiteral("CODMUNIC"))));
    dm->AbreDistritosEmpresa(QStringLiteral("GO"), dm->qryMunic->text(QStringLiteral("CODMUNIC")));
    EXPECT_GT(dm->qryDistEmp->rowCount(), 1);
    EXPECT_TRUE(dm->qryMunic->locate(QStringLiteral("DSCMUNIC"), QStringLiteral("Aparecida de Goiânia")));
    EXPECT_FALSE(dm->ExistemDistritos(QStringLiteral("GO"), dm->qryMunic->text(QStringLiteral("CODMUNIC"))));
    EXPECT_FALSE(dm->ExistemDistritos(QStringLiteral("XX"), QStringLiteral("00000")));

    // The code is taken from the product table itself, so the test does not depend on a particular
    // product being listed.
    const ResultSet product = test.db().select(QStringLiteral("select CODPROD, NPRODUTO from PRODLIST where ANOPESQ = '2024'"));
    ASSERT_FALSE(product.isEmpty());
    const QString code = product.value(0, QStringLiteral("CODPROD")).toString();
    EXPECT_TRUE(dm->ExisteProduto(QStringLiteral("2024"), code));
    EXPECT_EQ(dm->NomeProduto(QStringLiteral("2024"), code), product.value(0, QStringLiteral("NPRODUTO")).toString());
    // The year is part of the lookup: the same code under another year is not found.
    EXPECT_FALSE(dm->ExisteProduto(QStringLiteral("2023"), code));
    EXPECT_EQ(dm->NomeProduto(QStringLiteral("2024"), QStringLiteral("000000000")), QString());
}

// The fixture would add a company, so this test builds its own objects. An empty database must
// neither fail nor show a message.
TEST(DataModule, EmptyInstallationHasNoCompanies)
{
    DbUtils::ClearDatabaseDefault();
    TestDatabase test;
    ScriptedInteraction ui;
    TDmquestionario dm(&test.db(), &ui);
    EXPECT_FALSE(dm.hasCompanies());
    EXPECT_TRUE(ui.messages.isEmpty());
}
