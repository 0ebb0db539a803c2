/*
 * Keeps many files in one archive file and holds just the path, trailer and registry entries in
 * memory; each operation opens the archive file for itself. Open checks the checksum of the whole
 * file before it loads the registry, and the other operations rely on that loaded state. Add
 * builds a complete new archive beside the old one, swaps it in and opens it again. ExtractAll
 * checks the names of the members, unpacks to staged files and commits them together. Errors
 * travel as exceptions, and the catch blocks undo partial work before passing them on.
 */
#include "TZLBArchive.h"

#include "ArchiveError.h"
#include "delivery/AnsiText.h"
#include "delivery/StagedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>


namespace {
constexpr int kCrcBlock = 10240;
constexpr int kReadBlock = 4096;
constexpr int kCopyBlock = 1 << 16;
// Sizes and offsets are stored as 32-bit numbers, so 4294967295 is the largest value an entry can
// hold.
constexpr qint64 kMaxSize = 0xFFFFFFFFLL;
// At 532 bytes an entry, this caps the registry held in memory at 53,200,000 bytes.
constexpr quint32 kMaxMembers = 100000;

// Copy buffers: kCopyBlock, or less for a smaller file.
qsizetype blockFor(qint64 size)
{
    // An empty file still gets a 256-byte buffer, 1000 bytes get 1000, and a file of a megabyte
    // gets 65536.
    return qsizetype(qBound<qint64>(qint64(256), size, qint64(kCopyBlock)));
}

[[noreturn]] void fail(const char* message)
{
    throw ArchiveError(QString::fromLatin1(message));
}

// The format needs a %1 for the argument to land in. Like the other helpers here it throws, so
// callers need no return after it.
[[noreturn]] void fail(const char* format, const QString& argument)
{
    throw ArchiveError(QString::fromLatin1(format).arg(argument));
}

[[noreturn]] void corruptMember(int index)
{
    throw ArchiveError(QStringLiteral("File (%1) is corrupt").arg(index));
}

// Feeding the previous result back in makes the checksum of consecutive blocks equal to that of
// one pass over all the data, which lets callers work block by block.
quint32 updateCrc(quint32 crc, const char* data, qint64 length)
{
    return quint32(crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(length)));
}

// CRC-32 of the first `length` bytes, leaving the file position where it was.
bool crcOfPrefix(QFile& file, qint64 length, quint32& crc)
{
    const qint64 position = file.pos();
    crc = quint32(crc32(0, nullptr, 0));
    QByteArray block(kCrcBlock, Qt::Uninitialized);
    bool complete = file.seek(0);
    for (qint64 remaining = length; complete && remaining > 0;) {
        const qint64 got = file.read(block.data(), qMin<qint64>(kCrcBlock, remaining));
        // A read error or an early end of file makes the result false; a length of zero succeeds
        // with the initial checksum.
        complete = got > 0;
        if (complete) {
            crc = updateCrc(crc, block.constData(), got);
            remaining -= got;
        }
    }
    file.seek(position);
    return complete;
}

bool writeAll(QFile& file, const char* data, qint64 length)
{
    // A short write counts as a failure, just like an error.
    return file.write(data, length) == length;
}

// A name must be one plain path component. Separators would lead into another folder, and a colon
// could name a Windows drive or an alternate stream.
bool unsafeName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
           || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
           || name.contains(QLatin1Char(':')) || name.contains(QChar(0));
}

// A leading backslash is allowed, because StoredFolder produces one and ExtractAll appends the
// folder behind the destination.
bool unsafeFolder(const QString& folder)
{
    if (folder.contains(QLatin1Char(':')) || folder.contains(QChar(0)))
        return true;
    // Whole components are compared, so "\a\..\b\" is refused while "\a..b\" passes. The copy is
    // needed because replace() changes the string in place.
    const QStringList parts = QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QLatin1String(".."));
}
}

TZLBArchive::TZLBArchive() = default;

TZLBArchive::~TZLBArchive()
{
    // No events from a dying component.
    OnProgress = nullptr;
    Close();
}

