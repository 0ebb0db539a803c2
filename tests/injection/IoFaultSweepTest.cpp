// Every core operation run again and again with its Nth file operation failing, for every N until the
// operation completes untouched: a read, write, truncate, sync or lock that meets an I/O error, and a
// write that meets a full disk. After each run the database must pass its integrity check, every
// company must be as before or as after the operation (never half), a failure must have been told,
// and nothing may crash. The short form tries a spread of N; QARI_IO_FAULTS=long tries every N.
// The same operations again with the power cut at a random sync of the store (PowerCutSweep):
// QARI_POWER_CUTS cuts per operation (8 by default, 200 for the long form), QARI_POWER_CUT_SEED the seed.

#include "../export/AcknowledgeAll.h"
#include "../import/ImportFixture.h"

#include "FaultInjectionVfs.h"
#include "PowerCutVfs.h"
#include "TestDatabase.h"

#include "backup/BackupFiles.h"
#include "backup/TBackup.h"
#include "backup/TRestore.h"
#include "context/ScriptedInteraction.h"
#include "delivery/QuestionnaireExport.h"
#include "import/QuestionnaireImport.h"
#include "register/CompanyDeletion.h"
#include "register/CompanyRegistration.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbUtils.h"
#include "validation/ErrorMark.h"
#include "validation/HeadlessValidation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <random>

namespace {

using Op = WrappingVfs::Op;

const QString kYear = QStringLiteral("2024");
const QString kClean = QStringLiteral("11222333");   // a company that passes the check
const QString kNew = QStringLiteral("55666777");     // registered by the register operation

// The file system for the whole program: databases opened before a test go through it unharmed.
FaultInjectionVfs& vfs()
{
    static FaultInjectionVfs instance;
    return instance;
}

struct Outcome {
    bool done = false;
    QString told;   // what the user was told of a failure (error or warning messages, or the exception)
};

using Operation = std::function<Outcome(const QString& folder, const QString& scratch)>;

QString errorsOf(const ScriptedInteraction& ui)
{
    QStringList texts;
    for (const auto& message : ui.messages) {
        // An error or a warning box tells the user; a question or a note does not.
        if (message.kind == QLatin1String("Erro") || message.kind == QLatin1String("Aviso") || message.kind == QLatin1String("Atencao"))
            texts << message.text;
    }
    return texts.join(QLatin1Char('\n'));
}

// Runs an operation with its own database, as a command does: open, work, close.
Outcome guarded(const QString& folder, const std::function<bool(Database&, ScriptedInteraction&)>& work)
{
    ScriptedInteraction ui;
    ui.defaultAnswer = true;
    Outcome outcome;
    try {
        DbUtils::ClearDatabaseDefault();
        const auto db = Database::open(folder);
        outcome.done = work(*db, ui);
    } catch (const DbError& error) {
        outcome.done = false;
        outcome.told = error.message();
    } catch (const std::exception& error) {
        outcome.done = false;
        outcome.told = QString::fromUtf8(error.what());
    }
    const QString errors = errorsOf(ui);
    if (!errors.isEmpty())
        outcome.told = outcome.told.isEmpty() ? errors : outcome.told + QLatin1Char('\n') + errors;
    return outcome;
}

// Every row of the questionnaire tables, in a fixed order.
QString snapshot(Database& db)
{
    QString all;
    for (const QString& table : BackupFiles::tables()) {
        const ResultSet result = db.select(QStringLiteral("select * from %1 order by EMPRESA, rowid").arg(table));
        all += table + QLatin1Char('\n');
        for (const QVariantList& row : result.rows) {
            for (const QVariant& value : row)
                all += value.toString() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
    }
    return all;
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

bool longForm()
{
    return qEnvironmentVariable("QARI_IO_FAULTS") == QLatin1String("long");
}

// The next N to try: every one in the long form, a spread in the short one.
long long nextN(long long n, bool every)
{
    return every || longForm() ? n + 1 : n + std::max(1LL, n / 3);
}

class IoFaultSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        vfs();
        ASSERT_TRUE(work.isValid());
        {
            TestDatabase prepared;
            Database& db = prepared.db();
            DbUtils::ClearDatabaseDefault();
            addCompany(db, kClean, completeRegistration());
            fillQuestionnaire(db, kClean);
            ScriptedInteraction ui;
            {
                HeadlessValidation validation(db, &ui);
                ASSERT_TRUE(acknowledgeEverything(validation, kClean).isEmpty());
            }
            db.execute(QStringLiteral("update InfCad set MARCAERRO = '' where EMPRESA = :e"), {{QStringLiteral("e"), kClean}});
            prepared.close();
            copyFolder(prepared.folder(), work.filePath(QStringLiteral("modelo")));
        }
        // An archive of the clean company and a CSV file of another, for restore and import.
        const QString archiveFolder = work.filePath(QStringLiteral("arquivo"));
        QDir().mkpath(archiveFolder);
        const Outcome saved = guarded(work.filePath(QStringLiteral("modelo")), [&](Database& db, ScriptedInteraction& ui) {
            ui.paths = {archiveFolder};
            TBackup job(db, ui, kYear);
            const bool ok = job.Executa({kClean});
            archive = job.archivePath();
            return ok;
        });
        ASSERT_TRUE(saved.done) << saved.told.toStdString();
        csv = work.filePath(QStringLiteral("questionarios.csv"));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Windows1252::encode(CsvLine::questionnaire(kNew).text()) + "\r\n");
    }

