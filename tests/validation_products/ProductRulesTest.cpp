/*
 * Runs the product rules against a table of small companies and compares the reported captions,
 * and for some rows the focus fields, with the expected ones. Each row is stored in an emptied
 * fixture, the whole validation runs, and only the entries of the row's own code are compared, so
 * other rules may report freely. Two further tests look at a complete result: one for a company
 * with no product data, the other for the order in which the rules report. Limits are pinned by
 * pairs of rows on either side of them, so a changed limit needs both rows adjusted.
 */
#include "ProductFixture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// One company and what a single rule should say about it. `values` and `products` are stored
// before the run, and `code` picks the entries to compare. An empty `captions` means that the rule
// must stay silent, not that the check is skipped.
struct RuleCase {
    const char* name;
    FieldValues values;
    std::vector<Product> products;
    int code;
    QStringList captions;           // every entry of that code, in list order
    // Left empty, it switches the focus check off, so rows that only vary the numbers need not
    // repeat the fields.
    QStringList firstFields = {};   // focus references of its first entry
};

// Captions are compared whole, so the leading space, the accents and the punctuation of all these
// constants must match the reported text exactly. Here the parts VG092 to VG096 are added and
// compared with VG097: 10 + 20 + 5 = 35 passes, while 10 + 20 against 31 reports.
const QString k50 = QStringLiteral(" 050: Soma das parcelas dos materiais não confere com o total.");
// The first block has its total in VI155 and the second, under rule 55, in VI210. Each rule must
// ignore the other block's fields, which two rows check by filling only the opposite block.
const QString k54 = QStringLiteral(" 054: Soma das parcelas dos tipos de construções como contratante não confere com o total.");
const QString k55 = QStringLiteral(" 055: Soma das parcelas dos tipos de construções como subcontratada não confere com o total.");
// The tie is sought on contractor plus subcontractor value, and new products take part: 500 and
// 300 + 200 share the top. Ties lower down, such as 500, 300, 300, and ties at zero do not count.
const QString k60 = QStringLiteral(" 060: Capítulo I - Classificação interrompida, pois existem valores iguais entre os códigos de maior valor. Corrija.");
// Costs (VC048) and kinds (VG097) must both be given once an intensive product is present, so
// either one missing is enough for a report. The rows treat 4211.2030, 4299.2010 and 4120.2050 as
// intensive, but not 4211.2020, 4330.2010 or new products.
const QString k61 = QStringLiteral(" 061: Capítulo C2/G - Custos com materiais de construção sem a descrição dos tipos de material ou vice-versa.. Favor retificar ou justificar.");
// The tolerated share depends on the official product with the highest contractor value. With
// 4120.2010 on top, 200 of 1000 passes and 300 reports; with 4221.2010, 400 passes and 450
// reports. Subcontractor value does not count: 100 + 900 loses to a plain 200. New products and
// products without contractor value bring no higher share, so 30% reports there.
const QString k126 = QStringLiteral(" 126: Capítulo C3 item 55 - Valor da depreciação em relação a soma dos capítulos de custos e despesas (C2+C2A+C3). Confirme ou Retifique.");
// Both amounts must stay at or below 1000 for a report; 1000.01 in either one silences the rule,
// and so does a link code such as 01 in OUTFORMASLIG.
const QString k150 = QStringLiteral(" 150: Capítulo B1/H - Não informou valor das obras e/ou serviços e da receita bruta de incorporação de imóveis. Corrija.");
// Revenue of 10.99 still reports and 11 does not, while works of 1 are already enough to silence
// the rule.
const QString k193 = QStringLiteral(" 193: Capítulo B1/H - Empresa não fez incorporação de obras construídas por outras empresas e não executou obras, e/ou serviços da construção. Corrija.");
// Needs revenue and works to be equal and the product list to hold building products alone. One
// painting product or one new product beside them silences the rule, and so does an empty list.
const QString k208 = QStringLiteral(" 208: Capítulos B1/H - Receita bruta de obras e/ou serviços da construção (item 022) igual ao valor das obras e/ou serviços da construção (item 100). Favor retificar ou justificar.");
// 250 of 1000 passes and 251 reports. Without any assets the rule stays silent, whatever the
// depreciation.
const QString k257 = QStringLiteral(" 257: Capítulo C3 item 55 - Valor da depreciação em relação ao ativo imobilizado. Confirme ou Retifique.");
// The caption carries no product code, so two new products give the same text twice and the number
// of entries matters. Code 899999999 lies below the series and is ignored, whereas ABC is
// reported.
const QString k260 = QStringLiteral(" 260: Capítulo I - Código da atividade informado diferente das existentes no questionário - Produto Novo. Favor retificar ou justificar.");

