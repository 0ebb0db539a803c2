/*
 * Packs files from src into an archive, reopens it with another TZLBArchive and compares what is
 * extracted to out with the sources. Some tests bypass the class and check the file's own layout:
 * member data, then a zlib-packed registry, then a 36-byte trailer. The fixture gives each test
 * its own temporary directory; build() creates the archive most tests start from, and messageOf()
 * turns a thrown ArchiveError into text to compare.
 */
#include "ArchiveFiles.h"

#include "backup/ArchiveError.h"
#include "backup/TZLBArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace archivefiles;

namespace {

class ZLBArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("src"));
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        // Three contents for three storage outcomes: 300 * 25 = 7500 bytes of repeated text that
        // shrink, noise that does not and is stored raw, and a file of no bytes.
        source(QStringLiteral("InfCad.json"), QByteArray("{\"EMPRESA\":\"12345678\"},\r\n").repeated(300));
        source(QStringLiteral("InfCad.dat"), noise(50000));
        source(QStringLiteral("InfJust.json"), QByteArray(""));
    }

    QString source(const QString& name, const QByteArray& bytes = {})
    {
        const QString path = dir.filePath(QStringLiteral("src/") + name);
        // Null and empty differ here: QByteArray("") is not null and writes an empty file, while
        // the default argument writes nothing and just yields the path.
        if (!bytes.isNull())
            writeFile(path, bytes);
        return path;
    }
    QString out(const QString& name = {}) const { return dir.filePath(QStringLiteral("out/") + name); }
    QString archivePath() const { return dir.filePath(QStringLiteral("BkpQari24_12345678.dat")); }

    // New() refuses a path that exists, so a test that builds twice must remove the archive first.
    // The archive object ends with this method, and the tests reopen the file with another.
    void build(const QStringList& names, TFileCompressionLevel level = fcDefault)
    {
        TZLBArchive archive;
        archive.SetCompressionLevel(level);
        archive.New(archivePath());
        for (const QString& name : names)
            archive.Add(source(name));
    }

    // Catches ArchiveError only; another exception type escapes and fails the test.
    static QString messageOf(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const ArchiveError& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir dir;
    // The order counts: it becomes the member index, so Entry(0) is InfCad.json and Entry(2) the
    // empty file.
    const QStringList three = {QStringLiteral("InfCad.json"), QStringLiteral("InfCad.dat"), QStringLiteral("InfJust.json")};
};

TEST_F(ZLBArchiveTest, AddThenExtractRoundTrip)
{
    build(three);
    TZLBArchive archive;
    ASSERT_TRUE(archive.Open(archivePath()));
    ASSERT_EQ(archive.Count(), 3);
    archive.ExtractAll(out());
    EXPECT_EQ(fileNames(out()), (QStringList{QStringLiteral("InfCad.dat"), QStringLiteral("InfCad.json"), QStringLiteral("InfJust.json")}));
    for (const QString& name : three)
        EXPECT_EQ(readFile(out(name)), readFile(source(name))) << name.toStdString();
    // Archive and extracted files carry the permissions of any new file, not a temporary file's.
    writeFile(out(QStringLiteral("reference")), "x");
    // The reference file is created only after the listing of out was compared, because it lands
    // in the same folder.
    EXPECT_EQ(QFile::permissions(out(QStringLiteral("InfCad.json"))), QFile::permissions(out(QStringLiteral("reference"))));
    EXPECT_EQ(QFile::permissions(archivePath()), QFile::permissions(out(QStringLiteral("reference"))));

    const ZlbArchiveEntry text = archive.Entry(0);
    const ZlbArchiveEntry noisy = archive.Entry(1);
    const ZlbArchiveEntry empty = archive.Entry(2);
    EXPECT_EQ(text.name(), QStringLiteral("InfCad.json"));
    EXPECT_EQ(text.storage(), ZlbArchiveEntry::Compressed);
    EXPECT_EQ(text.levelCode(), fcDefault);
    EXPECT_LT(text.storedSize(), text.size());
    EXPECT_EQ(noisy.storage(), ZlbArchiveEntry::Raw);   // would not shrink
    EXPECT_EQ(noisy.levelCode(), 0);
    EXPECT_EQ(noisy.storedSize(), 50000u);
    // Members lie end to end in the order they were added, without padding.
    EXPECT_EQ(noisy.offset(), text.offset() + text.storedSize());
    EXPECT_EQ(noisy.crc(), crcOf(readFile(source(QStringLiteral("InfCad.dat")))));
    EXPECT_EQ(empty.storage(), ZlbArchiveEntry::Raw);
    EXPECT_EQ(empty.storedSize(), 0u);
    EXPECT_TRUE(empty.folder().isEmpty());
}

