/*
 * Runs company registration against a test database and a scripted user interface. The tests pass
 * the three parts of a CNPJ to confirm, then compare its outcome, the messages left in ui and the
 * rows in the questionnaire tables, so a refusal has to show in the result as well as in the data.
 * The checks made while typing are called on their own, without going through confirm. Messages
 * pile up in ui for the length of a test, so a test that reads errors after a second call clears
 * them first.
 */
#include "TestDatabase.h"
#include "context/ScriptedInteraction.h"
#include "register/CompanyRegistration.h"

#include <gtest/gtest.h>

namespace {
using Outcome = CompanyRegistration::Outcome;
using Field = CompanyRegistration::Field;

// Reads the literal as UTF-8, which keeps accented messages comparable: "Questionário" read as
// Latin-1 would not equal the expected text.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

class CompanyRegistrationTest : public testing::Test {
protected:
    // The table name is put into the SQL text with arg because a bound parameter cannot stand for
    // a table name.
    int rows(const QString& table)
    {
        return database.db().select(QStringLiteral("select count(1) AS N from %1").arg(table)).value(0, u("N")).toInt();
    }
    // A completed registration brings this sum to 4: one row each in InfCad, InfEco, InfAtv and
    // InfReg, none in the other three. All seven tables have to exist, so the test that drops
    // InfEco counts InfCad alone.
    int questionnaireRows()
    {
        int total = 0;
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"})
            total += rows(QString::fromLatin1(table));
        return total;
    }
    // Keeps only the "Erro" messages, so the recovery question, whose kind is "Confirmacao", does
    // not count as an error.
    QStringList errors() const
    {
        QStringList texts;
        for (const auto& message : ui.messages) {
            if (message.kind == u("Erro"))
                texts.append(message.text);
        }
        return texts;
    }

    // Members are constructed in the order they are declared: registration is built from database
    // and ui, so it has to stay below them.
    TestDatabase database;
    ScriptedInteraction ui;
    CompanyRegistration registration{database.db(), ui, u("2024")};
};
}

TEST_F(CompanyRegistrationTest, NewCompanyGetsItsFourRows)
{
    EXPECT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), Outcome::Registered);
    // No answer was scripted, and the question still leads to Registered, the same path as
    // declining the recovery. The year it names is the one before the survey year given to the
    // fixture: 2024 gives 2023.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, u("Confirmacao"));
    EXPECT_EQ(ui.messages[0].text, u("Deseja recuperar dados do ano de 2023?"));

    const ResultSet cad = database.db().select(u("select * from InfCad"));
    ASSERT_EQ(cad.size(), 1);
    EXPECT_EQ(cad.value(0, u("ANOPESQ")), u("2024"));
    EXPECT_EQ(cad.value(0, u("EMPRESA")), u("11222333"));
    EXPECT_EQ(cad.value(0, u("SUFXCNPJ")), u("0001"));
    EXPECT_EQ(cad.value(0, u("DVCNPJ")), u("81"));
    EXPECT_EQ(cad.value(0, u("UF")).toString(), QString());
    EXPECT_FALSE(cad.value(0, u("UF")).isNull());  // an empty text, not null
    EXPECT_EQ(cad.value(0, u("MARCAERRO")), u("E"));
    EXPECT_EQ(cad.value(0, u("IND_IMPORTADO")).toInt(), 0);
    EXPECT_FALSE(cad.value(0, u("IND_IMPORTADO")).isNull());
    for (const char* column : {"RAZAO", "LOGRAD", "CEP", "NOMEMAQ", "OBSGERAL", "CODUFEMP"})
        EXPECT_TRUE(cad.value(0, QString::fromLatin1(column)).isNull()) << column;

    for (const char* table : {"InfEco", "InfAtv", "InfReg"}) {
        const ResultSet row = database.db().select(QStringLiteral("select * from %1").arg(QString::fromLatin1(table)));
        ASSERT_EQ(row.size(), 1) << table;
        EXPECT_EQ(row.value(0, u("ANOPESQ")), u("2024"));
        EXPECT_EQ(row.value(0, u("EMPRESA")), u("11222333"));
        // Starts at 2 because the two key columns, ANOPESQ and EMPRESA, are expected to come
        // first; every later column has to be null until the questionnaire is answered.
        for (int column = 2; column < row.columns.size(); ++column)
            EXPECT_TRUE(row.rows[0][column].isNull()) << table << " " << row.columns[column].toStdString();
    }
    EXPECT_EQ(rows(u("InfJust")) + rows(u("InfProdZena")) + rows(u("InfProdNovo")), 0);
}

