#pragma once

// What the fuzz targets share: folder listings, whole-file writes, invariants that abort (so that
// libFuzzer records the input that broke them), and a work folder in memory.
//
// Speed: each input must cost no more than the code under test needs. The input reaches the code as a
// file that lives in memory (a memfd, opened by its /proc path), and everything the code writes goes to
// one folder on a RAM-backed file system made once per process, cleaned per input only where written.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

// The sanitizer's allocator was the largest single cost of every target. What it records of each
// allocation is trimmed to what a report needs: eight frames of the allocating and freeing stacks (the
// access itself is always traced in full), no filling of new blocks (that is for uninitialised reads,
// which AddressSanitizer does not report anyway) and a smaller quarantine of freed blocks, still large
// enough for a use after free within one input. Each target has one translation unit, so this is defined once.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=8:max_malloc_fill_size=0:quarantine_size_mb=64";
}

namespace fuzzsupport {

inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline void require(bool condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    file.write(bytes);
}

// Removes what a run left in a folder, keeping the folder.
inline void clear(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : entries(folder)) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

// A folder on a RAM-backed file system (/dev/shm when there is one), removed at exit.
inline const QString& ramFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qari-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/qari-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

// A file that lives in memory only, rewritten per input; the code under test opens it by path().
class MemoryFile {
public:
    MemoryFile()
    {
        m_fd = memfd_create("qari-fuzz-input", 0);
        require(m_fd >= 0, "memfd_create failed");
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }
    ~MemoryFile() { close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void set(const QByteArray& bytes)
    {
        require(ftruncate(m_fd, 0) == 0, "ftruncate failed");
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = pwrite(m_fd, bytes.constData() + written, size_t(bytes.size() - written), off_t(written));
            require(n > 0, "pwrite failed");
            written += n;
        }
    }
    const QString& path() const { return m_path; }

private:
    int m_fd = -1;
    QString m_path;
};

}