    // A fresh copy of the prepared database, with the operation's own starting point.
    QString freshCopy()
    {
        const QString folder = work.filePath(QStringLiteral("run%1").arg(++runs));
        copyFolder(work.filePath(QStringLiteral("modelo")), folder);
        if (prepare) {
            DbUtils::ClearDatabaseDefault();
            const auto db = Database::open(folder);
            prepare(*db);
        }
        return folder;
    }

    QString stateOf(const QString& folder, QString* integrity)
    {
        DbUtils::ClearDatabaseDefault();
        const auto db = Database::open(folder);
        const ResultSet check = db->select(QStringLiteral("pragma integrity_check"));
        *integrity = check.isEmpty() ? QStringLiteral("(nothing)") : check.rows.front().front().toString();
        return snapshot(*db);
    }

    // The sweep of one operation with one kind of fault; returns the number of faulted runs.
    int sweep(const char* name, const Operation& operation, const std::set<Op>& kinds, int code, bool every = false)
    {
        const auto filesIn = [](const QString& out) { return QDir(out).entryList(QDir::Files); };
        SCOPED_TRACE(name);
        QString integrity;
        const QString untouched = freshCopy();
        const QString before = stateOf(untouched, &integrity);
        const QString afterFolder = freshCopy();
        vfs().arm(kinds, 1LL << 60, code);
        const QString cleanOut = work.filePath(QStringLiteral("saida%1").arg(runs));
        const Outcome clean = operation(afterFolder, cleanOut);
        vfs().disarm();
        const long long operations = vfs().counted();
        EXPECT_TRUE(clean.done) << clean.told.toStdString();
        const QString after = stateOf(afterFolder, &integrity);
        // An operation either changes rows or writes a file (a package, an archive).
        EXPECT_TRUE(before != after || !filesIn(cleanOut).isEmpty()) << "the operation leaves nothing to compare";

        int faulted = 0;
        // QARI_IO_FAULT_FROM starts a sweep at a given N, to look at one case again.
        for (long long n = std::max(1, qEnvironmentVariableIntValue("QARI_IO_FAULT_FROM")); ; n = nextN(n, every)) {
            const QString folder = freshCopy();
            vfs().arm(kinds, n, code);
            const QString out = work.filePath(QStringLiteral("saida%1").arg(runs));
            const Outcome outcome = operation(folder, out);
            vfs().disarm();
            if (!vfs().fired())
                break;
            ++faulted;
            if (qEnvironmentVariableIsSet("QARI_IO_FAULTS_VERBOSE"))
                std::printf("[ io faults ] %s: fault %lld at the %s: %s, told: %s\n", name, n, vfs().where().c_str(),
                            outcome.done ? "done" : "not done", qPrintable(outcome.told.simplified().left(200)));
            const QString state = stateOf(folder, &integrity);
            EXPECT_EQ(integrity, QStringLiteral("ok")) << "fault at " << n;
            if (outcome.done) {
                EXPECT_EQ(state, after) << "fault at " << n << ": reported done, but the database is not as after";
            } else {
                EXPECT_TRUE(state == before || state == after) << "fault at " << n << ": the database is neither as before nor as after";
                EXPECT_FALSE(outcome.told.trimmed().isEmpty()) << "fault at " << n << " (" << vfs().where() << "): a failure nobody was told of";
                // Nothing half written at the destination: a package or archive is delivered whole or not at all.
                EXPECT_TRUE(filesIn(out).isEmpty()) << "fault at " << n << ": " << filesIn(out).join(' ').toStdString();
            }
            EXPECT_EQ(filesIn(out).size(), filesIn(cleanOut).size() * int(outcome.done)) << "fault at " << n;
            QDir(out).removeRecursively();
            QDir(folder).removeRecursively();
            if (HasFailure())
                break;
        }
        EXPECT_GT(faulted, 0);
        std::printf("[ io faults ] %s: %lld file operations of the kinds tried in a clean run\n", name, operations);
        return faulted;
    }