TEST_F(ZLBArchiveTest, OneEmptyMemberFileLayout)
{
    // A single empty member leaves no data part, so the file is just the packed registry followed
    // by the trailer.
    build({QStringLiteral("InfJust.json")});
    const QByteArray bytes = readFile(archivePath());
    const ZlbArchiveTrailer trailer = ZlbArchiveTrailer::fromBytes(bytes.right(36));
    EXPECT_EQ(trailer.crc, crcOf(bytes.left(bytes.size() - 36)));
    EXPECT_EQ(trailer.count, 1u);
    EXPECT_EQ(trailer.format, 1u);
    EXPECT_EQ(trailer.registryCompressed, 1);
    EXPECT_EQ(trailer.registryOffset, 0u);   // a 0-byte member adds no data
    EXPECT_EQ(qint64(trailer.registrySize), bytes.size() - 36);
    EXPECT_EQ(bytes.right(15), QByteArray(15, '\0'));

    // The registry is one plain zlib stream of 532-byte entries.
    const QByteArray registry = zlibUncompress(bytes.mid(0, trailer.registrySize), 532);
    // Stops on a wrong size, because the lines below index up to byte 528. A failed inflate
    // returns a short marker text, which is caught here too.
    ASSERT_EQ(registry.size(), 532);
    // The name is stored with its length in front: 12, then the characters of InfJust.json in
    // bytes 1 to 12.
    EXPECT_EQ(registry[0], char(12));
    EXPECT_EQ(registry.mid(1, 12), QByteArray("InfJust.json"));
    // No folder; size, stored size, offset and the CRC of nothing are all zero.
    EXPECT_EQ(registry.mid(13, 528 - 13), QByteArray(528 - 13, '\0'));
    EXPECT_EQ(registry[528], char(1));       // raw
    EXPECT_EQ(registry.right(3), QByteArray(3, '\0'));
}

TEST_F(ZLBArchiveTest, MembersInflateWithPlainZlib)
{
    build(three);
    TZLBArchive archive;
    archive.Open(archivePath());
    const QByteArray bytes = readFile(archivePath());
    const ZlbArchiveEntry text = archive.Entry(0);
    // Cuts the member out by offset and stored size and inflates it with zlib directly, so a
    // private header around the stream would fail here.
    EXPECT_EQ(zlibUncompress(bytes.mid(text.offset(), text.storedSize()), text.size()),
              readFile(source(QStringLiteral("InfCad.json"))));
}

TEST_F(ZLBArchiveTest, EveryCompressionLevelRoundTrips)
{
    // InfCad.json shrinks easily, so Raw under fcNone comes from the level and not from the rule
    // that data which would not shrink stays raw.
    const struct {
        TFileCompressionLevel level;
        int storage;
        int code;
    } cases[] = {{fcNone, ZlbArchiveEntry::Raw, 0}, {fcFastest, ZlbArchiveEntry::Compressed, 1},
                 {fcDefault, ZlbArchiveEntry::Compressed, 2}, {fcMaximum, ZlbArchiveEntry::Compressed, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.level));
        // Without this, New() in build() would refuse the second round's archive.
        QFile::remove(archivePath());
        build({QStringLiteral("InfCad.json")}, c.level);
        TZLBArchive archive;
        archive.Open(archivePath());
        EXPECT_EQ(archive.Entry(0).storage(), c.storage);
        EXPECT_EQ(archive.Entry(0).levelCode(), c.code);
        archive.ExtractAll(out());
        EXPECT_EQ(readFile(out(QStringLiteral("InfCad.json"))), readFile(source(QStringLiteral("InfCad.json"))));
    }
}

