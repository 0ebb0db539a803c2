// The status of a batch is that of its worst company, wherever that company comes in the run; and a check
// that stops half way, with nothing listed yet, is no clean check: the company is not exported, keeps its
// error mark, and the command says it could not finish.

#include "BatchFixture.h"

#include <QDir>
#include <QFile>

namespace {

class BatchStatus : public BatchFixture {
protected:
    // Three companies that pass the check, in this order in every run.
    static QStringList roots() { return {marked(), clean(), QStringLiteral("33444555")}; }

    void SetUp() override
    {
        BatchFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The incomplete company is replaced by a third clean one.
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"})
            test.db().execute(QStringLiteral("delete from %1 where EMPRESA = :e").arg(QLatin1String(table)),
                              {{QStringLiteral("e"), incomplete()}});
        const QString third = roots().last();
        FieldValues cad = completeRegistration();
        const QByteArray digits = Cnpj::DigitosVerificadores(third + QStringLiteral("0001")).toLatin1();
        for (auto& [field, value] : cad) {
            if (QLatin1String(field) == QLatin1String("DVCNPJ") || QLatin1String(field) == QLatin1String("DVUCALT"))
                value = digits.constData();
        }
        addCompany(test.db(), third, cad);
        fillQuestionnaire(test.db(), third);
        DbUtils::ClearDatabaseDefault();
        ScriptedInteraction ui;
        HeadlessValidation validation(test.db(), &ui);
        ASSERT_TRUE(acknowledgeEverything(validation, third).isEmpty());
        setMark(third, QString());
    }

    // The situation of the registration left unanswered: an error that must be corrected.
    void spoil(const QString& root)
    {
        test.db().execute(QStringLiteral("update InfCad set SITCAD = '' where EMPRESA = :e"), {{QStringLiteral("e"), root}});
    }
    void mend(const QString& root)
    {
        test.db().execute(QStringLiteral("update InfCad set SITCAD = '01' where EMPRESA = :e"), {{QStringLiteral("e"), root}});
    }
};
}

TEST_F(BatchStatus, TheWorstCompanyDecidesWhereverItComes)
{
    ASSERT_EQ(cli({QStringLiteral("validate"), QStringLiteral("--all")}).status, 0);
    for (int position = 0; position < 3; ++position) {
        const QString bad = roots().at(position);
        SCOPED_TRACE(position == 0 ? "first" : position == 1 ? "in the middle" : "last");
        spoil(bad);
        const Run validated = cli({QStringLiteral("validate"), QStringLiteral("--all")});
        EXPECT_EQ(validated.status, 1) << validated.out.toStdString();
        EXPECT_EQ(validated.lines().size(), 3);

        const QString folder = scratch.filePath(QStringLiteral("pacotes%1").arg(position));
        const Run exported = cli({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), folder});
        EXPECT_EQ(exported.status, 1) << exported.out.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
        mend(bad);

        // A backup refused for one company: an archive of it already there, and no --yes.
        const QString copies = scratch.filePath(QStringLiteral("copias%1").arg(position));
        ASSERT_TRUE(QDir().mkpath(copies));
        QFile existing(QDir(copies).filePath(QStringLiteral("BkpQari24_%1.dat").arg(bad)));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        const Run copied = cli({QStringLiteral("backup"), QStringLiteral("--all"), QStringLiteral("--to"), copies});
        EXPECT_EQ(copied.status, 1) << copied.out.toStdString();
        EXPECT_EQ(copied.lines().size(), 3);
    }
}

TEST_F(BatchStatus, ACheckThatStopsHalfWayIsNoCleanCheck)
{
    // The check of every company reads the register of developers half way; without it the check
    // stops there, before any error was listed for these companies.
    test.db().execute(QStringLiteral("drop table T_CadEmpresa"));
    const ValidationResult stopped = inProcess(clean());
    ASSERT_FALSE(stopped.completed);
    ASSERT_TRUE(stopped.isEmpty()) << stopped.captions().join(QLatin1Char('\n')).toStdString();

    const QString folder = scratch.filePath(QStringLiteral("pacotes"));
    Run run = cli({QStringLiteral("export"), clean(), QStringLiteral("--out"), folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    run = cli({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--out"), folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // The mark stays (or becomes) "E": a company whose check did not finish is not known to be clean.
    ASSERT_EQ(value(clean(), QStringLiteral("MARCAERRO")).trimmed(), QString());
    run = cli({QStringLiteral("validate"), clean()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(value(clean(), QStringLiteral("MARCAERRO")), QStringLiteral("E"));
    run = cli({QStringLiteral("validate"), QStringLiteral("--all")});
    EXPECT_EQ(run.status, 1);
    for (const QString& root : roots())
        EXPECT_EQ(value(root, QStringLiteral("MARCAERRO")), QStringLiteral("E")) << root.toStdString();

    run = cli({QStringLiteral("status")});
    EXPECT_EQ(run.status, 1);
    run = cli({QStringLiteral("status"), QStringLiteral("--json")});
    EXPECT_EQ(run.status, 1);
}
