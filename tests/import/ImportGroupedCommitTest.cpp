// The import writes its records in groups (one transaction committed about every 250 ms, a savepoint per
// record inside it): what another connection sees is what a crash would leave, so the tests read the
// database through a second connection.

#include "ImportFixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {
class ImportGroupedCommitTest : public ImportFixture {
protected:
    // Companies as a second program would read them: only what was committed.
    int committedCompanies()
    {
        const std::unique_ptr<Database> other = Database::open(test.folder());
        return other->select(QStringLiteral("select count(*) from InfCad")).rows.front().front().toInt();
    }
    // The import of `path` with groups of `intervalMs`.
    QuestionnaireImport::Result importGrouped(const QString& path, int intervalMs, QuestionnaireImport::ProgressSink progress = {})
    {
        log.clear();
        QuestionnaireImport job(db(), QStringLiteral("2024"), workstation());
        job.setLog([this](const QString& line) { log << line; });
        job.setProgress(std::move(progress));
        job.setCommitInterval(intervalMs);
        return job.run(path);
    }
    QStringList questionnaires(int count, int first = 50000000)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << CsvLine::questionnaire(QString::number(first + i)).text();
        return lines;
    }
};
}

// Records run inside a transaction the import holds (not one commit per record); a record that fails
// rolls back alone, and the cancel keeps every record before it, committed.
TEST_F(ImportGroupedCommitTest, ACancelKeepsEveryRecordBeforeItAndAFailedRecordRollsBackAlone)
{
    db().execute(QStringLiteral("create trigger falha before insert on InfReg when new.EMPRESA = '50000002' "
                                "begin select raise(abort, 'falha simulada'); end"));
    QList<bool> insideTransaction;
    QList<int> committedSeen;
    // A group longer than the whole import: nothing is committed until the import ends.
    const QuestionnaireImport::Result result = importGrouped(writeLines(questionnaires(6)), 3600 * 1000, [&](const QuestionnaireImport::Progress& progress) {
        insideTransaction << (sqlite3_get_autocommit(db().handle()) == 0);
        committedSeen << committedCompanies();
        return progress.linesRead < 4;   // cancel after the fourth line
    });
    EXPECT_EQ(result.outcome, QuestionnaireImport::Outcome::Cancelled);
    EXPECT_EQ(result.questionnairesRead, 4);
    EXPECT_EQ(result.questionnairesImported, 3);
    // The lines ran grouped: no commit of its own for each record.
    EXPECT_EQ(insideTransaction, QList<bool>(4, true));
    EXPECT_EQ(committedSeen, QList<int>(4, 0));

    // After the cancel: the records before it are committed, the failed one left nothing, no transaction is open.
    EXPECT_EQ(sqlite3_get_autocommit(db().handle()), 1);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(committedCompanies(), 3);
    for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")}) {
        EXPECT_EQ(rows(table), 3) << table.toStdString();
        EXPECT_EQ(rows(table, QStringLiteral("50000002")), 0) << table.toStdString();
    }
    EXPECT_TRUE(log.contains(indented(QStringLiteral("Ocorreu um erro na importação e não foram gravados os dados para a empresa: 50000002"))));

    // The rerun of the whole file ends as one uninterrupted import would (the failed record fails again).
    const QuestionnaireImport::Result rerun = import(writeLines(questionnaires(6)));
    EXPECT_EQ(rerun.questionnairesImported, 2);
    EXPECT_EQ(committedCompanies(), 5);
}

// A group whose time has passed is committed before the next record: a second program sees the records
// while the import still runs, so a kill loses at most the last group.
TEST_F(ImportGroupedCommitTest, GroupsAreCommittedWhileTheImportRuns)
{
    QList<int> committedSeen;
    const QuestionnaireImport::Result result = importGrouped(writeLines(questionnaires(5)), 0, [&](const QuestionnaireImport::Progress&) {
        committedSeen << committedCompanies();
        return true;
    });
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(committedSeen, (QList<int>{1, 2, 3, 4, 5}));
}
