#pragma once

#include <cstddef>

namespace vh {

// The memory SQLite works in for the settings store: blocks in power-of-two size classes (16 bytes
// up to MAX_CLASS_BYTES), each freed block kept on its class's free list and handed out again, so
// once the store has served a kind of write, writing it again (gold on every kill) takes nothing from
// the C library's allocator. SQLite is built here without its own lookaside memory, so without this
// every statement would allocate. Larger blocks go straight to malloc and free. Freed blocks are kept
// for the life of the process: as much memory as the store ever held at once (a few hundred KiB).
// Thread-safe.
class StoreAllocator {
  public:
    // Blocks above this many bytes are not kept.
    static constexpr size_t MAX_CLASS_BYTES = size_t{1} << 24;

    // Makes SQLite allocate through this class. Must run before SQLite's first use in the process;
    // later calls do nothing. False when SQLite was in use already and keeps its own allocator.
    static bool install();

    // --- what SQLite calls (sizes in bytes) ---
    // A block of at least `bytes` (8-byte aligned, 16 in fact), or null when memory runs out.
    static void* allocate(size_t bytes);
    // Gives `block` back (null is ignored).
    static void release(void* block);
    // `block` with room for `bytes`, its contents kept: the same block while it has room, else a new one.
    static void* resize(void* block, size_t bytes);
    // The usable bytes of `block`.
    static size_t sizeOf(const void* block);
    // The usable bytes a request of `bytes` gets.
    static size_t roundUp(size_t bytes);
};

}  // namespace vh
