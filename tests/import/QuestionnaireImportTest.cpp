/*
 * Runs questionnaire and product files through the import and checks what it leaves behind: table
 * rows, log lines and the result's counts. CsvLine builds a questionnaire line that passes without
 * complaint, so a test changes just the positions it is about. importLines writes the lines to a
 * file and imports it, and cad, eco, value and rows then read the tables back. An imported
 * questionnaire has one row in each of InfCad, InfEco, InfAtv and InfReg, and a product line needs
 * its company's questionnaire to be there first. Rows stay between the imports of one test, so the
 * order of those calls matters.
 */
#include "ImportFixture.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <gtest/gtest.h>

namespace {
// The root CsvLine::questionnaire() uses when it is given none; the two must stay equal, or the
// lookups by kRoot find no row.
const QString kRoot = QStringLiteral("11222333");
const QString kHyphens = QString(73, QLatin1Char('-'));

class QuestionnaireImportTest : public ImportFixture {};

bool contains(const QStringList& lines, const QString& line)
{
    return lines.contains(line);
}
}

TEST_F(QuestionnaireImportTest, AValidQuestionnaireIsWrittenWithItsComputedColumns)
{
    const QuestionnaireImport::Result result = importLines({CsvLine::questionnaire().text()});
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(result.questionnairesRead, 1);
    EXPECT_EQ(result.questionnairesImported, 1);
    // messages() leaves out the routine lines: it is empty here although the log itself holds more
    // than 270.
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    // Guards the fixed indexes below. Two lines open the record and each position then takes one
    // line, so position n is at log[n + 1]: position 6 at log[7], position 265 at log[266].
    ASSERT_GE(log.size(), 270);
    EXPECT_EQ(log[0], kHyphens);
    EXPECT_EQ(log[1], QStringLiteral("-----------Inicializando a importação da empresa: 1"));
    EXPECT_EQ(log[2], QStringLiteral("   Posição: 1 - Variável: TIPOREG - Valor: 0"));
    EXPECT_EQ(log[3], QStringLiteral("   Posição: 2 - Variável: EMPRESA - Valor: 11222333"));
    EXPECT_EQ(log[7], QStringLiteral("   Posição: 6 - Variável: SIGLAUF - Valor: SP"));
    EXPECT_EQ(log[266], QStringLiteral("   Posição: 265 - Variável: VC055A - Valor: 7"));
    // Comparing the whole tail also proves that nothing follows the summary: 267 lines before it
    // and these six make 273.
    EXPECT_EQ(log.mid(267), (QStringList{QString(), indented(QStringLiteral("Dados gravados para a empresa: 11222333")), QString(),
                                         QString(), QString(), indented(QStringLiteral("Importação concluída com sucesso!"))}));

    // Codes are compared as text, so leading zeros as in "0001" and "05" must survive. The long
    // district codes are composed: 3550308050000 is state 35, municipality 50308, district 05 and
    // then 0000, while Pinheiros, district 15, gives 3550308150000.
    const std::vector<std::pair<const char*, QVariant>> expected = {
        {"ANOPESQ", "2024"}, {"SUFXCNPJ", "0001"}, {"DVCNPJ", "81"}, {"RAZAO", "CONSTRUTORA ALFA LTDA"},
        {"RAZAOALT", "CONSTRUTORA ALFA LTDA"}, {"RAIZALT", "11222333"}, {"SUFXALT", "0001"}, {"DVALT", "81"},
        {"MARCAERRO", "E"}, {"IND_IMPORTADO", 1}, {"NOMEMAQ", workstation()}, {"SIGLAUF", "SP"}, {"CODUFEMP", "35"},
        {"UF", "35"}, {"MUNICIP", "São Paulo"}, {"CODMUNEMP", "50308"}, {"NDISTREMP", "Sé"}, {"CODDISTREMP", "05"},
        {"BAIRRO", "LIBERDADE"}, {"CODBAIRROEMP", "3550308050000"}, {"DESC_LOG", "Rua"}, {"NUMLOG", "123"},
        {"CODUFUC", "35"}, {"CODMUNUC", "50308"}, {"NDISTRUC", "Pinheiros"}, {"CODDISTRUC", "15"},
        {"BAIRROUC", "PINHEIROS"}, {"CODBAIRROUC", "3550308150000"}, {"NOMLOGUC", "PAULISTA"}, {"COMPLUC", "ANDAR 5"},
        {"DESC_LOG_UC", "Avenida"}, {"MESOCOR", ""}, {"CNPJLIG1", ""}, {"OUTFORMASLIG", "00"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(cad(kRoot, QString::fromLatin1(column)), value) << column;

    // Numeric columns are compared as doubles, apart from the text columns checked after them.
    // VA004 is a sum: VA001 gives 10 of its 60, and the two positions after it give the other 50.
    const std::vector<std::pair<const char*, double>> numbers = {
        {"VA001", 10}, {"VA004", 60}, {"VA020", 60}, {"VA008", 600000}, {"VC040", 600000}, {"VC046", 600000},
        // Net revenue: 1,000,000 + 50,000 + 20,000 less the deductions 10,000 + 5,000 + 1,000.
        {"VB030", 1054000}, {"VC055A", 7}, {"VC067", 7}, {"VE074", 0},
    };
    for (const auto& [column, value] : numbers)
        EXPECT_DOUBLE_EQ(eco(kRoot, QString::fromLatin1(column)).toDouble(), value) << column;
    EXPECT_EQ(eco(kRoot, QStringLiteral("VC065A1")), QVariant(QStringLiteral("OUTROS CUSTOS")));
    // VB320 holds a code as text, so the expected value is the string "0" and not a number. A
    // blank position 70 would store null instead.
    EXPECT_EQ(eco(kRoot, QStringLiteral("VB320")), QVariant(QStringLiteral("0")));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("InfAtv"), kRoot, QStringLiteral("VG097")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("InfReg"), kRoot, QStringLiteral("VR318")).toDouble(), 0.0);
    EXPECT_EQ(rows(QStringLiteral("InfAtv"), kRoot), 1);
    EXPECT_EQ(rows(QStringLiteral("InfReg"), kRoot), 1);
}

