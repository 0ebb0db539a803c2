#pragma once

#include "FileBytes.h"
#include "backup/ZlbArchiveEntry.h"
#include "backup/ZlbArchiveTrailer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <vector>

// Helpers that read archive files and write them by hand, the way someone else's program might.
namespace archivefiles {

using filebytes::fileNames;
using filebytes::noise;
using filebytes::readFile;
using filebytes::writeFile;

inline quint32 crcOf(const QByteArray& bytes)
{
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

inline QByteArray zlibCompress(const QByteArray& bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
              uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
    out.resize(qsizetype(size));
    return out;
}

inline QByteArray zlibUncompress(const QByteArray& bytes, qsizetype size)
{
    QByteArray out(size, '\0');
    uLongf length = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.constData()),
                   uLong(bytes.size())) != Z_OK)
        return QByteArray("<not a zlib stream>");
    out.resize(qsizetype(length));
    return out;
}

struct Member {
    QByteArray name;
    QByteArray folder;
    QByteArray data;                // the member's contents
    bool compressed = false;        // stored as a zlib stream (flag 0) or raw (flag 1)
    qint64 size = -1;               // claimed uncompressed size; -1: the real one
    qint64 crc = -1;                // claimed CRC; -1: the real one
    QByteArray stored = {};         // bytes stored instead of the proper ones, when not null
};

// An archive laid out as the format says, with whatever members and claims the test wants.
inline QByteArray buildArchive(const std::vector<Member>& members, qint64 claimedCount = -1)
{
    QByteArray file;
    QByteArray registry;
    for (const Member& m : members) {
        ZlbArchiveEntry entry;
        entry.setName(m.name);
        entry.setFolder(m.folder);
        const QByteArray stored = !m.stored.isNull() ? m.stored : m.compressed ? zlibCompress(m.data) : m.data;
        entry.setSize(quint32(m.size >= 0 ? m.size : m.data.size()));
        entry.setStoredSize(quint32(stored.size()));
        entry.setOffset(quint32(file.size()));
        entry.setCrc(quint32(m.crc >= 0 ? m.crc : crcOf(m.data)));
        entry.setStorage(m.compressed ? ZlbArchiveEntry::Compressed : ZlbArchiveEntry::Raw);
        entry.setLevelCode(m.compressed ? 2 : 0);
        file += stored;
        registry += entry.bytes();
    }
    ZlbArchiveTrailer trailer;
    trailer.registryOffset = quint32(file.size());
    trailer.count = quint32(claimedCount >= 0 ? claimedCount : qint64(members.size()));
    const QByteArray packed = zlibCompress(registry);
    trailer.registrySize = quint32(packed.size());
    trailer.registryCompressed = 1;
    file += packed;
    trailer.crc = crcOf(file);
    return file + trailer.toBytes();
}

}
