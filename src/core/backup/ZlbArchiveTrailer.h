#pragma once

#include <QByteArray>
#include <QtGlobal>

// The last 36 bytes of a backup archive.
struct ZlbArchiveTrailer {
    static constexpr int Size = 36;

    quint32 crc = 0;              // CRC-32 of everything before the trailer
    quint32 count = 0;            // members
    quint32 format = 1;           // always 1; not examined when reading
    quint32 registrySize = 0;     // stored size of the registry; 0 when raw
    quint32 registryOffset = 0;
    quint8 registryCompressed = 0;

    static ZlbArchiveTrailer fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;
};
