/*
 * Checks the registration rules one condition at a time by changing a company that passes them
 * all. ruleCases() lists the field changes with the code, captions and focus fields expected; one
 * test walks that table, reopening the company for each case, running the check and rebuilding the
 * rows afterwards. The other tests cover the unchanged company, a nearly empty one, and telephone
 * texts longer than the store keeps, for which the rule class is called directly on a copied
 * table.
 */
#include "CompanyFixture.h"
#include "QtPrinters.h"

#include "store/Database.h"
#include "validation/TCriticaQARIINF.h"

#include <gtest/gtest.h>

namespace {
// Codes that the complete company must not raise. The list is needed because its economic,
// activity and regional rows hold only keys, so codes outside registration may well appear. A new
// registration rule has to be added here, or the test of the complete company will not notice it
// firing.
const QList<int> kRegistrationCodes = {1,   2,   3,   5,   6,   7,   8,   9,   10,  122, 123, 124, 125, 141, 142, 144, 148,
                                       149, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 285};

// One row of the table. A case judges a single code: other codes that the same change happens to
// raise are not compared, so a field may be emptied without listing all its consequences.
struct RuleCase {
    const char* name;
    // Laid over the complete registration in the order given; fields not named keep their accepted
    // values. An empty list tests the registration as it stands, and a name such as ECO.VA001
    // reaches the economic row through set().
    FieldValues changes;
    int code;
    // Compared as a whole, so one entry too many fails just like a missing one. An empty list
    // demands that the code is absent.
    QStringList captions;   // every entry of that code, in list order
    // Focus fields of the first entry with that code, in exact order and letter case. Left empty,
    // they are not checked, which lets cases leave the member out.
    QStringList firstFields = {};
};

// Captions are compared character by character, including the leading blank, the three-digit code
// and irregular spacing or punctuation. Changing a message in the rules means changing it here as
// well.
const QString kZero = QStringLiteral(" 005: Sede da Empresa - Número do Logradouro requerido inválido. Campo deve ser diferente de ZERO.");
const QString kDddSede = QStringLiteral(" 005: Sede da Empresa - Código do DDD não é valido para UF informada.");
const QString kTelefone = QStringLiteral(" 005: Sede da Empresa - Número do Telefone em branco ou inválido.");
// The cases under this prefix separate causes by their check digits. 99888777000100 is well
// formed. 99888777000010 also has the right digits for suffix 0000: the sum 340 leaves 10 modulo
// 11 and gives 1, then 341 leaves 0 and gives 0. Its refusal therefore comes from the suffix.
// 77666555000199 would need 00, so there the digits are at fault.
const QString kPrefixo10 = QStringLiteral(" 010: Dados Cadastrais Complementares - ");
// One message covers several faults. For root 11222333, suffix 0000 does have the digits 09, so
// that case proves the suffix itself is refused, while 9999 with its digits 52 passes. Suffix 0001
// with 80 fails because the digits should be 81.
const QString k266 = QStringLiteral(" 266: Unidade de Coleta - Sufixo ou DV em branco ou inválido.");
// Ends without a full stop because the code has three endings: empty, shorter than two characters,
// or not of the unit's state. Each case appends its own.
const QString k272 = QStringLiteral(" 272: Unidade de Coleta - Código do DDD em branco ou inválido");

// Wraps a caption as a one-element list, so the table shows at a glance where exactly one entry is
// expected.
QStringList one(const QString& caption)
{
    return {caption};
}

// Pairs of neighbouring cases mark the borders of a rule. Area codes 11 and 19 pass for SP and 20
// does not; GO takes 61 and 64 but not 63; DF takes 61 but not 62. When the state changes, the
// area code has to change with it, or an entry about the area code joins the expected one, as in
// the street type cases for DF.
std::vector<RuleCase> ruleCases()
{
    // Dates are judged against the survey year 2024 that addCompany writes: a change dated 05/2024
    // passes rule 9 and one dated 05/2023 does not. Some rules also depend on others being met.
    // NUMLOG "0" gives an entry only when RAZAOALT is emptied too, and the emptied RAZAOALT adds
    // no caption of its own, so the single expected entry belongs to NUMLOG.
    return {
        {"district required in Sao Paulo", {{"NDISTREMP", ""}}, 1,
         one(" 001: Sede da Empresa - Distrito do município requerido."), {"db003NDISTR"}},
        {"district required in Goiania", {{"CODUFEMP", "52"}, {"CODMUNEMP", "08707"}, {"NDISTREMP", ""}}, 1,
         one(" 001: Sede da Empresa - Distrito do município requerido.")},
        {"no district needed elsewhere", {{"CODUFEMP", "33"}, {"CODMUNEMP", "04557"}, {"NDISTREMP", ""}}, 1, {}},
        {"postal code unknown", {{"CEP", "99999999"}}, 2,
         one(" 002: Sede da Empresa - CEP do Endereço inexistente na tabela de CEP do ZENA. Favor retificar ou justificar.")},
        {"postal code of another municipality", {{"CEP", "70000000"}}, 3,
         one(" 003: Sede da Empresa - CEP do Endereço divergente com o Nome do Município. Favor retificar ou justificar."),
         {"db003CEP", "db003MUNICIP"}},
        {"municipality required", {{"MUNICIP", ""}}, 5, one(" 005: Sede da Empresa - Município requerido.")},
        {"SP accepts 11", {{"DDD", "11"}}, 5, {}},
        {"SP accepts 19", {{"DDD", "19"}}, 5, {}},
        {"SP refuses 20", {{"DDD", "20"}}, 5, one(kDddSede), {"db003DDD"}},
        {"GO accepts 64", {{"SIGLAUF", "GO"}, {"DDD", "64"}}, 5, {}},
        {"GO refuses 63", {{"SIGLAUF", "GO"}, {"DDD", "63"}}, 5, one(kDddSede)},
        {"GO accepts 61", {{"SIGLAUF", "GO"}, {"DDD", "61"}}, 5, {}},
        {"DF accepts 61", {{"SIGLAUF", "DF"}, {"DDD", "61"}}, 5, {}},
        {"DF refuses 62", {{"SIGLAUF", "DF"}, {"DDD", "62"}}, 5, one(kDddSede)},
        {"empty activity code", {{"CNAE", ""}}, 5, one(" 005: Sede da Empresa - Campo CNAE requerido."), {"db003CNAE"}},
        // NUMLOG and TELEFONE are examined when another head-office item is missing (RAZAOALT here).
        {"number 0", {{"RAZAOALT", ""}, {"NUMLOG", "0"}}, 5, one(kZero), {"db003NUMLOG"}},
        {"number 000", {{"RAZAOALT", ""}, {"NUMLOG", "000"}}, 5, one(kZero)},
        {"number S/N", {{"RAZAOALT", ""}, {"NUMLOG", "S/N"}}, 5, {}},
        {"number with letters", {{"RAZAOALT", ""}, {"NUMLOG", "10A"}}, 5, {}},
        {"number 0 with complete data", {{"NUMLOG", "0"}}, 5, {}},
        {"telephone of 7", {{"RAZAOALT", ""}, {"TELEFONE", "1234567"}}, 5, one(kTelefone), {"db003TELEFONE"}},
        {"telephone of 8", {{"RAZAOALT", ""}, {"TELEFONE", "12345678"}}, 5, {}},
        {"telephone of 9", {{"RAZAOALT", ""}, {"TELEFONE", "912345678"}}, 5, {}},
        {"complement without street",
         {{"LOGRAD", ""}, {"COMPLEM", "SALA 1"}},
         5,
         {" 005: Sede da Empresa - Campo \"Complemento\" informado sem \"Nome do Logradouro\"..",
          " 005: Sede da Empresa - Nome do Logradouro requerido."}},
        {"street type of DF", {{"DESC_LOG", ""}, {"SIGLAUF", "DF"}, {"DDD", "61"}}, 5,
         one(" 005: Sede da Empresa - Tipo do Logradouro requerido."), {"db003DESC_LOGDF"}},
        {"name required", {{"RAZAO", ""}, {"RAZAOALT", ""}}, 5,
         one(" 005: Identificação da Empresa - Razão Social requerida."), {"db002RAZAO"}},
        {"activity check digit", {{"DVCNAE", "5"}}, 6,
         one(" 006: Informou o DV do código de atividade da construção inválido. DV não confere."), {"db003DVCnae"}},
        {"activity outside construction", {{"CNAE", "4711"}}, 6,
         one(" 006: Sede da Empresa -Informou código de atividade da construção inválido ou mudou o tipo de atividade principal da empresa."),
         {"db003Cnae"}},
        {"situation required", {{"SITCAD", ""}}, 7,
         one(" 007: Dados Cadastrais Complementares - Situação cadastral requerida."), {"db004SITCAD"}},
        {"situation 02 unknown", {{"SITCAD", "02"}}, 7,
         one(" 007: Dados Cadastrais Complementares - Situação cadastral requerida.")},
        {"date without reason", {{"MESOCOR", "05"}, {"ANOCOR", "2024"}}, 8,
         one(" 008: Dados Cadastrais Complementares - Informou a data de ocorrência e não informou o motivo. Corrija.")},
        {"change without date", {{"MUDEST", "01"}}, 9,
         one(" 009: Dados Cadastrais Complementares - Informou mudança estrutural, mas não informou a data de ocorrência; ou informou a data inválida. Corrija.")},
        {"change dated in the year", {{"MUDEST", "01"}, {"MESOCOR", "05"}, {"ANOCOR", "2024"}}, 9, {}},
        {"change dated last year", {{"MUDEST", "01"}, {"MESOCOR", "05"}, {"ANOCOR", "2023"}}, 9,
         one(" 009: Dados Cadastrais Complementares - Informou mudança estrutural, mas não informou a data de ocorrência; ou informou a data inválida. Corrija.")},
        {"no linked CNPJ", {}, 10, {}},
        {"linked CNPJ of the company itself", {{"CNPJLIG1", "11222333000181"}}, 10,
         one(" 010: Dados Cadastrais Complementares -  CNPJ informado igual ao da empresa. Corrija.")},
        {"linked CNPJ repeated", {{"CNPJLIG1", "99888777000100"}, {"CNPJLIG3", "99888777000100"}, {"CNPJLIG2", "77666555000100"}}, 10,
         one(kPrefixo10 + "CNPJ de ligação  repetido.")},
        {"linked CNPJ with head-office suffix", {{"CNPJLIG1", "99888777000010"}}, 10,
         one(kPrefixo10 + "CNPJ de ligação(1) com preenchimento inválido.")},
        {"linked CNPJ with wrong digits", {{"CNPJLIG1", "99888777000100"}, {"CNPJLIG2", "77666555000199"}}, 10,
         one(kPrefixo10 + "CNPJ de ligação(2) com preenchimento inválido."), {"db004medCnpjLig2"}},
        {"only the second linked CNPJ", {{"CNPJLIG2", "99888777000100"}}, 10,
         one(kPrefixo10 + "É necessário preencher o primeiro campo de CNPJ de ligação para preencher o segundo.."),
         {"db004medCnpjLig1"}},
        {"only the third linked CNPJ", {{"CNPJLIG3", "99888777000100"}}, 10,
         one(kPrefixo10 + "É necessário preencher os dois primeiros campos de CNPJ de ligação para preencher o terceiro.."),
         {"db004medCnpjLig2"}},
        {"altered root", {{"RAIZALT", "99888777"}}, 122, one(" 122: Empresa Nova. Confirme ou Retifique."), {"db003CnpjAlt"}},
        {"altered root equal to the company", {{"RAIZALT", "11222333"}}, 122, {}},
        {"stopped without date", {{"SITCAD", "03"}}, 123,
         one(" 123: Dados Cadastrais Complementares - Empresa paralisada ou extinta com informação, sem data de ocorrência ou data inválida. Corrija.")},
        {"extinct in December with staff", {{"SITCAD", "04"}, {"MESOCOR", "12"}, {"ANOCOR", "2024"}, {"ECO.VA001", "5"}}, 124,
         one(" 124: Dados Cadastrais Complementares - Empresa paralisada ou extinta em dezembro com pessoal ligado à construção. Confirme ou Retifique."),
         {"db00AVA001", "db004SITCAD", "db004MESOCOR", "db004ANOCOR", "db004MUDEST"}},
        {"extinct in December without staff", {{"SITCAD", "04"}, {"MESOCOR", "12"}, {"ANOCOR", "2024"}}, 124, {}},
        {"stopped without year", {{"SITCAD", "03"}, {"MESOCOR", "05"}}, 125,
         one(" 125: Dados Cadastrais Complementares - Empresa paralisada ou extinta sem data de ocorrência. Corrija.")},
        {"linked CNPJ without change", {{"CNPJLIG1", "99888777000100"}}, 141,
         one(" 141: Dados Cadastrais Complementares - Informou CNPJ de ligação e não o tipo de mudança estrutural ou outras formas de ligação. Corrija.")},
        {"linked CNPJ with other link", {{"CNPJLIG1", "99888777000100"}, {"OUTFORMASLIG", "02"}}, 141, {}},
        {"change without linked CNPJ", {{"OUTFORMASLIG", "01"}}, 142,
         one(" 142: Dados Cadastrais Complementares - Informou o tipo de mudança estrutural ou outras formas de ligação e não informou CNPJ de ligação. Corrija.")},
        {"respondent without e-mail", {{"EMAILRESP", ""}}, 144,
         one(" 144: Identificação - Não informou os dados de identificação do informante (nome, DDD e telefone e e-mail).."),
         {"dbAUTNRESP", "dbAUTDDDRESP", "dbAUTTELRESP"}},
        {"consortium unanswered", {{"CONSORCIO", ""}}, 148,
         one(" 148: Dados Cadastrais Complementares - Não informou se participa de consórcio (cap. 04 campo 05). Corrija.")},
        {"consortium without data", {{"CONSORCIO", "01"}}, 149,
         one(" 149: Dados Cadastrais Complementares - Informou ser consorciada e não informou os dados do(s) consórcio(s). Discrimine no quadro \"justifique\" os CNPJ. Favor retificar ou justificar.")},
        {"unit suffix 0000 with its digits", {{"UCALT", "0000"}, {"DVUCALT", "09"}}, 266, one(k266), {"db03bUCALT"}},
        {"unit suffix empty", {{"UCALT", ""}}, 266, one(k266)},
        {"unit suffix short", {{"UCALT", "001"}}, 266, one(k266)},
        {"unit digits wrong", {{"DVUCALT", "80"}}, 266, one(k266)},
        {"unit suffix of the group", {{"UCALT", "9999"}, {"DVUCALT", "52"}}, 266, {}},
        {"unit suffix not numeric", {{"UCALT", "00A1"}}, 266, one(k266)},
        {"unit street", {{"NOMLOGUC", "  "}}, 267, one(" 267: Unidade de Coleta - Nome do logradouro requerido."), {"db03bNOMLOGUC"}},
        {"unit street type of DF", {{"DESC_LOG_UC", ""}, {"SGLUFUC", "DF"}, {"DDDUC", "61"}}, 267,
         one(" 267: Unidade de Coleta - Tipo do logradouro requerido."), {"DB03BDESC_LOGDF_UC"}},
        {"unit number", {{"NUMLOGUC", " "}}, 268, one(" 268: Unidade de Coleta - Número do logradouro requerido.")},
        {"unit district", {{"BAIRROUC", ""}}, 269, one(" 269: Unidade de Coleta - Nome do Bairro/Distrito requerido.")},
        {"unit municipality", {{"NMUNUC", ""}}, 270, one(" 270: Unidade de Coleta - Nome do município requerido.")},
        {"unit postal code", {{"CEPUC", ""}}, 271, one(" 271: Unidade de Coleta - Código do CEP em branco ou inválido.")},
        {"unit area code empty", {{"DDDUC", ""}}, 272, one(k272 + ". Favor retificar ou justificar."), {"db03BDDDUC"}},
        {"unit area code of one character", {{"DDDUC", "1"}}, 272, one(k272 + ". Campo menor que 2 caracteres.")},
        {"unit area code of another state", {{"DDDUC", "21"}}, 272,
         one(k272 + " para a UF da Unidade de Coleta informada. Favor retificar ou justificar."), {"db03BDDDUC", "db03bSGLUFUC"}},
        {"unit telephone of 7", {{"TELUC", "1234567"}}, 273,
         one(" 273: Unidade de Coleta - Número do Telefone em branco ou inválido. Favor retificar ou justificar.")},
        {"unit telephone of 9", {{"TELUC", "912345678"}}, 273, {}},
        {"unit telephone without area code", {{"DDDUC", ""}}, 274,
         one(" 274: Unidade de Coleta - Código do DDD   sem telefone ou telefone sem código do DDD. Favor retificar ou justificar."),
         {"db03BDDDUC", "db03BTELUC"}},
        {"structural change 06", {{"MUDEST", "06"}, {"MESOCOR", "05"}, {"ANOCOR", "2024"}}, 275,
         one(" 275: Dados Cadastrais Complementares - Campo 03 ”Mudança Estrutural com código 06”. Favor retificar ou justificar.")},
        {"unit district required", {{"NDISTRUC", ""}}, 276, one(" 276: Unidade de Coleta - Distrito do município requerido.")},
        {"unit postal code unknown", {{"CEPUC", "99999999"}}, 277,
         one(" 277: Unidade de Coleta - CEP do Endereço inexistente na tabela do CEP do ZENA. Favor retificar ou justificar.")},
        {"unit postal code of another municipality", {{"CEPUC", "70000000"}}, 278,
         one(" 278: Unidade de Coleta - CEP do Endereço divergente com o Nome do Município. Favor retificar ou justificar.")},
        {"consortium CNPJ of the company", {{"CNPJ_CONS", "11222333000181"}}, 279,
         one(" 279: Dados Cadastrais Complementares - CNPJ do consórcio com preenchimento invalido. Corrija."), {"db004CnpjCons"}},
        {"consortium CNPJ with wrong digits", {{"CNPJ_CONS", "99888777000101"}}, 279,
         one(" 279: Dados Cadastrais Complementares - CNPJ do consórcio com preenchimento invalido. Corrija.")},
        {"consortium CNPJ valid", {{"CNPJ_CONS", "99888777000100"}}, 279, {}},
        {"web address", {{"SITE", ""}}, 285, one(" 285: Sede da Empresa - Endereço virtual em branco. Corrija."), {"db003SITE"}},
    };
}

class RegistrationRules : public CompanyFixture {};
}