// Both amounts arrive already formatted as currency text. They go into one `arg` call, which fills
// the two placeholders in a single pass. The second is the sum over both product tables and both
// value columns: 600 from the list plus 300 + 100 from a new product gives R$ 1.000,00.
QString caption57(const char* h, const char* soma)
{
    return QStringLiteral(" 057: Capítulos H/I - Total das obras e/ou serviços da construção (%1) diferente da soma das colunas dos tipos de construções (%2). Corrija.")
        .arg(QString::fromUtf8(h), QString::fromUtf8(soma));
}

// The rule makes one entry per product caught, each with its own code, so a row with two matching
// descriptions expects two different captions in product order.
QString caption152(const char* codigo)
{
    return QStringLiteral(" 152: Capitulo I - Essa(s) atividade(s) esta(ão) descrita(s) em outro(s) item(ns) deste capítulo ou não é atividade de obra e/ou serviço da construção (%1). Corrija.")
        .arg(QString::fromLatin1(codigo));
}

QStringList one(const QString& caption)
{
    return {caption};
}

// Depreciation against a base VC052 + VC052E + VC067 - VC055 of 1000: the data module keeps VC067 as the
// sum of chapter C3, depreciation included, so the base is VC052 here.
FieldValues depreciation(const char* vc055)
{
    // VC055 is the only cost in chapter C3 here, so VC067 equals it and the two cancel out: 1000 +
    // 0 + 300 - 300 = 1000. An argument of 300 therefore means exactly 30%.
    return {{"ECO.VC055", vc055}, {"ECO.VC052", "1000"}};
}

const QStringList kFields126 = {"db0C2VC052", "dbC2AVC052E", "db0C3VC067"};

