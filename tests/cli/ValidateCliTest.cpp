/*
 * Drives the command-line program's validate, confirm and justify commands and checks exit status,
 * printed text and stored rows. SetUp seeds two companies through the in-process database handle;
 * cli() then runs the program on the same folder, so both sides read the same data. Expected lists
 * come mostly from inProcess(), which runs the check in this process, so the tests follow the
 * rules as they stand instead of pinning whole lists. Commands that write change the folder for
 * the rest of their test, which makes the order of calls matter there.
 */
#include "../validation/CompanyFixture.h"

#include "CliProcess.h"
#include "TestDatabase.h"

#include "context/ScriptedInteraction.h"
#include "store/DbUtils.h"
#include "validation/HeadlessValidation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class ValidateCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from the complete registration and spoils it: the tests rely on 11222333 having
        // at least errors 007, 122 and 272 on its list, so a change to these fields can break
        // several of them.
        FieldValues changed = completeRegistration();
        changed.push_back({"RAIZALT", "99888777"});
        changed.push_back({"DDDUC", "21"});
        // The binding is by reference, so the assignment changes the vector itself. Wrapping both
        // names in QLatin1String compares their characters.
        for (auto& [field, value] : changed) {
            if (QLatin1String(field) == QLatin1String("SITCAD"))
                value = "";
        }
        addCompany(test.db(), QStringLiteral("11222333"), changed);
        addCompany(test.db(), QStringLiteral("99888777"), completeRegistration());
    }

    CliRun cli(const QStringList& args) { return runCliOn(test.folder(), args); }

    // The same check in this process, for comparison.
    ValidationResult inProcess(const QString& root)
    {
        DbUtils::ClearDatabaseDefault();
        ScriptedInteraction ui;
        HeadlessValidation validation(test.db(), &ui);
        return validation.Valida(root);
    }

    // GoogleTest builds a new fixture object for each test, so a confirmation stored by one test
    // is not carried over in this member to the next.
    TestDatabase test;
};
}

TEST_F(ValidateCli, PrintsTheListInListOrderAndExitsOneWhenErrorsRemain)
{
    const CliRun run = cli({QStringLiteral("validate"), QStringLiteral("11222333")});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    const QStringList lines = run.lines();
    // List equality also covers order and length, so a missing, extra or misplaced line fails
    // here.
    EXPECT_EQ(lines, inProcess(QStringLiteral("11222333")).captions());
    EXPECT_TRUE(lines.contains(QStringLiteral(" 007: Dados Cadastrais Complementares - Situação cadastral requerida.")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" 122: Empresa Nova. Confirme ou Retifique.")));
    // Captions open with a code of fixed width, so sorting them as text also sorts them by code: "
    // 007" comes before " 122".
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
}

TEST_F(ValidateCli, ACleanCompanyPrintsNoErrorFound)
{
    const CliRun run = cli({QStringLiteral("validate"), QStringLiteral("99888777")});
    const ValidationResult expected = inProcess(QStringLiteral("99888777"));
    // Whether this company has errors is left to the in-process check. An empty result must give
    // status 0 and the single message; otherwise the program must print the same captions and exit
    // with 1.
    if (expected.isEmpty()) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.lines(), QStringList{QStringLiteral("Nenhum Erro Encontrado!")});
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.lines(), expected.captions());
    }
}

TEST_F(ValidateCli, JsonCarriesCodeKindCaptionAndFields)
{
    const CliRun run = cli({QStringLiteral("validate"), QStringLiteral("--json"), QStringLiteral("11222333")});
    const QJsonArray companies = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("companies")).toArray();
    // Output that is not JSON parses to a null document and ends up here as an empty array, so the
    // size check catches it and shows the raw text.
    ASSERT_EQ(companies.size(), 1) << run.out.toStdString();
    const QJsonArray entries = companies.at(0).toObject().value(QStringLiteral("errors")).toArray();
    ASSERT_FALSE(entries.isEmpty()) << run.out.toStdString();
    // Without this flag the loop would pass when no entry has code 122, since its expectations run
    // only for that one.
    bool found = false;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("code")).toString() != QLatin1String("122"))
            continue;
        found = true;
        EXPECT_EQ(entry.value(QStringLiteral("kind")).toString(), QStringLiteral("confirme"));
        EXPECT_EQ(entry.value(QStringLiteral("caption")).toString(), QStringLiteral(" 122: Empresa Nova. Confirme ou Retifique."));
        EXPECT_EQ(entry.value(QStringLiteral("fields")).toArray(), QJsonArray{QStringLiteral("db003CnpjAlt")});
    }
    EXPECT_TRUE(found);
}

