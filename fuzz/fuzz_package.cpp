// Reads an untrusted delivery package: signature check, listing, header, unpack and integrity test.
// Each input runs twice: as it is, and re-signed with the program's key, so that the fuzzer also
// reaches everything behind the signature check. Beside the sanitizers, it checks that nothing is
// written outside the target folder and that a failed unpack leaves the folder empty.
//
// Speed: the input and its re-signed form are files in memory; the folders the packer writes to are
// made once on a RAM-backed file system and only emptied per input.

#include "FuzzSupport.h"
#include "delivery/PackageSignature.h"
#include "delivery/PackerCancelled.h"
#include "delivery/PackerError.h"
#include "delivery/TPacker.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

using fuzzsupport::entries;
using fuzzsupport::require;

// The input's zip part with a fresh, valid trailer.
QByteArray resigned(const QByteArray& input, fuzzsupport::MemoryFile& scratch)
{
    QByteArray zipPart = input;
    if (zipPart.size() >= PackageSignature::TrailerSize
        && zipPart.mid(zipPart.size() - PackageSignature::TrailerSize, 8) == PackageSignature::marker())
        zipPart.chop(PackageSignature::TrailerSize);
    scratch.set(zipPart);
    QStringList header;
    try {
        TPacker reader;
        reader.SetFileName(scratch.path());
        reader.OpenArchive();
        header = reader.Header();
    } catch (const PackerError&) {
    }
    QFile file(scratch.path());
    file.open(QIODevice::ReadOnly);
    const QByteArray fileDigest = PackageSignature::fileDigest(file, file.size());
    return zipPart + PackageSignature::trailer(fileDigest.isEmpty() ? QByteArray(16, '\0') : fileDigest,
                                               PackageSignature::headerDigest(header));
}

void readPackage(const QString& root, const QString& package)
{
    const QString out = root + QStringLiteral("/out");
    const QString temp = root + QStringLiteral("/temp");
    TPacker packer;
    packer.SetFileName(package);
    packer.SetBaseDirectory(out);
    packer.SetTempDirectory(temp);
    try {
        packer.CheckSignature();
    } catch (const PackerError&) {
    }
    try {
        packer.OpenArchive();
        for (int i = 0; i < packer.ItemCount(); ++i) {
            TPackItem item;
            packer.GetItem(i, item);
        }
        packer.Header();
        packer.CloseArchive();
    } catch (const PackerError&) {
    }
    bool unpacked = false;
    try {
        packer.UnpackAll();
        unpacked = true;
    } catch (const PackerError&) {
    }
    if (!unpacked)
        require(entries(out).isEmpty(), "a failed unpack left files behind");
    try {
        packer.TestIntegrity(true);
    } catch (const PackerError&) {
    }
    require(entries(temp).isEmpty(), "the integrity test left files behind");
    require(entries(root) == (QStringList{QStringLiteral("out"), QStringLiteral("temp")}),
            "something was written outside the target folder");
    for (const QString& name : entries(out))
        require(QFileInfo(out + QLatin1Char('/') + name).isFile(), "unpack made something other than a file");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString root = fuzzsupport::ramFolder() + QStringLiteral("/root");
    static const bool made = QDir().mkpath(root + QStringLiteral("/out")) && QDir().mkpath(root + QStringLiteral("/temp"));
    static fuzzsupport::MemoryFile package;
    static fuzzsupport::MemoryFile scratch;
    require(made, "cannot make the work folders");
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int pass = 0; pass < 2; ++pass) {
        fuzzsupport::clear(root + QStringLiteral("/out"));
        fuzzsupport::clear(root + QStringLiteral("/temp"));
        package.set(pass == 0 ? input : resigned(input, scratch));
        readPackage(root, package.path());
    }
    return 0;
}
