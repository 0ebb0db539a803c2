/*
 * These tests take the packer through its whole cycle: packing files from a base folder into a
 * signed package, checking the signature, listing, unpacking, and comparing the package with the
 * files on disk. The fixture prepares a base, an output and a temporary folder. Most tests pack
 * first and then read, often with a new object so that no state carries over. Others alter the
 * package bytes, cancel midway or leave out settings, and check the code, the message and what is
 * left in the folders.
 */
#include "PackageFiles.h"

#include "delivery/AnsiText.h"
#include "delivery/PackageKey.h"
#include "delivery/PackerCancelled.h"
#include "delivery/PackerError.h"
#include "delivery/TPacker.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace packagefiles;

namespace {

// The accented company name tests the single-byte encoding, and the empty last line tests that a
// trailing blank line survives the round trip.
const QStringList kHeader = {QStringLiteral("ANO=2024"), QStringLiteral("EMPRESA=12345678"),
                             QStringLiteral("RAZAO=Construções Ação Ltda"), QString()};

class PackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("base"));
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        QDir(dir.path()).mkpath(QStringLiteral("temp"));
        // Three kinds of content: text that compresses well, noise that does not compress, and an
        // empty file.
        writeFile(base(QStringLiteral("InfCad.json")), QByteArray("[{\"EMPRESA\":\"12345678\"}]\r\n").repeated(400));
        writeFile(base(QStringLiteral("InfCad.dat")), noise(70000));
        writeFile(base(QStringLiteral("InfJust.json")), QByteArray());
    }

    QString base(const QString& name = {}) const { return dir.filePath(QStringLiteral("base/") + name); }
    QString out(const QString& name = {}) const { return dir.filePath(QStringLiteral("out/") + name); }
    QString package() const { return out(QStringLiteral("PE0524_12345678.pck")); }

    // A packer on the test's package, set up the way the export uses it.
    void configure(TPacker& packer, const QStringList& files = {QStringLiteral("InfCad.json"),
                                                                QStringLiteral("InfCad.dat"),
                                                                QStringLiteral("InfJust.json")})
    {
        packer.SetBaseDirectory(base());
        packer.SetTempDirectory(dir.filePath(QStringLiteral("temp")));
        packer.SetFileName(package());
        packer.SetFiles(files);
        packer.SetHeader(kHeader);
    }

    // Uses a packer of its own, so the tests that read the package start from what is on disk.
    void pack()
    {
        TPacker packer;
        configure(packer);
        packer.Pack();
    }

    // A new reader for each check, so no result kept from an earlier call can be returned.
    int checkFresh()
    {
        TPacker reader;
        reader.SetFileName(package());
        return reader.CheckSignature();
    }

    QTemporaryDir dir;
};

