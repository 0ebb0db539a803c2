/*
 * Tests the deletion of a company's questionnaire from the database: what goes, what stays, what
 * the user is asked and told. The fixture registers two companies through the normal registration
 * and adds rows for two years to the first, so that deleting too much or too little changes a
 * count. Each test scripts the answer to the confirmation, runs the deletion, and then looks at
 * the outcome, the recorded messages and the row counts. Failures are provoked inside the
 * database, with a trigger or a dropped table.
 */
#include "TestDatabase.h"
#include "context/ScriptedInteraction.h"
#include "register/CompanyDeletion.h"
#include "register/CompanyRegistration.h"

#include <gtest/gtest.h>

namespace {
using Outcome = CompanyDeletion::Outcome;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The tables that snapshot() counts; a table left out here would not be watched for unwanted
// changes.
const char* const kTables[] = {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"};

// Two registered companies; the first with justifications of two years and products of two years.
class CompanyDeletionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registration gets an interaction of its own, so its messages do not mix with those in
        // ui, which the tests compare exactly.
        ScriptedInteraction quiet;
        CompanyRegistration registration(db(), quiet, u("2024"));
        // The check digits must match the root and suffix for the registration to succeed. These
        // are ASSERTs because the tests make no sense without both companies.
        ASSERT_EQ(registration.confirm(u("11222333"), u("0001"), u("81")), CompanyRegistration::Outcome::Registered);
        ASSERT_EQ(registration.confirm(u("12345678"), u("0001"), u("95")), CompanyRegistration::Outcome::Registered);
        // Two years for the first company: justifications are expected to go for both, products
        // for the survey year alone.
        for (const char* year : {"2023", "2024"}) {
            db().execute(u("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values (:a, :e, '016', 'Confirmada.')"),
                         {{u("a"), u(year)}, {u("e"), u("11222333")}});
            db().execute(u("insert into InfProdZena (ANOPESQ, EMPRESA, CODPROD, VCONTRATANTE) values (:a, :e, '4120.2010', 10)"),
                         {{u("a"), u(year)}, {u("e"), u("11222333")}});
            db().execute(u("insert into InfProdNovo (ANOPESQ, EMPRESA, CODPROD, NPRODUTO) values (:a, :e, '9999.0001', 'Obra')"),
                         {{u("a"), u(year)}, {u("e"), u("11222333")}});
        }
        // Gives the second company a justification too, so a deletion that forgot to filter by
        // company would show in InfJust.
        db().execute(u("insert into InfJust (ANOPESQ, EMPRESA, CODERRO, JUSTERRO) values ('2024', '12345678', '016', 'Confirmada.')"));
    }

    Database& db() { return database.db(); }
    // Counts the rows of one company over all years. The table name is put into the text because
    // SQL parameters can stand for values but not for names.
    int rows(const char* table, const char* root)
    {
        return db().select(QStringLiteral("select count(1) AS N from %1 where EMPRESA = :e").arg(QString::fromLatin1(table)),
                           {{u("e"), u(root)}})
            .value(0, u("N"))
            .toInt();
    }
    // Fourteen counts, seven tables by two companies, under keys such as "InfCad/11222333".
    // Comparing two snapshots tells whether the number of rows changed, not whether their contents
    // did.
    QMap<QString, int> snapshot()
    {
        QMap<QString, int> counts;
        for (const char* table : kTables) {
            for (const char* root : {"11222333", "12345678"})
                counts[QString::fromLatin1(table) + QLatin1Char('/') + QString::fromLatin1(root)] = rows(table, root);
        }
        return counts;
    }
    // Picks the messages of one kind in the order they were shown, so a test can check the
    // questions, notices and errors separately.
    QStringList texts(const char* kind) const
    {
        QStringList result;
        for (const auto& message : ui.messages) {
            if (message.kind == QLatin1String(kind))
                result.append(message.text);
        }
        return result;
    }

    TestDatabase database;
    ScriptedInteraction ui;
};
}

TEST_F(CompanyDeletionTest, ConfirmedDeletionRemovesTheCompanyOnly)
{
    const QMap<QString, int> before = snapshot();
    // One scripted answer for the one confirmation expected.
    ui.answers = {true};
    const auto result = CompanyDeletion::ExcluiEmpresa(db(), ui, u("11222333"), u("2024"));
    EXPECT_EQ(result.outcome, Outcome::Deleted);
    EXPECT_TRUE(result.companiesLeft);
    EXPECT_EQ(texts("Confirmacao"), QStringList{u("Confirma a exclusão do questionário?")});
    EXPECT_EQ(texts("Aviso"), QStringList{u("CNPJ excluído")});
    EXPECT_TRUE(texts("Erro").isEmpty());

    for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust"})
        EXPECT_EQ(rows(table, "11222333"), 0) << table;
    // products go for the survey year only
    EXPECT_EQ(rows("InfProdZena", "11222333"), 1);
    EXPECT_EQ(rows("InfProdNovo", "11222333"), 1);
    // Finds which year survived: the remaining product row must be the one of 2023, since the
    // deletion was asked for 2024.
    EXPECT_EQ(db().select(u("select ANOPESQ from InfProdZena")).value(0, u("ANOPESQ")), u("2023"));
    for (const char* table : kTables) {
        const QString key = QString::fromLatin1(table) + QStringLiteral("/12345678");
        EXPECT_EQ(snapshot()[key], before[key]) << table;
    }
}

