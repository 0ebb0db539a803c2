// What the crash harness found, pinned down in process: a product appears at its destination only
// whole, a product already there survives a failed run, and what a killed run leaves in the work and
// database folders is gone after the next run.

#include "../export/AcknowledgeAll.h"

#include "ChildProcess.h"
#include "TestDatabase.h"

#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "delivery/QuestionnaireExport.h"
#include "validation/ErrorMark.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>
#include <unistd.h>

namespace {
const QString kRoot = QStringLiteral("11222333");
const QString kPackage = QStringLiteral("SPQARIX2400-11222333000181.pck");
const QString kArchive = QStringLiteral("BkpQari24_11222333.dat");

// Answers like the command line and looks at the destination at every step of the progress.
class WatchingInteraction : public ScriptedInteraction {
public:
    explicit WatchingInteraction(const QString& destination) : m_destination(destination)
    {
        defaultAnswer = true;
    }
    void progressStep(int, const QString&) override
    {
        seen << QDir(m_destination).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(','));
    }
    QStringList seen;   // the destination's files at each step

private:
    QString m_destination;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void touch(const QString& path, const QByteArray& bytes = "half")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class InterruptedRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        addCompany(test.db(), kRoot, completeRegistration());
        fillQuestionnaire(test.db(), kRoot);
        validation = std::make_unique<HeadlessValidation>(test.db(), &quiet);
        ASSERT_TRUE(acknowledgeEverything(*validation, kRoot).isEmpty());
    }
    void TearDown() override { validation.reset(); }

    QString workFolder() const { return QFileInfo(test.folder()).absolutePath() + QStringLiteral("/TMP"); }

    bool exportTo(WatchingInteraction& ui)
    {
        ui.paths = {out.path()};
        QuestionnaireExport exportacao(validation->dm(), &ui);
        exportacao.setRemovableTest([](const QString&) { return false; });
        return exportacao.Grava(kRoot).gravado;
    }
    bool backupTo(WatchingInteraction& ui)
    {
        ui.paths = {out.path()};
        TBackup backup(test.db(), ui, QStringLiteral("2024"));
        return backup.Executa({kRoot});
    }

    TestDatabase test;
    ScriptedInteraction quiet;
    std::unique_ptr<HeadlessValidation> validation;
    QTemporaryDir out;
};
}

TEST_F(InterruptedRun, ThePackageReachesItsDestinationOnlyWhole)
{
    // What a killed export leaves: a package half built by the zip library, a half-extracted read-back file.
    touch(workFolder() + QLatin1Char('/') + kPackage + QStringLiteral(".x7Yz9Q"));
    touch(workFolder() + QLatin1Char('/') + kPackage);
    touch(test.folder() + QStringLiteral("/.qari-1a2b3c.part"));
    touch(out.path() + QStringLiteral("/.qari-") + kPackage + QStringLiteral(".part"));

    WatchingInteraction ui(out.path());
    ASSERT_TRUE(exportTo(ui)) << ui.lastText().toStdString();
    ASSERT_FALSE(ui.seen.isEmpty());
    for (const QString& files : std::as_const(ui.seen))
        EXPECT_TRUE(files.isEmpty()) << "while packing the destination held: " << files.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kPackage});
    EXPECT_TRUE(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(test.folder() + QStringLiteral("/.qari-1a2b3c.part")));
}

TEST_F(InterruptedRun, AnEarlierPackageSurvivesAFailedExport)
{
    WatchingInteraction first(out.path());
    ASSERT_TRUE(exportTo(first));
    const QString package = QDir(out.path()).filePath(kPackage);
    const QByteArray earlier = bytesOf(package);
    ASSERT_FALSE(earlier.isEmpty());

    // A file where the work folder should be: the new package cannot be built.
    ASSERT_TRUE(QDir(workFolder()).removeRecursively());
    touch(workFolder());
    WatchingInteraction second(out.path());
    EXPECT_FALSE(exportTo(second));
    EXPECT_EQ(bytesOf(package), earlier);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kPackage});
}

