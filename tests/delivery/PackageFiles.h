#pragma once

#include "FileBytes.h"
#include "delivery/PackageSignature.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <utility>
#include <vector>

// Small helpers that build package files by hand, the way someone else's program might.
namespace packagefiles {

using filebytes::fileNames;
using filebytes::noise;
using filebytes::readFile;
using filebytes::writeFile;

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

}