    void sweepAll(const char* name, const Operation& operation)
    {
        const int io = sweep(name, operation, {Op::Read, Op::Write, Op::Truncate, Op::Sync, Op::Lock}, SQLITE_IOERR);
        const int full = sweep(name, operation, {Op::Write, Op::Truncate}, SQLITE_FULL);
        std::printf("[ io faults ] %s: %d runs with an I/O error, %d with a full disk\n", name, io, full);
    }

    QTemporaryDir work;
    std::function<void(Database&)> prepare;
    QString archive;
    QString csv;
    int runs = 0;
};

PowerCutVfs& powerCut()
{
    static PowerCutVfs instance;   // stacked on the fault injection one, which passes everything through
    return instance;
}

int cutsPerOperation()
{
    bool ok = false;
    const int cuts = qEnvironmentVariableIntValue("QARI_POWER_CUTS", &ok);
    return ok && cuts > 0 ? cuts : 8;
}

quint64 cutSeed()
{
    bool ok = false;
    const quint64 given = qEnvironmentVariable("QARI_POWER_CUT_SEED").toULongLong(&ok);
    return ok ? given : 2612;
}

// The same operations with the power cut at a random sync of the store: the lost or torn writes put on
// the disk, the database must pass its integrity check, hold every company as before or as after (as
// after when the operation had said it was done), and the next run must finish the work.
class PowerCutSweep : public IoFaultSweep {
protected:
    void SetUp() override
    {
        vfs();
        powerCut();
        IoFaultSweep::SetUp();
    }

    void cuts(const char* name, const Operation& operation)
    {
        SCOPED_TRACE(name);
        QString integrity;
        const QString before = stateOf(freshCopy(), &integrity);
        const QString afterFolder = freshCopy();
        powerCut().arm(1LL << 60);
        const Outcome clean = operation(afterFolder, work.filePath(QStringLiteral("saida%1").arg(runs)));
        powerCut().disarm();
        const long long syncs = powerCut().syncs();
        ASSERT_TRUE(clean.done) << clean.told.toStdString();
        ASSERT_GT(syncs, 0);
        const QString after = stateOf(afterFolder, &integrity);

        std::mt19937_64 random(cutSeed() ^ qHash(QLatin1String(name)));
        int cutRuns = 0;
        int damaged = 0;
        int violations = 0;
        for (int k = 0; k < cutsPerOperation(); ++k) {
            const long long at = 1 + static_cast<long long>(random() % static_cast<unsigned long long>(syncs));
            const auto loss = k % 2 ? PowerCutVfs::Loss::Tear : PowerCutVfs::Loss::Drop;
            const QString folder = freshCopy();
            const QString out = work.filePath(QStringLiteral("saida%1").arg(runs));
            powerCut().arm(at);
            const Outcome outcome = operation(folder, out);
            powerCut().disarm();
            cutRuns += powerCut().cut();
            damaged += powerCut().settle(loss, random()) > 0;
            const int failuresBefore = countFailures();
            const QString state = stateOf(folder, &integrity);
            EXPECT_EQ(integrity, QStringLiteral("ok")) << "cut at sync " << at;
            if (outcome.done)
                EXPECT_EQ(state, after) << "cut at sync " << at << ": reported done, but the database is not as after";
            else
                EXPECT_TRUE(state == before || state == after) << "cut at sync " << at << ": neither as before nor as after";
            // The next run finishes the work (or finds it finished).
            const Outcome next = operation(folder, out + QStringLiteral("-next"));
            if (state == before)
                EXPECT_TRUE(next.done) << "cut at sync " << at << ": the next run fails: " << next.told.toStdString();
            EXPECT_EQ(stateOf(folder, &integrity), after) << "cut at sync " << at << ": not as after the next run";
            EXPECT_EQ(integrity, QStringLiteral("ok")) << "cut at sync " << at << ": after the next run";
            violations += countFailures() > failuresBefore;
            QDir(out).removeRecursively();
            QDir(out + QStringLiteral("-next")).removeRecursively();
            QDir(folder).removeRecursively();
        }
        std::printf("[ power cuts ] %s: %lld syncs in a clean run, %d cuts (seed %llu), %d at a sync, %d with files lost or torn, %d violations\n",
                    name, syncs, cutsPerOperation(), static_cast<unsigned long long>(cutSeed()), cutRuns, damaged, violations);
    }

    static int countFailures()
    {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            failed += result->GetTestPartResult(i).failed();
        return failed;
    }
};

// The operations, each as a command runs it: its own database, open, work, close.
Outcome registerOperation(const QString& folder, const QString&)
{
    return guarded(folder, [](Database& db, ScriptedInteraction& ui) {
        ui.defaultAnswer = false;   // no recovery of last year's data
        CompanyRegistration registration(db, ui, kYear);
        return registration.confirm(kNew, QStringLiteral("0001"), Cnpj::DigitosVerificadores(kNew + QStringLiteral("0001")))
            == CompanyRegistration::Outcome::Registered;
    });
}