TEST_F(CompanyRegistrationTest, RecoveryChosenWritesNothing)
{
    // Accepting the recovery ends confirm before any insert; the count below is 0, not 4.
    ui.answers = {true};
    EXPECT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), Outcome::RecoveryRequested);
    EXPECT_EQ(questionnaireRows(), 0);
}

TEST_F(CompanyRegistrationTest, RootRegisteredInAnySurveyYearIsRefused)
{
    // The stored row differs from the new one in both year (2023) and suffix (0002). Only the root
    // 11222333 is shared, which shows that the root alone decides the refusal.
    database.db().execute(u("insert into InfCad (ANOPESQ, EMPRESA, SUFXCNPJ, DVCNPJ) values (:a, :e, :s, :d)"),
                          {{u("a"), u("2023")}, {u("e"), u("11222333")}, {u("s"), u("0002")}, {u("d"), u("62")}});
    const int before = questionnaireRows();

    EXPECT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), Outcome::Refused);
    EXPECT_EQ(errors(), QStringList{u("Questionário já existente")});
    // createRows is called directly here to show that it refuses a registered root by itself,
    // without relying on confirm having looked first.
    EXPECT_FALSE(registration.createRows(u("11222333"), u("0001"), u("81")));
    EXPECT_EQ(questionnaireRows(), before);

    const auto check = registration.rootChanged(u("11222333"));
    EXPECT_EQ(check.status, u("Questionário já existente"));
    EXPECT_FALSE(check.enableOk);
}

TEST_F(CompanyRegistrationTest, RefusalsOfOkWriteNothing)
{
    struct Case {
        const char* root;
        const char* suffix;
        const char* digits;
        const char* message;
    };
    // The order of the checks shows in these cases. 11222333/0000-00 also has wrong check digits
    // (they would be 09), yet the suffix message wins, so the suffix is tested before the digits.
    // Two blanks count as missing digits, while a ninth digit in the root makes the number invalid
    // rather than incomplete.
    const Case cases[] = {
        {"1122233", "0001", "81", "CNPJ Incompleto!!"},
        {"11222333", "001", "81", "CNPJ Incompleto!!"},
        {"11222333", "0001", "8", "CNPJ Incompleto!!"},
        {"11222333", "0001", "  ", "CNPJ Incompleto!!"},
        {"11222333", "0000", "00", "Sufixo da sede inválido!!!"},
        {"00000000", "0000", "00", "Sufixo da sede inválido!!!"},  // fourteen zeros pass the strict test
        {"11222333", "0001", "82", "CNPJ_ Inválido!!"},
        {"11222333", "0001", "18", "CNPJ_ Inválido!!"},
        {"112223330", "0001", "81", "CNPJ_ Inválido!!"},  // longer than the root field
        {"1122233A", "0001", "81", "CNPJ_ Inválido!!"},
    };
    for (const Case& c : cases) {
        // Without this, errors would also return the messages of the earlier cases and the
        // comparison with a single text would fail.
        ui.messages.clear();
        EXPECT_EQ(registration.confirm(u(c.root), u(c.suffix), u(c.digits)), Outcome::Refused) << c.root << c.suffix << c.digits;
        EXPECT_EQ(errors(), QStringList{u(c.message)}) << c.root << c.suffix << c.digits;
    }
    EXPECT_EQ(questionnaireRows(), 0);
}

