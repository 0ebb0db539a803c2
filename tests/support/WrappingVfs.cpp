/*
 * Registers itself as SQLite's default VFS and forwards file work to the VFS that was the default
 * before. xOpen puts the real file object right behind its own and gives SQLite a methods table
 * whose functions find both again. Opening, deleting, reading, writing, truncating, syncing and
 * locking first ask before(); any result but SQLITE_OK goes back to SQLite and the real call is
 * skipped. Accepted writes and syncs then pass through write() and sync(). Open files point at the
 * instance and its table, so it must outlive them.
 */
#include "WrappingVfs.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

// Our file: the methods table SQLite sees, the path, and the underlying file right after it.
struct WrappingVfs::File {
    // Must stay the first member: SQLite holds a pointer to it, and asFile() casts that pointer
    // back to the whole struct.
    sqlite3_file base;
    // Points into the same allocation, just behind this struct, so it is never freed separately.
    sqlite3_file* real;
    // A plain pointer because SQLite supplies the memory as raw bytes and no constructor runs.
    // Allocated by a successful xOpen, deleted in xClose.
    std::string* path;
    WrappingVfs* owner;
};

namespace {
WrappingVfs::File* asFile(sqlite3_file* file)
{
    return reinterpret_cast<WrappingVfs::File*>(file);
}
}

WrappingVfs::WrappingVfs()
{
    // The default at this moment, which may itself be another wrapper.
    m_base = sqlite3_vfs_find(nullptr);
    // The copy keeps the base's own functions for each entry not replaced below.
    m_vfs = *m_base;
    // Each one its own name, so that they can be stacked.
    m_name = "qari-test-wrapping-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    // Points into m_name, so that string must not change while the VFS is registered.
    m_vfs.zName = m_name.c_str();
    // SQLite allocates this many bytes per file: with a File of 32 bytes and a base size of 120 it
    // reserves 152, and the real file starts at byte 32.
    m_vfs.szOsFile = int(sizeof(File)) + m_base->szOsFile;
    m_vfs.pNext = nullptr;
    // The way back from the static callbacks to this object.
    m_vfs.pAppData = this;
    m_vfs.xOpen = &WrappingVfs::xOpen;
    m_vfs.xDelete = &WrappingVfs::xDelete;
    // The 1 makes it the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&m_vfs, 1);
}

WrappingVfs::~WrappingVfs()
{
    // Makes the wrapped VFS the default again. Stacked wrappers therefore have to be destroyed in
    // reverse order of construction.
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(m_base, 1);
}

// Lets every operation through.
int WrappingVfs::before(Op, const std::string&)
{
    return SQLITE_OK;
}

int WrappingVfs::write(sqlite3_file* real, const std::string&, const void* data, int amount, sqlite3_int64 offset)
{
    return real->pMethods->xWrite(real, data, amount, offset);
}

int WrappingVfs::sync(sqlite3_file* real, const std::string&, int flags)
{
    return real->pMethods->xSync(real, flags);
}

int WrappingVfs::xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* self = static_cast<WrappingVfs*>(vfs->pAppData);
    File* ours = asFile(file);
    // A null table tells SQLite that there is nothing to close, so the early returns below need no
    // clean-up.
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // SQLite passes a null name for temporary files; before() then sees an empty path, while the
    // real open still gets the null.
    const std::string path = name ? name : "";
    if (const int refused = self->before(Op::Open, path); refused != SQLITE_OK)
        return refused;
    // The base is given its own VFS pointer, not ours, because its functions may read their own
    // data from it.
    const int rc = self->m_base->xOpen(self->m_base, name, ours->real, flags, outFlags);
    if (rc != SQLITE_OK || !ours->real->pMethods)
        return rc;
    // Allocated only after the real open succeeded, since only then will xClose come to free it.
    ours->path = new std::string(path);
    ours->owner = self;
    const sqlite3_io_methods* real = ours->real->pMethods;
    // One table serves all files of this instance; each open writes the same functions again, and
    // only the version comes from the real file.
    sqlite3_io_methods& methods = self->m_methods;
    // The version tells SQLite which entries it may call: 1 ends before xShmMap, 2 adds the
    // shared-memory calls, 3 adds xFetch and xUnfetch. Taking the real file's number keeps the
    // forwarders from calling entries it lacks, and the cap matches the last entry filled in here.
    methods.iVersion = std::min(real->iVersion, 3);
    methods.xClose = &WrappingVfs::xClose;
    methods.xRead = &WrappingVfs::xRead;
    methods.xWrite = &WrappingVfs::xWrite;
    methods.xTruncate = &WrappingVfs::xTruncate;
    methods.xSync = &WrappingVfs::xSync;
    methods.xFileSize = &WrappingVfs::xFileSize;
    methods.xLock = &WrappingVfs::xLock;
    methods.xUnlock = &WrappingVfs::xUnlock;
    methods.xCheckReservedLock = &WrappingVfs::xCheckReservedLock;
    methods.xFileControl = &WrappingVfs::xFileControl;
    methods.xSectorSize = &WrappingVfs::xSectorSize;
    methods.xDeviceCharacteristics = &WrappingVfs::xDeviceCharacteristics;
    methods.xShmMap = &WrappingVfs::xShmMap;
    methods.xShmLock = &WrappingVfs::xShmLock;
    methods.xShmBarrier = &WrappingVfs::xShmBarrier;
    methods.xShmUnmap = &WrappingVfs::xShmUnmap;
    methods.xFetch = &WrappingVfs::xFetch;
    methods.xUnfetch = &WrappingVfs::xUnfetch;
    ours->base.pMethods = &methods;
    return SQLITE_OK;
}

