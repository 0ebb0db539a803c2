/*
 * Converts the trailer between its fields and 36 little-endian bytes; both directions must use the
 * same offsets.
 */
#include "ZlbArchiveTrailer.h"

#include <QtEndian>

ZlbArchiveTrailer ZlbArchiveTrailer::fromBytes(const QByteArray& bytes)
{
    ZlbArchiveTrailer trailer;
    // Too few bytes give a trailer with its default values instead of an error.
    if (bytes.size() < Size)
        return trailer;
    const char* data = bytes.constData();
    trailer.crc = qFromLittleEndian<quint32>(data);
    trailer.count = qFromLittleEndian<quint32>(data + 4);
    trailer.format = qFromLittleEndian<quint32>(data + 8);
    trailer.registrySize = qFromLittleEndian<quint32>(data + 12);
    trailer.registryOffset = qFromLittleEndian<quint32>(data + 16);
    trailer.registryCompressed = quint8(data[20]);
    return trailer;
}

QByteArray ZlbArchiveTrailer::toBytes() const
{
    // Starting from zeros gives bytes 21 to 35, which no field uses, a fixed value.
    QByteArray bytes(Size, '\0');
    char* data = bytes.data();
    qToLittleEndian<quint32>(crc, data);
    qToLittleEndian<quint32>(count, data + 4);
    qToLittleEndian<quint32>(format, data + 8);
    qToLittleEndian<quint32>(registrySize, data + 12);
    qToLittleEndian<quint32>(registryOffset, data + 16);
    data[20] = char(registryCompressed);
    return bytes;
}
