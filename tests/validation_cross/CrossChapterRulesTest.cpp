/*
 * Checks the rules that compare one chapter with another, covering staff, revenue, costs, works
 * and assets, and the two rules that depend on the register of developers. Table rows name the
 * fields to change, the code to look at and the captions expected, and check() takes them through
 * the validation. The expected captions are built here from literal texts, independent of the
 * validator's own catalogue. The developer rules also need the database, so they have tests for
 * present rows, a dropped table and a validator without their codes. A last test fixes the order
 * in which the rules report.
 */
#include "CrossFixture.h"
#include "QtPrinters.h"

#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

// Revenue, costs and assets against chapters G and H, and the registered developers.

namespace {
// Builds the caption in the reporter's shape: blank, code padded to three digits, text, stop.
// corrija(51, "x") gives " 051: x.". The stop is added whatever the text ends with.
QString corrija(int codigo, const QString& texto)
{
    return QStringLiteral(" %1: %2.").arg(codigo, 3, 10, QLatin1Char('0')).arg(texto);
}
// Puts the suffix into the text and leaves the final stop to corrija(), so code 58 with "x" gives
// " 058: x. Favor retificar ou justificar.". Where the text has its own stop, as for 134 and 151,
// two stand before the suffix.
QString justifique(int codigo, const QString& texto)
{
    return corrija(codigo, texto + QStringLiteral(". Favor retificar ou justificar"));
}

// The word Corrija at the end belongs to the title of these codes; unlike the justifique kind,
// this one has no suffix of its own.
const QString k51 = corrija(51, QStringLiteral("Capítulos G/C2 - Valor do consumo dos materiais de construção maior que o custo de materiais de construção. Corrija"));
const QString k58 = justifique(58, QStringLiteral("Capítulos B1/H - Receita com serviços técnicos (item 23) igual ao valor das obras e/ou serviços da construção (item 100)"));
const QString k59 = justifique(59, QStringLiteral("Capítulos B1/H - Receita com loc.de mão-de-obra (item 26) igual ao valor das obras e/ou serv. da construção (item 100)"));
const QString k116 = corrija(116, QStringLiteral("Total da regionalização de pessoal diferente do total do capítulo de A. Corrija"));
const QString k134 = justifique(134, QStringLiteral("Capítulo H/B1 - O Valor das Obras deve estar entre 25% e 250% do valor da receita bruta da construção."));
const QString k145 = corrija(145, QStringLiteral("Capítulos H/B1 - Informou o valor das obras e serviços da construção igual à receita líquida. Corrija"));
const QString k146 = corrija(146, QStringLiteral("Capítulos H/C2 - Informou o valor das obras e/ou serviços da construção igual ao consumo de materiais de construção. Corrija"));
const QString k147 = corrija(147, QStringLiteral("Capítulos H/C2 - Informou o valor dos custos das obras/serviços da construção igual ao valor das obras/serviços. Corrija"));
const QString k151 = justifique(151, QStringLiteral("Empresa com Valor Adicionado negativo."));
const QString k153 = justifique(153, QStringLiteral("Capítulo B1/H - Receita com vendas de material de construção igual ao valor das obras e/ou serviços da construção"));
const QString k154 = justifique(154, QStringLiteral("Capítulo B1/H - Receita com revenda de imóveis igual ao valor das obras e/ou serviços da construção"));
const QString k155 = justifique(155, QStringLiteral("Capítulo B1/H - Receita com outras atividades igual ao valor das obras e/ou serviços da construção"));
const QString k185 = justifique(185, QStringLiteral("Capítulo C1 item 44 - Houve demissão no ano e não foram pagas indenizações trabalhistas"));
const QString k186 = justifique(186, QStringLiteral("Capítulos B1/H - Somatório da receita bruta de obras com as receitas suplementares igual ao valor das obras e/ou serviços da construção"));
const QString k187 = corrija(187, QStringLiteral("Capítulo B1 - Empresa com receita liquida negativa. Corrija"));
const QString k188 = justifique(188, QStringLiteral("Capítulo B1/ H - Receita de incorporação de imóveis igual ao valor das obras e/ou serviços da construção."));
const QString k194 = justifique(194, QStringLiteral("Capítulo B1 - Não informou receita de obras e/ou serviços da construção e/ou incorporação."));
const QString k197 = justifique(197, QStringLiteral("Capítulo B1/C2A - Empresa classificada como incorporação de empreendimentos imobiliários executados por terceiros, não informou receita e custos de incorporação"));
const QString k198 = justifique(198, QStringLiteral("Capítulo H - Empresa não informou o valor das obras e/ou serviços da construção e está cadastrada como construtora"));
const QString k248 = justifique(248, QStringLiteral("Capítulo E3 - Ativo Imobilizado maior que o total do ativo"));
const QString k249 = justifique(249, QStringLiteral("Capítulo B - Empresa optante pelo Simples com receita bruta maior que R$ 4.800.000,00"));
const QString k253 = justifique(253, QStringLiteral("Capítulo E - Empresa sem informação de ativo"));

// Takes both amounts as already formatted text, such as "R$ 500,00", so the rows also pin the
// thousands separator and the two decimals.
QString k120(const char* obras, const char* custos)
{
    return corrija(120, QStringLiteral("Capítulos C2/H - Valor das obras e/ou serviços da construção %1 menor que seus custos %2. Corrija")
                            .arg(QString::fromUtf8(obras), QString::fromUtf8(custos)));
}
QString k133(const char* custos, const char* receitas)
{
    return justifique(133, QStringLiteral("Empresa com a soma dos custos e despesas (%1), maior que o valor das obras e/ou serv. da construção mais as outras receitas (%2).")
                               .arg(QString::fromUtf8(custos), QString::fromUtf8(receitas)));
}

// The five supplementary receipts, items 23 to 27, that several rules list as fields to focus.
// Development revenue, VB022A, is not among them and is named separately where a rule wants it.
const QStringList kReceitas = {"db0B1VB023", "db0B1VB024", "db0B1VB025", "db0B1VB026", "db0B1VB027"};

// Each row gives a name, the changed fields, the code to watch, the captions expected for it and,
// in some rows, the fields to focus. A row speaks for its own code alone: with no changes, 58
// expects nothing while 145 and 253 expect a caption on the same data. Many rows sit exactly on a
// limit, such as 200 of materials against a cost of 200 for 51, so a comparison that also took in
// equality would fail there.
std::vector<RuleCase> worksAndRevenueCases()
{
    // For 134, gross revenue of 1,000,000 allows works from 250,000 to 2,500,000, both ends
    // included. For 151, works of 1,000 less deductions of 60 and 50 leave 890, below the
    // consumption of 900. For 186, the receipts 1, 2, 4, 8, 16, 32 and 64 add up to 127, which no
    // smaller choice of them reaches, so the whole sum must have been taken. Works equal to main
    // revenue alone do not count for 186, nor does a sum that stops at item 23. For 249, 4,000,000
    // plus 800,001 passes the limit by one.
    return {
        {"materials consumed above their cost", {{"ECO.VC048", "100"}, {"ATV.VG092", "200"}}, 51, one(k51),
         {"db00GVG092", "db0C2VC048"}},
        {"materials consumed equal to their cost", {{"ECO.VC048", "200"}, {"ATV.VG093", "200"}}, 51, {}},
        {"technical services equal to the main contract", {{"ECO.VB023", "500"}, {"ATV.VH098", "500"}, {"ATV.VH099", "1"}},
         58, one(k58), {"db0B1VB023", "db00HVH098", "db00HVH099"}},
        {"technical services equal to the subcontract", {{"ECO.VB023", "500"}, {"ATV.VH098", "1"}, {"ATV.VH099", "500"}}, 58, one(k58)},
        {"technical services equal to the total", {{"ECO.VB023", "500"}, {"ATV.VH098", "300"}, {"ATV.VH099", "200"}}, 58, one(k58)},
        {"technical services differ from works", {{"ECO.VB023", "500"}, {"ATV.VH098", "300"}}, 58, {}},
        {"no technical services and no works", {}, 58, {}},
        {"hiring out of labour equal to works", {{"ECO.VB026", "700"}, {"ATV.VH098", "700"}}, 59, one(k59),
         {"db0B1VB026", "db00HVH098", "db00HVH099"}},
        {"sale of materials equal to works", {{"ECO.VB024", "700"}, {"ATV.VH099", "700"}}, 153, one(k153),
         {"db0B1VB024", "db00HVH098", "db00HVH099"}},
        {"resale of real estate equal to works", {{"ECO.VB025", "700"}, {"ATV.VH099", "700"}}, 154, one(k154),
         {"db0B1VB025", "db00HVH098", "db00HVH099"}},
        {"other activities equal to works", {{"ECO.VB027", "700"}, {"ATV.VH099", "700"}}, 155, one(k155),
         {"db0B1VB027", "db00HVH098", "db00HVH099"}},
        {"development revenue equal to works", {{"ECO.VB022A", "800"}, {"ATV.VH098", "800"}}, 188, one(k188), {"db0B1VB022A"}},
        {"development revenue differs from works", {{"ECO.VB022A", "800"}, {"ATV.VH098", "801"}}, 188, {}},
        {"works below their costs", {{"ECO.VC047", "1000"}, {"ATV.VH098", "500"}}, 120, one(k120("R$ 500,00", "R$ 1.000,00")),
         {"db0C2VC047", "db00HVH098", "db004OUTFORMASLIG"}},
        {"works below costs, link form empty", {{"ECO.VC049", "1234567"}, {"OUTFORMASLIG", ""}}, 120,
         one(k120("R$ 0,00", "R$ 1.234.567,00"))},
        {"works below costs with another link form", {{"ECO.VC047", "1000"}, {"ATV.VH098", "500"}, {"OUTFORMASLIG", "01"}}, 120, {}},
        {"works equal to their costs", {{"ECO.VC047", "1000"}, {"ATV.VH098", "1000"}}, 120, {}},
        {"costs above works and receipts", {{"ECO.VC041", "2000"}, {"ATV.VH098", "1000"}}, 133, one(k133("R$ 2.000,00", "R$ 1.000,00")),
         QStringList{"db0C1VC046", "db0C2VC052", "dbC2AVC052E", "db0C3VC067", "db0B1VB022A"} + kReceitas + QStringList{"db00HVH100"}},
        {"costs of every chapter against works and receipts",
         {{"ECO.VC041", "100"}, {"ECO.VC047", "200"}, {"ECO.VC052A", "300"}, {"ECO.VC053", "400"}, {"ECO.VB023", "50"},
          {"ECO.VB022A", "50"}, {"ATV.VH098", "899"}},
         133, one(k133("R$ 1.000,00", "R$ 999,00"))},
        {"costs equal to works and receipts", {{"ECO.VC041", "1000"}, {"ECO.VB027", "400"}, {"ATV.VH098", "600"}}, 133, {}},
        {"costs without works", {{"ECO.VC041", "2000"}}, 133, {}},
        {"works at a quarter of gross revenue", {{"ECO.VB022", "1000000"}, {"ATV.VH098", "250000"}}, 134, {}},
        {"works below a quarter of gross revenue", {{"ECO.VB022", "1000000"}, {"ATV.VH098", "249999"}}, 134, one(k134),
         {"db0B1VB022", "db00HVH098", "db00HVH099"}},
        {"works at 250% of gross revenue", {{"ECO.VB022", "1000000"}, {"ATV.VH098", "2500000"}}, 134, {}},
        {"works above 250% of gross revenue", {{"ECO.VB022", "1000000"}, {"ATV.VH098", "2500001"}}, 134, one(k134)},
        {"no works", {{"ECO.VB022", "1000000"}}, 134, {}},
        {"no net revenue and no works", {}, 145, one(k145), {"db0B1VB022", "db00HVH098", "db004OUTFORMASLIG"}},
        {"no net revenue and no works, link form empty", {{"OUTFORMASLIG", ""}}, 145, one(k145)},
        {"no net revenue and no works, another link form", {{"OUTFORMASLIG", "02"}}, 145, {}},
        {"works equal to net revenue", {{"ECO.VB022", "1000"}, {"ATV.VH098", "1000"}}, 145, one(k145)},
        {"works differ from net revenue", {{"ECO.VB022", "1000"}, {"ECO.VB029", "50"}, {"ATV.VH098", "1000"}}, 145, {}},
        {"works equal to materials consumed", {{"ECO.VC048", "700"}, {"ATV.VH098", "700"}}, 146, one(k146),
         {"db0C2VC048", "db00HVH098"}},
        {"no works and no materials", {}, 146, {}},
        {"works equal to costs of works", {{"ECO.VC047", "700"}, {"ATV.VH098", "700"}}, 147, one(k147), {"db0C2VC047", "db00HVH098"}},
        {"no costs of works", {}, 147, {}},
        {"intermediate consumption above production", {{"ECO.VC047", "1000"}, {"ATV.VH098", "500"}}, 151, one(k151),
         {"db0C2VC047", "dbC2AVC052A", "db0C3VC053", "db00HVH098", "db0B1VB022A", "db0B2VB031", "db0C2VC051", "dbC2AVC052D"}},
        {"deductions lower the production value",
         {{"ECO.VC047", "900"}, {"ATV.VH098", "1000"}, {"ECO.VB028", "60"}, {"ECO.VB029", "50"}}, 151, one(k151)},
        {"intermediate consumption equal to production", {{"ECO.VC047", "1000"}, {"ATV.VH098", "1000"}}, 151, {}},
        {"items outside consumption do not count", {{"ECO.VC051", "-1000"}, {"ECO.VC055", "5000"}, {"ATV.VH098", "10"}}, 151, {}},
        {"works equal to main and development revenue", {{"ECO.VB022", "1000"}, {"ECO.VB022A", "500"}, {"ATV.VH098", "1500"}}, 186,
         one(k186), QStringList{"db0B1VB022", "db0B1VB022A"} + kReceitas + QStringList{"db00HVH098"}},
        {"works equal to the sum up to item 24", {{"ECO.VB022", "1000"}, {"ECO.VB023", "200"}, {"ECO.VB024", "300"}, {"ATV.VH098", "1500"}},
         186, one(k186)},
        {"works equal to the sum up to item 27",
         {{"ECO.VB022", "1"}, {"ECO.VB022A", "2"}, {"ECO.VB023", "4"}, {"ECO.VB024", "8"}, {"ECO.VB025", "16"}, {"ECO.VB026", "32"},
          {"ECO.VB027", "64"}, {"ATV.VH098", "127"}},
         186, one(k186)},
        {"works equal to main and technical services, materials sold",
         {{"ECO.VB022", "1000"}, {"ECO.VB023", "200"}, {"ECO.VB024", "5"}, {"ATV.VH098", "1200"}}, 186, {}},
        {"works equal to main revenue and to a longer sum", {{"ECO.VB022", "1000"}, {"ECO.VB023", "0"}, {"ATV.VH098", "1000"}}, 186, {}},
        {"negative net revenue", {{"ECO.VB022", "100"}, {"ECO.VB028", "200"}}, 187, one(k187), {"db0B1VB022"}},
        {"net revenue of zero", {{"ECO.VB022", "100"}, {"ECO.VB028", "100"}}, 187, {}},
        {"only supplementary revenue", {{"ECO.VB023", "100"}}, 194, one(k194),
         QStringList{"db0B1VB022", "db0B1VB022A"} + kReceitas},
        {"supplementary and main revenue", {{"ECO.VB022", "100"}, {"ECO.VB023", "100"}}, 194, {}},
        {"supplementary and development revenue", {{"ECO.VB022A", "100"}, {"ECO.VB027", "100"}}, 194, {}},
        {"no revenue at all", {}, 194, {}},
        {"fixed assets above total assets", {{"ECO.VE089A", "500"}, {"ECO.VE089", "400"}}, 248, one(k248), {"db0E3VE089A", "db0E3VE089"}},
        {"fixed assets equal to total assets", {{"ECO.VE089A", "500"}, {"ECO.VE089", "500"}}, 248, {}},
        {"simplified regime above the limit", {{"ECO.VB320", "1"}, {"ECO.VB022", "4000000"}, {"ECO.VB027", "800001"}}, 249, one(k249),
         QStringList{"db0B1VB320", "db0B1VB022", "db0B1VB022A"} + kReceitas},
        {"simplified regime at the limit", {{"ECO.VB320", "1"}, {"ECO.VB022", "4800000"}}, 249, {}},
        {"normal regime above the limit", {{"ECO.VB320", "0"}, {"ECO.VB022", "9000000"}}, 249, {}},
        {"no assets", {}, 253, one(k253),
         {"db0E1VE074", "db0E1VE078", "db0E1VE083", "db0E2VE088", "db0E3VE089", "db0E3VE089A"}},
        {"total assets only", {{"ECO.VE089", "1"}}, 253, {}},
        {"disposals balancing acquisitions", {{"ECO.VE070", "100"}, {"ECO.VE084", "-100"}}, 253, one(k253)},
        {"staff total matches the regional persons", {{"ECO.VA001", "3"}, {"ECO.VA002", "2"}, {"REG.VR211", "3"}, {"REG.VR237", "2"}},
         116, {}},
        {"regional persons below the staff total", {{"ECO.VA001", "5"}, {"REG.VR211", "3"}}, 116, one(k116), {"dbREGVR211"}},
        {"regional persons without staff", {{"REG.VR230", "1"}}, 116, one(k116)},
        {"no staff and no regional persons", {}, 116, {}},
    };
}

std::vector<RuleCase> monthlyStaffCases()
{
    // Rule 185 points to the severance field and the twelve monthly fields; numbers 9 to 20 padded
    // to three digits give db00AVA009 to db00AVA020, January to December.
    QStringList fields{"db0C1VC044"};
    for (int mes = 9; mes <= 20; ++mes)
        fields.append(QStringLiteral("db00AVA%1").arg(mes, 3, 10, QLatin1Char('0')));
    // A year without a fall. It holds equal neighbours, such as 5 and 5 in the first two months,
    // so a rule that asked for strict growth would fail here. The variants below are copies
    // changed by position: index n is field VA009 plus n.
    FieldValues growing = {{"ECO.VA009", "5"}, {"ECO.VA010", "5"}, {"ECO.VA011", "6"}, {"ECO.VA012", "7"},
                           {"ECO.VA013", "7"}, {"ECO.VA014", "8"}, {"ECO.VA015", "9"}, {"ECO.VA016", "10"},
                           {"ECO.VA017", "10"}, {"ECO.VA018", "11"}, {"ECO.VA019", "12"}, {"ECO.VA020", "12"}};
    // One fall is enough: June stays at 8 and July drops to 6, even though August rises to 10 and
    // the year ends above its start.
    FieldValues oneFall = growing;
    oneFall[6].second = "6";   // July below June
    FieldValues fallWithSeverance = oneFall;
    fallWithSeverance.push_back({"ECO.VC044", "1500"});
    FieldValues fallInDecember = growing;
    // Index 11 is VA020, going from 12 to 11. It shows that the last pair, November and December,
    // is compared too; a loop that ended one month early would miss it.
    fallInDecember[11].second = "11";
    return {
        {"staff that only grows or stays level", growing, 185, {}},
        {"a single fall without severance payments", oneFall, 185, one(k185), fields},
        {"a fall in December", fallInDecember, 185, one(k185)},
        {"a fall with severance payments", fallWithSeverance, 185, {}},
        {"no monthly staff", {}, 185, {}},
    };
}

class CrossChapterRules : public RuleTable {};

// Validator with the two developer codes taken out of its catalogue, used to show that rules whose
// codes are missing do not touch the register. The rules themselves come unchanged from
// TCriticaQARIINF.
class ValidatorWithout197And198 : public TCriticaQARIINF {
protected:
    // Friendship is not inherited, so Cria() needs it here again to reach the protected
    // constructor.
    friend class TCustomCritica;
    explicit ValidatorWithout197And198(quint8 tipoBanco)
        : TCriticaQARIINF(tipoBanco) {}
    // Removes codes and does not call the base version, so whatever that one does is left out for
    // this validator.
    void CarregaExtras() override
    {
        RemoveErro(197);
        RemoveErro(198);
    }
};
}

