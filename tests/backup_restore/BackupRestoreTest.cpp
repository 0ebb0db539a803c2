/*
 * Backs up companies from one test database and restores them into another, or into the same one,
 * then compares rows, messages and leftover files. The fixture's backup and restore helpers run
 * the jobs, and a ScriptedInteraction supplies paths and answers and records the messages that the
 * assertions read. A backup must have produced its archive before a restore can be tried, so most
 * tests stop at once when the archive path is empty. The later tests damage the archive, rebuild
 * it by hand, or make a table refuse rows, and then check that the target is left untouched.
 */
#include "BackupRestoreFixture.h"

#include "backup/ArchiveError.h"
#include "delivery/JsonTableDump.h"

#include <QFileInfo>

namespace {
// Eight-digit roots. Together with the "0001" and "00" that addCompany registers, 11111111 shows
// up in messages as 11.111.111/0001-00, and in archive names as BkpQari24_11111111.dat.
const QString kAlfa = QStringLiteral("11111111");
const QString kBeta = QStringLiteral("22222222");
const QString kGama = QStringLiteral("33333333");
}

// Looks at one backup from three sides: the message and file the user gets, the folders left
// clean, and the members themselves, read back through another database.
TEST_F(BackupRestoreFixture, BackupHoldsOnlyTheChosenCompanyAndLeavesNoWorkingFiles)
{
    // The company backed up below is the middle one of the three, so a backup that took the first
    // rows, the last rows or all of them would fail.
    for (const auto& [root, name] : {std::pair{kAlfa, "Alfa"}, std::pair{kBeta, "Beta"}, std::pair{kGama, "Gama"}})
        addCompany(source->db(), root, QString::fromLatin1(name));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kBeta, ui);
    ASSERT_FALSE(archive.isEmpty()) << ui.lastText().toStdString();
    // The name is made of the last two digits of the year, 24 for 2024, and the root of the chosen
    // company.
    EXPECT_EQ(QFileInfo(archive).fileName(), QStringLiteral("BkpQari24_22222222.dat"));
    EXPECT_EQ(QFileInfo(archive).absolutePath(), QFileInfo(destination.path()).absoluteFilePath());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Copia de segurança concluída com sucesso."));
    EXPECT_TRUE(workingFiles(source->db()).isEmpty()) << workingFiles(source->db()).join(' ').toStdString();
    EXPECT_TRUE(filebytes::fileNames(BackupFiles::workFolder(source->db())).isEmpty());

    TZLBArchive reader;
    reader.Open(archive);
    QStringList members;
    for (int i = 0; i < reader.Count(); ++i)
        members << reader.Entry(i).name();
    // The lists are compared as they stand, so the order of the members in the archive counts as
    // well as their names.
    EXPECT_EQ(members, BackupFiles::memberNames());

    // The table files are this program's own: another database reads them as its working copies.
    reader.ExtractAll(target->db().folder());
    // The members were unpacked under their working names into the target's own folder, which is
    // what lets the queries below name them as tables.
    for (const QString& table : BackupFiles::tables()) {
        const QString working = BackupFiles::workingTable(table);
        const ResultSet companies = target->db().select(QStringLiteral("select distinct EMPRESA from %1").arg(working));
        // One distinct company rules out two faults at once: a foreign row would make it two, and
        // an empty table would make it none.
        ASSERT_EQ(companies.size(), 1) << working.toStdString();
        EXPECT_EQ(companies.value(0, QStringLiteral("EMPRESA")).toString(), kBeta);

        QString dumped;
        QList<JsonTableDump::Record> records;
        // The dump beside each table file must parse, carry the name of its working table, and
        // hold as many records as the source has rows for the company.
        ASSERT_TRUE(JsonTableDump::read(filebytes::readFile(target->db().folder() + QLatin1Char('/') + working + ".json"),
                                        &dumped, &records));
        EXPECT_EQ(dumped, working);
        EXPECT_EQ(records.size(), rowsOf(source->db(), table, kBeta).size()) << working.toStdString();
    }
}