// Rows do not depend on each other, so they can be added or moved freely. Where a rule has a
// limit, keep one row that just passes and one that just fails. In the rows on every part of the
// base, 400 + 400 + 200 makes 1000, so 200 passes and 201 reports; leaving out any one part would
// shrink the base and make the 200 row fail.
std::vector<RuleCase> ruleCases()
{
    // Its code lies in the series that rule 260 reports, but its description matches no pattern of
    // tag 152, so it can stand for a new product wherever rule 152 should keep quiet.
    const Product novo = newProduct("900000000", "Montagem de maquinas sob medida");
    return {
        // 50: materials and their total
        {"materials add up", {{"ATV.VG092", "10"}, {"ATV.VG093", "20"}, {"ATV.VG096", "5"}, {"ATV.VG097", "35"}}, {}, 50, {}},
        {"materials differ by one", {{"ATV.VG092", "10"}, {"ATV.VG095", "20"}, {"ATV.VG097", "31"}}, {}, 50, one(k50),
         {"db00GVG092", "db00GVG093", "db00GVG094", "db00GVG095", "db00GVG096", "db00GVG097"}},
        {"material total without parts", {{"ATV.VG097", "5"}}, {}, 50, one(k50)},
        {"materials empty", {}, {}, 50, {}},
        // 54 and 55: the two blocks of chapter I
        {"first block adds up", {{"ATV.VI101", "100"}, {"ATV.VI154", "50"}, {"ATV.VI155", "150"}}, {}, 54, {}},
        {"first block differs", {{"ATV.VI101", "100"}, {"ATV.VI155", "99"}}, {}, 54, one(k54), {"db00IVI101"}},
        {"first block ignores the second", {{"ATV.VI156", "10"}}, {}, 54, {}},
        {"second block adds up", {{"ATV.VI156", "1"}, {"ATV.VI209", "2"}, {"ATV.VI210", "3"}}, {}, 55, {}},
        // The data module keeps the totals with their parts: a total differs when it was typed afterwards.
        {"second block differs", {{"ATV.VI209", "5"}, {"ATV.VI210", "4"}}, {}, 55, one(k55), {"db00IVI156"}},
        {"second block ignores the first", {{"ATV.VI154", "5"}}, {}, 55, {}},
        // 57: chapter H total against both product columns of both product tables
        {"works total equals the products", {{"ATV.VH100", "1000"}},
         {listProduct("4120.2010", 600), newProduct("900000000", "Montagem de maquinas", 300, 100)}, 57, {}},
        {"works total one above the products", {{"ATV.VH100", "1001"}},
         {listProduct("4120.2010", 600), newProduct("900000000", "Montagem de maquinas", 300, 100)}, 57,
         one(caption57("R$ 1.001,00", "R$ 1.000,00")), {"db00INProduto", "db00HVH098"}},
        {"works total one below the products", {{"ATV.VH100", "999"}}, {listProduct("4120.2010", 500, 500)}, 57,
         one(caption57("R$ 999,00", "R$ 1.000,00"))},
        {"products without works total", {}, {listProduct("4330.2010", 1234567.5)}, 57,
         one(caption57("R$ 0,00", "R$ 1.234.567,50"))},
        // 60: tie at the top of contractor + subcontractor
        {"two products share the top", {}, {listProduct("4120.2010", 500), newProduct("900000000", "Montagem", 300, 200)}, 60,
         one(k60), {"db00IVContratante"}},
        {"a single top product", {}, {listProduct("4120.2010", 500), listProduct("4330.2010", 499)}, 60, {}},
        {"a tie below the top", {}, {listProduct("4120.2010", 500), listProduct("4330.2010", 300), listProduct("4330.2020", 300)},
         60, {}},
        {"a tie at zero", {}, {listProduct("4120.2010", 0), listProduct("4330.2010", 0)}, 60, {}},
        {"no products", {}, {}, 60, {}},
        // 61: material-intensive products need material costs and their kinds
        {"intensive product without costs or kinds", {}, {listProduct("4211.2030", 100)}, 61, one(k61),
         {"db0C2VC048", "db00GVG097", "db00IVContratante"}},
        {"intensive product without kinds", {{"ECO.VC048", "100"}}, {listProduct("4299.2010", 100)}, 61, one(k61)},
        {"intensive product without costs", {{"ATV.VG097", "100"}}, {listProduct("4120.2050", 100)}, 61, one(k61)},
        {"intensive product with costs and kinds", {{"ECO.VC048", "100"}, {"ATV.VG097", "100"}}, {listProduct("4211.2030", 100)},
         61, {}},
        {"other products without costs", {}, {listProduct("4211.2020", 100), listProduct("4330.2010", 100)}, 61, {}},
        {"new products without costs", {}, {novo}, 61, {}},
        // 126: depreciation against the base, by the top official product
        {"railways at 30%", depreciation("300"), {listProduct("4211.2020", 100)}, 126, {}},
        {"residential buildings at 30%", depreciation("300"), {listProduct("4120.2010", 100)}, 126, one(k126),
         kFields126},
        {"residential buildings at 20%", depreciation("200"), {listProduct("4120.2010", 100)}, 126, {}},
        {"power plants at 40%", depreciation("400"), {listProduct("4221.2010", 100)}, 126, {}},
        {"power plants at 45%", depreciation("450"), {listProduct("4221.2010", 100)}, 126, one(k126)},
        {"earthworks at 30%", depreciation("300"), {listProduct("4313.2010", 100)}, 126, {}},
        {"no official product at 30%", depreciation("300"), {novo}, 126, one(k126)},
        {"no product at 20%", depreciation("200"), {}, 126, {}},
        {"top by contractor value only", depreciation("300"),
         {listProduct("4221.2010", 100, 900), listProduct("4120.2010", 200)}, 126, one(k126)},
        {"first of equal top values wins", depreciation("300"),
         {listProduct("4221.2010", 500), listProduct("4299.2010", 500)}, 126, {}},
        {"products without contractor value", depreciation("300"), {listProduct("4221.2010", 0, 500)}, 126, one(k126)},
        {"every part of the base counts",
         {{"ECO.VC047", "400"}, {"ECO.VC052A", "400"}, {"ECO.VC053", "200"}, {"ECO.VC055", "201"}},
         {listProduct("4120.2010", 100)}, 126, one(k126)},
        {"every part of the base at 20%",
         {{"ECO.VC047", "400"}, {"ECO.VC052A", "400"}, {"ECO.VC053", "200"}, {"ECO.VC055", "200"}},
         {listProduct("4120.2010", 100)}, 126, {}},
        // 150: neither development revenue nor works above 1000
        {"both at 1000", {{"ECO.VB022A", "1000"}, {"ATV.VH100", "1000"}}, {}, 150, one(k150),
         {"db0B1VB022A", "db00HVH098", "db00HVH099", "db004OUTFORMASLIG"}},
        {"both at 1000 without other link", {{"ECO.VB022A", "1000"}, {"ATV.VH100", "1000"}, {"CAD.OUTFORMASLIG", ""}}, {}, 150,
         one(k150)},
        {"development revenue 1000.01", {{"ECO.VB022A", "1000.01"}, {"ATV.VH100", "1000"}}, {}, 150, {}},
        {"works 1000.01", {{"ECO.VB022A", "1000"}, {"ATV.VH100", "1000.01"}}, {}, 150, {}},
        {"other link", {{"CAD.OUTFORMASLIG", "01"}}, {}, 150, {}},
        // 152: descriptions of new products against the patterns of tag 152
        {"new product described as earthworks", {}, {newProduct("900000000", "Terraplenagem do lote")}, 152,
         one(caption152("900000000")), {"db00INProduto"}},
        {"new product of its own", {}, {novo}, 152, {}},
        {"two new products caught",
         {},
         {newProduct("900000000", "Pintura da parede e do teto."), newProduct("900000001", "Montagem de maquinas"),
          newProduct("900000002", "ALUGUEL DE EQUIPAMENTOS")},
         152,
         {caption152("900000000"), caption152("900000002")}},
        {"list products are not examined", {}, {listProduct("4120.2010", 100)}, 152, {}},
        // 260: every new product is justified
        {"one new product", {}, {novo}, 260, one(k260), {"db00INProduto"}},
        {"two new products", {}, {novo, newProduct("900000001", "Montagem de formas")}, 260, {k260, k260}},
        {"new product coded below the series", {}, {newProduct("899999999", "Montagem de formas")}, 260, {}},
        {"new product coded with letters", {}, {newProduct("ABC", "Montagem de formas")}, 260, one(k260)},
        {"list products only", {}, {listProduct("4120.2010", 100)}, 260, {}},
        // 193: no development revenue and no works
        {"development revenue 10", {{"ECO.VB022A", "10"}}, {}, 193, one(k193),
         {"db0B1VB022A", "db00INProduto", "db004OUTFORMASLIG"}},
        {"development revenue 10.99", {{"ECO.VB022A", "10.99"}}, {}, 193, one(k193)},
        {"development revenue 11", {{"ECO.VB022A", "11"}}, {}, 193, {}},
        {"works of 1", {{"ATV.VH100", "1"}}, {}, 193, {}},
        {"other link for 193", {{"CAD.OUTFORMASLIG", "02"}}, {}, 193, {}},
        // 208: only building products and revenue equal to the works
        {"only buildings with revenue equal to works", {{"ECO.VB022", "5000"}, {"ATV.VH100", "5000"}},
         {listProduct("4120.2010", 3000), listProduct("4120.2050", 2000)}, 208, one(k208),
         {"db0B1VB022", "db00HVH100", "db00IVContratante"}},
        {"only buildings with other revenue", {{"ECO.VB022", "5001"}, {"ATV.VH100", "5000"}}, {listProduct("4120.2010", 5000)},
         208, {}},
        {"buildings and painting", {{"ECO.VB022", "5000"}, {"ATV.VH100", "5000"}},
         {listProduct("4120.2010", 3000), listProduct("4330.2010", 2000)}, 208, {}},
        {"buildings and a new product", {{"ECO.VB022", "5000"}, {"ATV.VH100", "5000"}},
         {listProduct("4120.2010", 3000), newProduct("900000000", "Montagem", 2000)}, 208, {}},
        {"only new products", {{"ECO.VB022", "5000"}, {"ATV.VH100", "5000"}}, {newProduct("900000000", "Montagem", 5000)}, 208,
         {}},
        {"no products with revenue equal to works", {{"ECO.VB022", "5000"}, {"ATV.VH100", "5000"}}, {}, 208, {}},
        // 257: depreciation against fixed assets
        {"depreciation at a quarter of the assets", {{"ECO.VE089A", "1000"}, {"ECO.VC055", "250"}}, {}, 257, {}},
        {"depreciation above a quarter", {{"ECO.VE089A", "1000"}, {"ECO.VC055", "251"}}, {}, 257, one(k257),
         {"db0C3VC055", "db0E3VE089A"}},
        {"depreciation without assets", {{"ECO.VC055", "10"}}, {}, 257, {}},
    };
}