TEST_F(CrossChapterRules, WorksRevenueCostsAndAssets)
{
    check(worksAndRevenueCases());
}

TEST_F(CrossChapterRules, DismissalsWithoutSeverancePayments)
{
    check(monthlyStaffCases());
}

// The register decides which of the two rules can apply: 197 is for registered developers, 198 for
// the others. 197 stays until both development revenue and development costs are present; one
// alone is not enough. 198 looks at works and falls silent when there are some, or when the link
// form holds another value such as "03"; an empty link form does not silence it.
TEST_F(CrossChapterRules, RegisteredDevelopersMustReportDevelopmentRevenueAndCosts)
{
    struct Case {
        const char* name;
        bool developer;
        FieldValues changes;
        bool rule197;
        bool rule198;
    };
    const std::vector<Case> cases = {
        {"developer without development revenue or costs", true, {}, true, false},
        {"developer with development revenue only", true, {{"ECO.VB022A", "10"}}, true, false},
        {"developer with development costs only", true, {{"ECO.VC052B", "10"}}, true, false},
        {"developer with both", true, {{"ECO.VB022A", "10"}, {"ECO.VC052A", "10"}}, false, false},
        {"builder without works", false, {}, false, true},
        {"builder without works, link form empty", false, {{"OUTFORMASLIG", ""}}, false, true},
        {"builder without works, other link form", false, {{"OUTFORMASLIG", "03"}}, false, false},
        {"builder with works", false, {{"ATV.VH099", "10"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes out the row a previous case may have added; otherwise a builder that follows a
        // developer would still be found in the register.
        test.db().execute(QStringLiteral("delete from T_CadEmpresa where EMPRESA = :e"), {{QStringLiteral("e"), root()}});
        if (c.developer)
            registerAsDeveloper();
        fresh();
        apply(c.changes);
        const ValidationResult result = run();
        // A run that broke off early could list neither code and let the rows that expect nothing
        // pass, so completion is required first.
        ASSERT_TRUE(result.completed);
        // Compares the whole list for the code, so a caption reported twice fails as well.
        EXPECT_EQ(captionsOf(result, 197), c.rule197 ? one(k197) : QStringList{});
        EXPECT_EQ(captionsOf(result, 198), c.rule198 ? one(k198) : QStringList{});
        if (c.rule197)
            EXPECT_EQ(firstOf(result, 197)->campos, (QStringList{"db0B1VB022A", "dbC2AVC052E"}));
        if (c.rule198)
            EXPECT_EQ(firstOf(result, 198)->campos, (QStringList{"db00HVH100", "db004OUTFORMASLIG"}));
    }
}

// There is no call to registerAsDeveloper() here: the match must come from the rows the database
// brings along. The new company is given registration data only, without development revenue or
// costs, so 197 is due.
TEST_F(CrossChapterRules, TheInstalledDevelopersAreRecognised)
{
    // 33485120 is installed in the table of registered developers.
    validation->dm().FechaEmpresa();
    addCompany(test.db(), QStringLiteral("33485120"), completeRegistration());
    const ValidationResult result = validation->Valida(QStringLiteral("33485120"));
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(result.contains(197));
    EXPECT_FALSE(result.contains(198));
}

// The look-up sits between the rules for 145 and 253, which serve as markers for before and after.
// 198 would be due for a builder without works, but cannot be decided without the register.
TEST_F(CrossChapterRules, AFailingDeveloperLookUpEndsTheRunKeepingWhatWasListed)
{
    test.db().execute(QStringLiteral("drop table T_CadEmpresa"));
    const ValidationResult result = run();
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.contains(145)) << "rules before the look-up were listed";
    EXPECT_FALSE(result.contains(198));
    EXPECT_FALSE(result.contains(253)) << "rules after the look-up did not run";
}

TEST_F(CrossChapterRules, WithoutTheirCodesTheDeveloperRulesNeitherLookUpNorReport)
{
    // Without 197 and 198 nothing reads the table, so its absence is no failure.
    test.db().execute(QStringLiteral("drop table T_CadEmpresa"));
    // Calls the cross-chapter rules directly and not through a run, so an exception from a look-up
    // would reach the test and not be turned into an unfinished result. The database has to be set
    // by hand for that.
    auto critica = TCustomCritica::Cria<ValidatorWithout197And198>(0);
    critica->setDatabase(&test.db());
    EXPECT_NO_THROW(critica->CriticaCruzada(cad(), eco(), atv(), reg()));
    EXPECT_FALSE(critica->reporter().result().contains(197));
    EXPECT_FALSE(critica->reporter().result().contains(198));
    // 253 comes after the place of the developer rules, so its caption shows that the rules went
    // on past them.
    EXPECT_TRUE(critica->reporter().result().contains(253));
}

TEST_F(CrossChapterRules, RulesReportInTheirRunOrder)
{
    // One set of values breaks many rules at once. Technical services of 500 against works of 500
    // bring 58 and, with no main or development revenue, also 194. Staff of 5 against 3 regional
    // persons brings 116, and 5 falling to 4 without severance brings 185. REG.VR212 belongs to
    // the second state, hence 63, which is 62 + 1.
    apply({{"ECO.VC048", "100"}, {"ATV.VG092", "200"}, {"ECO.VB023", "500"}, {"ATV.VH098", "500"}, {"ECO.VA001", "5"},
           {"ECO.VA005", "1000"}, {"ECO.VC047", "1000"}, {"REG.VR284", "60"}, {"REG.VR311", "50"}, {"ECO.VA009", "5"},
           {"ECO.VA010", "4"}, {"REG.VR212", "3"}});
    const ValidationResult result = run();
    ASSERT_TRUE(result.completed);
    // Keeps to the codes of these rules, because a full run may list entries of others, which
    // would break the comparison.
    const auto ofThisRuleSet = [](int c) {
        return c == 51 || c == 58 || c == 59 || (c >= 62 && c <= 120) || c == 133 || c == 134 || (c >= 145 && c <= 147)
            || c == 151 || (c >= 153 && c <= 155) || (c >= 158 && c <= 188) || c == 194 || c == 197 || c == 198
            || (c >= 221 && c <= 249) || c == 253;
    };
    QList<int> reported;
    // entries keeps the order of reporting; sorted() would order by caption and hide what is
    // tested.
    for (const ValidationEntry& entry : result.entries) {
        if (ofThisRuleSet(entry.codigo))
            reported.append(entry.codigo);
    }
    // Cross-chapter rules first, then the regional totals.
    EXPECT_EQ(reported, (QList<int>{51, 58, 108, 116, 120, 133, 134, 145, 151, 177, 185, 186, 194, 253, 63, 117, 118, 119}));
}
