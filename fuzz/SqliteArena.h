#pragma once

// SQLite's own memory served from plain mmap'd pools instead of the sanitizer's allocator.
//
// Why: the system SQLite is not instrumented, so AddressSanitizer finds nothing in it; yet every page,
// statement and schema object it allocates went through the sanitizer's malloc, with its quarantine,
// redzones and a stack trace per call, and that was most of the time the database targets spent. Our
// own code's memory (Qt, the program) stays with the sanitizer. Freed blocks are kept per size class and
// reused; nothing is returned to the system but the large blocks.
//
// Installed before anything opens a database: fuzzsupport::useSqliteArena() from LLVMFuzzerInitialize.

#include <sqlite3.h>

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace fuzzsupport {

class SqliteArena {
public:
    static void install()
    {
        static sqlite3_mem_methods methods = {&SqliteArena::allocate, &SqliteArena::release, &SqliteArena::resize,
                                              &SqliteArena::sizeOf, &SqliteArena::roundUp,  &SqliteArena::init,
                                              &SqliteArena::shutdown, nullptr};
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK)
            abort();   // SQLite was already in use: the pools must come first
    }

private:
    static constexpr int kMinShift = 4;    // 16 bytes
    static constexpr int kMaxShift = 17;   // 128 KiB: anything larger is mapped on its own
    static constexpr std::size_t kHeader = 16;   // holds the block's size class, keeps 16-byte alignment
    static constexpr std::size_t kChunk = std::size_t(4) << 20;

    struct Block {
        Block* next;
    };
    struct Pools {
        std::mutex lock;
        Block* free[kMaxShift + 1] = {};
        char* chunk = nullptr;
        std::size_t left = 0;
    };
    static Pools& pools()
    {
        static Pools instance;
        return instance;
    }

    static int classOf(std::size_t total)
    {
        int shift = kMinShift;
        while ((std::size_t(1) << shift) < total)
            ++shift;
        return shift;
    }
    static void* mapped(std::size_t bytes)
    {
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return memory == MAP_FAILED ? nullptr : memory;
    }

    static void* allocate(int requested)
    {
        if (requested <= 0)
            return nullptr;
        const std::size_t total = std::size_t(requested) + kHeader;
        const int shift = classOf(total);
        char* block = nullptr;
        if (shift > kMaxShift) {
            const std::size_t bytes = (total + 4095) & ~std::size_t(4095);
            block = static_cast<char*>(mapped(bytes));
            if (!block)
                return nullptr;
            std::memcpy(block, &bytes, sizeof bytes);
            block[8] = char(0);
            return block + kHeader;
        }
        Pools& p = pools();
        std::lock_guard<std::mutex> guard(p.lock);
        if (Block* reused = p.free[shift]) {
            p.free[shift] = reused->next;
            block = reinterpret_cast<char*>(reused);
        } else {
            const std::size_t size = std::size_t(1) << shift;
            if (p.left < size) {
                p.chunk = static_cast<char*>(mapped(kChunk));
                p.left = p.chunk ? kChunk : 0;
                if (!p.chunk)
                    return nullptr;
            }
            block = p.chunk;
            p.chunk += size;
            p.left -= size;
        }
        const std::size_t size = std::size_t(1) << shift;
        std::memcpy(block, &size, sizeof size);
        block[8] = char(shift);
        return block + kHeader;
    }

    static void release(void* memory)
    {
        if (!memory)
            return;
        char* block = static_cast<char*>(memory) - kHeader;
        const int shift = block[8];
        if (shift == 0) {
            std::size_t bytes = 0;
            std::memcpy(&bytes, block, sizeof bytes);
            munmap(block, bytes);
            return;
        }
        Pools& p = pools();
        std::lock_guard<std::mutex> guard(p.lock);
        Block* freed = reinterpret_cast<Block*>(block);
        freed->next = p.free[shift];
        p.free[shift] = freed;
    }

    static int sizeOf(void* memory)
    {
        if (!memory)
            return 0;
        std::size_t bytes = 0;
        std::memcpy(&bytes, static_cast<char*>(memory) - kHeader, sizeof bytes);
        return int(bytes - kHeader);
    }

    static void* resize(void* memory, int requested)
    {
        if (!memory)
            return allocate(requested);
        const int have = sizeOf(memory);
        if (requested <= have)
            return memory;
        void* moved = allocate(requested);
        if (moved) {
            std::memcpy(moved, memory, std::size_t(have));
            release(memory);
        }
        return moved;
    }

    static int roundUp(int requested)
    {
        const std::size_t total = std::size_t(requested) + kHeader;
        const int shift = classOf(total);
        if (shift > kMaxShift)
            return int(((total + 4095) & ~std::size_t(4095)) - kHeader);
        return int((std::size_t(1) << shift) - kHeader);
    }

    static int init(void*) { return SQLITE_OK; }
    static void shutdown(void*) {}
};

inline void useSqliteArena()
{
    SqliteArena::install();
}

}
