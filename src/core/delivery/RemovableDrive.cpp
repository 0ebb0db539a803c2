/*
 * Answers questions about the volume that holds a folder by resolving the folder through
 * QStorageInfo and then asking the platform: the drive type on Windows, the kernel's flag on
 * Linux, a plain no elsewhere. A volume that cannot be resolved counts as not removable and as
 * having no entries.
 */
#include "RemovableDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
#if defined(Q_OS_LINUX)
// "/dev/sdb1" -> the block device's "removable" flag, read from the device itself or, for a partition,
// from its parent disk.
bool removableBlockDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    // The canonical path follows symbolic links, so a linked name under /dev becomes the real
    // node, whose last part is the name used under /sys/class/block; a node that does not exist
    // gives an empty name.
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return false;
    const QString block = QStringLiteral("/sys/class/block/") + name;
    for (const QString& flag : {block + QStringLiteral("/removable"), block + QStringLiteral("/../removable")}) {
        QFile file(flag);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll().trimmed() == "1";
    }
    return false;
}
#endif
}

bool RemovableDrive::isRemovable(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid())
        return false;
#if defined(Q_OS_WIN)
    const std::wstring root = QDir::toNativeSeparators(storage.rootPath()).toStdWString();
    return GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE;
#elif defined(Q_OS_LINUX)
    return removableBlockDevice(storage.device());
#else
    return false;
#endif
}

QString RemovableDrive::rootOf(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.rootPath() : QString();
}

bool RemovableDrive::rootHasEntries(const QString& folder)
{
    const QString root = rootOf(folder);
    if (root.isEmpty())
        return false;
    return !QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}