TEST_F(RegistrationRules, ACompleteRegistrationHasNoRegistrationError)
{
    const ValidationResult result = run();
    // Checked first because a run that stopped early could have an empty list and pass the loop
    // below for the wrong reason.
    EXPECT_TRUE(result.completed);
    for (const ValidationEntry& entry : result.entries)
        EXPECT_FALSE(kRegistrationCodes.contains(entry.codigo)) << entry.caption.toStdString();
}

TEST_F(RegistrationRules, EachRuleReportsItsCondition)
{
    for (const RuleCase& c : ruleCases()) {
        // Adds the case name to a failure message; without it a failing comparison would not tell
        // which row of the table it came from.
        SCOPED_TRACE(c.name);
        // Loads the rows afresh. In the first round the company is already open from SetUp; in
        // later rounds it was closed and rebuilt at the end of the previous one.
        validation->dm().AbreEmpresa(root());
        for (const auto& [field, value] : c.changes)
            set(field, value);
        // The changes are still only in the open datasets at this point, and the run reads them
        // from there.
        const ValidationResult result = run();
        // A failed assertion leaves the whole test, so the remaining cases are not run. The
        // comparisons after it use EXPECT, which lets the table go on and show several failures at
        // once.
        ASSERT_TRUE(result.completed);
        EXPECT_EQ(captionsOf(result, c.code), c.captions);
        if (!c.firstFields.isEmpty()) {
            // Walks the same sorted order as captionsOf, so the fields compared belong to the
            // first caption of the case. The break matters for codes with several entries, such as
            // the complement without a street, where later entries point to other fields.
            for (const ValidationEntry& entry : result.sorted()) {
                if (entry.codigo == c.code) {
                    EXPECT_EQ(entry.campos, c.firstFields);
                    break;
                }
            }
        }
        // Back to the complete registration for the next case.
        validation->dm().FechaEmpresa();
        // addCompany inserts into four tables, so all four are emptied first. A row left behind
        // would stand beside the new one or clash with its key, and changes from one case could
        // leak into the next.
        test.db().execute(QStringLiteral("delete from InfCad"));
        test.db().execute(QStringLiteral("delete from InfEco"));
        test.db().execute(QStringLiteral("delete from InfAtv"));
        test.db().execute(QStringLiteral("delete from InfReg"));
        addCompany(test.db(), root(), completeRegistration());
    }
}