TEST_F(ZLBArchiveTest, TwentyMembersRoundTrip)
{
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        names << QStringLiteral("T%1.dat").arg(i, 2, 10, QLatin1Char('0'));
        // Every third file is noise and the others are text, which mixes both storage kinds. Sizes
        // grow with i: T18.dat asks for 18 * 300 = 5400 noise bytes, T19.dat gets 19 * 70 * 6 =
        // 7980 bytes of text.
        source(names.last(), i % 3 ? QByteArray("linha ").repeated(i * 70) : noise(i * 300, quint32(i)));
    }
    build(names);
    TZLBArchive archive;
    archive.Open(archivePath());
    EXPECT_EQ(archive.Count(), 20);
    archive.SetCheckCRC(true);
    archive.ExtractAll(out());
    for (const QString& name : names)
        EXPECT_EQ(readFile(out(name)), readFile(source(name))) << name.toStdString();
}

TEST_F(ZLBArchiveTest, AnyChangedByteBeforeTheTrailerIsRefusedAtOpen)
{
    build({QStringLiteral("InfJust.json"), QStringLiteral("InfCad.json")});
    const QByteArray good = readFile(archivePath());
    const QString damaged = dir.filePath(QStringLiteral("damaged.dat"));
    // Each round flips one bit in a new copy. CRC-32 detects every single-bit error, so a refusal
    // is due at each position, in member data and registry alike. The loop stops at the trailer,
    // which the CRC does not cover.
    for (qsizetype at = 0; at < good.size() - 36; ++at) {
        QByteArray bytes = good;
        bytes[at] = char(bytes[at] ^ 0x01);
        writeFile(damaged, bytes);
        TZLBArchive archive;
        ASSERT_EQ(messageOf([&] { archive.Open(damaged); }), QStringLiteral("The archive file appears to be corrupted")) << at;
        EXPECT_TRUE(archive.FileName().isEmpty());
    }
    // 0 and 35 bytes are too short for the 36-byte trailer; dropping the last byte makes the
    // trailer fields be read one byte too early.
    for (qsizetype length : {qsizetype(0), qsizetype(35), good.size() - 1}) {
        writeFile(damaged, good.left(length));
        TZLBArchive archive;
        EXPECT_EQ(messageOf([&] { archive.Open(damaged); }), QStringLiteral("The archive file appears to be corrupted")) << length;
    }
}

TEST_F(ZLBArchiveTest, UsageErrors)
{
    TZLBArchive archive;
    // An empty name is answered with false, whereas a missing file throws.
    EXPECT_FALSE(archive.Open(QString()));
    EXPECT_EQ(messageOf([&] { archive.Count(); }), QStringLiteral("No archive is currently open"));
    EXPECT_EQ(messageOf([&] { archive.Add(source(QStringLiteral("InfCad.json"))); }), QStringLiteral("No archive is currently open"));
    EXPECT_EQ(messageOf([&] { archive.ExtractAll(out()); }), QStringLiteral("No archive is currently open"));
    EXPECT_EQ(messageOf([&] { archive.Open(dir.filePath(QStringLiteral("none.dat"))); }), QStringLiteral("Archive file not found"));

    build({QStringLiteral("InfCad.json")});
    EXPECT_EQ(messageOf([&] { archive.New(archivePath()); }), QStringLiteral("File already exists"));
    EXPECT_TRUE(archive.FileName().isEmpty());

    archive.Open(archivePath());
    EXPECT_EQ(messageOf([&] { archive.Entry(archive.Count()); }), QStringLiteral("Index out of bounds"));
    EXPECT_EQ(messageOf([&] { archive.Entry(-1); }), QStringLiteral("Index out of bounds"));
    // Find ignores case and returns the member's index, or -1 when the name is absent.
    EXPECT_EQ(archive.Find(QStringLiteral("infcad.JSON")), 0);
    EXPECT_EQ(archive.Find(QStringLiteral("InfEco.json")), -1);
}

