#include "StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
const QString kStagePrefix = QStringLiteral(".qari-");
const QString kStageSuffix = QStringLiteral(".part");

// The data of an open file on the disk, so that a power cut after the rename finds it whole.
bool syncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

bool syncFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && syncToDisk(file);
}

// A rename lasts through a power cut only once its folder is on the disk too. A file system that cannot
// sync a folder (some network ones) is taken at its word; only an I/O error counts as a failure.
bool syncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
    return !failed;
#else
    Q_UNUSED(path);
    return true;
#endif
}
}

StagedFiles::~StagedFiles()
{
    discard();
}

QString StagedFiles::createUniqueFile(const QString& folder, const QString& prefix, const QString& suffix)
{
    // QTemporaryFile would make the file readable by its owner only; these files become the user's.
    const QDir dir(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = dir.filePath(prefix + QString::number(QRandomGenerator::global()->generate64(), 36) + suffix);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!dir.exists())
            break;
    }
    return {};
}

bool StagedFiles::replace(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        QFile::setPermissions(from, QFile::permissions(to));
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), error);
    return !error;
}

QString StagedFiles::stage(const QString& target)
{
    const QFileInfo info(target);
    const QString temporary = createUniqueFile(info.path(), kStagePrefix, kStageSuffix);
    if (!temporary.isEmpty()) {
        m_temporaries.push_back(temporary);
        m_targets.push_back(target);
    }
    return temporary;
}

bool StagedFiles::commit(QString& failedTarget)
{
    // Every file on the disk before any takes its target's name, and the folders after the renames, so
    // that a power cut leaves each target whole, old or new, never empty.
    for (size_t i = 0; i < m_temporaries.size(); ++i) {
        if (!syncFile(m_temporaries[i])) {
            failedTarget = m_targets[i];
            return false;
        }
    }
    for (size_t i = 0; i < m_temporaries.size(); ++i) {
        if (!replace(m_temporaries[i], m_targets[i])) {
            failedTarget = m_targets[i];
            return false;
        }
        m_temporaries[i].clear();
    }
    QStringList synced;
    for (const QString& target : m_targets) {
        const QString folder = QFileInfo(target).absolutePath();
        if (synced.contains(folder))
            continue;
        synced << folder;
        if (!syncFolderOf(target)) {
            failedTarget = target;
            return false;
        }
    }
    return true;
}

void StagedFiles::discard()
{
    for (const QString& temporary : m_temporaries) {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
    }
    m_temporaries.clear();
}

bool StagedFiles::moveOnto(const QString& finished, const QString& target)
{
    return syncFile(finished) && replace(finished, target) && syncFolderOf(target);
}

QString StagedFiles::copyName(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath(kStagePrefix + info.fileName() + kStageSuffix);
}

bool StagedFiles::copyOnto(const QString& finished, const QString& target)
{
    const QString temporary = copyName(target);
    QFile in(finished);
    QFile out(temporary);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray block(1 << 16, Qt::Uninitialized);
    while (ok) {
        const qint64 got = in.read(block.data(), block.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = out.write(block.constData(), got) == got;
    }
    ok = ok && syncToDisk(out);
    out.close();
    ok = ok && replace(temporary, target) && syncFolderOf(target);
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

void StagedFiles::removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kStagePrefix + QLatin1Char('*') + kStageSuffix}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}