TEST_F(InterruptedRun, TheArchiveReachesItsDestinationOnlyWholeAndTheWorkFolderIsCleared)
{
    // What a killed backup leaves in the work folder, and an earlier archive at the destination.
    touch(workFolder() + QStringLiteral("/ZLB3k9x2.tmp"));
    touch(workFolder() + QLatin1Char('/') + kArchive + QStringLiteral(".part"));
    touch(test.folder() + QStringLiteral("/.qari-9z8y7x.part"));
    touch(out.path() + QLatin1Char('/') + kArchive, "earlier archive");

    WatchingInteraction ui(out.path());
    ASSERT_TRUE(backupTo(ui)) << ui.lastText().toStdString();
    ASSERT_FALSE(ui.seen.isEmpty());
    for (const QString& files : std::as_const(ui.seen))
        EXPECT_EQ(files, kArchive) << "the earlier archive alone until the new one is whole";
    EXPECT_NE(bytesOf(out.path() + QLatin1Char('/') + kArchive), QByteArray("earlier archive"));
    EXPECT_TRUE(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(test.folder() + QStringLiteral("/.qari-9z8y7x.part")));
}

TEST_F(InterruptedRun, ARestoreClearsWhatAnInterruptedExtractionLeft)
{
    WatchingInteraction ui(out.path());
    ASSERT_TRUE(backupTo(ui));
    touch(test.folder() + QStringLiteral("/.qari-4d5e6f.part"));
    ScriptedInteraction answers;
    answers.defaultAnswer = true;
    TRestore restore(test.db(), answers, QStringLiteral("2024"));
    ASSERT_TRUE(restore.SetArquivo(out.path() + QLatin1Char('/') + kArchive));
    ASSERT_TRUE(restore.Descompacta());
    ASSERT_TRUE(restore.Restaura({kRoot}));
    EXPECT_FALSE(QFileInfo::exists(test.folder() + QStringLiteral("/.qari-4d5e6f.part")));
}

namespace {
const char* const kPruneChild = "QARI_PRUNE_CHILD";
const char* const kMarkChild = "QARI_MARK_CHILD";

// Kills its own process when the second deletion of acknowledgements starts: the first has run (and,
// outside a transaction, is on disk).
int killAtSecondDeletion(unsigned, void*, void*, void* text)
{
    static int deletions = 0;
    if (QByteArray(static_cast<const char*>(text)).trimmed().toLower().startsWith("delete from infjust") && ++deletions == 2)
        kill(getpid(), SIGKILL);
    return 0;
}

// Kills its own process when the error mark is written after at least one acknowledgement was deleted.
int killAtTheMark(unsigned, void*, void*, void* text)
{
    static int deletions = 0;
    const QByteArray statement = QByteArray(static_cast<const char*>(text)).trimmed().toLower();
    if (statement.startsWith("delete from infjust"))
        ++deletions;
    else if (statement.startsWith("update \"infcad\"") && statement.contains("marcaerro") && deletions > 0)
        kill(getpid(), SIGKILL);
    return 0;
}

QString thisProgram()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

int acknowledgementsOf(Database& db, const QString& root)
{
    return db.select(QStringLiteral("select count(*) as N from InfJust where EMPRESA = :e"), {{QStringLiteral("e"), root}})
        .value(0, QStringLiteral("N"))
        .toInt();
}

QString markOf(Database& db, const QString& root)
{
    return db.select(QStringLiteral("select MARCAERRO from InfCad where EMPRESA = :e"), {{QStringLiteral("e"), root}})
        .value(0, QStringLiteral("MARCAERRO"))
        .toString();
}

// A filled company whose errors were acknowledged and then corrected: every acknowledgement is stale.
// Returns how many there are.
int companyWithStaleAcknowledgements(TestDatabase& test)
{
    DbUtils::ClearDatabaseDefault();
    addCompany(test.db(), kRoot, completeRegistration());
    fillQuestionnaire(test.db(), kRoot);
    ScriptedInteraction ui;
    HeadlessValidation validation(test.db(), &ui);
    const ResultSet clean = test.db().select(QStringLiteral("select VA008, VA009 from InfEco"));
    test.db().execute(QStringLiteral("update InfEco set VA008 = 0, VA009 = 400"));
    acknowledgeEverything(validation, kRoot);
    test.db().execute(QStringLiteral("update InfEco set VA008 = :a, VA009 = :b"),
                      {{QStringLiteral("a"), clean.value(0, QStringLiteral("VA008"))},
                       {QStringLiteral("b"), clean.value(0, QStringLiteral("VA009"))}});
    test.db().execute(QStringLiteral("update InfCad set MARCAERRO = 'X'"));
    return acknowledgementsOf(test.db(), kRoot);
}

// Runs this test program again as a child that runs `filter` with the database folder in `variable`.
ChildProcess::Outcome runChild(const char* variable, const QString& folder, const QString& filter)
{
    qputenv(variable, folder.toUtf8());
    const ChildProcess::Outcome outcome =
        ChildProcess::run(thisProgram(), {QStringLiteral("--gtest_filter=") + filter}, folder + QStringLiteral("/../child"));
    qunsetenv(variable);
    return outcome;
}
}