class ProductRules : public ProductFixture {};
}

TEST_F(ProductRules, EachRuleReportsItsCondition)
{
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so without this the values and products of earlier rows
        // would add to the sums of the present one.
        reset();
        putAll(c.values);
        addProducts(c.products);
        const ValidationResult result = run();
        // A run that broke off could lack entries and satisfy the rows that expect silence. The
        // assertion leaves the whole test, so the rows after a failed run are not tried.
        ASSERT_TRUE(result.completed) << result.failure.toStdString();
        EXPECT_EQ(captionsOf(result, c.code), c.captions);
        if (!c.firstFields.isEmpty()) {
            const ValidationEntry* first = firstOf(result, c.code);
            // Guards the dereference below: a rule that did not report has no first entry.
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->campos, c.firstFields);
        }
    }
}

TEST_F(ProductRules, AnEmptyActivityChapterAsksOnlyForWorksOrDevelopment)
{
    const ValidationResult result = run();
    // Has to come before the checks for absence, which a run that stopped early would pass for the
    // wrong reason.
    ASSERT_TRUE(result.completed);
    // Together with 150 and 193 below, these are all the product codes that the order test lists,
    // so each one is settled for the empty company.
    for (int codigo : {50, 54, 55, 57, 60, 61, 126, 152, 208, 257, 260})
        EXPECT_FALSE(result.contains(codigo)) << codigo;
    EXPECT_EQ(captionsOf(result, 150), QStringList{k150});
    EXPECT_EQ(captionsOf(result, 193), QStringList{k193});
}