// Each case: a questionnaire whose positions were changed, the columns written and a message the log shows.
TEST_F(QuestionnaireImportTest, FieldsThatFailAreLoggedAndStoredCorrected)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, QString>> changes;
        std::vector<std::pair<const char*, QVariant>> stored;   // "ECO." for the economic row
        QString message;                                        // a whole log line, or empty
        QString root = {};                                      // one of its own when empty
    };
    // The name has 63 characters, and its first 55 end with the space after CENTRAL. The stored
    // text and the log line must both keep that trailing space, because they are compared exactly.
    const QString longName = QStringLiteral("CONSTRUTORA DE OBRAS CIVIS E PESADAS DO BRASIL CENTRAL LIMITADA");
    // A bad field is corrected in its own way and the rest of the record is still written. The
    // point in "1.234" fails the whole number, so VA001 becomes 0 and the sum VA004 falls from 60
    // to 50. Check digits are worked out again: 81 belongs to root 11222333 with 0001, which is
    // why that case fixes its root. Position 43 has no say in UF, which stays 35 for SP even when
    // the file gives 99.
    const std::vector<Case> cases = {
        {"text longer than its size",
         {{5, longName}},
         {{"RAZAO", longName.left(55)}, {"RAZAOALT", longName.left(55)}},
         QStringLiteral(" - Valor truncado: ") + longName.left(55)},
        {"number with a thousands point",
         {{53, "1.234"}},
         {{"ECO.VA001", 0.0}, {"ECO.VA004", 50.0}},
         QStringLiteral("   Dados na posição 53 para inclusão no campo (VA001) deve ser numérico mas possui caracter(es) "
                        "alfanumérico(s). Será gravado zero para este campo. Valor Informado: 1.234")},
        {"unknown activity code",
         {{17, "9999"}},
         {{"CNAE", QVariant()}, {"DVCNAE", QVariant()}},
         QStringLiteral("   Dados na posição 17 para inclusão no campo (CNAE) está fora da faixa válida ou não consta na base de "
                        "dados. Valor Informado: 9999 será gravado nulo para este campo")},
        {"wrong check digits",
         {{4, "18"}},
         {{"DVCNPJ", "81"}, {"DVALT", "81"}},
         QStringLiteral("   Dados na posição 4 para inclusão no campo (DVCNPJ) está fora da faixa válida ou não consta na base "
                        "de dados. Valor Informado: 18 será gravado 81 para este campo"),
         QStringLiteral("11222333")},
        {"municipality and district in other spellings",
         {{7, "SÃO PAULO"}, {8, "sant'ana"}, {13, "Sant'Ana"}},
         {{"MUNICIP", "São Paulo"}, {"NDISTREMP", "Sant'Ana"}, {"CODDISTREMP", "10"}, {"BAIRRO", "SANT'ANA"},
          {"CODBAIRROEMP", "3550308100000"}},
         {}},
        {"municipality with an apostrophe, outside the district cities",
         {{6, "ro"}, {7, "ALTA FLORESTA D'OESTE"}, {8, "Distrito D'Oeste"}, {14, "76870000"}, {15, "69"}, {5, "Obras D'Ávila"}},
         {{"SIGLAUF", "RO"}, {"CODUFEMP", "11"}, {"UF", "11"}, {"MUNICIP", "Alta Floresta D'Oeste"}, {"CODMUNEMP", "00015"},
          {"NDISTREMP", "Distrito D'Oeste"}, {"CODDISTREMP", "05"}, {"RAZAO", "OBRAS D'ÁVILA"}, {"CEP", "76870000"}},
         {}},
        {"unknown municipality and district",
         {{7, "Atlântida"}, {8, "Centro"}},
         {{"MUNICIP", ""}, {"CODMUNEMP", ""}, {"NDISTREMP", "Centro"}},
         QStringLiteral("   Dados na posição 7 para inclusão no campo (MUNICIP) está fora da faixa válida ou não consta na base "
                        "de dados. Valor Informado: Atlântida será gravado nulo para este campo")},
        {"district São Paulo does not have",
         {{8, "Copacabana"}},
         {{"NDISTREMP", ""}, {"CODDISTREMP", "05"}},
         QStringLiteral("   Dados na posição 8 para inclusão no campo (NDISTREMP) está fora da faixa válida ou não consta na "
                        "base de dados. Valor Informado: Copacabana será gravado nulo para este campo")},
        {"street types and state in other cases",
         {{6, "sp"}, {9, "AVENIDA"}, {25, "caminho"}},
         {{"SIGLAUF", "SP"}, {"DESC_LOG", "Avenida"}, {"DESC_LOG_UC", QVariant()}},
         {}},
        {"street numbers",
         {{11, " 45 "}, {27, "12A"}},
         {{"NUMLOG", "45"}, {"NUMLOGUC", "S/N"}},
         {}},
        {"state code follows the head office's state",
         {{43, "99"}},
         {{"UF", "35"}},
         {}},
        {"telephone with a hyphen",
         {{16, "3333-4444"}},
         {{"TELEFONE", ""}},
         QStringLiteral("   Dados na posição 16 para inclusão no campo (TELEFONE) não deve possuir caracteres alfanuméricos. "
                        "O valor será gravado vazio para este campo. Valor Informado: 3333-4444")},
        {"blank codes",
         {{35, ""}, {14, ""}, {70, ""}},
         {{"SITCAD", QVariant()}, {"CEP", QVariant()}, {"ECO.VB320", QVariant()}},
         {}},
    };
    // Advances only for cases without a root of their own, giving 30000001, 30000002 and so on.
    // The roots must be eight characters long and differ from each other, because the rows of
    // earlier cases are still there and a known root is refused.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString root = c.root.isEmpty() ? QStringLiteral("3000%1").arg(++n, 4, 10, QLatin1Char('0')) : c.root;
        CsvLine line = CsvLine::questionnaire(root);
        for (const auto& [position, text] : c.changes)
            line.set(position, text);
        const QuestionnaireImport::Result result = importLines({line.text()});
        // Even a questionnaire with failing fields counts as imported; the failure shows in the
        // log and in the stored values.
        EXPECT_EQ(result.questionnairesImported, 1) << log.join('\n').toStdString();
        for (const auto& [column, expected] : c.stored) {
            const QString name = QString::fromLatin1(column);
            // The prefix only selects the table: "ECO.VA001" is looked up as VA001 in the economic
            // row, a name without it in InfCad.
            const QVariant stored = name.startsWith(QLatin1String("ECO.")) ? eco(root, name.mid(4)) : cad(root, name);
            // The type of the expected value picks the comparison. Numbers are compared as
            // doubles; text and null are compared as variants, which keeps null apart from empty
            // text: the telephone with a hyphen is stored as "", a blank CEP as null.
            if (expected.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(stored.toDouble(), expected.toDouble()) << column;
            else
                EXPECT_EQ(stored, expected) << column;
        }
        // A case without a message checks the stored columns alone and says nothing about the log.
        if (!c.message.isEmpty())
            EXPECT_TRUE(contains(log, c.message)) << messages().join('\n').toStdString();
    }
}