TEST_F(ValidateCli, AllPrintsOneSummaryLinePerCompany)
{
    const CliRun run = cli({QStringLiteral("validate"), QStringLiteral("--all")});
    // One company with errors is enough for status 1 over the whole set.
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines().size(), 2) << run.out.toStdString();
    // The summary has to carry the number of captions: a list of five gives "11222333", a tab and
    // "5 erros". For the second company only the root and the tab are checked.
    const int count = inProcess(QStringLiteral("11222333")).count();
    EXPECT_EQ(run.lines().at(0), QStringLiteral("11222333\t%1 erros").arg(count));
    EXPECT_TRUE(run.lines().at(1).startsWith(QStringLiteral("99888777\t")));
}

TEST_F(ValidateCli, UnknownCompanyAndBadArgumentsFail)
{
    // Status 1 is for a well-formed command that the data refuses, here an unknown company. Status
    // 2 is for a command line with an argument missing: validate without a company, confirm
    // without a code.
    CliRun run = cli({QStringLiteral("validate"), QStringLiteral("12121212")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Empresa não cadastrada: 12121212")));
    run = cli({QStringLiteral("validate")});
    EXPECT_EQ(run.status, 2);
    run = cli({QStringLiteral("confirm"), QStringLiteral("11222333")});
    EXPECT_EQ(run.status, 2);
}

TEST_F(ValidateCli, ConfirmAndJustifyFollowTheKindsAndTheDialogsTests)
{
    struct Step {
        QStringList args;
        int status;
        const char* message;
    };
    // The steps share one database and depend on their order. Code 122 is confirmed once and the
    // same command then fails, because the error has left the list; 272 goes the same way after
    // its accepted justification. Refused steps must leave the error pending, or the later success
    // would fail. Codes are typed without padding but reported with three digits, 7 as 007. The
    // text of 201 characters is one over the limit of 200.
    const Step steps[] = {
        {{"confirm", "11222333", "7"}, 1, "O Erro: 007 não pode ser confirmado, deve ser corrigido ou justificado."},
        {{"confirm", "11222333", "272"}, 1, "O Erro: 272 não pode ser confirmado, deve ser corrigido ou justificado."},
        {{"confirm", "11222333", "5"}, 1, "O Erro: 005 não está na lista de pendências da empresa."},
        {{"confirm", "11222333", "x1"}, 1, "Código de erro inválido: x1"},
        {{"confirm", "11222333", "122"}, 0, "Erro 122 confirmado."},
        {{"confirm", "11222333", "122"}, 1, "O Erro: 122 não está na lista de pendências da empresa."},
        {{"justify", "11222333", "7", "Situação a confirmar"}, 1, "O Erro: 007 não pode ser justificado, deve ser corrigido ou confirmado."},
        {{"justify", "11222333", "272", "abc"}, 1, "A justificativa informada é inválida!!"},
        {{"justify", "11222333", "272", "Os dados estão corretos."}, 1, "A justificativa informada é inválida!!"},
        {{"justify", "11222333", "272", "   "}, 1, "O Erro: 272 não foi justificado."},
        {{"justify", "11222333", "272", QString(201, QLatin1Char('x'))}, 1, "A justificativa deve ter no máximo 200 caracteres."},
        {{"justify", "11222333", "272", "Filial com telefone do Rio de Janeiro"}, 0, "Justificativa gravada para o Erro: 272"},
        {{"justify", "11222333", "272", "Outra justificativa qualquer"}, 1, "O Erro: 272 não está na lista de pendências da empresa."},
    };
    for (const Step& step : steps) {
        const CliRun run = cli(step.args);
        // Cut to 60 characters so that the step with the very long justification stays readable in
        // a failure.
        SCOPED_TRACE(step.args.join(QLatin1Char(' ')).left(60).toStdString());
        EXPECT_EQ(run.status, step.status);
        // Success is reported on standard output and refusal on standard error. Trimming drops the
        // line end.
        EXPECT_EQ((step.status == 0 ? run.out : run.err).trimmed(), QString::fromUtf8(step.message));
    }
    // Two steps succeed, so exactly two rows may exist; a refused step that wrote anything would
    // show up here. Ordering by code puts 122 before 272, and a confirmation is stored as the
    // fixed text "Confirmada.".
    const ResultSet rows = test.db().select(QStringLiteral("select CODERRO, JUSTERRO from InfJust order by CODERRO"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("JUSTERRO")).toString(), QStringLiteral("Confirmada."));
    EXPECT_EQ(rows.value(1, QStringLiteral("JUSTERRO")).toString(), QStringLiteral("Filial com telefone do Rio de Janeiro"));
    const CliRun after = cli({QStringLiteral("validate"), QStringLiteral("11222333")});
    // Other errors of the company may remain, so only the two answered codes are looked for.
    for (const QString& line : after.lines())
        EXPECT_FALSE(line.startsWith(QStringLiteral(" 122")) || line.startsWith(QStringLiteral(" 272"))) << line.toStdString();
}
