/*
 * Makes the two digests and the trailer that tie a package's content to its header lines. The
 * header is turned into one fixed byte form before it is hashed, and the zip part is hashed in
 * blocks. Both digests pass through keyed() before trailer() joins them to the marker.
 */
#include "PackageSignature.h"

#include "AnsiText.h"
#include "PackageKey.h"

#include <QCryptographicHash>
#include <QIODevice>

QByteArray PackageSignature::marker()
{
    return QByteArrayLiteral("ZENA_2.0");
}

QString PackageSignature::headerItemName()
{
    return QStringLiteral("_HDRFL__");
}

QByteArray PackageSignature::headerText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines) {
        text += AnsiText::encode(line);
        text += "\r\n";
    }
    return text;
}

QStringList PackageSignature::headerLines(const QByteArray& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines << AnsiText::decode(text.mid(start, i - start));
        // CR LF counts as one line end, so "A\r\nB" gives two lines without an empty one between
        // them.
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines << AnsiText::decode(text.mid(start));
    return lines;
}

QByteArray PackageSignature::keyed(const QByteArray& digest)
{
    const QByteArray key = PackageKey::value();
    QByteArray result = digest;
    // The key is repeated when it is shorter than the digest, and since XOR undoes itself, a
    // second pass with the same key gives back the plain digest.
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = char(result[i] ^ key[i % key.size()]);
    return result;
}

QByteArray PackageSignature::fileDigest(QIODevice& device, qint64 length)
{
    if (!device.seek(0))
        return {};
    QCryptographicHash md5(QCryptographicHash::Md5);
    // Large blocks for large files; small files need no more than their size.
    QByteArray block(qsizetype(qBound<qint64>(qint64(1), length, qint64(1) << 20)), Qt::Uninitialized);
    qint64 remaining = length;
    while (remaining > 0) {
        const qint64 got = device.read(block.data(), qMin<qint64>(block.size(), remaining));
        if (got <= 0)
            return {};
        md5.addData(QByteArrayView(block.constData(), got));
        remaining -= got;
    }
    return keyed(md5.result());
}

QByteArray PackageSignature::headerDigest(const QStringList& lines)
{
    return keyed(QCryptographicHash::hash(headerText(lines), QCryptographicHash::Md5));
}

QByteArray PackageSignature::trailer(const QByteArray& fileDigest, const QByteArray& headerDigest)
{
    // Comes to 8 + 16 + 16 = 40 bytes only if neither digest is empty, as fileDigest's is after a
    // failed read.
    return marker() + fileDigest + headerDigest;
}