TEST_F(ZLBArchiveTest, SameNameInAnotherCaseIsRefusedAndTheArchiveIsUnchanged)
{
    build({QStringLiteral("InfCad.json")});
    const QByteArray before = readFile(archivePath());
    TZLBArchive archive;
    archive.Open(archivePath());
    // A separate folder is needed: where the file system ignores case, INFCAD.JSON in src would be
    // InfCad.json itself, and writing it would overwrite the source.
    QDir(dir.path()).mkpath(QStringLiteral("other"));
    const QString other = dir.filePath(QStringLiteral("other/INFCAD.JSON"));
    writeFile(other, "x");
    EXPECT_EQ(messageOf([&] { archive.Add(other); }), QStringLiteral("File already exists"));
    EXPECT_EQ(readFile(archivePath()), before);
}

TEST_F(ZLBArchiveTest, FailedAddLeavesTheArchiveUntouchedAndReportsTheFailure)
{
    build({QStringLiteral("InfCad.json")});
    const QByteArray before = readFile(archivePath());
    TZLBArchive archive;
    archive.Open(archivePath());
    // The null array makes source() return the path without creating the file.
    const QString missing = source(QStringLiteral("Missing.json"), QByteArray());
    QFile::remove(missing);
    EXPECT_EQ(messageOf([&] { archive.Add(missing); }), QStringLiteral("Unable to open file (%1)").arg(missing));
    EXPECT_EQ(readFile(archivePath()), before);
    // A failed Add must leave no file beginning with ZLB beside the archive.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("ZLB*")}, QDir::Files), QStringList());
    EXPECT_EQ(archive.Count(), 1);
}

TEST_F(ZLBArchiveTest, SavedPathsExtractBelowTheDestination)
{
    TZLBArchive archive;
    // Set before Add, since the folder goes into the entry; by default it stays empty, as the
    // round trip test checks.
    archive.SetSavePaths(true);
    archive.New(archivePath());
    archive.Add(source(QStringLiteral("InfCad.json")));
    const QString folder = TZLBArchive::StoredFolder(source(QStringLiteral("InfCad.json")));
    // The stored folder uses backslashes, ends with one and holds no drive colon, so it can be
    // appended to a destination.
    EXPECT_TRUE(folder.endsWith(QStringLiteral("\\src\\")));
    EXPECT_FALSE(folder.contains(QLatin1Char(':')));
    EXPECT_EQ(archive.Entry(0).folder(), folder);
    EXPECT_EQ(archive.Find(folder + QStringLiteral("infcad.json")), 0);

    archive.SetExtractWithPath(true);
    archive.ExtractAll(out());
    // Works on a copy because replace() changes the string in place. out() ends in a slash, so
    // cleanPath collapses the double one that arises when the folder begins with a separator.
    const QString extracted = QDir::cleanPath(out() + QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("InfCad.json"));
    EXPECT_EQ(readFile(extracted), readFile(source(QStringLiteral("InfCad.json"))));
}

TEST_F(ZLBArchiveTest, EventsAskBeforeReplacingAndNameWhatWasExtracted)
{
    build(three);
    writeFile(out(QStringLiteral("InfCad.dat")), "keep me");
    TZLBArchive archive;
    QStringList asked;
    QStringList extracted;
    QStringList messages;
    // The handler answers through the reference: false keeps the file on disk, and OnFileExtracted
    // is then not called for that member. The other two names are not asked about because out does
    // not hold them yet.
    archive.OnReplaceFile = [&](const QString& name, bool& replace) {
        asked << name;
        replace = false;
    };
    archive.OnFileExtracted = [&](const QString& name) { extracted << name; };
    archive.OnProgress = [&](const QString& message, int percentage) {
        // Successive reports may repeat a message with another percentage, so only changes of text
        // are kept.
        if (messages.isEmpty() || messages.last() != message)
            messages << message;
        EXPECT_GE(percentage, 0);
        EXPECT_LE(percentage, 100);
    };
    archive.Open(archivePath());
    archive.ExtractAll(out());
    EXPECT_EQ(asked, QStringList{out(QStringLiteral("InfCad.dat"))});
    EXPECT_EQ(readFile(out(QStringLiteral("InfCad.dat"))), QByteArray("keep me"));
    // The handlers receive the full destination path, not the bare member name.
    EXPECT_EQ(extracted, (QStringList{out(QStringLiteral("InfCad.json")), out(QStringLiteral("InfJust.json"))}));
    EXPECT_TRUE(messages.contains(QStringLiteral("Extracting InfCad.json")));
    EXPECT_EQ(messages.last(), archivePath());   // the idle report
}

}