// The child's part: the check of a company whose acknowledgements are all stale, killed half way
// through pruning them.
TEST(InterruptedValidationChild, IsKilledWhilePruning)
{
    const QString folder = qEnvironmentVariable(kPruneChild);
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of InterruptedValidation";
    auto db = Database::open(folder);
    sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &killAtSecondDeletion, nullptr);
    ScriptedInteraction ui;
    HeadlessValidation validation(*db, &ui);
    validation.Valida(kRoot);
    FAIL() << "fewer than two acknowledgements pruned";
}

// The child's part: the command line's check of that company, killed when it writes the error mark
// after pruning.
TEST(InterruptedValidationChild, IsKilledAtTheErrorMark)
{
    const QString folder = qEnvironmentVariable(kMarkChild);
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of InterruptedValidation";
    auto db = Database::open(folder);
    sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &killAtTheMark, nullptr);
    ScriptedInteraction ui;
    HeadlessValidation validation(*db, &ui);
    bool marked = false;
    validation.ValidaEMarca(kRoot, ErrorMark::DaLinhaDeComando(), marked);
    FAIL() << "no mark written after a pruning";
}

TEST(InterruptedValidation, AKilledCheckPrunesEveryStaleAcknowledgementOrNone)
{
    TestDatabase test;
    const int stale = companyWithStaleAcknowledgements(test);
    ASSERT_GE(stale, 2);
    test.close();

    const ChildProcess::Outcome outcome = runChild(kPruneChild, test.folder(), QStringLiteral("InterruptedValidationChild.IsKilledWhilePruning"));
    ASSERT_TRUE(outcome.signalled) << outcome.describe().toStdString() << outcome.out.toStdString();

    test.reopen();
    EXPECT_EQ(acknowledgementsOf(test.db(), kRoot), stale);
}

TEST(InterruptedValidation, TheErrorMarkAndThePruningAreWrittenTogether)
{
    TestDatabase test;
    const int stale = companyWithStaleAcknowledgements(test);
    ASSERT_GE(stale, 1);
    test.close();

    const ChildProcess::Outcome outcome = runChild(kMarkChild, test.folder(), QStringLiteral("InterruptedValidationChild.IsKilledAtTheErrorMark"));
    ASSERT_TRUE(outcome.signalled) << outcome.describe().toStdString() << outcome.out.toStdString();

    // Killed between the two writes: the company is as it was, neither pruned nor marked.
    test.reopen();
    EXPECT_EQ(acknowledgementsOf(test.db(), kRoot), stale);
    EXPECT_EQ(markOf(test.db(), kRoot), QStringLiteral("X"));

    // Uninterrupted: both.
    ScriptedInteraction ui;
    HeadlessValidation validation(test.db(), &ui);
    bool marked = false;
    const ValidationResult result = validation.ValidaEMarca(kRoot, ErrorMark::DaLinhaDeComando(), marked);
    EXPECT_TRUE(marked);
    EXPECT_EQ(acknowledgementsOf(test.db(), kRoot), 0);
    EXPECT_EQ(markOf(test.db(), kRoot), ErrorMark::Marca(result));
}

TEST(InterruptedValidation, AMarkThatCannotBeWrittenTakesThePruningBack)
{
    TestDatabase test;
    const int stale = companyWithStaleAcknowledgements(test);
    ASSERT_GE(stale, 1);
    test.db().execute(QStringLiteral("create trigger recusa before update of MARCAERRO on InfCad begin select raise(abort, 'gravação recusada'); end"));

    ScriptedInteraction ui;
    HeadlessValidation validation(test.db(), &ui);
    bool marked = true;
    validation.ValidaEMarca(kRoot, ErrorMark::DaLinhaDeComando(), marked);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("gravação recusada"))) << ui.lastText().toStdString();
    EXPECT_EQ(acknowledgementsOf(test.db(), kRoot), stale);
    EXPECT_EQ(markOf(test.db(), kRoot), QStringLiteral("X"));
    EXPECT_EQ(validation.dm().QryJust->rowCount(), stale) << "the view shows the rows kept";

    // Once the mark can be written, the next check writes both.
    test.db().execute(QStringLiteral("drop trigger recusa"));
    validation.ValidaEMarca(kRoot, ErrorMark::DaLinhaDeComando(), marked);
    EXPECT_TRUE(marked);
    EXPECT_EQ(acknowledgementsOf(test.db(), kRoot), 0);
}
