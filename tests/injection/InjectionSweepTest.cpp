// Every free-text entry point fed the strings that break careless code: quotes, a statement's end,
// LIKE wildcards, the escape character, a NUL byte, a text far longer than any column and characters
// that Windows-1252 cannot hold. What is stored must be what the user typed, cut to the column's size
// and with each character outside Windows-1252 as "?", and every table must be intact afterwards.

#include "TestDatabase.h"
#include "TestSupport.h"
#include "backup/TRestore.h"
#include "backup/TZLBArchive.h"
#include "chapters/CnaeSearch.h"
#include "chapters/ProductSearch.h"
#include "context/ScriptedInteraction.h"
#include "delivery/TPacker.h"
#include "register/CompanyRegistration.h"
#include "store/Dataset.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"
#include "text/Windows1252.h"
#include "validation/JustificationStore.h"
#include "validation/JustificationText.h"

#include "../delivery/PackageFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Sends one shared list of texts through the registration dataset, the justification store, the
// product and CNAE searches, the backup restore, the package reader and the command-line program.
// The expected stored value is worked out separately by intended(), so the tests do not lean on
// the conversion they check. The fixture registers one company and then counts the rows of each
// table; the database tests compare against that count after each text. The package and folder
// tests look at the disk instead, to see where files landed.
const QString kRoot = QStringLiteral("11222333");

// The NUL comes in a short text, which fits the columns uncut, and in one of 602 characters, where
// the replacement and the cut both apply. The last text mixes characters of one UTF-16 unit with
// one that takes two.
QStringList hostileStrings()
{
    return {QStringLiteral("'"),
            QStringLiteral("''; DROP TABLE InfCad; --"),
            QStringLiteral("%"),
            QStringLiteral("_"),
            QStringLiteral("\\"),
            QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois"),
            QStringLiteral("a") + QChar(u'\0') + QString(600, QLatin1Char('z')),
            QString(9999, QLatin1Char('x')) + QStringLiteral("Ç"),
            QStringLiteral("Obra 日本 Ω ☃ ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" fim")};
}

// What a text of `size` characters must hold: one "?" for every character (not UTF-16 unit) that
// Windows-1252 cannot hold and for a NUL (which the database's text functions take for the end), then
// the first `size` characters.
QString intended(const QString& typed, int size)
{
    QString result;
    for (const char32_t code : typed.toUcs4()) {
        // The range test must come before the narrowing to char16_t: U+1F600 would otherwise be
        // cut to U+F600 and judged as a different character.
        const bool kept = code != 0 && code <= 0xffff && Windows1252::representable(QChar(char16_t(code)));
        result += kept ? QChar(char16_t(code)) : QLatin1Char('?');
    }
    // Cut last, because the size counts characters after replacement. Cutting the UTF-16 text
    // first would count an emoji as two and could split its pair.
    return result.left(size);
}

class InjectionSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        // Questions asked during registration are answered no, among them the offer to recover
        // last year's data, so the company starts without it.
        ui.defaultAnswer = false;
        ASSERT_EQ(CompanyRegistration(db(), ui, QStringLiteral("2024")).confirm(kRoot, QStringLiteral("0001"), QStringLiteral("81")),
                  CompanyRegistration::Outcome::Registered)
            << ui.lastText().toStdString();
        // Taken after the registration, so the company's own rows belong to the baseline.
        snapshot = tableCounts();
    }

    Database& db() { return test.db(); }

    // Every table of the file with its row count.
    QMap<QString, qint64> tableCounts()
    {
        QMap<QString, qint64> counts;
        const ResultSet tables = db().select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (const QVariantList& row : tables.rows) {
            const QString table = row.value(0).toString();
            // A table name cannot be a bound value, so it goes in as a quoted identifier. count(*)
            // gives one row even for an empty table, which makes front() valid here.
            counts.insert(table, db().select(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).rows.front().value(0).toLongLong());
        }
        return counts;
    }

    // The same tables, the same rows outside the questionnaire's own, and a sound file.
    void expectTablesIntact(const char* where)
    {
        const QMap<QString, qint64> now = tableCounts();
        // QMap keeps its keys sorted, so comparing the key lists compares the sets of tables: a
        // dropped table and an added one both show.
        EXPECT_EQ(now.keys(), snapshot.keys()) << where;
        // Tables starting with "Inf" are left out because the tests may add rows there, as the
        // justification test does in InfJust.
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
            if (!it.key().startsWith(QLatin1String("Inf")))
                EXPECT_EQ(now.value(it.key()), it.value()) << where << " " << qPrintable(it.key());
        }
        // These four must hold exactly the registered company's row, so a test that calls this
        // check may not leave a second company behind.
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
            EXPECT_EQ(now.value(QLatin1String(table)), 1) << where << " " << table;
        EXPECT_EQ(db().select(QStringLiteral("PRAGMA integrity_check")).rows.front().value(0).toString(), QStringLiteral("ok")) << where;
    }

    // Reads the first matching row of the registered company. Table, column and extraWhere become
    // part of the SQL text, so callers pass fixed names and generated codes; extraWhere must start
    // with AND. A missing row reads as "<no row>", so it cannot pass for an empty column.
    QString stored(const QString& table, const QString& column, const QString& extraWhere = {})
    {
        const ResultSet rows = db().select(QStringLiteral("SELECT %1 FROM %2 WHERE EMPRESA = :e %3").arg(column, table, extraWhere),
                                           {{QStringLiteral("e"), kRoot}});
        return rows.isEmpty() ? QStringLiteral("<no row>") : rows.rows.front().value(0).toString();
    }

    TestDatabase test;
    ScriptedInteraction ui;
    QMap<QString, qint64> snapshot;
};

