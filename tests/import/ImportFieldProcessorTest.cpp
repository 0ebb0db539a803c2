/*
 * Feeds single raw values to the field processor and checks the three things it hands back: the
 * text to store, whether the value passed, and the log lines. Each case is turned into a layout
 * row by process() and goes to the processor together with the facts of the record it belongs to,
 * because several validation keys judge a value by the state, root, suffix or CNAE seen earlier in
 * the line. The first test covers types and lengths, the second the exact wording of the log, the
 * third the validation keys. The keys are checked against the lists in the installed test
 * database.
 */
#include "QtPrinters.h"
#include "TestDatabase.h"

#include "import/ImportFieldProcessor.h"
#include "import/ImportLookups.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// One position checked against a layout row of its own.
struct Case {
    // Goes to SCOPED_TRACE, so a failure inside the loop names its row; the message test leaves it
    // empty.
    const char* what;
    // "F" for a number position, "S" for a text.
    const char* tipo;
    // Greatest length in characters; a longer text is cut to it and reported, as "abcdefg" with 5
    // becomes "abcde".
    int tamanho;
    bool somenteNumeros;
    // Validation key of the layout row; empty means that only the type, length and digit rules
    // apply.
    const char* key;
    const char* raw;
    // Text the processor must return. "null" here is the four-letter text that stands for a
    // database null, which differs from "", an empty text.
    const char* expected;
    // False does not mean that nothing is stored: a failed position still yields the replacement
    // in `expected`.
    bool ok;
    // Left empty for rules that look at the value alone; keys such as CEP, DDD or DVCNPJ need it
    // filled.
    ImportRecordContext context = {};
};

// Facts of the record that the keys compare against. The defaults describe one consistent company,
// so a case names only what it changes; the arguments are positional, so changing the CNAE means
// spelling out the municipality, root and suffix before it.
ImportRecordContext company(const char* state, const char* municipality = "", const char* root = "11222333",
                            const char* suffix = "0001", const char* cnae = "4120")
{
    // UTF-8 because the municipality literals carry accents; read as Latin-1, "São Paulo" would
    // match no list.
    ImportRecordContext context;
    context.state = QString::fromUtf8(state);
    context.municipality = QString::fromUtf8(municipality);
    context.root = QString::fromUtf8(root);
    context.suffix = QString::fromUtf8(suffix);
    context.cnae = QString::fromUtf8(cnae);
    return context;
}

class ImportFieldProcessorTest : public ::testing::Test {
protected:
    // Builds a row with a fixed position 9 and field name CAMPO, the two values the expected
    // messages quote. The raw value is decoded as UTF-8, while type and key are plain ASCII.
    ProcessedField process(const Case& c)
    {
        ImportLayoutRow row;
        row.posicao = 9;
        row.tipo = QString::fromLatin1(c.tipo);
        row.tamanho = c.tamanho;
        row.campo = QStringLiteral("CAMPO");
        row.somenteNumeros = c.somenteNumeros;
        row.validacao = QString::fromLatin1(c.key);
        return processor.process(row, QString::fromUtf8(c.raw), false, c.context);
    }

    // Declaration order matters: members are built from top to bottom, the lookups need the open
    // database and the processor needs the lookups.
    TestDatabase test;
    ImportLookups lookups{test.db()};
    // 2024 is the survey year that DATANO measures against: 2024 passes, 2025 is refused.
    ImportFieldProcessor processor{lookups, QStringLiteral("2024")};
};

}