TEST_F(PackerTest, PackThenUnpackAndTestRoundTrip)
{
    pack();
    TPacker reader;
    reader.SetFileName(package());
    reader.SetBaseDirectory(out());
    EXPECT_EQ(reader.CheckSignature(), 0);
    reader.UnpackAll();
    // The output folder also holds the package itself, and the header item must not appear as a
    // file.
    EXPECT_EQ(fileNames(out()), (QStringList{QStringLiteral("InfCad.dat"), QStringLiteral("InfCad.json"),
                                             QStringLiteral("InfJust.json"), QStringLiteral("PE0524_12345678.pck")}));
    for (const QString& name : {QStringLiteral("InfCad.json"), QStringLiteral("InfCad.dat"), QStringLiteral("InfJust.json")})
        EXPECT_EQ(readFile(out(name)), readFile(base(name))) << name.toStdString();
    EXPECT_EQ(reader.Header(), kHeader);
    // An ordinary new file shows which permissions the current environment gives; an extracted
    // file must have the same ones and not, say, the tighter ones of a temporary file.
    writeFile(out(QStringLiteral("reference")), "x");
    EXPECT_EQ(QFile::permissions(out(QStringLiteral("InfCad.dat"))), QFile::permissions(out(QStringLiteral("reference"))));

    // The base folder goes back to the original files, which the integrity test compares with the
    // package.
    reader.SetBaseDirectory(base());
    reader.SetTempDirectory(dir.filePath(QStringLiteral("temp")));
    EXPECT_EQ(reader.TestIntegrity(false), 0);
    EXPECT_TRUE(fileNames(dir.filePath(QStringLiteral("temp"))).isEmpty());
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(PackerTest, ItemsListDataFilesThenHeaderWithSizesAndRatios)
{
    pack();
    TPacker reader;
    reader.SetFileName(package());
    reader.OpenArchive();
    // Three data files plus the header item, which is stored last.
    ASSERT_EQ(reader.ItemCount(), 4);
    std::vector<TPackItem> items(4);
    for (int i = 0; i < 4; ++i)
        reader.GetItem(i, items[i]);
    EXPECT_EQ(items[0].Name, QStringLiteral("InfCad.json"));
    EXPECT_GT(items[0].Ratio, 90);
    EXPECT_EQ(items[1].Name, QStringLiteral("InfCad.dat"));
    EXPECT_EQ(items[1].Size, 70000);
    EXPECT_EQ(items[1].Ratio, 0);      // does not shrink: stored
    EXPECT_EQ(items[2].Size, 0);
    // An empty item has no size to take a percentage of, and 0 is expected.
    EXPECT_EQ(items[2].Ratio, 0);
    EXPECT_EQ(items[3].Name, QStringLiteral("_HDRFL__"));
    EXPECT_TRUE(items[3].IsHeader);
    EXPECT_FALSE(items[0].IsHeader);
    for (const TPackItem& item : items)
        EXPECT_TRUE(item.Path.isEmpty());

    // Valid positions are 0 to 3, so 4 and -1 lie just outside. Such a call must leave the
    // caller's item as it was instead of raising.
    TPackItem untouched;
    untouched.Name = QStringLiteral("unchanged");
    reader.GetItem(4, untouched);
    reader.GetItem(-1, untouched);
    EXPECT_EQ(untouched.Name, QStringLiteral("unchanged"));
}

TEST_F(PackerTest, FileIsZipPartMarkerAndKeyedDigests)
{
    pack();
    const QByteArray bytes = readFile(package());
    // The trailer is 40 bytes: an 8-byte marker and two 16-byte digests, which gives the offsets
    // 0, 8 and 24 used below.
    const qsizetype zipLength = bytes.size() - 40;
    const QByteArray key = PackageKey::value();
    // Written out here, apart from the signature code, so that the format is checked against a
    // second calculation. An MD5 digest has 16 bytes, and the shipped key is longer, so the index
    // stays within it.
    auto keyed = [&key](QByteArray digest) {
        for (int i = 0; i < digest.size(); ++i)
            digest[i] = char(digest[i] ^ key[i]);
        return digest;
    };
    // Each line ends in CR LF. Because the last line is empty, the text ends in two of them: one
    // from the join and one added here.
    const QByteArray headerText = AnsiText::encode(kHeader.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The literal is split because the e after \xF5 would otherwise be taken as part of the hex
    // number.
    EXPECT_TRUE(headerText.contains("Constru\xE7\xF5" "es A\xE7\xE3o"));
    EXPECT_EQ(bytes.mid(zipLength, 8), QByteArray("ZENA_2.0"));
    // The first digest covers the bytes before the trailer, the second only the header text.
    EXPECT_EQ(bytes.mid(zipLength + 8, 16), keyed(QCryptographicHash::hash(bytes.left(zipLength), QCryptographicHash::Md5)));
    EXPECT_EQ(bytes.mid(zipLength + 24, 16), keyed(QCryptographicHash::hash(headerText, QCryptographicHash::Md5)));

    // The header item holds exactly the digested text.
    const QString zipPart = out(QStringLiteral("part.zip"));
    writeFile(zipPart, bytes.left(zipLength));
    int error = 0;
    // The trailer has been cut off, and the stricter consistency check is asked for, so the
    // remaining part has to be a well-formed archive by itself.
    zip_t* archive = zip_open(QFile::encodeName(zipPart).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << "the zip part is a standard zip archive";
    zip_stat_t st;
    ASSERT_EQ(zip_stat(archive, "_HDRFL__", 0, &st), 0);
    QByteArray stored(qsizetype(st.size), '\0');
    zip_file_t* item = zip_fopen(archive, "_HDRFL__", 0);
    zip_fread(item, stored.data(), st.size);
    zip_fclose(item);
    zip_close(archive);
    EXPECT_EQ(stored, headerText);
}

TEST_F(PackerTest, ZipPartOpensWithUnzip)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // The tool is optional on a test machine; without it the test is reported as skipped and not
    // as passed.
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    pack();
    const QByteArray bytes = readFile(package());
    const QString zipPart = out(QStringLiteral("part.zip"));
    writeFile(zipPart, bytes.left(bytes.size() - 40));
    QProcess process;
    // The first run makes unzip test the items, the second lists their names.
    process.start(unzip, {QStringLiteral("-t"), zipPart});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    process.start(unzip, {QStringLiteral("-l"), zipPart});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString listing = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(listing.contains(QStringLiteral("InfCad.dat")) && listing.contains(QStringLiteral("_HDRFL__")));
}

TEST_F(PackerTest, TwentyMembersRoundTrip)
{
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        names << QStringLiteral("T%1.json").arg(i, 2, 10, QLatin1Char('0'));
        // Odd numbers get noise with their own seed, even ones repeated text. Number 0 gives an
        // empty file, and the sizes grow from there.
        writeFile(base(names.last()), i % 2 ? noise(i * 100, quint32(i)) : QByteArray("linha\r\n").repeated(i * 50));
    }
    TPacker packer;
    configure(packer, {QStringLiteral("T*.json")});
    packer.Pack();
    // The same packer goes on to unpack, now into another folder, so the originals are not
    // overwritten and can be compared.
    packer.SetBaseDirectory(out());
    packer.UnpackAll();
    for (const QString& name : names)
        EXPECT_EQ(readFile(out(name)), readFile(base(name))) << name.toStdString();
    packer.OpenArchive();
    // The twenty files and the header item.
    EXPECT_EQ(packer.ItemCount(), 21);
}

TEST_F(PackerTest, DamageGivesItsResultCodeAndMessage)
{
    struct Case {
        const char* what;
        // Takes and returns the bytes by value, so each case changes its own copy.
        std::function<QByteArray(QByteArray)> damage;
        int code;
        QString message;
    };
    const QString name = package();
    // The order of the checks shows in the codes. 39 bytes cannot hold the 40-byte trailer, and
    // size - 33 is the marker's last character; both give 4. A change in the zip part gives 2,
    // even inside the header item, because the file digest is compared first. The last byte
    // belongs to the header digest, which the file digest does not cover, so only that case gives
    // 1.
    const std::vector<Case> cases = {
        {"39-byte file", [](QByteArray b) { return b.left(39); }, 4, QStringLiteral("[E001] Arquivo inválido: ") + name},
        {"wrong marker", [](QByteArray b) { b[b.size() - 33] = '1'; return b; }, 4, QStringLiteral("[E001] Arquivo inválido: ") + name},
        {"changed first byte", [](QByteArray b) { b[0] = char(b[0] ^ 1); return b; }, 2, QStringLiteral("[E002] Arquivo corrompido: ") + name},
        {"changed byte in a data item", [](QByteArray b) { b[b.indexOf("InfCad.dat") + 40] ^= 0x20; return b; }, 2,
         QStringLiteral("[E002] Arquivo corrompido: ") + name},
        {"changed byte in the header item", [](QByteArray b) { b[b.indexOf("_HDRFL__") + 8] ^= 0x01; return b; }, 2,
         QStringLiteral("[E002] Arquivo corrompido: ") + name},
        {"wrong header digest", [](QByteArray b) { b[b.size() - 1] ^= 0x55; return b; }, 1, QStringLiteral("[E009] Header corrompido")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Packed anew for each case, since the previous one left a damaged file behind.
        pack();
        writeFile(name, c.damage(readFile(name)));
        EXPECT_EQ(checkFresh(), c.code);
        TPacker reader;
        reader.SetFileName(name);
        reader.SetBaseDirectory(out());
        try {
            reader.UnpackAll();
            ADD_FAILURE() << "damaged package unpacked";
        } catch (const PackerError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Nothing but the package may be in the folder, so the refusal came before extraction.
        EXPECT_EQ(fileNames(out()), QStringList{QFileInfo(name).fileName()});
    }
}

TEST_F(PackerTest, HeaderItemWithoutCrLfFailsTheHeaderCheck)
{
    // A writer that ends its header lines with LF alone and digests those bytes.
    const QByteArray lfHeader("ANO=2024\nEMPRESA=12345678\n");
    ASSERT_TRUE(writeZip(package(), {{"InfCad.json", "{}"}, {"_HDRFL__", lfHeader}}));
    signRaw(package(), lfHeader);
    TPacker reader;
    reader.SetFileName(package());
    // The stored digest matches the stored bytes, so a result of 1 means that the check digests
    // the lines joined with CR LF and not the item as it stands.
    EXPECT_EQ(reader.CheckSignature(), 1);
    // The lines can still be read, although their digest does not match.
    EXPECT_EQ(reader.Header(), (QStringList{QStringLiteral("ANO=2024"), QStringLiteral("EMPRESA=12345678")}));
}

TEST_F(PackerTest, UnpackIndexOutsideTheItemsIsRefusedAfterTheSignatureCheck)
{
    pack();
    TPacker reader;
    reader.SetFileName(package());
    reader.SetBaseDirectory(out());
    // With four items the valid positions are 0 to 3; the two values lie below and above that
    // range.
    for (int index : {-2, 4}) {
        try {
            reader.Unpack(index);
            ADD_FAILURE() << index;
        } catch (const PackerError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Indice fora de faixa"));
        }
    }
    // Position 1 is InfCad.dat, so that is the single file added to the folder.
    reader.Unpack(1);
    EXPECT_EQ(fileNames(out()), (QStringList{QStringLiteral("InfCad.dat"), QStringLiteral("PE0524_12345678.pck")}));
    reader.Unpack(3);   // the header item: never written to disk
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("_HDRFL__"))));

    // Signature first: a damaged package reports its damage, not the index.
    QByteArray bytes = readFile(package());
    // The same reader has already accepted this package, so the error expected below also shows
    // that the signature is checked again on a later call.
    bytes[5] ^= 1;
    writeFile(package(), bytes);
    try {
        reader.Unpack(-2);
        ADD_FAILURE();
    } catch (const PackerError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[E002]")));
    }
}

