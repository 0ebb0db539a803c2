#pragma once

// A test-only SQLite file system that wraps the default one and hands every file operation to a hook
// before passing it on, so that tests can make the store meet what a real disk does: a read or write
// that fails, a full device, a lost sync. Registered as the default file system while it lives, so the
// program's own code opens its database through it unchanged. Several may be stacked, each wrapping the
// default of the moment; they must then go away in the reverse order.

#include <sqlite3.h>

#include <string>

class WrappingVfs {
public:
    enum class Op { Read, Write, Truncate, Sync, Lock, Open, Delete };

    WrappingVfs();
    virtual ~WrappingVfs();
    WrappingVfs(const WrappingVfs&) = delete;
    WrappingVfs& operator=(const WrappingVfs&) = delete;

    // The underlying file system.
    sqlite3_vfs* base() const { return m_base; }

    struct File;   // SQLite's file with ours around it

protected:
    // Called before each operation on `path`; anything but SQLITE_OK is returned to SQLite instead of
    // doing the operation. The default lets everything through.
    virtual int before(Op op, const std::string& path);

    // The operations themselves, for a subclass that must change what reaches the disk (a power cut
    // that drops unsynced writes); the defaults pass them on.
    virtual int write(sqlite3_file* real, const std::string& path, const void* data, int amount, sqlite3_int64 offset);
    virtual int sync(sqlite3_file* real, const std::string& path, int flags);

private:
    static int xOpen(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*);
    static int xDelete(sqlite3_vfs*, const char*, int);
    static int xClose(sqlite3_file*);
    static int xRead(sqlite3_file*, void*, int, sqlite3_int64);
    static int xWrite(sqlite3_file*, const void*, int, sqlite3_int64);
    static int xTruncate(sqlite3_file*, sqlite3_int64);
    static int xSync(sqlite3_file*, int);
    static int xFileSize(sqlite3_file*, sqlite3_int64*);
    static int xLock(sqlite3_file*, int);
    static int xUnlock(sqlite3_file*, int);
    static int xCheckReservedLock(sqlite3_file*, int*);
    static int xFileControl(sqlite3_file*, int, void*);
    static int xSectorSize(sqlite3_file*);
    static int xDeviceCharacteristics(sqlite3_file*);
    static int xShmMap(sqlite3_file*, int, int, int, void volatile**);
    static int xShmLock(sqlite3_file*, int, int, int);
    static void xShmBarrier(sqlite3_file*);
    static int xShmUnmap(sqlite3_file*, int);
    static int xFetch(sqlite3_file*, sqlite3_int64, int, void**);
    static int xUnfetch(sqlite3_file*, sqlite3_int64, void*);

    sqlite3_vfs* m_base = nullptr;
    std::string m_name;
    sqlite3_vfs m_vfs{};
    sqlite3_io_methods m_methods{};
};