TEST_F(RegistrationRules, AnEmptyCompanyListsEveryMissingRegistrationItem)
{
    // The company opened by SetUp is closed, but its rows stay in the database. Valida has to pick
    // the second company by its root.
    validation->dm().FechaEmpresa();
    // The suffix 0001 and digits 00 are right for root 99888777, which keeps the key itself valid
    // while the address, contact and unit fields are left out.
    addCompany(test.db(), QStringLiteral("99888777"), {{"SUFXCNPJ", "0001"}, {"DVCNPJ", "00"}, {"UF", ""}, {"MARCAERRO", "E"}});
    const ValidationResult result = validation->Valida(QStringLiteral("99888777"));
    ASSERT_TRUE(result.completed);
    const QStringList captions = result.captions();
    // The first place also shows that no lower code is raised: without a postal code or a
    // municipality there is nothing for codes 1 to 3 to report. Within code 5, "Identificação"
    // sorts before "Sede".
    EXPECT_EQ(captions.first(), QStringLiteral(" 005: Identificação da Empresa - Razão Social requerida."));
    // Requires these codes to be present but does not exclude others, since the near-empty rows
    // may raise more.
    for (int codigo : {5, 6, 7, 144, 148, 266, 267, 268, 269, 270, 271, 272, 273, 285})
        EXPECT_TRUE(result.contains(codigo)) << codigo;
    // An empty activity code is not a construction class.
    EXPECT_EQ(captionsOf(result, 6).size(), 1);
    // Entries of one code keep their own focus references.
    for (const ValidationEntry& entry : result.entries)
        EXPECT_FALSE(entry.campos.isEmpty()) << entry.caption.toStdString();
    // Plain text order equals code order because each caption starts with a blank and a code
    // padded to three digits, so " 005" comes before " 144" and " 285". Without the padding, 10
    // would sort before 5.
    EXPECT_EQ(std::is_sorted(captions.begin(), captions.end()), true);
}