// The plain path: nothing of the company exists in the target, so there is nothing to overwrite
// and no reason to ask.
TEST_F(BackupRestoreFixture, RestoreIntoAnEmptyDatabaseInsertsWithoutAQuestion)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    // The accented letters make the round trip show any slip in text encoding; the name is
    // compared again after the restore.
    addCompany(source->db(), kBeta, QStringLiteral("Beta Construções"));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kBeta, ui);
    ASSERT_FALSE(archive.isEmpty());

    // A second interaction keeps the messages of the restore apart from those of the backup.
    ScriptedInteraction restoring;
    EXPECT_TRUE(restore(target->db(), archive, restoring));
    EXPECT_TRUE(kinds(restoring, QStringLiteral("Confirmacao")).isEmpty());
    EXPECT_EQ(restoring.lastText(), QStringLiteral("Cópia de segurança foi restaurada com sucesso."));
    // mid(1) leaves the first table out of the row-by-row comparison. The registration is checked
    // column by column instead, because its MARCAERRO does not come back as it was.
    for (const QString& table : BackupFiles::tables().mid(1))
        EXPECT_EQ(rowsOf(target->db(), table, kBeta).rows, rowsOf(source->db(), table, kBeta).rows) << table.toStdString();
    EXPECT_EQ(cad(target->db(), kBeta, QStringLiteral("RAZAO")), QStringLiteral("Beta Construções"));
    // addCompany stored a blank here; the restore marks the company with E.
    EXPECT_EQ(cad(target->db(), kBeta, QStringLiteral("MARCAERRO")), QStringLiteral("E"));
    // Alfa was in the source database but was not chosen for the backup, so it must not arrive.
    EXPECT_TRUE(rowsOf(target->db(), QStringLiteral("InfCad"), kAlfa).isEmpty());
    EXPECT_TRUE(workingFiles(target->db()).isEmpty());
}

// Runs the same archive twice over a company changed since the backup, first with No and then with
// Yes, so the first half also shows that a refused restore leaves the archive usable.
TEST_F(BackupRestoreFixture, OverAnExistingCompanyAsksOnceAndNoRestoresNothing)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kAlfa, ui);
    ASSERT_FALSE(archive.isEmpty());
    // Work done after the backup: a new name and another justification.
    source->db().execute(QStringLiteral("update InfCad set RAZAO = 'Alfa Nova' where EMPRESA = :e"), {{"e", kAlfa}});
    source->db().execute(QStringLiteral("insert into InfJust values ('2024', :e, '020', 'Nova justificativa.')"), {{"e", kAlfa}});

    ScriptedInteraction no;
    no.answers = {false};
    EXPECT_FALSE(restore(source->db(), archive, no));
    const QStringList questions = kinds(no, QStringLiteral("Confirmacao"));
    ASSERT_EQ(questions.size(), 1);
    // The question names the company by its full formatted number, built from root 11111111,
    // suffix 0001 and digits 00.
    EXPECT_EQ(questions.first(), TRestore::overwriteQuestion(QStringLiteral("11.111.111/0001-00")));
    EXPECT_EQ(no.lastText(), QStringLiteral("Nenhuma cópia de segurança foi restaurada."));
    EXPECT_EQ(cad(source->db(), kAlfa, QStringLiteral("RAZAO")), QStringLiteral("Alfa Nova"));
    // Two rows: 016 from addCompany and the 020 added after the backup.
    EXPECT_EQ(rowsOf(source->db(), QStringLiteral("InfJust"), kAlfa).size(), 2);

    ScriptedInteraction yes;
    yes.answers = {true};
    EXPECT_TRUE(restore(source->db(), archive, yes));
    EXPECT_EQ(cad(source->db(), kAlfa, QStringLiteral("RAZAO")), QStringLiteral("Alfa"));
    // Back to one row. The restore replaces the company and does not merge, so the justification
    // written after the backup goes.
    EXPECT_EQ(rowsOf(source->db(), QStringLiteral("InfJust"), kAlfa).size(), 1);
    // One product before and one in the archive must still give one; two would mean that the old
    // rows were not removed first.
    EXPECT_EQ(rowsOf(source->db(), QStringLiteral("InfProdZena"), kAlfa).size(), 1);
    EXPECT_TRUE(workingFiles(source->db()).isEmpty());
}

// The backup itself accepts a company of another year; it is the restore that turns it away.
TEST_F(BackupRestoreFixture, AnotherSurveyYearIsSkippedWithTheYearMessage)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    // Changes the registration row alone. The justification and products still say 2024, so the
    // refusal rests on the year in InfCad.
    source->db().execute(QStringLiteral("update InfCad set ANOPESQ = '2023'"));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kAlfa, ui);
    ASSERT_FALSE(archive.isEmpty());

    ScriptedInteraction restoring;
    EXPECT_FALSE(restore(target->db(), archive, restoring));
    // Exactly two messages in this order: the one about the company's year, then the closing one
    // that nothing was restored.
    EXPECT_EQ(kinds(restoring, QStringLiteral("Informacao")),
              QStringList({TRestore::otherYearText(QStringLiteral("11.111.111/0001-00")), TRestore::nothingRestoredText()}));
    for (const QString& table : BackupFiles::tables())
        EXPECT_TRUE(rowsOf(target->db(), table, kAlfa).isEmpty()) << table.toStdString();
}

