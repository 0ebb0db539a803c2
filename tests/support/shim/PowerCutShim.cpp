// A library preloaded into a program under test (LD_PRELOAD) that cuts its power at a chosen sync.
// It watches the folders under QARI_POWER_CUT_ROOT (not the files directly in it, where the test keeps the
// program's output): what each file held at its last fsync/fdatasync (or when the program started), and
// what each folder listed at its last fsync (or at the start). At the QARI_POWER_CUT_AT-th sync of a file or
// folder there (that sync not done), or when the program ends if it makes fewer, it puts on the disk what
// a power cut leaves and stops the program (exit status 86). The renames, creations and removals in a
// folder since its last sync are kept or lost together. An even seed drops everything not synced: each folder
// lists its files as at its last sync and each file holds what it held then. An odd seed tears: each
// folder as at its last sync or as now, each file torn at 512-byte sectors (each sector the old or the
// new, the length the old or the new one).
// QARI_POWER_CUT_AT=0 only counts. QARI_POWER_CUT_SEED seeds the choices; QARI_POWER_CUT_REPORT names a
// file that receives "syncs N cut sync|exit|none changed K".
// The engine's shared-memory index (-shm) is left as it is: the engine rebuilds it after a crash.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
using Inode = std::pair<dev_t, ino_t>;
using Listing = std::map<std::string, Inode>;   // file name -> inode

struct State {
    std::string root;
    long long cutAt = 0;
    long long syncs = 0;
    std::uint64_t seed = 0;
    std::string report;
    bool active = false;
    bool done = false;
    std::map<Inode, std::string> synced;          // file contents as the disk holds them
    std::map<std::string, Listing> listings;      // folder -> its entries as the disk holds them
};

State& state()
{
    static State* s = new State;   // never destroyed: used from the library's own destructor
    return *s;
}

bool readAll(int fd, std::string& bytes)
{
    bytes.clear();
    char block[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t got = pread(fd, block, sizeof block, at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(block, size_t(got));
        at += got;
    }
}

bool readPath(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readAll(fd, bytes);
    close(fd);
    return ok;
}

bool writePath(const std::string& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) {
            if (put < 0 && errno == EINTR)
                continue;
            break;
        }
        done += size_t(put);
    }
    close(fd);
    return done == bytes.size();
}

bool ignored(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0;
}

// The regular files of a folder, and its subfolders.
Listing list(const std::string& folder, std::vector<std::string>* subfolders)
{
    Listing entries;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return entries;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        const std::string path = folder + '/' + name;
        if (lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            if (subfolders)
                subfolders->push_back(path);
        } else if (S_ISREG(info.st_mode) && !ignored(name)) {
            entries[name] = {info.st_dev, info.st_ino};
        }
    }
    closedir(dir);
    return entries;
}

// Every watched folder: those below the root, at any depth.
std::vector<std::string> watchedFolders()
{
    std::vector<std::string> folders;
    std::vector<std::string> pending;
    list(state().root, &pending);
    while (!pending.empty()) {
        const std::string folder = pending.back();
        pending.pop_back();
        folders.push_back(folder);
        list(folder, &pending);
    }
    return folders;
}

bool watched(const std::string& path)
{
    const std::string& root = state().root;
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
        return false;
    // A file directly in the root is the test's own (the program's output); a folder there is watched.
    return path.find('/', root.size() + 1) != std::string::npos || state().listings.count(path);
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return {};
    return std::string(target, size_t(length));
}

void writeReport(const char* how, int changed)
{
    State& s = state();
    if (s.report.empty())
        return;
    char line[160];
    std::snprintf(line, sizeof line, "syncs %lld cut %s changed %d\n", s.syncs, how, changed);
    writePath(s.report, line);
}

// QARI_POWER_CUT_TRACE names a file that receives what each cut changed, to look at a run again.
void trace(const std::string& line)
{
    const char* file = std::getenv("QARI_POWER_CUT_TRACE");
    if (!file || !*file)
        return;
    const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string text = line + '\n';
    if (write(fd, text.data(), text.size()) < 0) {
    }
    close(fd);
}