TEST_F(QuestionnaireImportTest, StaffTotalIsTheSumOfPositions53To55)
{
    // 7 + 35 = 42: the empty position 54 adds nothing to the sum, yet its own column VA002 is
    // stored as null and not as 0.
    importLines({CsvLine::questionnaire().set(53, "7").set(54, "").set(55, "35").text()});
    EXPECT_DOUBLE_EQ(eco(kRoot, QStringLiteral("VA004")).toDouble(), 42.0);
    EXPECT_TRUE(eco(kRoot, QStringLiteral("VA002")).isNull());
}

// An imported company and a typed one agree: the data module, recomputing the revenue total from the
// imported parts, finds the value the import stored.
TEST_F(QuestionnaireImportTest, RevenueTotalMatchesTheDataModule)
{
    importLines({CsvLine::questionnaire().set(74, "3000").set(79, "777").text()});
    const double imported = eco(kRoot, QStringLiteral("VB030")).toDouble();
    // Starting from the usual 1,054,000, position 74 adds 3,000. Position 79 held a deduction of
    // 5,000, which is given back before the new 777 is taken off: 1,061,223.
    EXPECT_DOUBLE_EQ(imported, 1054000.0 + 3000.0 + 5000.0 - 777.0);

    DbUtils::ClearDatabaseDefault();
    ScriptedInteraction ui;
    TDmquestionario dm(&db(), &ui);
    dm.AbreEmpresa(kRoot);
    // The value is moved up by one and then back. This makes the data module work out the total
    // again, while the parts end exactly as they were imported, so the total must return to the
    // imported one.
    const double vb022 = dm.qryEco->number(QStringLiteral("VB022"));
    dm.qryEco->setValue(QStringLiteral("VB022"), vb022 + 1);
    dm.qryEco->setValue(QStringLiteral("VB022"), vb022);
    EXPECT_DOUBLE_EQ(dm.qryEco->number(QStringLiteral("VB030")), imported);
    dm.FechaEmpresa();
}