TEST_F(RegistrationRules, TelephonesOfTenCharactersAreRefused)
{
    // The store keeps nine characters of a telephone; a copy of the row with wider columns shows what
    // the rules do with a longer text (as a row from elsewhere might hold).
    Database& db = test.db();
    // The copy is a separate table, so the overlong text never touches InfCad or the datasets the
    // fixture has open.
    db.execute(QStringLiteral("create table CadLargo as select * from InfCad"));
    // RAZAOALT is emptied for the same reason as in the table of cases: with complete head-office
    // data the telephone is not examined and code 5 would stay silent. No condition is needed, as
    // the copy holds the fixture's single company.
    db.execute(QStringLiteral("update CadLargo set TELEFONE = :t, TELUC = :t, RAZAOALT = ''"), {{QStringLiteral("t"), QStringLiteral("1234567890")}});
    Dataset cadLargo(&db);
    cadLargo.setSql(QStringLiteral("select * from CadLargo"));
    cadLargo.open();
    // Makes sure all ten characters survived. If the text had been cut to nine, the rules would
    // accept it and the failures below would point at the wrong cause.
    ASSERT_EQ(cadLargo.text(QStringLiteral("TELEFONE")), QStringLiteral("1234567890"));
    auto critica = TCustomCritica::Cria<TCriticaQARIINF>(0);
    critica->setDatabase(&db);
    // Runs the registration check alone on the copied row, with the fixture's open economic row as
    // its second input. This bypasses the headless validation, which works on its own datasets and
    // could not be handed the copy.
    critica->CriticaCadastro(cadLargo, eco());
    const ValidationResult& result = critica->reporter().result();
    // Together with the cases of 7, 8 and 9 characters this closes the range from above: 8 and 9
    // are accepted, 7 and 10 are not.
    EXPECT_EQ(captionsOf(result, 5), QStringList{QStringLiteral(" 005: Sede da Empresa - Número do Telefone em branco ou inválido.")});
    // Counting is enough here, because the wording for code 273 is already compared in the case of
    // the seven-character unit telephone.
    EXPECT_EQ(captionsOf(result, 273).size(), 1);
}
