/*
 * Keeps in memory a copy of each file as last synced, and after the cut rewrites the files from
 * those copies. The order is arm(), the store's work up to the cut, then settle() once the files
 * are closed.
 */
#include "PowerCutVfs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {
constexpr size_t kSector = 512;

bool readWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
}

void PowerCutVfs::arm(long long nthSync)
{
    m_synced.clear();
    m_nth = nthSync;
    m_syncs = 0;
    m_cut = false;
    m_armed = true;
}

int PowerCutVfs::before(Op op, const std::string& path)
{
    if (!m_armed)
        return SQLITE_OK;
    if (m_cut)
        return SQLITE_IOERR;   // the machine has stopped
    // Only the first open takes an image. Taking one at a later open would record unsynced bytes
    // as if they were on the disk.
    if (op == Op::Open && !path.empty() && !m_synced.count(path)) {
        Image image;
        image.existed = readWhole(path, image.bytes);
        m_synced.emplace(path, std::move(image));
    } else if (op == Op::Delete) {
        m_synced.erase(path);
    }
    return SQLITE_OK;
}

int PowerCutVfs::sync(sqlite3_file* real, const std::string& path, int flags)
{
    if (!m_armed)
        return WrappingVfs::sync(real, path, flags);
    if (++m_syncs == m_nth) {
        m_cut = true;
        return SQLITE_IOERR_FSYNC;
    }
    const int rc = WrappingVfs::sync(real, path, flags);
    // Only a sync that succeeded moves the image forward.
    if (rc == SQLITE_OK && m_synced.count(path)) {
        Image& image = m_synced[path];
        image.existed = readWhole(path, image.bytes);
    }
    return rc;
}

int PowerCutVfs::settle(Loss loss, std::uint64_t seed)
{
    if (!m_cut)
        return 0;
    // The same seed over the same files gives the same damage, so a failing case can be repeated.
    std::mt19937_64 random(seed);
    int changed = 0;
    for (const auto& [path, synced] : m_synced) {
        std::string now;
        const bool exists = readWhole(path, now);
        if (!exists || now == synced.bytes)
            continue;
        ++changed;
        // The file was created after arming and never synced, so dropping its writes removes it.
        if (loss == Loss::Drop && !synced.existed) {
            std::remove(path.c_str());
            continue;
        }
        std::string result = synced.bytes;
        if (loss == Loss::Tear) {
            // The length as it was or as it is now; each sector of it the old or the new.
            const size_t length = random() % 2 ? now.size() : synced.bytes.size();
            result.resize(length, '\0');
            for (size_t at = 0; at < length; at += kSector) {
                // Limits the copy to what the new file holds: with length 1024 and 700 bytes now,
                // the sector at 512 can take 188.
                const size_t count = std::min({kSector, length - at, at < now.size() ? now.size() - at : 0});
                if (count > 0 && random() % 2)
                    result.replace(at, count, now, at, count);
            }
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(result.data(), std::streamsize(result.size()));
    }
    m_synced.clear();
    return changed;
}
