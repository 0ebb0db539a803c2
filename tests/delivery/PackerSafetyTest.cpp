/*
 * These tests hand the unpacker packages whose signature is valid but whose content is not
 * acceptable, and check that nothing reaches the disk. Packages are built by hand with a plain zip
 * writer and then signed, so the refusal has to come from the checks on names and item data that
 * follow the signature check. The same rule for item names is also checked on the packing side.
 */
#include "PackageFiles.h"

#include "delivery/PackerError.h"
#include "delivery/TPacker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace packagefiles;

namespace {

// Packages from elsewhere carry a valid signature (the key ships with the program) but may still
// try to write outside the target folder or hold damaged items.
class PackerSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The target is nested one level down, so a name that climbs to the parent still lands
        // inside the temporary folder, where the test can look for it.
        QDir(dir.path()).mkpath(QStringLiteral("target/inner"));
        QDir(dir.path()).mkpath(QStringLiteral("temp"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString target() const { return path(QStringLiteral("target/inner")); }

    QTemporaryDir dir;
};

TEST_F(PackerSafetyTest, ItemNamesReachingOutsideTheFolderAreRefused)
{
    // The names cover a parent step, a subfolder with either slash, an absolute path, a drive
    // prefix, a bare parent and a trailing slash.
    const std::vector<QByteArray> names = {"../evil.txt", "sub/evil.txt", "/tmp/evil.txt", "C:evil.txt",
                                           "..", "sub\\evil.txt", "dir/"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString package = path(QStringLiteral("foreign.pck"));
        // The acceptable item comes first, so the empty target folder checked below also shows
        // that names are examined before the first item is written.
        ASSERT_TRUE(writePackage(package, {{"ok.txt", "fine"}, {name, "evil"}}, {QStringLiteral("X")}));
        TPacker packer;
        packer.SetFileName(package);
        packer.SetBaseDirectory(target());
        packer.SetTempDirectory(path(QStringLiteral("temp")));
        // The signature passes, which proves that the exceptions below are about the name.
        EXPECT_EQ(packer.CheckSignature(), 0);
        // Round 0 unpacks and round 1 runs the integrity test; both must refuse with the same
        // message.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0)
                    packer.UnpackAll();
                else
                    packer.TestIntegrity(true);
                ADD_FAILURE() << "accepted";
            } catch (const PackerError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("[E017] Item com nome não permitido: ") + QString::fromLatin1(name));
            }
        }
        EXPECT_TRUE(fileNames(target()).isEmpty());
        EXPECT_TRUE(fileNames(path(QStringLiteral("target"))).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("evil.txt"))));
    }
}

TEST_F(PackerSafetyTest, DamagedItemUnderAValidSignatureLeavesNothingExtracted)
{
    const QString package = path(QStringLiteral("damaged.pck"));
    const QByteArray text = QByteArray("conteudo repetido ").repeated(2000);
    ASSERT_TRUE(writeZip(package, {{"a.txt", text}, {"b.txt", text}}));
    QByteArray bytes = readFile(package);
    // The first occurrence of the name is in the item's local header, which stands directly before
    // its data; the later one in the central directory would be the wrong place.
    const qsizetype data = bytes.indexOf("b.txt") + 40;   // inside b.txt's deflated data
    bytes[data] = char(bytes[data] ^ 0x5A);
    writeFile(package, bytes);
    // Signing after the damage makes the file digest match the damaged bytes. The package has no
    // header item, so its header digest is taken over no bytes.
    signRaw(package, QByteArray());

    // An existing file shows whether a failed run replaces what was there before.
    writeFile(QDir(target()).filePath(QStringLiteral("a.txt")), "older a");
    TPacker packer;
    packer.SetFileName(package);
    packer.SetBaseDirectory(target());
    EXPECT_EQ(packer.CheckSignature(), 0);
    try {
        packer.UnpackAll();
        ADD_FAILURE() << "damaged item extracted";
    } catch (const PackerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[E014] Não foi possivel processar o item: b.txt"));
    }
    EXPECT_EQ(fileNames(target()), QStringList{QStringLiteral("a.txt")});
    // The item a.txt is intact and comes before the damaged one, yet the older file must survive:
    // no item may take its place until all have been read.
    EXPECT_EQ(readFile(QDir(target()).filePath(QStringLiteral("a.txt"))), QByteArray("older a"));

    // The integrity test sees the damaged item as different from its file.
    writeFile(QDir(target()).filePath(QStringLiteral("a.txt")), text);
    // Both files now hold the original text, so the result of 2 can only come from the damaged
    // item.
    writeFile(QDir(target()).filePath(QStringLiteral("b.txt")), text);
    packer.SetTempDirectory(path(QStringLiteral("temp")));
    EXPECT_EQ(packer.TestIntegrity(true), 2);
}

TEST_F(PackerSafetyTest, PackRefusesMasksWithAFolderPart)
{
    TPacker packer;
    packer.SetBaseDirectory(target());
    packer.SetFileName(path(QStringLiteral("x.pck")));
    packer.SetFiles({QStringLiteral("../*.txt")});
    try {
        packer.Pack();
        ADD_FAILURE();
    } catch (const PackerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[E017] Item com nome não permitido: ../*.txt"));
    }
    // The mask is refused before a package file is created.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x.pck"))));
}

}
