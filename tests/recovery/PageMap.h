#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

// The leaf pages of a table's b-tree in a SQLite file and the rowids each holds, read straight from
// the bytes, so that a test knows which rows live on the pages it damages.
namespace pagemap {

struct Leaf {
    int page = 0;
    QList<qint64> rowids;
};

inline quint32 be(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

inline quint64 varint(const QByteArray& bytes, qsizetype& at)
{
    quint64 value = 0;
    for (int i = 0; i < 9; ++i) {
        const quint8 byte = quint8(bytes.at(at++));
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return value;
}

inline int pageSize(const QByteArray& file)
{
    const quint32 size = be(file, 16, 2);
    return size == 1 ? 65536 : int(size);
}

inline qsizetype pageStart(const QByteArray& file, int page)
{
    return qsizetype(page - 1) * pageSize(file);
}

inline void walk(const QByteArray& file, int page, QList<Leaf>& leaves, QList<int>* interior = nullptr)
{
    const qsizetype base = pageStart(file, page);
    const qsizetype header = base + (page == 1 ? 100 : 0);
    const quint8 type = quint8(file.at(header));
    const int cells = int(be(file, header + 3, 2));
    if (type == 0x0d) {
        Leaf leaf{page, {}};
        for (int i = 0; i < cells; ++i) {
            qsizetype at = base + be(file, header + 8 + 2 * i, 2);
            varint(file, at);  // payload size
            leaf.rowids.append(qint64(varint(file, at)));
        }
        leaves.append(leaf);
    } else if (type == 0x05) {
        if (interior)
            interior->append(page);
        for (int i = 0; i < cells; ++i)
            walk(file, int(be(file, base + be(file, header + 12 + 2 * i, 2), 4)), leaves, interior);
        walk(file, int(be(file, header + 8, 4)), leaves, interior);
    }
}

inline QList<Leaf> leaves(const QByteArray& file, int rootPage)
{
    QList<Leaf> result;
    walk(file, rootPage, result);
    return result;
}

// Flips bytes of a page: its cell count (which SQLite then finds impossible) and a run in its middle.
inline void damage(QByteArray& file, int page)
{
    const qsizetype base = pageStart(file, page) + (page == 1 ? 100 : 0);
    file[base + 3] = char(quint8(file.at(base + 3)) ^ 0xff);
    file[base + 4] = char(quint8(file.at(base + 4)) ^ 0xff);
    const qsizetype middle = pageStart(file, page) + pageSize(file) / 2;
    for (int i = 0; i < 16; ++i)
        file[middle + i] = char(quint8(file.at(middle + i)) ^ 0xa5);
}

}
