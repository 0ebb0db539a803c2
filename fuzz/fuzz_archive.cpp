// Opens and extracts an untrusted backup archive, and adds a member to it. Each input runs twice:
// as it is, and with its trailer CRC made to match, so that the fuzzer also reaches the registry and
// the members; the second run extracts with stored folders. Beside the sanitizers, it checks that
// nothing is written outside the target folder and that a failed extraction leaves it empty.
//
// Speed: the archive is rewritten in place on a RAM-backed file system (adding a member changes it, so
// it cannot be a file in memory); the folders are made once and only emptied per input.

#include "FuzzSupport.h"
#include "backup/ArchiveError.h"
#include "backup/TZLBArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <cstdint>

namespace {

using fuzzsupport::entries;
using fuzzsupport::require;
using fuzzsupport::writeFile;

QByteArray withMatchingCrc(QByteArray bytes)
{
    if (bytes.size() < 36)
        return bytes;
    const qsizetype length = bytes.size() - 36;
    const quint32 crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(length)));
    qToLittleEndian<quint32>(crc, bytes.data() + length);
    return bytes;
}

bool hasFiles(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

void readArchive(const QString& root, bool withPath)
{
    const QString path = root + QStringLiteral("/in.dat");
    const QString out = root + QStringLiteral("/out");
    TZLBArchive archive;
    archive.SetExtractWithPath(withPath);
    archive.SetCheckCRC(withPath);
    try {
        if (!archive.Open(path))
            return;
        for (int i = 0; i < archive.Count(); ++i)
            archive.Entry(i);
        archive.Find(QStringLiteral("InfCad.dat"));
    } catch (const ArchiveError&) {
        return;
    }
    bool extracted = false;
    try {
        archive.ExtractAll(out);
        extracted = true;
    } catch (const ArchiveError&) {
    }
    if (!extracted)
        require(!hasFiles(out), "a failed extraction left files behind");
    try {
        archive.Add(root + QStringLiteral("/extra.txt"));
    } catch (const ArchiveError&) {
    }
    require(entries(root) == (QStringList{QStringLiteral("extra.txt"), QStringLiteral("in.dat"), QStringLiteral("out")}),
            "something was written outside the target folder");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString root = fuzzsupport::ramFolder() + QStringLiteral("/root");
    static const bool made = QDir().mkpath(root + QStringLiteral("/out"));
    static const bool extra = (writeFile(root + QStringLiteral("/extra.txt"), "extra member"), true);
    require(made && extra, "cannot make the work folders");
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int pass = 0; pass < 2; ++pass) {
        // Anything else left in the folder has already failed the check of readArchive.
        fuzzsupport::clear(root + QStringLiteral("/out"));
        writeFile(root + QStringLiteral("/in.dat"), pass == 0 ? input : withMatchingCrc(input));
        readArchive(root, pass == 1);
    }
    return 0;
}
