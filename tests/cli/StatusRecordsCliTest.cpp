// validate and backup record the last check and the last backup of each company, as the companies'
// overview does, so that status (and the overview) show them whichever of the two ran.

#include "BatchFixture.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Adds to the batch fixture a way to read back, through status --json, what the validate and
// backup commands recorded. The tests go through the command line for this and not through the
// tables, so each value has been both stored and reported.
class StatusRecordsCli : public BatchFixture {
protected:
    // status --json, company by company.
    std::map<QString, QJsonObject> status()
    {
        // Every call runs the command again and returns a snapshot, so the tests must call it anew
        // after each command that records something.
        const Run run = cli({QStringLiteral("status"), QStringLiteral("--json")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // Looking up a company that is not listed gives an empty object, whose fields are
        // undefined and not null. The isNull checks in the tests therefore also fail when a
        // company is missing from the output.
        std::map<QString, QJsonObject> companies;
        for (const QJsonValue& value : QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("companies")).toArray())
            companies[value[QStringLiteral("company")].toString()] = value.toObject();
        return companies;
    }

    static void expectRecent(const QJsonValue& time)
    {
        const QDateTime when = QDateTime::fromString(time.toString(), Qt::ISODate);
        ASSERT_TRUE(when.isValid()) << time.toString().toStdString();
        // Five minutes in either direction leave room for slow runs, yet would still catch a time
        // that is hours off.
        EXPECT_LE(qAbs(when.secsTo(QDateTime::currentDateTime())), 300);
    }
};
}

TEST_F(StatusRecordsCli, ValidateRecordsTheCheckOfOneCompanyAndOfAll)
{
    for (const QString& root : all())
        ASSERT_TRUE(status()[root].value(QStringLiteral("lastCheck")).isNull()) << root.toStdString();

    // One company: its own record, the others still none.
    const Run one = cli({QStringLiteral("validate"), incomplete()});
    // Status 1 because the check finds errors in this company; the record must be written all the
    // same.
    ASSERT_EQ(one.status, 1) << one.err.toStdString();
    std::map<QString, QJsonObject> companies = status();
    const QJsonObject check = companies[incomplete()].value(QStringLiteral("lastCheck")).toObject();
    ASSERT_FALSE(check.isEmpty());
    EXPECT_GT(check.value(QStringLiteral("corrija")).toInt(), 0);
    EXPECT_TRUE(check.value(QStringLiteral("completed")).toBool());
    // errorsByKind holds the counts status gives now. Nothing changed since the check, so the
    // recorded counts must agree with them.
    const QJsonObject now = companies[incomplete()].value(QStringLiteral("errorsByKind")).toObject();
    for (const char* kind : {"corrija", "confirme", "justifique"})
        EXPECT_EQ(check.value(QLatin1String(kind)), now.value(QLatin1String(kind))) << kind;
    expectRecent(check.value(QStringLiteral("time")));
    EXPECT_TRUE(companies[clean()].value(QStringLiteral("lastCheck")).isNull());

    // --all: every company, the clean ones with nothing left.
    ASSERT_EQ(cli({QStringLiteral("validate"), QStringLiteral("--all"), QStringLiteral("--json")}).status, 1);
    companies = status();
    // marked and clean both end with no errors, yet each must still get a record: a check that
    // finds nothing is not the same as no check.
    for (const QString& root : {marked(), clean()}) {
        SCOPED_TRACE(root.toStdString());
        const QJsonObject recorded = companies[root].value(QStringLiteral("lastCheck")).toObject();
        ASSERT_FALSE(recorded.isEmpty());
        // The default of -1 makes a count that is missing from the record differ from 0.
        for (const char* kind : {"corrija", "confirme", "justifique"})
            EXPECT_EQ(recorded.value(QLatin1String(kind)).toInt(-1), 0) << kind;
        EXPECT_TRUE(recorded.value(QStringLiteral("completed")).toBool());
        expectRecent(recorded.value(QStringLiteral("time")));
    }
    EXPECT_GT(companies[incomplete()].value(QStringLiteral("lastCheck"))[QStringLiteral("corrija")].toInt(), 0);
}

TEST_F(StatusRecordsCli, BackupRecordsTheArchiveOfOneCompanyAndOfAll)
{
    const QString folder = scratch.filePath(QStringLiteral("copias"));
    // Builds the full path a company's backup is expected to have in the target folder.
    auto archive = [&folder](const QString& root) { return QDir(folder).filePath(QStringLiteral("BkpQari24_%1.dat").arg(root)); };

    ASSERT_EQ(cli({QStringLiteral("backup"), clean(), QStringLiteral("--to"), folder}).status, 0);
    std::map<QString, QJsonObject> companies = status();
    const QJsonObject backup = companies[clean()].value(QStringLiteral("lastBackup")).toObject();
    ASSERT_FALSE(backup.isEmpty());
    // archive holds the file name alone, while path holds the whole path with the separators of
    // the platform.
    EXPECT_EQ(backup.value(QStringLiteral("archive")).toString(), QStringLiteral("BkpQari24_%1.dat").arg(clean()));
    EXPECT_EQ(backup.value(QStringLiteral("path")).toString(), QDir::toNativeSeparators(archive(clean())));
    expectRecent(backup.value(QStringLiteral("time")));
    // Backing up one company must leave the others without a record.
    EXPECT_TRUE(companies[marked()].value(QStringLiteral("lastBackup")).isNull());

    // --all: the archive already there is kept without --yes, and only what was written is recorded.
    ASSERT_EQ(cli({QStringLiteral("backup"), QStringLiteral("--all"), QStringLiteral("--to"), folder}).status, 1);
    companies = status();
    // This includes the clean company, whose path still comes from its first backup.
    for (const QString& root : all()) {
        SCOPED_TRACE(root.toStdString());
        EXPECT_EQ(companies[root].value(QStringLiteral("lastBackup"))[QStringLiteral("path")].toString(), QDir::toNativeSeparators(archive(root)));
    }
    // The path would be the same after a second backup, so it is the unchanged time that shows the
    // kept archive was not recorded again.
    EXPECT_EQ(companies[clean()].value(QStringLiteral("lastBackup"))[QStringLiteral("time")], backup.value(QStringLiteral("time")));
}