// Rules that need no list. A blank number is a valid null, while a malformed one fails and becomes
// "0"; accepted digits keep their blanks, so " 12 " comes back unchanged. Only plain digits count
// as a number here, so both "1.234" and "-5" fail. A position marked IGNORAR fails even with a
// good value, and yields "null" for a number but "" for a text.
TEST_F(ImportFieldProcessorTest, NumbersTextsAndIgnoredPositions)
{
    const std::vector<Case> cases = {
        {"blank number", "F", 12, false, "", "  ", "null", true},
        {"the text null", "F", 12, false, "", "null", "null", true},
        {"the text null with blanks around", "F", 12, false, "", " null ", "null", true},
        {"digits with blanks around", "F", 12, false, "", " 12 ", " 12 ", true},
        {"thousands point", "F", 12, false, "", "1.234", "0", false},
        {"negative", "F", 12, false, "", "-5", "0", false},
        {"letters", "F", 12, false, "", "12a", "0", false},
        {"number position no longer used", "F", 12, false, "IGNORAR", "15", "null", false},
        {"text position no longer used", "S", 12, false, "IGNORAR", "abc", "", false},
        {"text that fits", "S", 5, false, "", "abcde", "abcde", true},
        {"text too long", "S", 5, false, "", "abcdefg", "abcde", false},
        {"digits only", "S", 9, true, "", "012345", "012345", true},
        {"digits with a hyphen", "S", 9, true, "", "3333-4444", "", false},
        {"blank digits-only text", "S", 9, true, "", "   ", "   ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessedField field = process(c);
        // Value and verdict are checked apart because one does not imply the other: "null" comes
        // with success for a blank number and with failure for an ignored one.
        EXPECT_EQ(field.value, QString::fromUtf8(c.expected));
        EXPECT_EQ(field.ok(), c.ok) << field.messages.join('\n').toStdString();
    }
}

// Compares whole log lines, leading blanks included, since they are what the user reads and what
// the import fixture filters on. These cases leave `expected` unused and look at logLines() alone.
TEST_F(ImportFieldProcessorTest, MessagesQuoteTheValueAsGiven)
{
    Case number{"", "F", 5, false, "", "1.234", "", false};
    EXPECT_EQ(process(number).logLines(),
              QStringList{QStringLiteral("   Dados na posição 9 para inclusão no campo (CAMPO) deve ser numérico mas possui "
                                         "caracter(es) alfanumérico(s). Será gravado zero para este campo. Valor Informado: 1.234")});
    // Length is the one failure that takes two lines: the value as given, then what is left of it,
    // here "abcdef" cut to "abc".
    Case tooLong{"", "S", 3, false, "", "abcdef", "", false};
    EXPECT_EQ(process(tooLong).logLines(),
              (QStringList{QStringLiteral("   Dados na posição 9 excedeu o tamanho do campo (CAMPO) que é de 3 caracteres. "
                                          "O valor para este campo será truncado. Valor informado: abcdef"),
                           QStringLiteral(" - Valor truncado: abc")}));
    Case letters{"", "S", 9, true, "", "12a", "", false};
    EXPECT_EQ(process(letters).logLines(),
              QStringList{QStringLiteral("   Dados na posição 9 para inclusão no campo (CAMPO) não deve possuir caracteres "
                                         "alfanuméricos. O valor será gravado vazio para este campo. Valor Informado: 12a")});
    Case ignored{"", "S", 9, false, "IGNORAR", "x", "", false};
    EXPECT_EQ(process(ignored).logLines(),
              QStringList{QStringLiteral("   Dados na posição 9 para inclusão no campo (CAMPO) serão ignorados porque o campo "
                                         "foi removido do questionario")});
    // Four digits satisfy the type and length rules, so the refusal comes from the CNAE list
    // alone, and the message says that null is stored.
    Case refused{"", "S", 4, true, "CNAE", "9999", "", false};
    EXPECT_EQ(process(refused).logLines(),
              QStringList{QStringLiteral("   Dados na posição 9 para inclusão no campo (CAMPO) está fora da faixa válida ou não "
                                         "consta na base de dados. Valor Informado: 9999 será gravado nulo para este campo")});
    // The message names the replacement, not null, because the right digits can be computed. For
    // 11222333 and 0001 the first weighted sum is 102, remainder 3 by 11, giving 8; the second is
    // 120, remainder 10, giving 1: hence 81.
    Case dv{"", "S", 2, true, "DVCNPJ", "80", "", false, company("SP")};
    EXPECT_EQ(process(dv).logLines(),
              QStringList{QStringLiteral("   Dados na posição 9 para inclusão no campo (CAMPO) está fora da faixa válida ou não "
                                         "consta na base de dados. Valor Informado: 80 será gravado 81 para este campo")});
    // A value that passes is logged too, so an empty log never signals success; the different
    // opening, "Posição:", tells it from a failure.
    Case fine{"", "S", 9, false, "", "Rua X", "", true};
    EXPECT_EQ(process(fine).logLines(), QStringList{QStringLiteral("   Posição: 9 - Variável: CAMPO - Valor: Rua X")});
    // A text longer than its size and holding letters where digits belong: both messages, then the refusal.
    Case both{"", "S", 2, true, "DDD", "1x9", "", false, company("SP")};
    // Two lines for the length, one for the letters and one for the refusal by DDD. A failed early
    // check therefore does not stop the later ones.
    EXPECT_EQ(process(both).logLines().size(), 4);
}

// A key has three outcomes: the value passes as given, passes rewritten in the spelling of the
// list ("SÃO PAULO" to "São Paulo"), or fails and is replaced. The replacement depends on the key:
// codes mostly become "null", while municipality, district, state and SUFIXO become "". ULUNICA
// and DVCNPJ instead put in the value they work out themselves.
TEST_F(ImportFieldProcessorTest, ValidationKeysAcceptCanonicaliseOrReplace)
{
    // São Paulo has a district list, so "Copacabana" is refused for this record; its root 11222333
    // also has three rows in T_CADUL, which decides the ULUNICA cases.
    const ImportRecordContext sp = company("SP", "São Paulo");
    // Brasília has districts of its own, and the federal district accepts its special street types
    // on top of the general ones; elsewhere those special types are refused.
    const ImportRecordContext df = company("DF", "Brasília");
    // A municipality without a district check: "Copacabana" passes here exactly as typed, and a
    // São Paulo municipality fails because the state differs.
    const ImportRecordContext rj = company("RJ", "Rio de Janeiro");
    // ULUNICA is settled by counting the company's rows in T_CADUL: with one row a "2" is replaced
    // by "1", with three rows a "1" is replaced by "0", and with none a "1" stands. Codes are
    // compared as texts, so OUTFORMLIG takes "03" but not "3". DVCNPJ corrects "18" to "81", yet
    // returns "" when the suffix is empty or "null", as there is nothing to compute from. An
    // unknown key refuses the value, so a misspelt key in a layout shows up as failures.
    const std::vector<Case> cases = {
        {"CNAE listed", "S", 4, true, "CNAE", "4120", "4120", true},
        {"CNAE not listed", "S", 4, true, "CNAE", "9999", "null", false},
        {"DVCNAE of the record's CNAE", "S", 1, true, "DVCNAE", "4", "4", true, sp},
        {"DVCNAE of another CNAE", "S", 1, true, "DVCNAE", "5", "null", false, sp},
        {"DVCNAE when the CNAE was refused", "S", 1, true, "DVCNAE", "4", "null", false, company("SP", "", "11222333", "0001", "null")},
        {"municipality in capitals", "S", 45, false, "MUNICIPIO", "SÃO PAULO", "São Paulo", true, sp},
        {"municipality with an acute accent for the apostrophe", "S", 45, false, "MUNICIPIO", "alta floresta d´oeste",
         "Alta Floresta D'Oeste", true, company("RO")},
        {"municipality of another state", "S", 45, false, "MUNICIPIO", "São Paulo", "", false, rj},
        {"municipality without a state", "S", 45, false, "MUNICIPIO", "São Paulo", "", false, company("")},
        {"district of São Paulo", "S", 45, false, "DISTRITO", "PINHEIROS", "Pinheiros", true, sp},
        {"district with an apostrophe", "S", 45, false, "DISTRITO", "sant'ana", "Sant'Ana", true, sp},
        {"district São Paulo lacks", "S", 45, false, "DISTRITO", "Copacabana", "", false, sp},
        {"district of Brasília", "S", 45, false, "DISTRITO", "gama", "Gama", true, df},
        {"district elsewhere", "S", 45, false, "DISTRITO", "Copacabana", "Copacabana", true, rj},
        {"CEP of the state", "S", 8, true, "CEP", "01310100", "01310100", true, sp},
        {"CEP of another state", "S", 8, true, "CEP", "20000000", "null", false, sp},
        {"CEP without a state", "S", 8, true, "CEP", "01310100", "null", false, company("")},
        {"DDD of the state", "S", 2, true, "DDD", "11", "11", true, sp},
        {"DDD of another state", "S", 2, true, "DDD", "21", "null", false, sp},
        {"DDD of any state", "S", 2, true, "DDDGERAL", "21", "21", true},
        {"DDD of no state", "S", 2, true, "DDDGERAL", "10", "null", false},
        {"street type in title case", "S", 60, false, "LOGRADOURO", "RUA", "Rua", true, sp},
        {"street type of the federal district", "S", 60, false, "LOGRADOURO", "superquadra norte", "Superquadra Norte", true, df},
        {"general street type in the federal district", "S", 60, false, "LOGRADOURO", "avenida", "Avenida", true, df},
        {"federal district street type elsewhere", "S", 60, false, "LOGRADOURO", "Superquadra Norte", "null", false, sp},
        {"unknown street type", "S", 60, false, "LOGRADOURO", "Caminho", "null", false, sp},
        {"state in small letters", "S", 2, false, "SIGLAUF", "df", "DF", true},
        {"unknown state", "S", 2, false, "SIGLAUF", "XX", "", false},
        {"SIMPLES", "S", 1, true, "SIMPLES", "4", "4", true},
        {"SIMPLES out of range", "S", 1, true, "SIMPLES", "5", "null", false},
        {"SITCAD", "S", 2, true, "SITCAD", "04", "04", true},
        {"SITCAD without 02", "S", 2, true, "SITCAD", "02", "null", false},
        {"SITCADKWE", "S", 2, true, "SITCADKWE", "02", "02", true},
        {"SITCADVORX", "S", 2, true, "SITCADVORX", "04", "null", false},
        {"MUDESTR", "S", 2, true, "MUDESTR", "06", "06", true},
        {"MUDESTR without 04", "S", 2, true, "MUDESTR", "04", "null", false},
        {"ESTRUTFENU", "S", 2, true, "ESTRUTFENU", "06", "06", true},
        {"ESTRUTFENU out of range", "S", 2, true, "ESTRUTFENU", "07", "null", false},
        {"OUTFORMLIG", "S", 2, true, "OUTFORMLIG", "03", "03", true},
        {"OUTFORMLIG compares texts", "S", 2, true, "OUTFORMLIG", "3", "null", false},
        {"month empty", "S", 2, true, "DATMES", "", "", true},
        {"month", "S", 2, true, "DATMES", "12", "12", true},
        {"month 13", "S", 2, true, "DATMES", "13", "null", false},
        {"year empty", "S", 4, true, "DATANO", "", "", true},
        {"survey year", "S", 4, true, "DATANO", "2024", "2024", true},
        {"later year", "S", 4, true, "DATANO", "2025", "null", false},
        {"FAIXA_1-3", "S", 1, true, "FAIXA_1-3", "0", "null", false},
        {"FAIXA_1-2", "S", 1, true, "FAIXA_1-2", "2", "2", true},
        {"FAIXA_0-1", "S", 1, true, "FAIXA_0-1", "2", "null", false},
        {"VALESTOQ", "S", 1, true, "VALESTOQ", "4", "4", true},
        {"CLASCOM", "S", 1, true, "CLASCOM", "4", "null", false},
        {"SITCADUL", "S", 1, true, "SITCADUL", "4", "4", true},
        {"OUTRASSIT", "S", 1, true, "OUTRASSIT", "0", "0", true},
        {"DSCTIPOUL", "S", 1, true, "DSCTIPOUL", "6", "null", false},
        {"CONSORCIO", "S", 2, true, "CONSORCIO", "1", "null", false},
        {"SITCADZUB", "S", 2, true, "SITCADZUB", "08", "08", true},
        {"SITCADZUB out of range", "S", 2, true, "SITCADZUB", "09", "null", false},
        {"single unit, one row in T_CADUL", "S", 1, true, "ULUNICA", "1", "1", true, company("GO", "", "12345678")},
        {"single unit refused, one row in T_CADUL", "S", 1, true, "ULUNICA", "2", "1", false, company("GO", "", "12345678")},
        {"single unit, three rows in T_CADUL", "S", 1, true, "ULUNICA", "1", "0", false, sp},
        {"single unit, no row in T_CADUL", "S", 1, true, "ULUNICA", "1", "1", true, company("SP", "", "99999999")},
        {"not a single unit", "S", 1, true, "ULUNICA", "0", "0", true, sp},
        {"suffix", "S", 4, true, "SUFIXO", "0002", "0002", true},
        {"head-office suffix 0000", "S", 4, true, "SUFIXO", "0000", "", false},
        {"short suffix", "S", 4, true, "SUFIXO", "12", "", false},
        {"collection unit of the company", "S", 4, true, "SUFIXOZUB", "0002", "0002", true, sp},
        {"collection unit of another company", "S", 4, true, "SUFIXOZUB", "0003", "null", false, sp},
        {"check digits", "S", 2, true, "DVCNPJ", "81", "81", true, sp},
        {"wrong check digits", "S", 2, true, "DVCNPJ", "18", "81", false, sp},
        {"check digits given as null", "S", 2, true, "DVCNPJ", "null", "81", false, sp},
        {"check digits without a suffix", "S", 2, true, "DVCNPJ", "81", "", false, company("SP", "", "11222333", "")},
        {"check digits of a null suffix", "S", 2, true, "DVCNPJ", "81", "", false, company("SP", "", "11222333", "null")},
        {"unknown key", "S", 5, false, "QUALQUER", "x", "null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One processor serves all the cases; what changes from case to case is the layout row and
        // the record context passed in with it.
        const ProcessedField field = process(c);
        EXPECT_EQ(field.value, QString::fromUtf8(c.expected));
        // The messages are printed on a mismatch because they tell which rule turned the value
        // down.
        EXPECT_EQ(field.ok(), c.ok) << field.messages.join('\n').toStdString();
    }
}
