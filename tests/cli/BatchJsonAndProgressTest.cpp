/*
 * Checks the two forms in which validate reports a batch: the JSON document and the progress line.
 * The JSON test parses the program's output, holds each company to one schema and compares the
 * errors of the incomplete company with a check made in this process. The progress test runs the
 * same command twice, through pipes and on a pseudo-terminal, because the carriage returns may
 * appear only on the latter.
 */
#include "BatchFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
class BatchJson : public BatchFixture {};

// Every key of the documented schema of a company of `validate --json`, with its type.
void expectCompanySchema(const QJsonObject& company)
{
    for (const char* key : {"company", "cnpj", "name", "errorMark"})
        EXPECT_TRUE(company.value(QLatin1String(key)).isString()) << key;
    EXPECT_TRUE(company.value(QStringLiteral("completed")).isBool());
    // An absent key reads as undefined, not null, so the key must be there with a null value. This
    // helper therefore fits only companies whose check ran to its end.
    EXPECT_TRUE(company.value(QStringLiteral("failure")).isNull());
    EXPECT_TRUE(company.value(QStringLiteral("errorCount")).isDouble());
    const QJsonArray errors = company.value(QStringLiteral("errors")).toArray();
    EXPECT_EQ(errors.size(), company.value(QStringLiteral("errorCount")).toInt());
    for (const QJsonValue& value : errors) {
        const QJsonObject error = value.toObject();
        const QString code = error.value(QStringLiteral("code")).toString();
        EXPECT_EQ(code.size(), 3);
        EXPECT_TRUE(QStringList({QStringLiteral("corrija"), QStringLiteral("confirme"), QStringLiteral("justifique")})
                        .contains(error.value(QStringLiteral("kind")).toString()));
        // For code 122 the caption has to start with " 122:", leading space included.
        EXPECT_TRUE(error.value(QStringLiteral("caption")).toString().startsWith(QLatin1Char(' ') + code + QLatin1Char(':')));
        const QJsonArray fields = error.value(QStringLiteral("fields")).toArray();
        // Guards first() below. It leaves only this helper, so the caller goes on with the next
        // company.
        ASSERT_FALSE(fields.isEmpty()) << code.toStdString();
        // The chapter is the third to fifth characters of the first field name in capitals: a
        // field named xxcadNome would give CAD.
        EXPECT_EQ(error.value(QStringLiteral("chapter")).toString(), fields.first().toString().mid(2, 3).toUpper());
    }
}
}

TEST_F(BatchJson, ValidateJsonIsOneDocumentedSchemaForOneCompanyAndForAll)
{
    const Run run = cli({QStringLiteral("validate"), QStringLiteral("--all"), QStringLiteral("--json")});
    // One company with errors is enough for status 1, although the other two pass.
    EXPECT_EQ(run.status, 1);
    QJsonParseError parse;
    const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8(), &parse).object();
    // Any text printed around the document would be a parse error here. Without this check a
    // failed parse would just look like an empty object.
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(document.value(QStringLiteral("format")).toString(), QStringLiteral("qari-validate"));
    EXPECT_EQ(document.value(QStringLiteral("version")).toInt(), 1);
    EXPECT_EQ(document.value(QStringLiteral("surveyYear")).toString(), QStringLiteral("2024"));
    const QJsonArray companies = document.value(QStringLiteral("companies")).toArray();
    ASSERT_EQ(companies.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject company = companies.at(i).toObject();
        EXPECT_EQ(company.value(QStringLiteral("company")).toString(), all().at(i));
        expectCompanySchema(company);
    }
    // The mark in the document is the one just written.
    EXPECT_EQ(companies.at(0)[QStringLiteral("errorMark")].toString(), QString());
    EXPECT_EQ(companies.at(2)[QStringLiteral("errorMark")].toString(), QStringLiteral("E"));
    // The program has ended by now, so this check reads the same stored answers that it read.
    const ValidationResult expected = inProcess(incomplete());
    const QJsonArray errors = companies.at(2)[QStringLiteral("errors")].toArray();
    ASSERT_EQ(errors.size(), expected.count());
    // The document lists errors in the order of sorted(), so the comparison by index needs the
    // sorted list.
    const QList<ValidationEntry> sorted = expected.sorted();
    for (int i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors.at(i)[QStringLiteral("caption")].toString(), sorted.at(i).caption);
        EXPECT_EQ(errors.at(i)[QStringLiteral("fields")].toArray(), QJsonArray::fromStringList(sorted.at(i).campos));
    }

    const Run one = cli({QStringLiteral("validate"), QStringLiteral("--json"), incomplete()});
    EXPECT_EQ(one.status, 1);
    const QJsonObject single = QJsonDocument::fromJson(one.out.toUtf8()).object();
    ASSERT_EQ(single.value(QStringLiteral("companies")).toArray().size(), 1);
    // The whole entry must match, so asking for one company changes the length of the array and
    // nothing inside it.
    EXPECT_EQ(single.value(QStringLiteral("companies")).toArray().at(0), companies.at(2));
}

TEST_F(BatchJson, ProgressShowsOnATerminalAndNothingExtraOtherwise)
{
    // Not a terminal: the output is the result alone.
    const Run piped = cli({QStringLiteral("validate"), QStringLiteral("--all")});
    EXPECT_FALSE(piped.err.contains(QLatin1Char('\r')));
    EXPECT_FALSE(piped.out.contains(QLatin1Char('\r')));
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString();

    // A terminal, through script(1): a count and the current company on one rewritten line.
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "script(1) is not installed";
    QStringList quoted;
    // script takes the command as one shell string, so each argument goes in single quotes and a
    // quote inside it becomes '\'' (it's turns into 'it'\''s').
    for (const QString& arg : QStringList{cliPath()} + withDb({QStringLiteral("validate"), QStringLiteral("--all")}))
        quoted << QLatin1Char('\'') + QString(arg).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
    QProcess terminal;
    // With -e script ends with the status of the command it ran, which the check of exitCode()
    // below relies on; the typescript goes to /dev/null.
    terminal.start(script, {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForFinished(120000));
    // The pseudo-terminal merges standard output and standard error, so progress and results are
    // searched for in one text.
    const QString screen = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_EQ(terminal.exitCode(), 1) << screen.toStdString();
    // The first step has to appear as a carriage return followed by [1/3] 11222333.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(screen.contains(QStringLiteral("\r[%1/3] %2").arg(i + 1).arg(all().at(i)))) << screen.toStdString();
    EXPECT_TRUE(screen.contains(incomplete() + QLatin1Char('\t')));
}
