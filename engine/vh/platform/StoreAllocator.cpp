/*
 * Serves SQLite's memory calls from free lists shared by the whole process. The small sqlite
 * adapters convert between SQLite's int sizes and size_t and forward to StoreAllocator, which
 * picks a size class and takes a kept block or falls back to malloc. The header in front of a
 * block records its class and usable size, so release and resize can work from the pointer alone.
 * install hands the adapters to SQLite and has to come before SQLite initialises.
 */
#include "vh/platform/StoreAllocator.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vh {

namespace {

// The smallest class must have room for a FreeBlock, since the link is written into the block
// itself.
constexpr size_t MIN_CLASS_BYTES = 16;
constexpr int CLASS_COUNT = 21;  // 16 B << 20 = 16 MiB
static_assert((MIN_CLASS_BYTES << (CLASS_COUNT - 1)) == StoreAllocator::MAX_CLASS_BYTES);
constexpr int UNCLASSED = -1;

// In front of every block; 16 bytes, so the block keeps malloc's 16-byte alignment.
struct alignas(16) Header {
    int32_t sizeClass;  // UNCLASSED for a block too large to keep
    size_t bytes;       // usable bytes
};
static_assert(sizeof(Header) == 16);

// A kept block, its first bytes linking the next free one of its class.
struct FreeBlock {
    FreeBlock* next;
};

// Guards freeLists; malloc and free are called outside it.
std::mutex freeListsLock;
std::array<FreeBlock*, CLASS_COUNT> freeLists{};

// Doubles from 16 until the request fits: 100 passes 16, 32 and 64 and stops at 128, class 3. Zero
// bytes gives class 0.
int classOf(size_t bytes) {
    int sizeClass = 0;
    for (size_t size = MIN_CLASS_BYTES; size < bytes; size <<= 1) {
        ++sizeClass;
    }
    return sizeClass < CLASS_COUNT ? sizeClass : UNCLASSED;
}

size_t classBytes(int sizeClass) {
    return MIN_CLASS_BYTES << sizeClass;
}

Header* headerOf(const void* block) {
    return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(Header));
}

void* blockAfter(Header* header) {
    return reinterpret_cast<char*>(header) + sizeof(Header);
}

// A fresh block from the C library, its header written.
void* newBlock(int sizeClass, size_t bytes) {
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (header == nullptr) {
        return nullptr;
    }
    header->sizeClass = sizeClass;
    header->bytes = bytes;
    return blockAfter(header);
}

// SQLite's signatures, in ints.
void* sqliteMalloc(int bytes) {
    return StoreAllocator::allocate(static_cast<size_t>(bytes));
}
void sqliteFree(void* block) {
    StoreAllocator::release(block);
}
void* sqliteRealloc(void* block, int bytes) {
    return StoreAllocator::resize(block, static_cast<size_t>(bytes));
}
int sqliteSize(void* block) {
    return static_cast<int>(StoreAllocator::sizeOf(block));
}
int sqliteRoundup(int bytes) {
    return static_cast<int>(StoreAllocator::roundUp(static_cast<size_t>(bytes)));
}
int sqliteInit(void*) {
    return SQLITE_OK;
}
void sqliteShutdown(void*) {}

}  // namespace

bool StoreAllocator::install() {
    // The initialiser runs once, so a refusal by SQLite is remembered and returned to later
    // callers too.
    static const bool installed = [] {
        static const sqlite3_mem_methods methods{sqliteMalloc,  sqliteFree, sqliteRealloc,  sqliteSize,
                                                 sqliteRoundup, sqliteInit, sqliteShutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}

void* StoreAllocator::allocate(size_t bytes) {
    const int sizeClass = classOf(bytes);
    if (sizeClass == UNCLASSED) {
        return newBlock(UNCLASSED, bytes);
    }
    {
        const std::lock_guard<std::mutex> hold(freeListsLock);
        if (FreeBlock* kept = freeLists[sizeClass]) {
            // The header needs no rewriting: the link lay in the usable bytes, so class and size
            // still hold.
            freeLists[sizeClass] = kept->next;
            return kept;
        }
    }
    // Takes the full class size rather than the request, so the block can later serve any request
    // of its class.
    return newBlock(sizeClass, classBytes(sizeClass));
}

void StoreAllocator::release(void* block) {
    if (block == nullptr) {
        return;
    }
    Header* header = headerOf(block);
    if (header->sizeClass == UNCLASSED) {
        std::free(header);
        return;
    }
    // From here the link overwrites the start of the caller's data.
    auto* kept = static_cast<FreeBlock*>(block);
    const std::lock_guard<std::mutex> hold(freeListsLock);
    kept->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = kept;
}

void* StoreAllocator::resize(void* block, size_t bytes) {
    if (block == nullptr) {
        return allocate(bytes);
    }
    const size_t had = sizeOf(block);
    // Shrinking keeps the block: 128 bytes resized to 20 still report 128.
    if (bytes <= had) {
        return block;
    }
    void* grown = allocate(bytes);
    if (grown == nullptr) {
        // The old block is untouched and still belongs to the caller.
        return nullptr;
    }
    // The size once requested is not recorded, so all usable bytes are copied.
    std::memcpy(grown, block, had);
    release(block);
    return grown;
}

size_t StoreAllocator::sizeOf(const void* block) {
    return block == nullptr ? 0 : headerOf(block)->bytes;
}

size_t StoreAllocator::roundUp(size_t bytes) {
    const int sizeClass = classOf(bytes);
    return sizeClass == UNCLASSED ? bytes : classBytes(sizeClass);
}

}  // namespace vh