TEST_F(PackerTest, PackWithoutFilesRaisesAndWritesNothing)
{
    TPacker packer;
    // The braces pass an empty list; they do not select the default list of three files.
    configure(packer, {});
    try {
        packer.Pack();
        ADD_FAILURE();
    } catch (const PackerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[E010] Nenhum item encontrado"));
    }
    EXPECT_FALSE(QFileInfo::exists(package()));
}

TEST_F(PackerTest, PackReplacesAnEarlierPackageWhole)
{
    pack();
    TPacker packer;
    configure(packer, {QStringLiteral("InfJust.json")});
    packer.Pack();
    packer.OpenArchive();
    // The first package had four items. The second holds one file and its header, so nothing was
    // carried over from the old archive.
    EXPECT_EQ(packer.ItemCount(), 2);
    EXPECT_EQ(checkFresh(), 0);
}

TEST_F(PackerTest, MissingNamedFileIsReportedBeforeAnythingIsWritten)
{
    TPacker packer;
    // The existing file comes first, so a packer that wrote as it went would already have created
    // the package before reaching the missing one.
    configure(packer, {QStringLiteral("InfCad.json"), QStringLiteral("Nada.json")});
    try {
        packer.Pack();
        ADD_FAILURE();
    } catch (const PackerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[E011] Arquivo não localizado: ") + base(QStringLiteral("Nada.json")));
    }
    EXPECT_FALSE(QFileInfo::exists(package()));
}