TEST_F(CompanyDeletionTest, DeletingTheLastCompanySaysNoneIsLeft)
{
    // Two deletions follow, each with its question, so a standing answer is used instead of a
    // list.
    ui.defaultAnswer = true;
    EXPECT_TRUE(CompanyDeletion::ExcluiEmpresa(db(), ui, u("11222333"), u("2024")).companiesLeft);
    const auto last = CompanyDeletion::ExcluiEmpresa(db(), ui, u("12345678"), u("2024"));
    EXPECT_EQ(last.outcome, Outcome::Deleted);
    EXPECT_FALSE(last.companiesLeft);
}

TEST_F(CompanyDeletionTest, AnsweringNoChangesNothing)
{
    const QMap<QString, int> before = snapshot();
    ui.answers = {false};
    EXPECT_EQ(CompanyDeletion::ExcluiEmpresa(db(), ui, u("11222333"), u("2024")).outcome, Outcome::Declined);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(texts("Aviso").isEmpty());
}

TEST_F(CompanyDeletionTest, UnregisteredRootIsNotAsked)
{
    // The root is unknown, so the deletion must end before the confirmation, without a message of
    // any kind.
    EXPECT_EQ(CompanyDeletion::ExcluiEmpresa(db(), ui, u("99999999"), u("2024")).outcome, Outcome::NotRegistered);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A failure at any step leaves the company whole: what earlier steps deleted comes back.
TEST_F(CompanyDeletionTest, FailureAtAnyStepDeletesNothing)
{
    struct Case {
        const char* table;
        const char* message;  // the text the user sees begins with it
    };
    const Case cases[] = {
        {"InfJust", "Erro de gravação na tabela InfJust"},
        {"InfProdZena", "Erro ao excluir tabela InfProdZena.falha simulada"},
        {"InfProdNovo", "Erro ao excluir tabela InfProdNovo.falha simulada"},
        {"InfReg", "falha simulada"},
        {"InfAtv", "falha simulada"},
        {"InfCad", "falha simulada"},
    };
    const QMap<QString, int> before = snapshot();
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        // The trigger fires for each row about to be deleted, so it takes effect because SetUp
        // gave the company rows in every table of the list. ABORT undoes the failing statement but
        // leaves an open transaction as it is, so the rows deleted by earlier steps come back only
        // if the deletion rolls back.
        db().execute(QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END").arg(table));
        // The interaction is shared by all rounds: old messages would spoil the count of errors,
        // and the answer has to be supplied again for each question.
        ui.messages.clear();
        ui.answers = {true};
        const auto result = CompanyDeletion::ExcluiEmpresa(db(), ui, u("11222333"), u("2024"));
        EXPECT_EQ(result.outcome, Outcome::Failed) << c.table;
        ASSERT_EQ(texts("Erro").size(), 1) << c.table;
        EXPECT_TRUE(texts("Erro").first().startsWith(u(c.message))) << texts("Erro").first().toStdString();
        EXPECT_TRUE(texts("Aviso").isEmpty());
        // An unchanged snapshot is also what the next round relies on, since it deletes the same
        // company again.
        EXPECT_EQ(snapshot(), before) << "after a failure deleting from " << c.table;
        // Must go before the next round, which creates a trigger of the same name and has to get
        // past this table to fail at its own.
        db().execute(u("DROP TRIGGER fail_delete"));
    }
}

TEST_F(CompanyDeletionTest, UnreadableTableIsReportedAndTheOthersStillGo)
{
    // With the table gone, the failure comes from opening it and not from deleting a row, and this
    // kind is expected to be reported without stopping the deletion.
    db().execute(u("DROP TABLE InfAtv"));
    ui.answers = {true};
    const auto result = CompanyDeletion::ExcluiEmpresa(db(), ui, u("11222333"), u("2024"));
    // The comparison is exact, including the spelling "Infatv", and allows for one error message
    // and no more.
    EXPECT_EQ(texts("Erro"), QStringList{u("Não foi possível abrir a tabela Infatv")});
    EXPECT_EQ(result.outcome, Outcome::Deleted);
    // The tables are counted one by one because snapshot() would also query InfAtv, which no
    // longer exists.
    EXPECT_EQ(rows("InfCad", "11222333"), 0);
    EXPECT_EQ(rows("InfReg", "11222333"), 0);
}
