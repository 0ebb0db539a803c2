#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One 532-byte registry entry of a backup archive. The block is kept as read, so that rewriting the
// registry of an existing archive changes nothing in entries it did not add.
class ZlbArchiveEntry {
public:
    static constexpr int Size = 532;
    enum Storage : quint8 { Compressed = 0, Raw = 1 };

    ZlbArchiveEntry();                               // all zero
    explicit ZlbArchiveEntry(const QByteArray& block);

    const QByteArray& bytes() const { return m_block; }

    QByteArray rawName() const { return shortString(0); }     // Windows-1252 bytes
    QByteArray rawFolder() const { return shortString(256); }
    QString name() const;
    QString folder() const;                          // with backslashes, as stored
    void setName(const QByteArray& name) { setShortString(0, name); }
    void setFolder(const QByteArray& folder) { setShortString(256, folder); }

    quint32 size() const { return number(512); }
    quint32 storedSize() const { return number(516); }
    quint32 offset() const { return number(520); }
    quint32 crc() const { return number(524); }
    quint8 storage() const { return quint8(m_block[528]); }
    quint8 levelCode() const { return quint8(m_block[529]); }
    void setSize(quint32 value) { setNumber(512, value); }
    void setStoredSize(quint32 value) { setNumber(516, value); }
    void setOffset(quint32 value) { setNumber(520, value); }
    void setCrc(quint32 value) { setNumber(524, value); }
    void setStorage(quint8 value) { m_block[528] = char(value); }
    void setLevelCode(quint8 value) { m_block[529] = char(value); }

private:
    QByteArray shortString(int at) const;
    void setShortString(int at, const QByteArray& text);
    quint32 number(int at) const;
    void setNumber(int at, quint32 value);

    QByteArray m_block;
};