// The damage has to be found before the user is asked to choose companies, not in the middle of a
// transfer.
TEST_F(BackupRestoreFixture, CorruptedArchiveIsRefusedBeforeAnythingIsWritten)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kAlfa, ui);
    QByteArray bytes = filebytes::readFile(archive);
    // Flips a single bit and keeps the length, so the size of the file gives no hint of the
    // damage.
    bytes[100] = char(bytes[100] ^ 0x20);
    filebytes::writeFile(archive, bytes);

    ScriptedInteraction restoring;
    bool chooserShown = false;
    restoring.paths = {archive};
    // The job is built here and not through the restore helper, because the test needs its own
    // chooser to record whether it was called.
    TRestore job(target->db(), restoring, QStringLiteral("2024"));
    EXPECT_FALSE(job.Executa([&] { chooserShown = true; return QStringList{kAlfa}; }));
    EXPECT_FALSE(chooserShown);
    EXPECT_EQ(kinds(restoring, QStringLiteral("Erro")), QStringList{QStringLiteral("The archive file appears to be corrupted")});
    EXPECT_TRUE(target->db().select(QStringLiteral("select * from InfCad")).isEmpty());
    EXPECT_TRUE(workingFiles(target->db()).isEmpty());
}

// Two refusals: a file that does not exist, and a real archive under a proper backup name whose
// content does not belong in a backup.
TEST_F(BackupRestoreFixture, MissingOrForeignArchivesAreRefused)
{
    ScriptedInteraction missing;
    EXPECT_FALSE(restore(target->db(), destination.filePath(QStringLiteral("BkpQari24_99999999.dat")), missing));
    EXPECT_EQ(missing.lastText(), QStringLiteral("Arquivo de backup não encontrado"));

    // An archive that would put a file of its own choosing into the database folder.
    const QString database = target->db().filePath();
    // The bytes of the target's database file, kept to show at the end that the refused archive
    // did not touch it.
    const QByteArray before = filebytes::readFile(database);
    const QString staged = destination.filePath(QStringLiteral("DbQari.db"));
    filebytes::writeFile(staged, "not a database");
    const QString foreign = destination.filePath(QStringLiteral("BkpQari24_12345678.dat"));
    TZLBArchive writer;
    writer.New(foreign);
    writer.Add(staged);
    writer.Close();
    ScriptedInteraction restoring;
    EXPECT_FALSE(restore(target->db(), foreign, restoring));
    EXPECT_TRUE(restoring.lastText().contains(QStringLiteral("não é uma cópia de segurança"))) << restoring.lastText().toStdString();
    // Closed before the file is read again, so that anything the engine writes on closing is part
    // of the comparison too.
    target->close();
    EXPECT_EQ(filebytes::readFile(database), before);
}

