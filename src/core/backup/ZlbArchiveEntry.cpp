/*
 * Reads and writes the fields of a registry entry directly in its 532-byte block, so bytes without
 * a setter survive a rewrite. Text passes through AnsiText only when read.
 */
#include "ZlbArchiveEntry.h"

#include "delivery/AnsiText.h"

#include <QtEndian>

ZlbArchiveEntry::ZlbArchiveEntry() : m_block(Size, '\0') {}

ZlbArchiveEntry::ZlbArchiveEntry(const QByteArray& block) : m_block(block.left(Size))
{
    // A short block is padded with zeros, which keeps the fixed offsets valid.
    m_block.resize(Size, '\0');
}

QString ZlbArchiveEntry::name() const
{
    return AnsiText::decode(rawName());
}

QString ZlbArchiveEntry::folder() const
{
    return AnsiText::decode(rawFolder());
}

QByteArray ZlbArchiveEntry::shortString(int at) const
{
    // A length byte, then the characters; 255 characters fill the 256 bytes exactly.
    const int length = quint8(m_block[at]);
    return m_block.mid(at + 1, length);
}

void ZlbArchiveEntry::setShortString(int at, const QByteArray& text)
{
    const QByteArray cut = text.left(255);
    // Clearing all 256 bytes first leaves no tail of a longer old text.
    m_block.replace(at, 256, QByteArray(256, '\0'));
    if (cut.isEmpty())
        return;
    m_block[at] = char(cut.size());
    m_block.replace(at + 1, cut.size(), cut);
}

quint32 ZlbArchiveEntry::number(int at) const
{
    return qFromLittleEndian<quint32>(m_block.constData() + at);
}

void ZlbArchiveEntry::setNumber(int at, quint32 value)
{
    qToLittleEndian<quint32>(value, m_block.data() + at);
}