Outcome deleteOperation(const QString& folder, const QString&)
{
    return guarded(folder, [](Database& db, ScriptedInteraction& ui) {
        return CompanyDeletion::ExcluiEmpresa(db, ui, kClean, kYear).outcome == CompanyDeletion::Outcome::Deleted;
    });
}

// Marked "E" as an import leaves it, so that the clean check visibly changes the company.
void markWithErrors(Database& db)
{
    db.execute(QStringLiteral("update InfCad set MARCAERRO = 'E'"));
}

Outcome validateOperation(const QString& folder, const QString&)
{
    return guarded(folder, [](Database& db, ScriptedInteraction& ui) {
        HeadlessValidation validation(db, &ui);
        bool marked = false;
        const ValidationResult result = validation.ValidaEMarca(kClean, ErrorMark::DaLinhaDeComando(), marked);
        if (!result.completed && !result.failure.isEmpty())
            ui.MsgErro(result.failure);
        return result.completed && marked && result.isEmpty();
    });
}

Outcome exportOperation(const QString& folder, const QString& out)
{
    return guarded(folder, [&out](Database& db, ScriptedInteraction& ui) {
        QDir().mkpath(out);
        HeadlessValidation validation(db, &ui);
        QuestionnaireExport exportacao(validation.dm(), &ui);
        exportacao.setRemovableTest([](const QString&) { return false; });
        ui.paths = {out};
        return exportacao.Grava(kClean).gravado;
    });
}

Outcome backupOperation(const QString& folder, const QString& out)
{
    return guarded(folder, [&out](Database& db, ScriptedInteraction& ui) {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        ui.paths = {out};
        TBackup job(db, ui, kYear);
        return job.Executa({kClean}) && QFileInfo::exists(job.archivePath());
    });
}

// The company is gone, so that the restore visibly brings it back.
void removeEveryCompany(Database& db)
{
    for (const QString& table : BackupFiles::tables())
        db.execute(QStringLiteral("delete from %1").arg(table));
}

Operation restoreOperation(const QString& from)
{
    return [from](const QString& folder, const QString&) {
        return guarded(folder, [&from](Database& db, ScriptedInteraction& ui) {
            ui.paths = {from};
            TRestore job(db, ui, kYear);
            return job.Executa([&job] { return job.companiesInBackup(); });
        });
    };
}

Operation importOperation(const QString& file)
{
    return [file](const QString& folder, const QString&) {
        return guarded(folder, [&file](Database& db, ScriptedInteraction& ui) {
            QuestionnaireImport job(db, kYear, QStringLiteral("10.0.0.7 (ESTACAO) - maria"));
            const QuestionnaireImport::Result result = job.run(file);
            if (!result.stopReason.isEmpty())
                ui.MsgErro(result.stopReason);
            return result.complete();
        });
    };
}
}

TEST_F(IoFaultSweep, Register)
{
    sweepAll("register", registerOperation);
}

TEST_F(IoFaultSweep, Delete)
{
    sweepAll("delete", deleteOperation);
}

TEST_F(IoFaultSweep, Validate)
{
    prepare = markWithErrors;
    sweepAll("validate", validateOperation);
}

TEST_F(IoFaultSweep, Export)
{
    sweepAll("export", exportOperation);
}

TEST_F(IoFaultSweep, Backup)
{
    sweepAll("backup", backupOperation);
}

TEST_F(IoFaultSweep, Restore)
{
    prepare = removeEveryCompany;
    sweepAll("restore", restoreOperation(archive));
}

// Every lock of the restore, even in the short form: a transaction that could not begin once ended the
// restore with an empty error message.
TEST_F(IoFaultSweep, RestoreEveryLock)
{
    prepare = removeEveryCompany;
    sweep("restore, locks", restoreOperation(archive), {Op::Lock}, SQLITE_IOERR, true);
}

TEST_F(IoFaultSweep, Import)
{
    sweepAll("import", importOperation(csv));
}

TEST_F(PowerCutSweep, Register)
{
    cuts("register", registerOperation);
}

TEST_F(PowerCutSweep, Delete)
{
    cuts("delete", deleteOperation);
}

TEST_F(PowerCutSweep, Validate)
{
    prepare = markWithErrors;
    cuts("validate", validateOperation);
}

TEST_F(PowerCutSweep, Export)
{
    cuts("export", exportOperation);
}

TEST_F(PowerCutSweep, Backup)
{
    cuts("backup", backupOperation);
}

TEST_F(PowerCutSweep, Restore)
{
    prepare = removeEveryCompany;
    cuts("restore", restoreOperation(archive));
}

TEST_F(PowerCutSweep, Import)
{
    cuts("import", importOperation(csv));
}