TEST_F(QuestionnaireImportTest, RefusedQuestionnairesWriteNothing)
{
    importLines({CsvLine::questionnaire().text()});
    // Marks the stored row: if the refused questionnaire were written after all, its own RAZAO
    // would replace ANTES.
    db().execute(QStringLiteral("update InfCad set RAZAO = 'ANTES' where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});

    // The last line is refused only because the third has already been written when it is read, so
    // a repetition within one file is treated like a company from an earlier import.
    const QuestionnaireImport::Result result = importLines({
        CsvLine::questionnaire().text(),                                     // already there
        CsvLine::questionnaire(QStringLiteral("1234567")).text(),            // 7 characters
        CsvLine::questionnaire(QStringLiteral("44555666")).text(),           // new
        CsvLine::questionnaire(QStringLiteral("44555666")).text(),           // twice in the file
    });
    EXPECT_EQ(result.questionnairesRead, 4);
    EXPECT_EQ(result.questionnairesImported, 1);
    // The whole list is compared, so the complaints must come in file order and no other may join
    // them.
    EXPECT_EQ(messages(), (QStringList{
                              QStringLiteral("   A Empresa 11222333 ) já possui questionário cadastrado. Caso deseje importar os dadaso "
                                             "da empresa exclua o questionário e tente novamente."),
                              QStringLiteral("   A Raiz do CNPJ da Empresa deve ter 8 posições. A empresa(1234567) não foi importada!"),
                              QStringLiteral("   A Empresa 44555666 ) já possui questionário cadastrado. Caso deseje importar os dadaso "
                                             "da empresa exclua o questionário e tente novamente."),
                          }));
    // A refusal is not a restriction: the summary gives the counts without the sentence about
    // restrictions.
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação concluída parcialmente. Questionários importados 1 do total de 4")));
    EXPECT_EQ(cad(kRoot, QStringLiteral("RAZAO")), QVariant(QStringLiteral("ANTES")));
    EXPECT_EQ(rows(QStringLiteral("InfEco"), QStringLiteral("1234567")), 0);
    // Two rows: the company imported first and 44555666.
    EXPECT_EQ(rows(QStringLiteral("InfCad")), 2);
    EXPECT_EQ(rows(QStringLiteral("InfEco")), 2);
}

// A record that fails in the database leaves none of its four rows; the records around it stay.
TEST_F(QuestionnaireImportTest, AFailingRecordIsRolledBackAndTheOthersStay)
{
    // In SQLite, raise(abort) undoes just the failing insert and leaves an open transaction open.
    // The company's rows in the other tables therefore vanish only if the import itself rolls the
    // record back.
    db().execute(QStringLiteral("create trigger falha before insert on InfReg when new.EMPRESA = '22222222' "
                                "begin select raise(abort, 'falha simulada no disco'); end"));
    // Two different failures. 22222222 is stopped by the trigger; 33333333 carries a number of 400
    // nines, far above the largest double, about 1.8e308. Such a record is dropped whole, unlike a
    // field with a wrong character, which is stored as zero.
    const QuestionnaireImport::Result result = importLines({
        CsvLine::questionnaire(QStringLiteral("11111111")).text(),
        CsvLine::questionnaire(QStringLiteral("22222222")).text(),
        CsvLine::questionnaire(QStringLiteral("33333333")).set(60, QString(400, QLatin1Char('9'))).text(),
        CsvLine::questionnaire(QStringLiteral("44444444")).text(),
    });
    EXPECT_EQ(result.questionnairesImported, 2);
    // All four tables must agree: 11111111 and 44444444 have one row in each, the failed companies
    // none in any.
    for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")}) {
        EXPECT_EQ(rows(table), 2) << table.toStdString();
        EXPECT_EQ(rows(table, QStringLiteral("22222222")), 0) << table.toStdString();
        EXPECT_EQ(rows(table, QStringLiteral("33333333")), 0) << table.toStdString();
    }
    const qsizetype at = log.indexOf(indented(QStringLiteral("Ocorreu um erro na importação e não foram gravados os dados para a empresa: 22222222")));
    // indexOf gives -1 when the line is missing, and the checks below also read the line before
    // it. The error is logged as a block: an empty line, the company, the advice, then the
    // database's own text.
    ASSERT_GE(at, 1);
    EXPECT_EQ(log[at - 1], QString());
    EXPECT_EQ(log[at + 1], indented(QStringLiteral("Por favor, verifique se o layout do arquivo está correto.")));
    EXPECT_TRUE(log[at + 2].startsWith(QStringLiteral("   Mensagem de erro para o suporte: "))) << log[at + 2].toStdString();
    EXPECT_TRUE(log[at + 2].contains(QStringLiteral("falha simulada no disco")));
    EXPECT_TRUE(contains(log, indented(QStringLiteral("Ocorreu um erro na importação e não foram gravados os dados para a empresa: 33333333"))));
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação concluída parcialmente. Questionários importados 2 do total de 4")));
}

TEST_F(QuestionnaireImportTest, ProductsOfTheListAndNewProducts)
{
    // The second field chooses the kind, 0 for a listed product and 1 for a new one. A first field
    // of 2 is still read as a product line. The code 4120.9999 is not in the list and company
    // 99999999 has no questionnaire, so those two lines write no row.
    const QuestionnaireImport::Result result = importLines({
        CsvLine::questionnaire().text(),
        QStringLiteral("1;0;11222333;4120.2010;500;300"),
        QStringLiteral("1;0;11222333;4120.9999;10;10"),
        QStringLiteral("2;1;11222333;9999.0001;100;;Pontes estaiadas"),
        QStringLiteral("1;0;99999999;4120.2010;1;1"),
    });
    // The two products left out do not spoil the result: complete() stays true, since the
    // questionnaire was imported and no field failed.
    EXPECT_TRUE(result.complete());
    const ResultSet zena = db().select(QStringLiteral("select * from InfProdZena"));
    ASSERT_EQ(zena.size(), 1);
    EXPECT_EQ(zena.value(0, QStringLiteral("CODPROD")), QVariant(QStringLiteral("4120.2010")));
    // The line for this product ends after its two values and carries no name, so the name stored
    // here comes from the product list.
    EXPECT_EQ(zena.value(0, QStringLiteral("NPRODUTO")), QVariant(QStringLiteral("Construção de edifícios residenciais")));
    EXPECT_DOUBLE_EQ(zena.value(0, QStringLiteral("VCONTRATANTE")).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(zena.value(0, QStringLiteral("VSUBCONTRATADA")).toDouble(), 300.0);
    EXPECT_EQ(zena.value(0, QStringLiteral("IND_IMPORTADO")).toInt(), 1);
    EXPECT_EQ(zena.value(0, QStringLiteral("ANOPESQ")), QVariant(QStringLiteral("2024")));
    const ResultSet novo = db().select(QStringLiteral("select * from InfProdNovo"));
    ASSERT_EQ(novo.size(), 1);
    EXPECT_EQ(novo.value(0, QStringLiteral("NPRODUTO")), QVariant(QStringLiteral("Pontes estaiadas")));
    // The empty field between the two semicolons is stored as null, not as 0.
    EXPECT_TRUE(novo.value(0, QStringLiteral("VSUBCONTRATADA")).isNull());
    EXPECT_EQ(novo.value(0, QStringLiteral("IND_IMPORTADO")).toInt(), 1);

    EXPECT_TRUE(contains(log, QStringLiteral("-----------Inicializando a importação do produto (ZENA) da empresa: 11222333")));
    EXPECT_TRUE(contains(log, QStringLiteral("-----------Inicializando a importação do produto (NOVO) da empresa: 11222333")));
    EXPECT_TRUE(contains(log, indented(QStringLiteral("Produto(ZENA): 4120.2010 gravado para a empresa: 11222333"))));
    EXPECT_TRUE(contains(log, indented(QStringLiteral("Produto(NOVO): 9999.0001 gravado para a empresa: 11222333"))));
    const qsizetype missing =
        log.indexOf(indented(QStringLiteral("Produto(ZENA): 4120.9999 não existe na ProdList e não será importado para a empresa: 11222333")));
    // Rules out -1 and 0 before the neighbours are read; the message must stand between two empty
    // lines.
    ASSERT_GT(missing, 0);
    EXPECT_EQ(log[missing - 1], QString());
    EXPECT_EQ(log[missing + 1], QString());
    EXPECT_TRUE(contains(log, QStringLiteral("   Não existe questionário recepcionado para a Empresa 99999999. O produto não será importado.")));
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação concluída com sucesso!")));
}

// The origin tells the two kinds apart: 0 is a product of the list, anything else (a blank origin
// too) a new product; a number field holding "null" with blanks around is null.
TEST_F(QuestionnaireImportTest, OnlyOriginZeroIsAListProduct)
{
    // The origin is compared by value, so "00" is zero and makes a listed product, while an empty
    // origin and " null " both make new ones. None of these spellings counts as an error: the
    // import is complete and without complaints.
    const QuestionnaireImport::Result result = importLines({
        CsvLine::questionnaire().set(56, QStringLiteral(" null ")).text(),
        QStringLiteral("1;;11222333;9999.0002;10;20;Galpões"),
        QStringLiteral("1; null ;11222333;9999.0003;1;2;Silos"),
        QStringLiteral("1;00;11222333;4120.2010;5; null "),
    });
    EXPECT_TRUE(result.complete()) << log.join('\n').toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_TRUE(eco(QStringLiteral("11222333"), QStringLiteral("VA005")).isNull());
    // Position 56 usually adds 100,000 to this sum; as null it adds nothing, so 600,000 becomes
    // 500,000.
    EXPECT_DOUBLE_EQ(eco(QStringLiteral("11222333"), QStringLiteral("VA008")).toDouble(), 500000.0);
    // The order by clause fixes which row is 0 and which is 1; without it SQLite promises no
    // order.
    const ResultSet novo = db().select(QStringLiteral("select CODPROD, NPRODUTO from InfProdNovo order by CODPROD"));
    ASSERT_EQ(novo.size(), 2);
    EXPECT_EQ(novo.value(0, QStringLiteral("NPRODUTO")), QVariant(QStringLiteral("Galpões")));
    EXPECT_EQ(novo.value(1, QStringLiteral("NPRODUTO")), QVariant(QStringLiteral("Silos")));
    EXPECT_TRUE(contains(log, indented(QStringLiteral("Produto(NOVO): 9999.0002 gravado para a empresa: 11222333"))));
    const ResultSet zena = db().select(QStringLiteral("select VSUBCONTRATADA from InfProdZena"));
    ASSERT_EQ(zena.size(), 1);
    EXPECT_TRUE(zena.value(0, QStringLiteral("VSUBCONTRATADA")).isNull());
}

TEST_F(QuestionnaireImportTest, AProductFieldThatFailsMarksRestrictions)
{
    // A decimal comma makes "1,5" fail as a number. The product row is still written, but the
    // failure is carried into the result, so the summary for the questionnaires mentions
    // restrictions.
    const QuestionnaireImport::Result result = importLines({
        CsvLine::questionnaire().text(),
        QStringLiteral("1;0;11222333;4120.2010;1,5;300"),
    });
    EXPECT_TRUE(result.restrictions);
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(rows(QStringLiteral("InfProdZena")), 1);
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Todos os questionários foram importados, mas possuem restrições. Verifique nas mensagens acima.")));
}

TEST_F(QuestionnaireImportTest, OnlyProductRecordsImportNoQuestionnaire)
{
    importLines({CsvLine::questionnaire().text()});
    // The company comes from the import before, so the product finds it and is written. The
    // summary counts questionnaires only, and with none read it says that none was imported.
    const QuestionnaireImport::Result result = importLines({QStringLiteral("1;0;11222333;4120.2010;500;300")});
    EXPECT_EQ(result.questionnairesRead, 0);
    EXPECT_EQ(rows(QStringLiteral("InfProdZena")), 1);
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Nenhum questionário foi importado. Verifique se o arquivo está no leiaute correto.")));
}

TEST_F(QuestionnaireImportTest, SummaryLines)
{
    struct Case {
        int read;
        int imported;
        bool restrictions;
        const char* line;
    };
    // With nothing read, the last line is chosen whatever the restrictions are. The order of the
    // table matters further down, where cases[4] is used by its index.
    const std::vector<Case> cases = {
        {3, 3, true, "Todos os questionários foram importados, mas possuem restrições. Verifique nas mensagens acima."},
        {3, 3, false, "Importação concluída com sucesso!"},
        {3, 1, true, "Importação concluída parcialmente. Questionários importados 1 do total de 3. Um ou mais questionários possuem restrições verifique nas mensagens acima."},
        {3, 1, false, "Importação concluída parcialmente. Questionários importados 1 do total de 3"},
        {3, 0, true, "Importação concluída. Nenhum questionário foi importado. Verifique as restrições nas mensagens acima"},
        {0, 0, true, "Nenhum questionário foi importado. Verifique se o arquivo está no leiaute correto."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionnaireImport::summaryLine(c.read, c.imported, c.restrictions), QString::fromUtf8(c.line));

    // The same lines close real imports.
    importLines({CsvLine::questionnaire(QStringLiteral("1234567")).text()});
    // This line names no counts, so it also fits one questionnaire read and none imported.
    EXPECT_EQ(lastLine(), indented(QString::fromUtf8(cases[4].line)));
    // The root 555 is too short, which leaves 1 imported of 2. The restriction comes from the
    // product line, whose x in position 5 is not a number.
    importLines({CsvLine::questionnaire(QStringLiteral("55555555")).text(), CsvLine::questionnaire(QStringLiteral("555")).text(),
                 QStringLiteral("1;1;55555555;1;x;1;Produto")});
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação concluída parcialmente. Questionários importados 1 do total de 2. Um ou "
                                                  "mais questionários possuem restrições verifique nas mensagens acima.")));
}