TEST_F(InjectionSweepTest, RegistrationTextsAreStoredAsTyped)
{
    TDmquestionario dm(&db(), &ui);
    struct Field { const char* column; int size; };
    // Each size must equal the column's own, since intended() cuts by it. The 602-character text
    // should leave "a?" and 53 z in RAZAO, and "a?" and 498 z in OBSGERAL.
    const Field fields[] = {{"RAZAO", 55}, {"LOGRAD", 52}, {"BAIRRO", 45}, {"NDISTREMP", 45}, {"NOMLOGUC", 52},
                            {"BAIRROUC", 45}, {"NDISTRUC", 45}, {"OBSGERAL", 500}};
    for (const QString& text : hostileStrings()) {
        dm.AbreEmpresa(kRoot);
        for (const Field& field : fields)
            dm.QryCad->setValue(QLatin1String(field.column), text);
        ASSERT_TRUE(dm.postAll());
        // Closed before the comparison, which then reads the row from the database and not the
        // dataset's edit buffer.
        dm.FechaEmpresa();
        for (const Field& field : fields) {
            EXPECT_EQ(stored(QStringLiteral("InfCad"), QLatin1String(field.column)), intended(text, field.size))
                << field.column << " <- " << qPrintable(text.left(40));
        }
        expectTablesIntact("registration texts");
    }
}

TEST_F(InjectionSweepTest, JustificationTextsAreStoredAsTyped)
{
    // Each text gets a new code, starting at 101, so each insert makes its own row; the row counts
    // at the end rely on this.
    int code = 100;
    for (const QString& text : hostileStrings()) {
        const QString codigo = QString::number(++code);
        JustificationStore::InsereJustificativa(db(), QStringLiteral("2024"), kRoot, codigo, text);
        EXPECT_EQ(stored(QStringLiteral("InfJust"), QStringLiteral("JUSTERRO"), QStringLiteral("AND CODERRO = '%1'").arg(codigo)),
                  intended(text, TamanhoMaximoJustificativa));
        // The doubled text sends a different value through the update path: "'" becomes "''",
        // which must be stored as two quotes and not folded into one.
        JustificationStore::AtualizaJustificativa(db(), kRoot, codigo, text + text);
        EXPECT_EQ(stored(QStringLiteral("InfJust"), QStringLiteral("JUSTERRO"), QStringLiteral("AND CODERRO = '%1'").arg(codigo)),
                  intended(text + text, TamanhoMaximoJustificativa));
        EXPECT_TRUE(JustificationStore::Existe(db(), kRoot, codigo));
        // The refusal tests read their lists and compare; a hostile text is only a text to them.
        JustificativaInvalida(codigo, text, false, nullptr);
        JustificativaRecusadaPeloDialogo(text, test.folder());
        expectTablesIntact("justifications");
    }
    EXPECT_EQ(db().select(QStringLiteral("SELECT count(*) FROM InfJust")).rows.front().value(0).toInt(), hostileStrings().size());
    // A code is a value too: deleting by a hostile one deletes nothing else.
    JustificationStore::ApagaJustificativa(db(), kRoot, QStringLiteral("' OR '1'='1"));
    // Pasted into the statement, this code would read '' OR '1'='1', true for every row, and the
    // count would drop.
    EXPECT_EQ(db().select(QStringLiteral("SELECT count(*) FROM InfJust")).rows.front().value(0).toInt(), hostileStrings().size());
}