// "C:/data/a.txt" becomes "C:\data\" and then "\data\". A file in the drive's root gives just "\",
// since its folder already ends in a backslash.
QString TZLBArchive::StoredFolder(const QString& sourcePath)
{
    QString folder = QFileInfo(sourcePath).absolutePath().replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    const qsizetype colon = folder.indexOf(QLatin1Char(':'));
    return colon >= 0 ? folder.mid(colon + 1) : folder;
}

QString TZLBArchive::MakeTempFileName()
{
    return StagedFiles::createUniqueFile(QFileInfo(m_path).absolutePath(), QStringLiteral("ZLB"), QStringLiteral(".tmp"));
}

// Appends to the list without clearing it. The iterator descends into subfolders on the strength
// of its own flag, whether or not folders themselves are listed.
void TZLBArchive::ListFolder(const QString& folder, QStringList& files)
{
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (m_savePaths)
        filters |= QDir::Dirs;
    QDirIterator it(folder, filters, m_recursePaths ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
}

// Serves both member data and the registry. With fcNone the deflate stream is larger than its
// input, so appendMember ends up storing such a member raw.
int TZLBArchive::zlibLevel() const
{
    switch (m_level) {
    case fcNone:
        return Z_NO_COMPRESSION;
    case fcFastest:
        return Z_BEST_SPEED;
    case fcMaximum:
        return Z_BEST_COMPRESSION;
    case fcDefault:
    default:
        return Z_DEFAULT_COMPRESSION;
    }
}

// Reports only when the rounded percentage or the message changes: steps from 33.1 to 33.4 percent
// produce one call. A total of zero counts as finished and gives 100.
void TZLBArchive::progress(const QString& message, qint64 done, qint64 total)
{
    if (!OnProgress)
        return;
    const int percentage = total > 0 ? qRound(double(done) * 100.0 / double(total)) : 100;
    if (percentage == m_lastPercentage && message == m_progressMessage)
        return;
    m_lastPercentage = percentage;
    m_progressMessage = message;
    OnProgress(message, percentage);
}

void TZLBArchive::idle()
{
    // No real percentage is -1, so the first report of the next operation gets past the duplicate
    // filter.
    m_lastPercentage = -1;
    m_progressMessage.clear();
    if (OnProgress)
        OnProgress(m_path, 0);
}

// An empty path returns false, while other failures throw. Either way the previously open archive
// has been closed by then.
bool TZLBArchive::Open(const QString& archivePath)
{
    Close();
    if (archivePath.isEmpty())
        return false;
    if (!QFileInfo(archivePath).isFile())
        fail("Archive file not found");
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        fail("Unable to open file (%1)", archivePath);

    // Negative for a file shorter than a trailer: 20 bytes give -16, and the test below stops
    // before reading anything.
    const qint64 dataLength = file.size() - ZlbArchiveTrailer::Size;
    quint32 crc = 0;
    // crcOfPrefix puts the position back to where it was, hence the separate seek to the trailer.
    bool intact = dataLength >= 0 && crcOfPrefix(file, dataLength, crc) && file.seek(dataLength);
    ZlbArchiveTrailer trailer;
    if (intact) {
        trailer = ZlbArchiveTrailer::fromBytes(file.read(ZlbArchiveTrailer::Size));
        intact = trailer.crc == crc;
    }
    if (!intact)
        fail("The archive file appears to be corrupted");

    m_path = archivePath;
    // Must be set before readRegistry, which takes the member count and the registry's place from
    // it.
    m_trailer = trailer;
    try {
        readRegistry(file);
    } catch (...) {
        // Resets the path and trailer set above, so a failed Open leaves no archive open. The
        // caller gets the general message below whatever the cause, which is why readRegistry
        // throws without text.
        Close();
        fail("Unable to read archive file list");
    }
    if (OnArchiveOpened)
        OnArchiveOpened(this);
    idle();
    return true;
}

void TZLBArchive::readRegistry(QFile& file)
{
    const qint64 dataEnd = file.size() - ZlbArchiveTrailer::Size;
    // Worked out in 64 bits, because a 32-bit count times 532 can exceed 32 bits. Three members
    // give 1596 bytes.
    const qint64 wanted = qint64(m_trailer.count) * ZlbArchiveEntry::Size;
    // A registry inflates up to a thousandfold: a count far beyond any real archive would let a
    // small hostile file claim gigabytes.
    if (m_trailer.count > kMaxMembers)
        throw ArchiveError(QString());
    // The registry has to start within the bytes before the trailer; an offset equal to dataEnd is
    // allowed here and leaves no input to read.
    if (m_trailer.registryOffset > dataEnd || !file.seek(m_trailer.registryOffset))
        throw ArchiveError(QString());
    QByteArray registry;
    if (m_trailer.registryCompressed == 1) {
        // The registry inflates to exactly count entries; its compressed size is never trusted to
        // allocate, only what the stream really yields.
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK)
            throw ArchiveError(QString());
        QByteArray input(kReadBlock, Qt::Uninitialized);
        char output[kReadBlock];
        qint64 inputLeft = dataEnd - m_trailer.registryOffset;
        int status = Z_OK;
        // With no members the loop does not run and the empty registry is accepted.
        while (registry.size() < wanted) {
            if (stream.avail_in == 0) {
                // Input ends where the trailer begins, so trailer bytes never reach inflate.
                // Running out early leaves the registry short, which the check after the loop
                // rejects.
                const qint64 got = inputLeft > 0 ? file.read(input.data(), qMin<qint64>(kReadBlock, inputLeft)) : 0;
                if (got <= 0)
                    break;
                inputLeft -= got;
                stream.next_in = reinterpret_cast<Bytef*>(input.data());
                stream.avail_in = uInt(got);
            }
            stream.next_out = reinterpret_cast<Bytef*>(output);
            // Output is limited to what is still wanted. For ten entries, 5320 bytes, the first
            // round may yield 4096 and the next at most 1224.
            stream.avail_out = uInt(qMin<qint64>(kReadBlock, wanted - registry.size()));
            status = inflate(&stream, Z_NO_FLUSH);
            registry.append(output, qsizetype(reinterpret_cast<char*>(stream.next_out) - output));
            progress(QStringLiteral("Extracting archive registry"), registry.size(), wanted);
            if (status != Z_OK)
                break;
        }
        inflateEnd(&stream);
        // Z_OK is good enough here, because the loop can reach the wanted size before inflate has
        // reported the end of the stream.
        if (registry.size() != wanted || (status != Z_OK && status != Z_STREAM_END))
            throw ArchiveError(QString());
    } else {
        // Compared before reading, so a count larger than the file can hold allocates nothing.
        if (wanted > dataEnd - m_trailer.registryOffset)
            throw ArchiveError(QString());
        registry = file.read(wanted);
        if (registry.size() != wanted)
            throw ArchiveError(QString());
    }
    // The list is replaced only once the full registry is in memory; the throws above leave it
    // untouched.
    m_entries.clear();
    m_entries.reserve(qsizetype(m_trailer.count));
    for (qint64 at = 0; at < wanted; at += ZlbArchiveEntry::Size)
        m_entries.append(ZlbArchiveEntry(registry.mid(at, ZlbArchiveEntry::Size)));
}