TEST_F(ProductRules, ReportsFollowTheOrderOfTheRuleSet)
{
    // Each value sets off a chosen rule: totals without parts for 50, 54 and 55, and depreciation
    // of 30 on assets of 100 for 257. The same 30 is the only cost entered, which brings 126 as
    // well. No works or revenue are given, so 150 and 193 follow.
    putAll({{"ATV.VG097", "1"},
            {"ATV.VI155", "1"},
            {"ATV.VI210", "1"},
            {"ECO.VE089A", "100"},
            {"ECO.VC055", "30"}});
    // The single product serves three rules: its value has no works total against it (57), its
    // description matches a pattern (152) and it is new (260).
    addProduct(newProduct("900000000", "Terraplenagem do lote"));
    const ValidationResult result = run();
    ASSERT_TRUE(result.completed);
    // Used only as a filter, because `run()` also brings entries of rules outside this group. The
    // sequence is that of the rule set, not numeric: 260 comes before 193.
    const QList<int> productCodes = {50, 54, 55, 57, 60, 61, 126, 150, 152, 260, 193, 208, 257};
    QList<int> reported;
    for (const ValidationEntry& entry : result.entries) {
        if (productCodes.contains(entry.codigo))
            reported.append(entry.codigo);
    }
    // Rules 60, 61 and 208 are absent because one product cannot tie, a new product is not an
    // intensive one, and there is no building product.
    EXPECT_EQ(reported, (QList<int>{50, 54, 55, 57, 126, 150, 152, 260, 193, 257}));
    // Product rules come last in a run.
    EXPECT_EQ(result.entries.last().codigo, 257);
}