TEST_F(InjectionSweepTest, SearchesFindTheTextLiterally)
{
    Dataset products(&db());
    Dataset cnae(&db());
    // A control search: without a known match, the zero counts below could simply mean an empty
    // list.
    ProductSearch::run(products, ProductSearch::Field::Name, QStringLiteral("fund"));
    ASSERT_GT(products.rowCount(), 0) << "the reference list must have a match for a plain word";
    for (const QString& text : hostileStrings()) {
        for (const ProductSearch::Field field : {ProductSearch::Field::Code, ProductSearch::Field::Name, ProductSearch::Field::Cnae}) {
            ASSERT_NO_THROW(ProductSearch::run(products, field, text)) << qPrintable(text.left(40));
            // As a raw LIKE pattern "%" would match every name, so zero rows shows that it was
            // taken literally. This holds while no reference entry really contains one of these
            // texts.
            EXPECT_EQ(products.rowCount(), 0) << int(field) << " <- " << qPrintable(text.left(40));
        }
        ASSERT_NO_THROW(CnaeSearch::run(cnae, text)) << qPrintable(text.left(40));
        EXPECT_EQ(cnae.rowCount(), 0) << qPrintable(text.left(40));
        expectTablesIntact("searches");
    }
}

TEST_F(InjectionSweepTest, ArchiveMembersWithHostileNamesAreRefusedAndNothingLands)
{
    QTemporaryDir work;
    QStringList names;
    for (const QString& text : hostileStrings()) {
        // Names a file system can hold: no NUL, at most 255 bytes.
        const QString name = QString(text).remove(QChar(u'\0')).left(100);
        QFile file(work.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        file.write("x");
        names << name;
    }
    for (const QString& name : names) {
        const QString archivePath = work.filePath(QStringLiteral("BkpQari24_hostil.dat"));
        // The same path serves each name, so the previous archive has to go first; on the first
        // pass there is nothing to remove.
        QFile::remove(archivePath);
        {
            // The inner scope ends the archive object before the restore opens the file.
            TZLBArchive archive;
            archive.New(archivePath);
            archive.Add(work.filePath(name));
            archive.Close();
        }
        // Listed before the restore object exists, so whatever it puts into the database folder
        // shows as a difference.
        const QStringList before = QDir(test.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ScriptedInteraction restoreUi;
        TRestore restore(db(), restoreUi, QStringLiteral("2024"));
        // The archive is accepted as a file, so the refusal that follows comes from unpacking it.
        ASSERT_TRUE(restore.SetArquivo(archivePath));
        EXPECT_FALSE(restore.Descompacta()) << qPrintable(name);
        EXPECT_EQ(restoreUi.lastText(), QStringLiteral("O arquivo %1 não é uma cópia de segurança do QARI.").arg(QDir::toNativeSeparators(archivePath)));
        EXPECT_EQ(QDir(test.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << qPrintable(name);
        expectTablesIntact("archive members");
    }
}

TEST_F(InjectionSweepTest, PackageItemsWithHostileNamesStayInTheTargetFolder)
{
    for (const QString& text : hostileStrings()) {
        QTemporaryDir work;
        QTemporaryDir out;
        const QString packagePath = work.filePath(QStringLiteral("pacote.pck"));
        // A zip item name ends at a NUL.
        QByteArray name = Windows1252::encode(text.left(200));
        // encode() keeps a NUL as byte 0, unlike sanitize(), so the name is cut here: "antes",
        // NUL, "depois" becomes "antes". The expected file name below is built from this shortened
        // form.
        name.truncate(name.indexOf('\0') >= 0 ? name.indexOf('\0') : name.size());
        ASSERT_TRUE(packagefiles::writePackage(packagePath, {{name, QByteArrayLiteral("hostil")}, {"GInfCad.json", "{}"}},
                                               {QStringLiteral("ANO=24")}));
        TPacker reader;
        reader.SetFileName(packagePath);
        reader.SetBaseDirectory(out.path());
        // The package itself must be valid, so a refusal further on is due to the item names and
        // not to a damaged file.
        EXPECT_EQ(reader.CheckSignature(), TCustomPacker::Valid);
        // Two results are accepted: the package is refused with an exception and leaves nothing,
        // or it is unpacked and leaves exactly the two expected files.
        bool unpacked = true;
        try {
            reader.UnpackAll();
        } catch (const std::exception&) {
            unpacked = false;
        }
        QStringList files;
        // Hidden and system entries and subfolders are listed too, so a name that was split into a
        // path would add an entry and fail the comparison.
        QDirIterator it(out.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(out.path()).relativeFilePath(it.next());
        files.sort();
        if (!unpacked) {
            // Refused as a whole: nothing extracted.
            EXPECT_TRUE(files.isEmpty()) << qPrintable(text.left(40)) << ": " << qPrintable(files.join(QLatin1Char(' ')));
            continue;
        }
        QStringList expected{QStringLiteral("GInfCad.json"), Windows1252::decode(name)};
        expected.sort();
        EXPECT_EQ(files, expected) << qPrintable(text.left(40));
        // The package's own folder must still hold only the package, with nothing extracted beside
        // it.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("pacote.pck")});
    }
}

TEST_F(InjectionSweepTest, TextOutsideTheCodePageIsOneQuestionMarkPerCharacter)
{
    EXPECT_EQ(Windows1252::sanitize(QString::fromUcs4(U"\U0001F600")), QStringLiteral("?"));
    EXPECT_EQ(Windows1252::encode(QString::fromUcs4(U"a\U0001F600b")), QByteArray("a?b"));
    EXPECT_EQ(Windows1252::sanitize(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")), QStringLiteral("a?b"));
    // Every byte read from a file is written back as it was, the five undefined ones included.
    QByteArray bytes;
    // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    // Byte 0 is part of this round trip: encode() must leave a NUL alone, while sanitize() above
    // turns it into "?".
    EXPECT_EQ(Windows1252::encode(Windows1252::decode(bytes)), bytes);
}

TEST_F(InjectionSweepTest, DatabaseFoldersWithHostileNamesHoldTheirOwnDatabase)
{
    const QString cli = QStringLiteral(QARI_BINARY_DIR) + QStringLiteral("/qari-cli");
    if (!QFileInfo(cli).isExecutable())
        GTEST_SKIP() << "qari-cli is not built";
    QTemporaryDir base;
    // Runs the program in a process of its own and returns its exit code, or -1 after a crash.
    // Arguments go as a list without a shell, so quotes and backslashes reach it unchanged.
    auto run = [&](const QStringList& args, QString* output = nullptr) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QARI_DATA_DIR"), testsupport::sourceDataDir());
        // A database folder inherited from the environment is removed, leaving the --db-dir
        // argument as the one given.
        environment.remove(QStringLiteral("QARI_DB_DIR"));
        process.setProcessEnvironment(environment);
        process.start(cli, args);
        process.waitForFinished(60000);
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    for (const QString& text : hostileStrings()) {
        // A NUL cannot travel in an argument; the text up to it can.
        const QString name = text.left(text.indexOf(QChar(u'\0')) >= 0 ? text.indexOf(QChar(u'\0')) : text.size());
        const QString folder = base.filePath(QStringLiteral("db ") + name);
        QString output;
        const int status = run({QStringLiteral("--db-dir"), folder, QStringLiteral("init")}, &output);
        // The 3 stands for the bytes of "db ", and the length is counted in UTF-8. The long text
        // takes 10001 bytes, 10004 with the prefix, and is refused; the 602-character one was cut
        // at its NUL to "a" and is accepted.
        if (name.toUtf8().size() + 3 > 255) {
            // Longer than a file name may be: refused with a message, nothing made.
            EXPECT_NE(status, 0);
            EXPECT_FALSE(output.trimmed().isEmpty());
        } else {
            ASSERT_EQ(status, 0) << qPrintable(output);
            EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("DbQari.db")))) << qPrintable(name);
            // Uses the joined form --db-dir=folder, where the other calls pass the folder as a
            // separate argument, so both spellings meet the hostile names.
            EXPECT_EQ(run({QStringLiteral("--db-dir=") + folder, QStringLiteral("register"), kRoot, QStringLiteral("0001"),
                           QStringLiteral("81")}, &output),
                      0)
                << qPrintable(output);
            // A separate process lists the companies, so finding the root shows that the
            // registration reached the database on disk.
            EXPECT_EQ(run({QStringLiteral("--db-dir"), folder, QStringLiteral("companies")}, &output), 0) << qPrintable(output);
            EXPECT_TRUE(output.contains(kRoot)) << qPrintable(output);
        }
        // Only the folder itself was made, beside no other.
        for (const QString& entry : QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            EXPECT_TRUE(entry.startsWith(QLatin1String("db "))) << qPrintable(entry);
    }
}

}