// Nothing is written to disk yet: the first Add creates the file. A refused path still closes the
// archive that was open before.
void TZLBArchive::New(const QString& archivePath)
{
    Close();
    if (QFileInfo::exists(archivePath))
        fail("File already exists");
    m_path = archivePath;
    // Tells Add that there is no old file to copy members from.
    m_new = true;
    if (OnArchiveOpened)
        OnArchiveOpened(this);
}

// An empty path is what marks the object as having no archive. It is cleared before idle(), so the
// progress handler receives an empty message with 0.
void TZLBArchive::Close()
{
    m_entries.clear();
    m_new = false;
    m_trailer = ZlbArchiveTrailer{};
    m_path.clear();
    idle();
}

int TZLBArchive::Count() const
{
    if (m_path.isEmpty())
        fail("No archive is currently open");
    return int(m_entries.size());
}

// Valid indexes run from 0 to Count() - 1. Count() itself throws when no archive is open, though a
// negative index is refused before that.
ZlbArchiveEntry TZLBArchive::Entry(int index) const
{
    if (index < 0 || index >= Count())
        fail("Index out of bounds");
    return m_entries[index];
}

// Matches folder and name together, ignoring case and accepting either slash. A member stored
// without a folder is found by its bare name. Returns the first match, or -1, also when no archive
// is open.
int TZLBArchive::Find(const QString& memberPath) const
{
    const QString key = QString(memberPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (int i = 0; i < m_entries.size(); ++i) {
        if (QString::compare(m_entries[i].folder() + m_entries[i].name(), key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Copies the old member data, appends the new member, then writes a fresh registry and trailer.
// The checksum runs along through all three, so the finished file need not be read again to
// compute it.
void TZLBArchive::Add(const QString& sourcePath)
{
    if (m_path.isEmpty())
        fail("No archive is currently open");
    const QFileInfo info(sourcePath);
    const QByteArray name = AnsiText::encode(info.fileName());
    const QByteArray folder = m_savePaths ? AnsiText::encode(StoredFolder(sourcePath)) : QByteArray();
    // Each text is stored behind a single length byte, so the limit is 255 encoded bytes, not
    // characters.
    if (name.size() > 255 || folder.size() > 255)
        fail("File name too long (%1)", sourcePath);
    // Encoding and decoding first compares the name in the form it would have in the registry.
    // Without SavePaths the folder is empty, so two files of the same name from different folders
    // collide.
    if (Find(AnsiText::decode(folder + name)) >= 0)
        fail("File already exists");

    // The new archive is built in a temporary file and replaces the old one only when complete:
    // whatever fails on the way leaves the archive on disk as it was.
    const QString tempName = MakeTempFileName();
    QFile temp(tempName);
    if (tempName.isEmpty() || !temp.open(QIODevice::ReadWrite | QIODevice::Truncate))
        fail("Unable to open file (%1)", tempName);
    try {
        quint32 crc = quint32(crc32(0, nullptr, 0));
        if (!m_new) {
            QFile archive(m_path);
            if (!archive.open(QIODevice::ReadOnly))
                fail("Unable to open file (%1)", m_path);
            QByteArray block(blockFor(m_trailer.registryOffset), Qt::Uninitialized);
            // Copies up to the old registry, leaving it and the old trailer behind. The data
            // starts at byte 0 in both files, so the offsets in the existing entries stay right.
            for (qint64 remaining = m_trailer.registryOffset; remaining > 0;) {
                const qint64 got = archive.read(block.data(), qMin<qint64>(block.size(), remaining));
                if (got <= 0)
                    fail("The archive file appears to be corrupted");
                if (!writeAll(temp, block.constData(), got))
                    fail("Unable to write file (%1)", tempName);
                crc = updateCrc(crc, block.constData(), got);
                remaining -= got;
            }
        }
        QFile source(sourcePath);
        if (!info.isFile() || !source.open(QIODevice::ReadOnly))
            fail("Unable to open file (%1)", sourcePath);
        // Raw is the largest form a member ends up in, so this bound keeps its offset, its stored
        // size and the new registry's offset within 32 bits.
        if (source.size() > kMaxSize || temp.size() + source.size() > kMaxSize)
            fail("File too large (%1)", sourcePath);

        ZlbArchiveEntry entry;
        entry.setName(name);
        entry.setFolder(folder);
        appendMember(source, temp, entry, crc);
        // Works on a copy, so a failure further down leaves the loaded list matching the archive
        // on disk.
        QVector<ZlbArchiveEntry> entries = m_entries;
        entries.append(entry);
        writeRegistryAndTrailer(temp, entries, crc);
        // Buffered bytes are pushed out while a failure can still be reported, before the old
        // archive is replaced.
        if (!temp.flush())
            fail("Unable to write file (%1)", tempName);
        temp.close();

        if (!StagedFiles::replace(tempName, m_path))
            fail("Unable to write file (%1)", m_path);
    } catch (...) {
        // The file is closed before removal, since Windows may refuse to delete an open one.
        temp.close();
        QFile::remove(tempName);
        throw;
    }
    // Close clears m_path, so the path has to be saved first. Opening again verifies the written
    // file, loads its registry and turns a new archive into an ordinary one, which also raises
    // OnArchiveOpened.
    const QString path = m_path;
    Close();
    Open(path);
}

// Expects the source at its start and the target positioned at its end. Two checksums are kept:
// crc continues over the bytes as stored, for the trailer, and dataCrc covers the original bytes,
// for the entry.
void TZLBArchive::appendMember(QFile& source, QFile& target, ZlbArchiveEntry& entry, quint32& crc)
{
    const qint64 offset = target.pos();
    const qint64 size = source.size();
    const quint32 crcBefore = crc;
    const QString message = QStringLiteral("Updating %1").arg(source.fileName());
    entry.setOffset(quint32(offset));

    // Deflate straight into the target. Once the output reaches the input's size compression cannot
    // win any more, and the member is written raw instead.
    bool compressed = size > 0;
    quint32 dataCrc = quint32(crc32(0, nullptr, 0));
    qint64 written = 0;
    if (compressed) {
        z_stream stream{};
        if (deflateInit(&stream, zlibLevel()) != Z_OK)
            fail("Unable to write file (%1)", target.fileName());
        QByteArray input(blockFor(size), Qt::Uninitialized);
        QByteArray output(blockFor(size), Qt::Uninitialized);
        int status = Z_OK;
        qint64 consumed = 0;
        try {
            // The size is tested after each write, so a losing attempt can overshoot by up to one
            // buffer before it is given up and cut off below.
            while (status != Z_STREAM_END && written < size) {
                if (stream.avail_in == 0 && consumed < size) {
                    const qint64 got = source.read(input.data(), qMin<qint64>(input.size(), size - consumed));
                    if (got <= 0)
                        fail("Unable to open file (%1)", source.fileName());
                    consumed += got;
                    dataCrc = updateCrc(dataCrc, input.constData(), got);
                    stream.next_in = reinterpret_cast<Bytef*>(input.data());
                    stream.avail_in = uInt(got);
                }
                stream.next_out = reinterpret_cast<Bytef*>(output.data());
                stream.avail_out = uInt(output.size());
                // Z_FINISH may be passed as soon as the last block has been read, even if deflate
                // still holds part of it; it is repeated until the stream ends.
                status = deflate(&stream, consumed == size ? Z_FINISH : Z_NO_FLUSH);
                const qint64 produced = output.size() - stream.avail_out;
                if (!writeAll(target, output.constData(), produced))
                    fail("Unable to write file (%1)", target.fileName());
                crc = updateCrc(crc, output.constData(), produced);
                written += produced;
                // Subtracting the input still waiting gives the bytes deflate has really taken.
                progress(message, consumed - stream.avail_in, size);
            }
        } catch (...) {
            deflateEnd(&stream);
            throw;
        }
        deflateEnd(&stream);
        // The stream must have ended and be smaller than the input: for 1000 bytes, 999 counts as
        // compressed and 1000 does not.
        compressed = status == Z_STREAM_END && written < size;
    }
    if (compressed) {
        entry.setStorage(ZlbArchiveEntry::Compressed);
        // This is the archive's own level from 0 to 3, not the zlib level derived from it.
        entry.setLevelCode(quint8(m_level));
    } else {
        // Cuts the attempted stream off the target and rewinds both files, so the raw copy starts
        // at the offset already recorded in the entry.
        if (!target.resize(offset) || !target.seek(offset) || !source.seek(0))
            fail("Unable to write file (%1)", target.fileName());
        // The bytes cut off must not remain in the running checksum, or Open would reject the
        // archive.
        crc = crcBefore;
        dataCrc = quint32(crc32(0, nullptr, 0));
        written = 0;
        QByteArray block(blockFor(size), Qt::Uninitialized);
        while (written < size) {
            const qint64 got = source.read(block.data(), qMin<qint64>(block.size(), size - written));
            if (got <= 0)
                fail("Unable to open file (%1)", source.fileName());
            if (!writeAll(target, block.constData(), got))
                fail("Unable to write file (%1)", target.fileName());
            crc = updateCrc(crc, block.constData(), got);
            dataCrc = updateCrc(dataCrc, block.constData(), got);
            written += got;
            progress(message, written, size);
        }
        entry.setStorage(ZlbArchiveEntry::Raw);
        entry.setLevelCode(0);
    }
    entry.setSize(quint32(size));
    entry.setStoredSize(quint32(written));
    entry.setCrc(dataCrc);
}

// The target must stand right after the last member's data, since that position becomes the
// registry offset, and crc must cover everything up to it.
void TZLBArchive::writeRegistryAndTrailer(QFile& target, const QVector<ZlbArchiveEntry>& entries, quint32 crc)
{
    ZlbArchiveTrailer trailer;
    trailer.registryOffset = quint32(target.pos());
    trailer.count = quint32(entries.size());
    QByteArray registry;
    for (const ZlbArchiveEntry& entry : entries)
        registry += entry.bytes();

    progress(QStringLiteral("Writing archive registry"), 0, registry.size());
    // Goes in as the buffer's capacity, the worst case for this input, and comes back from
    // compress2 as the real length.
    uLongf packedSize = compressBound(uLong(registry.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(registry.constData()), uLong(registry.size()), zlibLevel())
        == Z_OK) {
        packed.resize(qsizetype(packedSize));
        trailer.registryCompressed = 1;
        trailer.registrySize = quint32(packed.size());
    } else {
        // If compression fails the registry is written as it is; the trailer keeps its defaults of
        // 0 for the flag and the stored size, so readRegistry takes the raw path.
        packed = registry;
    }
    progress(QStringLiteral("Writing archive registry"), registry.size(), registry.size());
    if (!writeAll(target, packed.constData(), packed.size()))
        fail("Unable to write file (%1)", target.fileName());
    // The checksum includes the registry as stored but not the trailer, which carries it and is
    // therefore written last.
    trailer.crc = updateCrc(crc, packed.constData(), packed.size());
    const QByteArray bytes = trailer.toBytes();
    if (!writeAll(target, bytes.constData(), bytes.size()))
        fail("Unable to write file (%1)", target.fileName());
}

void TZLBArchive::refuseUnsafeEntry(int index) const
{
    // Someone else's archive must not write outside the destination folder.
    const ZlbArchiveEntry& entry = m_entries[index];
    // The stored folder is examined only when it will be used; without ExtractWithPath it has no
    // effect on the target.
    if (unsafeName(entry.name()) || (m_extractWithPath && unsafeFolder(entry.folder())))
        fail("Member name not allowed (%1)", entry.folder() + entry.name());
}

void TZLBArchive::ExtractAll(const QString& folder)
{
    if (m_path.isEmpty())
        fail("No archive is currently open");
    QFile archive(m_path);
    if (!archive.open(QIODevice::ReadOnly))
        fail("Unable to open file (%1)", m_path);
    // Every name is checked before the first folder or file is created, so one refused member
    // stops the whole extraction.
    for (int i = 0; i < m_entries.size(); ++i)
        refuseUnsafeEntry(i);

    // Members are written to temporary files beside their targets and put in place only when all
    // of them were read, so a damaged archive leaves the destination as it was.
    StagedFiles staged;
    QStringList createdFolders;
    try {
        for (int i = 0; i < m_entries.size(); ++i) {
            const ZlbArchiveEntry& entry = m_entries[i];
            QString targetFolder = folder;
            if (m_extractWithPath)
                targetFolder += QLatin1Char('/') + entry.folder();
            // Destination "out" and folder "\data\" join as "out/\data\", which becomes
            // "out//data/" and is cleaned to "out/data".
            targetFolder = QDir::cleanPath(targetFolder.replace(QLatin1Char('\\'), QLatin1Char('/')));
            if (!QDir(targetFolder).exists())
                createdFolders += makeFolder(targetFolder);
            const QString target = QDir(targetFolder).filePath(entry.name());
            // Without a handler existing files are replaced unasked. A handler that leaves the
            // flag alone agrees to the replacement.
            if (QFileInfo::exists(target) && OnReplaceFile) {
                bool replace = true;
                OnReplaceFile(target, replace);
                if (!replace)
                    continue;
            }
            QFile temporary(staged.stage(target));
            if (temporary.fileName().isEmpty() || !temporary.open(QIODevice::WriteOnly | QIODevice::Truncate))
                fail("Unable to open file (%1)", target);
            const quint32 crc = extractMember(archive, i, temporary);
            if (!temporary.flush())
                fail("Unable to write file (%1)", target);
            temporary.close();
            // The checksum is always computed but compared only with CheckCRC on.
            if (m_checkCrc && crc != entry.crc())
                corruptMember(i);
        }
        QString failed;
        if (!staged.commit(failed))
            fail("Unable to write file (%1)", failed);
    } catch (...) {
        // Staged files go first, because rmdir removes only empty folders. The list is then walked
        // backwards, so inner folders go before the ones that contain them.
        staged.discard();
        for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
            QDir().rmdir(*it);
        throw;
    }
    // Handlers hear of a file only after the commit, when it is in place under its final name.
    for (const QString& target : staged.targets()) {
        if (OnFileExtracted)
            OnFileExtracted(target);
    }
    idle();
}

QStringList TZLBArchive::makeFolder(const QString& folder)
{
    // Returns the folders it created, outermost first, so that a failure can take them away again.
    QStringList created;
    // Walks up until a folder exists. With only "out" present, "out/a/b" yields "out/a" followed
    // by "out/a/b".
    for (QString missing = folder; !missing.isEmpty() && !QDir(missing).exists();) {
        created.prepend(missing);
        const QString parent = QFileInfo(missing).path();
        // A root is its own parent, so without this a missing drive would loop forever.
        if (parent == missing)
            break;
        missing = parent;
    }
    QDir().mkpath(folder);
    if (!QDir(folder).exists())
        fail("Unable to create destination path");
    return created;
}

// Writes at most the size given in the entry and returns the checksum of the unpacked bytes,
// leaving the comparison to ExtractAll.
quint32 TZLBArchive::extractMember(QFile& archive, int index, QFile& target)
{
    const ZlbArchiveEntry& entry = m_entries[index];
    const qint64 dataEnd = archive.size() - ZlbArchiveTrailer::Size;
    const qint64 size = entry.size();
    const QString message = QStringLiteral("Extracting %1").arg(entry.name());
    if (entry.offset() > dataEnd || !archive.seek(entry.offset()))
        corruptMember(index);
    quint32 crc = quint32(crc32(0, nullptr, 0));
    char output[kReadBlock];
    qint64 done = 0;
    progress(message, 0, size);

    // Any storage value other than Compressed is read as raw, and the length then comes from
    // size(), not storedSize().
    if (entry.storage() != ZlbArchiveEntry::Compressed) {
        if (size > dataEnd - qint64(entry.offset()))
            corruptMember(index);
        while (done < size) {
            const qint64 got = archive.read(output, qMin<qint64>(kReadBlock, size - done));
            if (got <= 0)
                corruptMember(index);
            if (!writeAll(target, output, got))
                fail("Unable to write file (%1)", target.fileName());
            crc = updateCrc(crc, output, got);
            done += got;
            progress(message, done, size);
        }
        return crc;
    }

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        corruptMember(index);
    char input[kReadBlock];
    // Bounded by both the entry's stored size and the start of the trailer, whichever comes first.
    qint64 inputLeft = qMin<qint64>(entry.storedSize(), dataEnd - qint64(entry.offset()));
    try {
        while (done < size) {
            if (stream.avail_in == 0) {
                const qint64 got = inputLeft > 0 ? archive.read(input, qMin<qint64>(kReadBlock, inputLeft)) : 0;
                if (got <= 0)
                    corruptMember(index);
                inputLeft -= got;
                stream.next_in = reinterpret_cast<Bytef*>(input);
                stream.avail_in = uInt(got);
            }
            stream.next_out = reinterpret_cast<Bytef*>(output);
            // A stream that holds more than the entry's size is cut there: with 5000 bytes
            // expected, the second round offers room for at most 904 if the first filled 4096.
            stream.avail_out = uInt(qMin<qint64>(kReadBlock, size - done));
            const int status = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only means that inflate could make no progress this time, and more input
            // may cure it.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                corruptMember(index);
            const qint64 produced = reinterpret_cast<char*>(stream.next_out) - output;
            if (!writeAll(target, output, produced))
                fail("Unable to write file (%1)", target.fileName());
            crc = updateCrc(crc, output, produced);
            done += produced;
            progress(message, done, size);
            // The stream ended before delivering the promised size, and no further input can
            // supply the rest.
            if (status == Z_STREAM_END && done < size)
                corruptMember(index);
            // No output although input is waiting would repeat without end, so it is treated as
            // damage.
            if (status == Z_BUF_ERROR && produced == 0 && stream.avail_in > 0)
                corruptMember(index);
        }
    } catch (...) {
        // Releases inflate's memory on failure too, including an exception thrown by a progress
        // handler.
        inflateEnd(&stream);
        throw;
    }
    inflateEnd(&stream);
    return crc;
}