// Archives of older programs: their table files cannot be read here, their JSON dumps can; index
// files may be there or not.
TEST_F(BackupRestoreFixture, RestoreBuildsTheWorkingTablesFromTheDumps)
{
    // Quotes and a backslash have to be escaped in JSON, so this name shows whether the dumps are
    // written and read back exactly.
    addCompany(source->db(), kGama, QStringLiteral("Gama \"Obras\" \\ Cia"));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kGama, ui);
    ASSERT_FALSE(archive.isEmpty());
    QTemporaryDir unpacked;
    {
        TZLBArchive reader;
        reader.Open(archive);
        reader.ExtractAll(unpacked.path());
    }

    // One way of putting an older archive together from the dumps of a real backup.
    struct Case {
        const char* name;
        bool foreignTableFiles;   // members ".dat" in another engine's format, with ".idx" files
    };
    // Both cases draw on the same unpacked folder. The first overwrites the table files there,
    // which does not disturb the second, as that one adds the dumps alone.
    for (const Case& c : {Case{"foreign table files", true}, Case{"dumps only", false}}) {
        SCOPED_TRACE(c.name);
        // A new database for each case; otherwise the company restored by the first case would
        // make the second one ask before overwriting.
        TestDatabase fresh;
        // The file keeps the usual archive name, so it needs a subfolder of its own: the
        // destination already holds the real backup under that name.
        const QString older = destination.filePath(QStringLiteral("older/BkpQari24_33333333.dat"));
        QDir().mkpath(QFileInfo(older).absolutePath());
        QFile::remove(older);
        TZLBArchive writer;
        writer.New(older);
        for (const QString& table : BackupFiles::tables()) {
            const QString base = unpacked.filePath(BackupFiles::workingTable(table));
            if (c.foreignTableFiles) {
                filebytes::writeFile(base + ".old", filebytes::noise(3000, 7));
                // QFile::copy does not overwrite an existing file, so the genuine table file has
                // to go before the noise can take its place.
                QFile::remove(base + ".dat");
                QFile::copy(base + ".old", base + ".dat");
                filebytes::writeFile(base + ".idx", filebytes::noise(500, 9));
                writer.Add(base + ".dat");
            }
            writer.Add(base + ".json");
            if (c.foreignTableFiles)
                writer.Add(base + ".idx");
        }
        // Seven tables with three members each make 21; with the dumps alone there are 7.
        ASSERT_EQ(writer.Count(), c.foreignTableFiles ? 21 : 7);
        writer.Close();

        ScriptedInteraction restoring;
        EXPECT_TRUE(restore(fresh.db(), older, restoring)) << restoring.lastText().toStdString();
        for (const QString& table : BackupFiles::tables().mid(1))
            EXPECT_EQ(rowsOf(fresh.db(), table, kGama).rows, rowsOf(source->db(), table, kGama).rows) << table.toStdString();
        EXPECT_EQ(cad(fresh.db(), kGama, QStringLiteral("RAZAO")), QStringLiteral("Gama \"Obras\" \\ Cia"));
        EXPECT_EQ(cad(fresh.db(), kGama, QStringLiteral("MARCAERRO")), QStringLiteral("E"));
        EXPECT_TRUE(workingFiles(fresh.db()).isEmpty()) << workingFiles(fresh.db()).join(' ').toStdString();
    }
}

// The other tables accept their rows before the last one fails, so this passes only if what was
// already written is taken back.
TEST_F(BackupRestoreFixture, AFailureHalfWayLeavesNothingOfTheCompany)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    ScriptedInteraction ui;
    const QString archive = backup(source->db(), kAlfa, ui);
    // The last table refuses its rows, as a full disk would.
    target->db().execute(QStringLiteral("create trigger refuse before insert on InfProdNovo "
                                        "begin select raise(abort, 'disco cheio'); end"));

    ScriptedInteraction restoring;
    EXPECT_FALSE(restore(target->db(), archive, restoring));
    // The message joins the table's description, its name in brackets and the engine's own text,
    // here the one raised by the trigger.
    EXPECT_EQ(kinds(restoring, QStringLiteral("Erro")),
              QStringList{QStringLiteral("Não foi possível abrir a tabela de Produtos/Novo (InfProdNovo) disco cheio")});
    // After the error neither a success message nor the one that nothing was restored may follow.
    EXPECT_TRUE(kinds(restoring, QStringLiteral("Informacao")).isEmpty());
    for (const QString& table : BackupFiles::tables())
        EXPECT_TRUE(rowsOf(target->db(), table, kAlfa).isEmpty()) << table.toStdString();
    EXPECT_TRUE(workingFiles(target->db()).isEmpty());
}

