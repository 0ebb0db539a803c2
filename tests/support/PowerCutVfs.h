#pragma once

#include "WrappingVfs.h"

#include <cstdint>
#include <map>
#include <string>

// Cuts the power under the store at a chosen sync. Each file the store opens is remembered as the disk
// holds it at its last sync (or when first opened); at the chosen sync the power goes: that sync does not
// happen and every later operation fails, as if the machine had stopped. settle() then puts on the disk
// what the stop leaves: for each file, its image at its last sync with what was written since dropped,
// or torn (each 512-byte sector the old or the new, the length the old or the new one).
// Deleting a file is taken as lasting at once (the store syncs the folder where that matters).
class PowerCutVfs : public WrappingVfs {
public:
    enum class Loss { Drop, Tear };

    void arm(long long nthSync);
    void disarm() { m_armed = false; }
    long long syncs() const { return m_syncs; }   // syncs since arm()
    bool cut() const { return m_cut; }

    // After the program has let go of its files; returns how many files lost or tore something.
    int settle(Loss loss, std::uint64_t seed);

protected:
    int before(Op op, const std::string& path) override;
    int sync(sqlite3_file* real, const std::string& path, int flags) override;

private:
    struct Image {
        bool existed = false;
        std::string bytes;
    };
    std::map<std::string, Image> m_synced;   // each file as its last sync left it on the disk
    long long m_nth = 0;
    long long m_syncs = 0;
    bool m_armed = false;
    bool m_cut = false;
};