int WrappingVfs::xDelete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    auto* self = static_cast<WrappingVfs*>(vfs->pAppData);
    if (const int refused = self->before(Op::Delete, name ? name : ""); refused != SQLITE_OK)
        return refused;
    return self->m_base->xDelete(self->m_base, name, syncDir);
}

int WrappingVfs::xClose(sqlite3_file* file)
{
    File* ours = asFile(file);
    // The path is freed even when the real close reports an error. The memory of the file object
    // itself belongs to SQLite.
    const int rc = ours->real->pMethods->xClose(ours->real);
    delete ours->path;
    ours->path = nullptr;
    return rc;
}

int WrappingVfs::xRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    File* ours = asFile(file);
    if (const int refused = ours->owner->before(Op::Read, *ours->path); refused != SQLITE_OK)
        return refused;
    return ours->real->pMethods->xRead(ours->real, data, amount, offset);
}

int WrappingVfs::xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    File* ours = asFile(file);
    // Two stages: before() can refuse the write as a whole, then write() decides what reaches the
    // real file.
    if (const int refused = ours->owner->before(Op::Write, *ours->path); refused != SQLITE_OK)
        return refused;
    return ours->owner->write(ours->real, *ours->path, data, amount, offset);
}

int WrappingVfs::xTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    File* ours = asFile(file);
    if (const int refused = ours->owner->before(Op::Truncate, *ours->path); refused != SQLITE_OK)
        return refused;
    return ours->real->pMethods->xTruncate(ours->real, size);
}

int WrappingVfs::xSync(sqlite3_file* file, int flags)
{
    File* ours = asFile(file);
    if (const int refused = ours->owner->before(Op::Sync, *ours->path); refused != SQLITE_OK)
        return refused;
    return ours->owner->sync(ours->real, *ours->path, flags);
}

int WrappingVfs::xFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xFileSize(ours->real, size);
}

int WrappingVfs::xLock(sqlite3_file* file, int level)
{
    File* ours = asFile(file);
    if (const int refused = ours->owner->before(Op::Lock, *ours->path); refused != SQLITE_OK)
        return refused;
    return ours->real->pMethods->xLock(ours->real, level);
}

// Not announced to before(), so a hook can refuse to grant a lock but not to release one.
int WrappingVfs::xUnlock(sqlite3_file* file, int level)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xUnlock(ours->real, level);
}

int WrappingVfs::xCheckReservedLock(sqlite3_file* file, int* out)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xCheckReservedLock(ours->real, out);
}

int WrappingVfs::xFileControl(sqlite3_file* file, int op, void* arg)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xFileControl(ours->real, op, arg);
}

int WrappingVfs::xSectorSize(sqlite3_file* file)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xSectorSize(ours->real);
}

int WrappingVfs::xDeviceCharacteristics(sqlite3_file* file)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xDeviceCharacteristics(ours->real);
}

// The shared-memory calls go straight through, so traffic on the WAL index is not seen by
// before().
int WrappingVfs::xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xShmMap(ours->real, region, size, extend, out);
}

int WrappingVfs::xShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xShmLock(ours->real, offset, n, flags);
}

void WrappingVfs::xShmBarrier(sqlite3_file* file)
{
    File* ours = asFile(file);
    ours->real->pMethods->xShmBarrier(ours->real);
}

int WrappingVfs::xShmUnmap(sqlite3_file* file, int deleteFlag)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xShmUnmap(ours->real, deleteFlag);
}

// Pages SQLite gets through this mapping are read without an Op::Read being reported.
int WrappingVfs::xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xFetch(ours->real, offset, amount, out);
}

int WrappingVfs::xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    File* ours = asFile(file);
    return ours->real->pMethods->xUnfetch(ours->real, offset, page);
}
