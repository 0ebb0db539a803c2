/*
 * Drives the package and archive commands of qari-cli through whole round trips: create from files
 * on disk, list, extract, and compare the bytes with the sources. The fixture prepares two input
 * files and a header text in a temporary directory, and each test writes its containers and
 * extraction folders there too. Damaged containers are made by changing or cutting the bytes of a
 * good one, so the create step has to succeed before the later steps mean anything. Usage errors
 * are checked apart, as they need no files.
 */
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {


CliRun cli(const QStringList& args)
{
    return runCli(args);
}

// Gives an empty array when the file cannot be opened, so an extracted file that is missing
// compares unequal to its source, which is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE can only be used in a function returning void, and on failure it leaves this helper,
// not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class PackageArchiveCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("base"));
        // 24 bytes repeated 100 times make 2400. The CRLF endings would reveal any newline
        // translation when the extracted bytes are compared.
        writeFile(path(QStringLiteral("base/InfCad.json")), QByteArray("{\"EMPRESA\":\"12345678\"}\r\n").repeated(100));
        writeFile(path(QStringLiteral("base/InfCad.dat")), QByteArray(3000, '\x07'));
        // The accented letters check that the header text comes back unchanged in the listing.
        writeFile(path(QStringLiteral("header.txt")), "ANO=2024\nRAZAO=Construções Ação\n");
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(PackageArchiveCliTest, PackageCreateListVerifyExtract)
{
    const QString package = path(QStringLiteral("PE0524_12345678.pck"));
    // The two entries are named relative to --base, and they come back under those same names on
    // extraction.
    CliRun run = cli({QStringLiteral("package"), QStringLiteral("create"), QStringLiteral("--base"), path(QStringLiteral("base")),
                   QStringLiteral("--header-file"), path(QStringLiteral("header.txt")), package,
                   QStringLiteral("InfCad.json"), QStringLiteral("InfCad.dat")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    run = cli({QStringLiteral("package"), QStringLiteral("list"), package});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("InfCad.json")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("_HDRFL__  [cabeçalho]")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Cabeçalho:\n  ANO=2024\n  RAZAO=Construções Ação\n")));

    run = cli({QStringLiteral("package"), QStringLiteral("verify"), package});
    EXPECT_EQ(run.status, 0);
    // The output of verify begins with the result code, which is separate from the exit status:
    // the damaged files below give codes 2 and 4 but both exit with 1.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("0 "))) << run.out.toStdString();

    run = cli({QStringLiteral("package"), QStringLiteral("extract"), package, path(QStringLiteral("out"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("out/InfCad.json"))), readFile(path(QStringLiteral("base/InfCad.json"))));
    EXPECT_EQ(readFile(path(QStringLiteral("out/InfCad.dat"))), readFile(path(QStringLiteral("base/InfCad.dat"))));
    // The header is listed as the entry _HDRFL__, but extraction must not write it out as a file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/_HDRFL__"))));

    // verify: the line tells the result code; the status is the table's (a damaged package is an error
    // found, a missing one an input that cannot be read).
    QByteArray bytes = readFile(package);
    // Flips the lowest bit of one byte, so the length stays the same and only the content differs.
    bytes[10] = char(bytes[10] ^ 1);
    writeFile(path(QStringLiteral("changed.pck")), bytes);
    // The first 39 bytes alone must be reported as an invalid file (code 4), not as a corrupted
    // one (code 2).
    writeFile(path(QStringLiteral("short.pck")), bytes.left(39));
    const struct {
        QString file;
        int status;
        QString output;
    } cases[] = {
        {path(QStringLiteral("changed.pck")), 1, QStringLiteral("2 [E002] Arquivo corrompido: ") + path(QStringLiteral("changed.pck"))},
        {path(QStringLiteral("short.pck")), 1, QStringLiteral("4 [E001] Arquivo inválido: ") + path(QStringLiteral("short.pck"))},
        {path(QStringLiteral("none.pck")), 3, QStringLiteral("255 [E003] Arquivo não encontrado: ") + path(QStringLiteral("none.pck"))},
    };
    for (const auto& c : cases) {
        run = cli({QStringLiteral("package"), QStringLiteral("verify"), c.file});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.trimmed(), c.output);
    }
    // The package that makes verify exit with 1 makes extract exit with 3, and the message goes to
    // the error stream instead of the output.
    run = cli({QStringLiteral("package"), QStringLiteral("extract"), path(QStringLiteral("changed.pck")), path(QStringLiteral("out2"))});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("[E002] Arquivo corrompido")));
}

TEST_F(PackageArchiveCliTest, ArchiveCreateListExtract)
{
    const QString archive = path(QStringLiteral("BkpQari24_12345678.dat"));
    // The level given by name here appears in the listing below as zlib/3.
    CliRun run = cli({QStringLiteral("archive"), QStringLiteral("create"), QStringLiteral("--level"), QStringLiteral("maximum"),
                   archive, path(QStringLiteral("base/InfCad.json")), path(QStringLiteral("base/InfCad.dat"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    run = cli({QStringLiteral("archive"), QStringLiteral("list"), archive});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("zlib/3")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("InfCad.dat")));

    run = cli({QStringLiteral("archive"), QStringLiteral("extract"), QStringLiteral("--check-crc"), archive, path(QStringLiteral("out"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("out/InfCad.json"))), readFile(path(QStringLiteral("base/InfCad.json"))));
    EXPECT_EQ(readFile(path(QStringLiteral("out/InfCad.dat"))), readFile(path(QStringLiteral("base/InfCad.dat"))));

    // The archive exists from the first step, so create must refuse it rather than overwrite it.
    run = cli({QStringLiteral("archive"), QStringLiteral("create"), archive, path(QStringLiteral("base/InfCad.json"))});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("File already exists"));

    // A failure half way leaves no archive behind.
    const QString other = path(QStringLiteral("other.dat"));
    // The first input is good and the second is missing, so the failure comes from an input after
    // a usable one.
    run = cli({QStringLiteral("archive"), QStringLiteral("create"), other, path(QStringLiteral("base/InfCad.json")),
               path(QStringLiteral("base/missing.json"))});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Unable to open file (%1)").arg(path(QStringLiteral("base/missing.json"))));
    EXPECT_FALSE(QFile::exists(other));

    // This step has to stay last, as it damages the archive in place. One flipped bit in the
    // fourth byte is enough for list to refuse the whole file.
    QByteArray bytes = readFile(archive);
    bytes[3] = char(bytes[3] ^ 1);
    writeFile(archive, bytes);
    run = cli({QStringLiteral("archive"), QStringLiteral("list"), archive});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("The archive file appears to be corrupted"));
}

TEST_F(PackageArchiveCliTest, UsageErrorsExitWithTwo)
{
    // In turn: a command without an action, an action without its file, a level that is not
    // accepted, and an unknown action. The level case also gives two file arguments, so that the 7
    // is what gets refused.
    for (const QStringList& args : {QStringList{QStringLiteral("package")}, QStringList{QStringLiteral("package"), QStringLiteral("list")},
                                    QStringList{QStringLiteral("archive"), QStringLiteral("create"), QStringLiteral("--level"), QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("y")},
                                    QStringList{QStringLiteral("archive"), QStringLiteral("unknown")}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Uso:")));
    }
}

}