TEST_F(PackerTest, FileMasksWithExclusion)
{
    TPacker packer;
    // The part after the semicolon excludes. Of the two JSON files InfJust.json drops out, which
    // leaves InfCad.json and the header item, hence a count of 2.
    configure(packer, {QStringLiteral("*.json;InfJust*")});
    packer.Pack();
    packer.OpenArchive();
    TPackItem item;
    packer.GetItem(0, item);
    EXPECT_EQ(item.Name, QStringLiteral("InfCad.json"));
    EXPECT_EQ(packer.ItemCount(), 2);
}

TEST_F(PackerTest, IntegrityTestFindsMissingAndChangedFiles)
{
    pack();
    TPacker tester;
    configure(tester);
    // A missing file raises even with the argument set to true, unlike a changed file further
    // down.
    QFile::remove(base(QStringLiteral("InfJust.json")));
    try {
        tester.TestIntegrity(true);
        ADD_FAILURE();
    } catch (const PackerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[E011] Arquivo não localizado: ") + base(QStringLiteral("InfJust.json")));
    }
    // Put back so that the changed file below is the only difference left.
    writeFile(base(QStringLiteral("InfJust.json")), QByteArray());

    QByteArray changed = readFile(base(QStringLiteral("InfCad.dat")));
    // One flipped bit leaves the size the same, so only a comparison of the content can find it.
    changed[1234] ^= 1;
    writeFile(base(QStringLiteral("InfCad.dat")), changed);
    // For a changed file the argument chooses the form of the answer: true returns the code 2,
    // false raises an exception.
    EXPECT_EQ(tester.TestIntegrity(true), 2);
    try {
        tester.TestIntegrity(false);
        ADD_FAILURE();
    } catch (const PackerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[E002] Arquivo corrompido: ") + package());
    }
    EXPECT_TRUE(fileNames(dir.filePath(QStringLiteral("temp"))).isEmpty());
}