// Three answers to a bad or occupied destination: a missing folder stops the backup, No keeps the
// earlier file, and Yes replaces it.
TEST_F(BackupRestoreFixture, DestinationProblemsLeaveTheExistingArchiveAlone)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    ScriptedInteraction gone;
    gone.paths = {destination.filePath(QStringLiteral("nao-existe"))};
    EXPECT_FALSE(TBackup(source->db(), gone, QStringLiteral("2024")).Executa({kAlfa}));
    EXPECT_EQ(gone.lastText(), QStringLiteral("Unidade ou diretório não disponível"));

    // Exactly the path a backup of Alfa will want, holding a text that is no archive, so that any
    // overwriting shows.
    const QString previous = destination.filePath(QStringLiteral("BkpQari24_11111111.dat"));
    filebytes::writeFile(previous, "earlier backup");
    ScriptedInteraction no;
    no.answers = {false};
    EXPECT_TRUE(backup(source->db(), kAlfa, no).isEmpty());
    EXPECT_EQ(kinds(no, QStringLiteral("Confirmacao")),
              QStringList{QStringLiteral("Já existe uma cópia de segurança na pasta ") + destination.path()
                          + QStringLiteral(". O prosseguimento desta cópia apagará o arquivo anterior. Deseja Continuar?")});
    EXPECT_EQ(filebytes::readFile(previous), QByteArray("earlier backup"));
    EXPECT_TRUE(workingFiles(source->db()).isEmpty());

    ScriptedInteraction yes;
    yes.answers = {true};
    EXPECT_EQ(backup(source->db(), kAlfa, yes), previous);
    TZLBArchive reader;
    EXPECT_TRUE(reader.Open(previous));
    // Seven tables, each with a table file and a dump, give 14 members. That the file opens at all
    // shows that the earlier text was replaced.
    EXPECT_EQ(reader.Count(), 14);
}

// A backup normally leaves its work folder empty. When the user picks that same folder, the
// clearing up must spare the finished archive.
TEST_F(BackupRestoreFixture, TheWorkFolderAsDestinationKeepsTheArchiveThere)
{
    addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
    ScriptedInteraction ui;
    const QString work = BackupFiles::workFolder(source->db());
    QDir().mkpath(work);
    ui.paths = {work + QLatin1Char('/')};
    TBackup job(source->db(), ui, QStringLiteral("2024"));
    ASSERT_TRUE(job.Executa({kAlfa})) << ui.lastText().toStdString();
    EXPECT_EQ(filebytes::fileNames(work), QStringList{QStringLiteral("BkpQari24_11111111.dat")});
    EXPECT_EQ(ui.lastText(), TBackup::successText());
}

// An archive holding rows of two survey years for one company (an archive put together by hand, or a
// database carried over): the company is left out whichever row comes first.
TEST_F(BackupRestoreFixture, ACompanyWithRowsOfTwoYearsIsSkippedWhicheverComesFirst)
{
    // Each pass needs databases without the company, so the pair made by SetUp is replaced at the
    // top of the loop.
    for (const bool currentFirst : {true, false}) {
        SCOPED_TRACE(currentFirst ? "this year's row first" : "last year's row first");
        source = std::make_unique<TestDatabase>();
        target = std::make_unique<TestDatabase>();
        addCompany(source->db(), kAlfa, QStringLiteral("Alfa"));
        Database& db = source->db();
        const SqlParams alfa{{QStringLiteral("e"), kAlfa}};
        // Duplicates the registration through a temporary table, which lets one of the two rows
        // get another year before the copy goes back in.
        db.execute(QStringLiteral("create temp table Copia as select * from InfCad where EMPRESA = :e"), alfa);
        if (currentFirst) {
            // The stored row keeps 2024 and the copy, inserted after it, becomes the 2023 row.
            db.execute(QStringLiteral("update Copia set ANOPESQ = '2023'"));
        } else {
            // Here the stored row turns into 2023, while the copy, taken before this update, still
            // says 2024 and comes second.
            db.execute(QStringLiteral("update InfCad set ANOPESQ = '2023' where EMPRESA = :e"), alfa);
        }
        db.execute(QStringLiteral("insert into InfCad select * from Copia"));
        db.execute(QStringLiteral("drop table Copia"));
        ASSERT_EQ(rowsOf(db, QStringLiteral("InfCad"), kAlfa).size(), 2);

        ScriptedInteraction ui;
        ui.paths = {destination.path()};
        // The second pass finds the first pass's archive in the destination, so the overwrite
        // question has to be answered with yes.
        ui.defaultAnswer = true;
        TBackup job(db, ui, QStringLiteral("2024"));
        ASSERT_TRUE(job.Executa({kAlfa})) << ui.lastText().toStdString();
        const QString alfaArchive = job.archivePath();

        ScriptedInteraction restoring;
        EXPECT_FALSE(restore(target->db(), alfaArchive, restoring));
        EXPECT_TRUE(kinds(restoring, QStringLiteral("Informacao")).contains(TRestore::otherYearText(QStringLiteral("11.111.111/0001-00"))));
        for (const QString& table : BackupFiles::tables())
            EXPECT_TRUE(rowsOf(target->db(), table, kAlfa).isEmpty()) << table.toStdString();
        EXPECT_TRUE(workingFiles(target->db()).isEmpty());
    }
}
