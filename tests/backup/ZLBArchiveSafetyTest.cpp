/*
 * Hands TZLBArchive archives laid out by buildArchive or by the test itself, and checks which it
 * refuses, with which message, and what is left on disk. extract() writes, opens and unpacks the
 * bytes and turns the outcome into a string. The trailer's CRC matches the bytes before it in each
 * archive, so a refusal comes from the contents under test and not from the archive checksum.
 */
#include "ArchiveFiles.h"

#include "backup/ArchiveError.h"
#include "backup/TZLBArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace archivefiles;

namespace {

// Archives made elsewhere, with a correct CRC-32 but hostile or damaged contents.
class ZLBArchiveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("dest/inner"));
        writeFile(target(QStringLiteral("ok.txt")), "older");
    }
    QString target(const QString& name = {}) const { return dir.filePath(QStringLiteral("dest/inner/") + name); }
    QString archivePath() const { return dir.filePath(QStringLiteral("foreign.dat")); }

    // Extracts the given archive and returns the error message (or "<no error>").
    QString extract(const QByteArray& bytes, bool withPath = false, bool checkCrc = false)
    {
        writeFile(archivePath(), bytes);
        TZLBArchive archive;
        archive.SetExtractWithPath(withPath);
        archive.SetCheckCRC(checkCrc);
        // Open and ExtractAll share one try, so the message alone tells which stage refused.
        try {
            archive.Open(archivePath());
            archive.ExtractAll(target());
        } catch (const ArchiveError& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }

    void expectDestinationUntouched()
    {
        EXPECT_EQ(fileNames(target()), QStringList{QStringLiteral("ok.txt")});
        EXPECT_EQ(readFile(target(QStringLiteral("ok.txt"))), QByteArray("older"));
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("dest"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("inner")});
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil"))));
    }

    QTemporaryDir dir;
};

TEST_F(ZLBArchiveSafetyTest, MemberNamesReachingOutsideTheDestinationAreRefused)
{
    const struct {
        QByteArray name;
        QByteArray folder;
        bool withPath;
    } cases[] = {
        {"../evil", "", false},       {"..", "", false},         {"sub/evil", "", false},
        {"sub\\evil", "", false},     {"C:evil", "", false},     {"", "", false},
        {"evil", "\\..\\..\\", true}, {"evil", "..\\", true},    {"evil", "C:\\x\\", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.folder + c.name).toStdString());
        // A valid ok.txt comes first: an extraction that wrote members as it met them would have
        // turned older into new before reaching the bad name.
        const QByteArray bytes = buildArchive({{"ok.txt", "", "new", false}, {c.name, c.folder, "evil", false}});
        EXPECT_EQ(extract(bytes, c.withPath),
                  QStringLiteral("Member name not allowed (%1)").arg(QString::fromLatin1(c.folder + c.name)));
        expectDestinationUntouched();
    }
}

TEST_F(ZLBArchiveSafetyTest, StoredFolderIsIgnoredWithoutExtractWithPath)
{
    const QByteArray bytes = buildArchive({{"a.txt", "\\..\\..\\", "plain", false}});
    EXPECT_EQ(extract(bytes), QStringLiteral("<no error>"));
    EXPECT_EQ(readFile(target(QStringLiteral("a.txt"))), QByteArray("plain"));
}

TEST_F(ZLBArchiveSafetyTest, DamagedMembersLeaveTheDestinationAsItWas)
{
    const QByteArray text = QByteArray("conteudo ").repeated(500);
    QByteArray broken = zlibCompress(text);
    // XOR with a non-zero value always changes the byte and keeps the length. The trailer CRC is
    // taken over the broken stream, so the damage shows up only when the member is inflated.
    broken[broken.size() / 2] = char(broken[broken.size() / 2] ^ 0x77);
    const Member first{"ok.txt", "", "new"};
    // The number in the message is the zero-based index of the bad member: 1 after the good
    // ok.txt, 0 when it stands alone. The text is 9 * 500 = 4500 bytes, so the third case claims
    // 4510; the raw one claims 100000 but stores 5.
    const struct {
        const char* what;
        std::vector<Member> members;
        QString message;
        bool checkCrc;
    } cases[] = {
        {"not a zlib stream", {first, {"b.txt", "", text, true, -1, -1, "not zlib at all"}}, QStringLiteral("File (1) is corrupt"), false},
        {"damaged zlib stream", {first, {"b.txt", "", text, true, -1, -1, broken}}, QStringLiteral("File (1) is corrupt"), false},
        {"claims more than its stream yields", {first, {"b.txt", "", text, true, text.size() + 10}}, QStringLiteral("File (1) is corrupt"), false},
        {"raw member past the data", {first, {"b.txt", "", "short", false, 100000}}, QStringLiteral("File (1) is corrupt"), false},
        {"wrong CRC, checked", {{"ok.txt", "", "new", false, -1, 12345}}, QStringLiteral("File (0) is corrupt"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(extract(buildArchive(c.members), false, c.checkCrc), c.message);
        expectDestinationUntouched();
    }
}

TEST_F(ZLBArchiveSafetyTest, WrongCrcPassesWhenNotChecked)
{
    // extract() leaves the CRC check off by default, so the member refused above now replaces the
    // older ok.txt.
    EXPECT_EQ(extract(buildArchive({{"ok.txt", "", "new", false, -1, 12345}})), QStringLiteral("<no error>"));
    EXPECT_EQ(readFile(target(QStringLiteral("ok.txt"))), QByteArray("new"));
}

TEST_F(ZLBArchiveSafetyTest, ImpossibleRegistryIsRefusedAtOpen)
{
    const std::vector<Member> one = {{"ok.txt", "", "new"}};
    // The registry holds one 532-byte entry. A count of 2 would need 1064 bytes, and 0xFFFFFFFF
    // entries a size that does not fit in 32 bits.
    for (qint64 count : {qint64(2), qint64(0xFFFFFFFF)}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(extract(buildArchive(one, count)), QStringLiteral("Unable to read archive file list"));
    }
    QByteArray bytes = buildArchive(one);
    ZlbArchiveTrailer trailer = ZlbArchiveTrailer::fromBytes(bytes.right(36));
    // Points 1 GiB into a far smaller file. The CRC covers only the bytes before the trailer, so
    // changing this field does not upset it.
    trailer.registryOffset = 1u << 30;
    bytes = bytes.left(bytes.size() - 36);
    trailer.crc = crcOf(bytes);
    EXPECT_EQ(extract(bytes + trailer.toBytes()), QStringLiteral("Unable to read archive file list"));
    expectDestinationUntouched();
}

TEST_F(ZLBArchiveSafetyTest, RegistryClaimingFarMoreMembersThanAnyBackupIsRefused)
{
    // 100001 zeroed entries inflate from a few dozen kilobytes.
    ZlbArchiveTrailer trailer;
    trailer.count = 100001;
    trailer.registryCompressed = 1;
    // Count and stream agree at 100001 * 532 = 53,200,532 bytes, so the refusal cannot come from a
    // mismatch between the two.
    QByteArray bytes = zlibCompress(QByteArray(qsizetype(trailer.count) * ZlbArchiveEntry::Size, '\0'));
    trailer.registrySize = quint32(bytes.size());
    trailer.crc = crcOf(bytes);
    EXPECT_EQ(extract(bytes + trailer.toBytes()), QStringLiteral("Unable to read archive file list"));
}

}