TEST_F(CompanyRegistrationTest, ChecksWhileTyping)
{
    // The same fault has a different text at each stage: one exclamation mark when the suffix is
    // complete, two on entering the check digits, three from confirm. The exact text therefore
    // tells which check spoke.
    EXPECT_EQ(CompanyRegistration::suffixComplete(u("0000")).message, u("Sufixo da sede inválido!"));
    EXPECT_EQ(CompanyRegistration::suffixComplete(u("0000")).focus, Field::Suffix);
    EXPECT_TRUE(CompanyRegistration::suffixComplete(u("0001")).passed());
    EXPECT_EQ(CompanyRegistration::suffixComplete(u("0001")).focus, Field::CheckDigits);

    EXPECT_EQ(CompanyRegistration::enteringCheckDigits(u("11222333"), u("001")).message,
              u("É obrigatório o preenchimento dos quatro dígitos para o sufixo da sede."));
    EXPECT_EQ(CompanyRegistration::enteringCheckDigits(u("11222333"), u("0000")).message, u("Sufixo da sede inválido!!"));
    EXPECT_TRUE(CompanyRegistration::enteringCheckDigits(u("11222333"), u("0001")).enableOk);

    // For 11222333/0001 the weighted sum of the twelve digits is 102, remainder 3 by 11, so the
    // first digit is 11 - 3 = 8. With the 8 added the second sum is 120, remainder 10, which gives
    // 1.
    const auto ok = CompanyRegistration::checkDigitsComplete(u("11222333"), u("0001"), u("81"));
    EXPECT_TRUE(ok.passed());
    EXPECT_EQ(ok.status, u("Nada feito!"));
    EXPECT_EQ(ok.focus, Field::Ok);
    // The fourth argument, passed as false, leaves the status empty.
    EXPECT_TRUE(CompanyRegistration::checkDigitsComplete(u("11222333"), u("0001"), u("81"), false).status.isEmpty());
    const auto wrong = CompanyRegistration::checkDigitsComplete(u("11222333"), u("0001"), u("82"));
    EXPECT_EQ(wrong.message, u("CNPJ inválido"));
    EXPECT_EQ(wrong.status, u("CNPJ inválido"));
    EXPECT_EQ(wrong.focus, Field::Root);
    EXPECT_FALSE(wrong.enableOk);
    // Fourteen zeros satisfy the modulo 11 arithmetic, so this number has to be turned down by a
    // separate rule.
    EXPECT_EQ(CompanyRegistration::checkDigitsComplete(u("00000000"), u("0000"), u("00")).message, u("CNPJ inválido"));
    EXPECT_EQ(CompanyRegistration::checkDigitsComplete(u("1122233"), u("0001"), u("81")).message, u("CNPJ Incompleto!!"));

    EXPECT_TRUE(CompanyRegistration::keyAccepted(QLatin1Char('7')));
    // Characters 8 and 13 are backspace and carriage return, which have to pass along with the
    // digits for editing to work.
    EXPECT_TRUE(CompanyRegistration::keyAccepted(QChar(8)));
    EXPECT_TRUE(CompanyRegistration::keyAccepted(QChar(13)));
    EXPECT_FALSE(CompanyRegistration::keyAccepted(QLatin1Char('a')));
    EXPECT_EQ(CompanyRegistration::rootNotNumeric(), u("Raiz deve ser numérica!"));
}

TEST_F(CompanyRegistrationTest, RootChangedLooksTheRootUp)
{
    // Seven digits are not yet a root: OK stays disabled until the eighth arrives and the lookup
    // finds the root free.
    const auto typing = registration.rootChanged(u("1122233"));
    EXPECT_EQ(typing.status, u("Pesquisando"));
    EXPECT_FALSE(typing.enableOk);

    const auto free = registration.rootChanged(u("11222333"));
    EXPECT_EQ(free.status, u("Nada Feito"));
    EXPECT_TRUE(free.enableOk);
    EXPECT_EQ(free.focus, Field::Suffix);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(CompanyRegistrationTest, UnreadableTableIsReportedAndTheNextOneTried)
{
    // While typing, a table that cannot be read gives a message and the lookup carries on to "Nada
    // Feito". confirm is stricter with the same table and refuses.
    database.db().execute(u("DROP TABLE InfEco"));
    const auto check = registration.rootChanged(u("11222333"));
    EXPECT_EQ(errors(), QStringList{u("Não foi possível abrir a tabela InfEco")});
    EXPECT_EQ(check.status, u("Nada Feito"));

    ui.messages.clear();
    EXPECT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), Outcome::Refused);
    EXPECT_EQ(errors(), QStringList{u("Não foi possível abrir a tabela InfEco! ")});
    EXPECT_EQ(rows(u("InfCad")), 0);
}

TEST_F(CompanyRegistrationTest, FailureWritingALaterRowLeavesNoRowAtAll)
{
    // RAISE(ABORT) in SQLite undoes only the failing insert, so rows already written to other
    // tables disappear only if the whole registration is rolled back.
    database.db().execute(u("CREATE TRIGGER fail_reg BEFORE INSERT ON InfReg BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    EXPECT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), Outcome::Refused);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(u("disco cheio")));
    EXPECT_EQ(questionnaireRows(), 0);

    // The same registration object has to succeed once the cause is gone, so the failed attempt
    // may leave neither rows nor an open transaction that blocks the next one.
    database.db().execute(u("DROP TRIGGER fail_reg"));
    ui.messages.clear();
    EXPECT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), Outcome::Registered);
    EXPECT_EQ(questionnaireRows(), 4);
}