// Position 1 is read before the kind of its line is known: with the layout of the preceding line's kind.
TEST_F(QuestionnaireImportTest, PositionOneIsReadWithThePrecedingLinesLayout)
{
    // Gives position 1 a different name in the product layout, so that the log shows which layout
    // read it. The lines are questionnaire, product, product, questionnaire: the first product is
    // still read as TIPOREG, and the closing questionnaire as TIPOPROD.
    db().execute(QStringLiteral("update T_DEF_INF_PRODUTO set CAMPO = 'TIPOPROD' where POSICAO = 1"));
    importLines({CsvLine::questionnaire().text(), QStringLiteral("1;1;11222333;1;1;1;A"), QStringLiteral("1;1;11222333;2;1;1;B"),
                 CsvLine::questionnaire(QStringLiteral("66666666")).text()});
    QStringList kinds;
    for (const QString& line : log) {
        // The space after the 1 keeps positions such as 10 and 100 out.
        if (line.startsWith(QStringLiteral("   Posição: 1 ")))
            kinds << line;
    }
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("   Posição: 1 - Variável: TIPOREG - Valor: 0"),
                                  QStringLiteral("   Posição: 1 - Variável: TIPOREG - Valor: 1"),
                                  QStringLiteral("   Posição: 1 - Variável: TIPOPROD - Valor: 1"),
                                  QStringLiteral("   Posição: 1 - Variável: TIPOPROD - Valor: 0")}));
    EXPECT_EQ(rows(QStringLiteral("InfProdNovo")), 2);
}