TEST_F(PackerTest, PreconditionMessages)
{
    // Returns an empty string when nothing is raised, so an operation that wrongly succeeds fails
    // the comparison with its expected message.
    auto messageOf = [](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const PackerError& e) {
            return e.message();
        }
        return QString();
    };
    // One packer is given its settings step by step, and each expected message depends on what is
    // still unset, so the order of these lines matters.
    TPacker packer;
    EXPECT_EQ(messageOf([&] { packer.OpenArchive(); }), QStringLiteral("[E004] Nenhum arquivo foi definido para esta operação"));
    EXPECT_EQ(messageOf([&] { packer.ItemCount(); }), QStringLiteral("[E005] Operação não pode ser executada com um arquivo fechado"));
    packer.SetFileName(out(QStringLiteral("nada.pck")));
    // For a missing file the signature check returns a code, while unpacking raises.
    EXPECT_EQ(packer.CheckSignature(), 255);
    EXPECT_EQ(messageOf([&] { packer.UnpackAll(); }), QStringLiteral("[E003] Arquivo não encontrado: ") + out(QStringLiteral("nada.pck")));
    // The package is still missing here, so this message shows that the folders are checked before
    // the file; the temporary folder comes first, then the base folder.
    EXPECT_EQ(messageOf([&] { packer.TestIntegrity(true); }), QStringLiteral("[E006] Pasta temporaria de trabalho inexistente"));
    packer.SetTempDirectory(dir.filePath(QStringLiteral("temp")));
    packer.SetBaseDirectory(dir.filePath(QStringLiteral("nowhere")));
    EXPECT_EQ(messageOf([&] { packer.TestIntegrity(true); }), QStringLiteral("[E007] Pasta base de trabalho inexistente"));

    // Something that is not a zip archive at all.
    writeFile(out(QStringLiteral("lixo.pck")), QByteArray(100, 'x'));
    // Opening reports that the file is no archive, without going through the signature check and
    // its own messages.
    packer.SetFileName(out(QStringLiteral("lixo.pck")));
    EXPECT_EQ(messageOf([&] { packer.OpenArchive(); }),
              QStringLiteral("[E016] Não foi possível abrir o arquivo ") + out(QStringLiteral("lixo.pck")));
}

TEST_F(PackerTest, FileNameWithoutFolderIsTakenFromTheBaseFolder)
{
    TPacker packer;
    configure(packer);
    // Replaces the full path set by configure with a bare name.
    packer.SetFileName(QStringLiteral("local.pck"));
    packer.Pack();
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("local.pck"))));
    EXPECT_EQ(packer.FullPath(), base(QStringLiteral("local.pck")));
}

TEST_F(PackerTest, ProgressRunsToTheEndAndEventsComeInOrder)
{
    TPacker packer;
    configure(packer);
    QStringList events;
    std::vector<int> overall;
    packer.OnBeforePack = [&](TCustomPacker*) { events << QStringLiteral("before-pack"); };
    packer.OnAfterPack = [&](TCustomPacker*) { events << QStringLiteral("after-pack"); };
    packer.OnBeforeUnpack = [&](TCustomPacker*) { events << QStringLiteral("before-unpack"); };
    packer.OnAfterUnpack = [&](TCustomPacker*) { events << QStringLiteral("after-unpack"); };
    packer.OnProgress = [&](TCustomPacker*, int, quint8 progress, bool&) { overall.push_back(progress); };
    packer.Pack();
    ASSERT_FALSE(overall.empty());
    // Equal neighbours are allowed; the value may stand still but not go back.
    EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
    EXPECT_EQ(overall.back(), 100);
    // Unpacking starts its progress again, so the values from packing would break the ascending
    // order.
    overall.clear();
    packer.SetBaseDirectory(out());
    packer.UnpackAll();
    EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
    EXPECT_EQ(overall.back(), 100);
    // The exact list also shows that each event came once and that none of the other pair was
    // raised.
    EXPECT_EQ(events, (QStringList{QStringLiteral("before-pack"), QStringLiteral("after-pack"),
                                   QStringLiteral("before-unpack"), QStringLiteral("after-unpack")}));
}