// What a power cut at this moment leaves on the disk.
int cutPower()
{
    State& s = state();
    s.done = true;
    trace("cut after " + std::to_string(s.syncs) + " syncs");
    std::mt19937_64 random(s.seed);
    const bool tear = s.seed % 2 == 1;
    int changed = 0;
    // First everything as it is now, then each folder rewritten as the cut leaves it.
    std::map<Inode, std::string> now;
    std::map<std::string, Listing> current;
    for (const std::string& folder : watchedFolders()) {
        current[folder] = list(folder, nullptr);
        for (const auto& [name, inode] : current[folder]) {
            if (!now.count(inode))
                readPath(folder + '/' + name, now[inode]);
        }
    }
    for (const auto& [folder, entries] : current) {
        const auto durable = s.listings.find(folder);
        // Dropping loses every folder's changes since its sync; tearing keeps or loses each folder's.
        const bool lost = durable != s.listings.end() && (!tear || random() % 2);
        const Listing& kept = lost ? durable->second : entries;
        trace(folder + (&kept == &entries ? ": as now" : ": as at its last sync"));
        if (&kept != &entries) {
            for (const auto& [name, inode] : entries) {
                if (!kept.count(name) || kept.at(name) != inode)
                    unlink((folder + '/' + name).c_str()), ++changed, trace("  gone: " + name);
            }
        }
        for (const auto& [name, inode] : kept) {
            const auto synced = s.synced.find(inode);
            const std::string old = synced != s.synced.end() ? synced->second : std::string();
            const auto found = now.find(inode);
            std::string result = old;
            if (tear && found != now.end()) {
                const std::string& recent = found->second;
                const size_t length = random() % 2 ? recent.size() : old.size();
                result.resize(length, '\0');
                for (size_t at = 0; at < length && at < recent.size(); at += 512) {
                    const size_t count = std::min({size_t(512), length - at, recent.size() - at});
                    if (random() % 2)
                        result.replace(at, count, recent, at, count);
                }
            }
            const bool same = found != now.end() && found->second == result && entries.count(name) && entries.at(name) == inode;
            if (!same) {
                writePath(folder + '/' + name, result);
                ++changed;
                trace("  " + name + ": " + std::to_string(result.size()) + " bytes"
                      + (found == now.end() ? ", back" : result == old ? ", as synced" : ", torn"));
            }
        }
    }
    return changed;
}

void remember(int fd)
{
    State& s = state();
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return;
    const std::string path = pathOf(fd);
    if (S_ISDIR(info.st_mode)) {
        if (s.listings.count(path)) {
            s.listings[path] = list(path, nullptr);
            trace("synced folder " + path);
        }
        return;
    }
    if (!S_ISREG(info.st_mode))
        return;
    std::string bytes;
    // A descriptor opened for writing only cannot be read: the file is opened again by its name.
    const bool readable = (fcntl(fd, F_GETFL) & O_ACCMODE) != O_WRONLY;
    if (readable ? readAll(fd, bytes) : readPath(path, bytes))
        s.synced[{info.st_dev, info.st_ino}] = std::move(bytes);
}

// Before each sync: the cut, when its moment has come. True when the program must stop.
bool beforeSync(int fd)
{
    State& s = state();
    if (!s.active || s.done || !watched(pathOf(fd)))
        return false;
    ++s.syncs;
    if (s.cutAt <= 0 || s.syncs != s.cutAt)
        return false;
    writeReport("sync", cutPower());
    return true;
}

using SyncFunction = int (*)(int);

int doSync(const char* name, int fd)
{
    static SyncFunction realFsync = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, "fsync"));
    static SyncFunction realFdatasync = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, "fdatasync"));
    if (beforeSync(fd))
        _exit(86);
    const int rc = (std::strcmp(name, "fsync") == 0 ? realFsync : realFdatasync)(fd);
    State& s = state();
    if (rc == 0 && s.active && !s.done && watched(pathOf(fd)))
        remember(fd);
    return rc;
}

__attribute__((constructor)) void start()
{
    const char* root = std::getenv("QARI_POWER_CUT_ROOT");
    if (!root || !*root)
        return;
    State& s = state();
    char resolved[4096];
    if (!realpath(root, resolved))
        return;
    s.root = resolved;
    s.cutAt = std::atoll(std::getenv("QARI_POWER_CUT_AT") ? std::getenv("QARI_POWER_CUT_AT") : "0");
    s.seed = std::strtoull(std::getenv("QARI_POWER_CUT_SEED") ? std::getenv("QARI_POWER_CUT_SEED") : "1", nullptr, 10);
    s.report = std::getenv("QARI_POWER_CUT_REPORT") ? std::getenv("QARI_POWER_CUT_REPORT") : "";
    // What the disk holds as the program starts counts as synced.
    for (const std::string& folder : watchedFolders()) {
        s.listings[folder] = list(folder, nullptr);
        for (const auto& [name, inode] : s.listings[folder])
            readPath(folder + '/' + name, s.synced[inode]);
    }
    s.active = true;
}

__attribute__((destructor)) void finish()
{
    State& s = state();
    if (!s.active || s.done)
        return;
    if (s.cutAt > 0)
        writeReport("exit", cutPower());
    else
        writeReport("none", 0);
}
}

extern "C" int fsync(int fd)
{
    return doSync("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    return doSync("fdatasync", fd);
}