// A short line: the positions after its end are empty fields.
TEST_F(QuestionnaireImportTest, PositionsBeyondAShortLineAreEmpty)
{
    // The cut falls just after the three positions that VA004 adds up, so it is still 60, and
    // VA005 at position 56 is the first to be null. The row in InfReg is written all the same, and
    // the log goes on to position 265, showing null.
    const QuestionnaireImport::Result result = importLines({CsvLine::questionnaire().truncate(55).text()});
    EXPECT_EQ(result.questionnairesImported, 1);
    EXPECT_DOUBLE_EQ(eco(kRoot, QStringLiteral("VA004")).toDouble(), 60.0);
    EXPECT_TRUE(eco(kRoot, QStringLiteral("VA005")).isNull());
    EXPECT_TRUE(value(QStringLiteral("InfReg"), kRoot, QStringLiteral("VR211")).isNull());
    EXPECT_TRUE(cad(kRoot, QStringLiteral("OUTFORMASLIG")).isNull());
    EXPECT_TRUE(contains(log, QStringLiteral("   Posição: 265 - Variável: VC055A - Valor: null")));
}

// One import object may import several files: each run counts its own records.
TEST_F(QuestionnaireImportTest, OneImportObjectServesSeveralFiles)
{
    // Built here rather than through the fixture's import(), so that both runs surely share one
    // object. Its log callback appends to the same list in both, and the last line is therefore
    // the second run's summary.
    QuestionnaireImport job(db(), QStringLiteral("2024"), workstation());
    QStringList lines;
    job.setLog([&lines](const QString& line) { lines << line; });
    const QuestionnaireImport::Result first = job.run(writeLines({CsvLine::questionnaire().text()}));
    EXPECT_TRUE(first.complete());
    const QuestionnaireImport::Result second =
        job.run(writeLines({CsvLine::questionnaire().text(), CsvLine::questionnaire(QStringLiteral("77888999")).set(7, "SÃO PAULO").text()}));
    // Counts carried over from the first run would give 3 read and 2 imported. Of this file's two
    // questionnaires the first is already there and is refused.
    EXPECT_EQ(second.questionnairesRead, 2);
    EXPECT_EQ(second.questionnairesImported, 1);
    EXPECT_EQ(cad(QStringLiteral("77888999"), QStringLiteral("MUNICIP")), QVariant(QStringLiteral("São Paulo")));
    EXPECT_EQ(lines.last(), indented(QStringLiteral("Importação concluída parcialmente. Questionários importados 1 do total de 2")));
}