TEST_F(PackerTest, CancelLeavesThePreviousPackageAndTheTargetFolderAsTheyWere)
{
    pack();
    const QByteArray before = readFile(package());
    bool cancelled = false;
    bool after = false;
    // Cancels when the second item is reached, so the first one has already been worked on and
    // there is something to undo.
    auto cancelAtSecondItem = [](TCustomPacker*, int index, quint8, bool& cancel) { cancel = index >= 1; };

    TPacker packer;
    configure(packer);
    packer.OnProgressItem = cancelAtSecondItem;
    packer.OnCancel = [&](TCustomPacker*) { cancelled = true; };
    packer.OnAfterPack = [&](TCustomPacker*) { after = true; };
    EXPECT_THROW(packer.Pack(), PackerCancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(after);
    // The old package must be intact byte for byte, so new content may not be written over it
    // before the run is complete.
    EXPECT_EQ(readFile(package()), before);

    cancelled = false;
    // The progress handler is still set, so unpacking is cancelled at its second item too.
    packer.SetBaseDirectory(out());
    packer.OnAfterUnpack = [&](TCustomPacker*) { after = true; };
    EXPECT_THROW(packer.UnpackAll(), PackerCancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(after);
    // The first item had been processed before the cancel, yet it must not be left in the folder.
    EXPECT_EQ(fileNames(out()), QStringList{QFileInfo(package()).fileName()});
}

#ifdef Q_OS_LINUX
// The integrity test writes no file anywhere: one left in a folder by a killed export stays there.
TEST_F(PackerTest, IntegrityTestWritesNoFile)
{
    pack();
    TPacker tester;
    configure(tester);
    // Without the non-blocking mode the read below would wait forever in the good case, where no
    // event arrives.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The watches are set after packing, so the files written there are not counted. Creation
    // events are queued, so a file that is removed again before the test ends is noticed as well.
    for (const QString& folder : {dir.filePath(QStringLiteral("temp")), base(), out()})
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
    EXPECT_EQ(tester.TestIntegrity(true), 0);
    char events[4096];
    // With no events waiting the result is -1, which is why the check below is for less than 1.
    const ssize_t got = read(watch, events, sizeof events);
    close(watch);
    EXPECT_LT(got, 1) << "the integrity test created "
                      << (got > 0 ? reinterpret_cast<const inotify_event*>(events)->name : "");
}
#endif

TEST_F(PackerTest, CancelDuringIntegrityTest)
{
    pack();
    TPacker tester;
    configure(tester);
    // Asks to stop at the first call. The result must be the cancel exception, not the one for a
    // damaged package, and the archive must be closed again.
    tester.OnIntegrity = [](TCustomPacker*, quint8, bool& cancel) { cancel = true; };
    EXPECT_THROW(tester.TestIntegrity(false), PackerCancelled);
    EXPECT_FALSE(tester.IsOpen());
    EXPECT_TRUE(fileNames(dir.filePath(QStringLiteral("temp"))).isEmpty());
}

TEST(PackageKey, ShippedKeyHasEighteenSingleByteCharactersOneOutsideAscii)
{
    // The variable can replace the shipped key, so it is removed before the key is measured.
    qunsetenv("QARI_PACKAGE_KEY");
    const QByteArray key = PackageKey::value();
    ASSERT_EQ(key.size(), 18);
    // The cast is needed because plain char may be signed, and then no character would compare as
    // 0x80 or more.
    EXPECT_EQ(std::count_if(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }), 1);
}

TEST_F(PackerTest, AnotherKeyDoesNotVerify)
{
    pack();
    qputenv("QARI_PACKAGE_KEY", "outra-chave-de-teste");
    const int code = checkFresh();
    // Removed before the comparisons, because the environment belongs to the whole process and the
    // last check needs the shipped key again.
    qunsetenv("QARI_PACKAGE_KEY");
    // Both digests depend on the key, but the file digest is compared first, so the result is 2
    // and not 1.
    EXPECT_EQ(code, 2);
    // The package itself was not touched: with the shipped key back it verifies, which shows that
    // the key is looked up again and not kept from the check before.
    EXPECT_EQ(checkFresh(), 0);
}

}
