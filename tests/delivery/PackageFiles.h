#pragma once

#include "delivery/PackageSignature.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <ostream>
#include <utility>
#include <vector>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Small helpers that build package files by hand, the way someone else's program might.
namespace packagefiles {

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Bytes that deflate cannot shrink.
inline QByteArray noise(int size, quint32 seed = 1)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

// A plain zip archive with the given items, in order.
inline bool writeZip(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& items)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, data] : items) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// Appends the trailer, with the header digest taken over `headerBytes` as they stand.
inline void signRaw(const QString& path, const QByteArray& headerBytes)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    const QByteArray fileDigest = PackageSignature::fileDigest(file, file.size());
    file.seek(file.size());
    file.write(PackageSignature::trailer(
        fileDigest, PackageSignature::keyed(QCryptographicHash::hash(headerBytes, QCryptographicHash::Md5))));
}

// A signed package holding the given items plus a header item with `lines`.
inline bool writePackage(const QString& path, std::vector<std::pair<QByteArray, QByteArray>> items,
                         const QStringList& lines)
{
    const QByteArray header = PackageSignature::headerText(lines);
    items.emplace_back(QByteArrayLiteral("_HDRFL__"), header);
    if (!writeZip(path, items))
        return false;
    signRaw(path, header);
    return true;
}

inline QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}
