/*
 * Defines the process's C allocation functions: countOne raises a shared atomic counter and calls
 * the listener if one is set, then the request goes on to glibc's own __libc_ function. Functions
 * built on another one here, such as aligned_alloc on memalign, leave the counting to it, so a
 * call is not counted twice.
 */
#include "alloc/AllocationCounter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<long> gAllocations{0};
std::atomic<void (*)()> gListener{nullptr};

void countOne() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void (*listener)() = gListener.load(std::memory_order_relaxed)) {
        listener();
    }
}

size_t pageSize() {
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

long AllocationCounter::count() {
    return gAllocations.load(std::memory_order_relaxed);
}

void AllocationCounter::setListener(void (*onAllocation)()) {
    gListener.store(onAllocation, std::memory_order_relaxed);
}

extern "C" {

void* malloc(size_t size) {
    countOne();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    countOne();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size) {
    countOne();
    return __libc_realloc(memory, size);
}

void* reallocarray(void* memory, size_t count, size_t size) {
    // The check divides instead of multiplying, since a wrapped count * size would ask for too
    // small a block; a request refused here is not counted.
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(memory, count * size);
}

void* memalign(size_t alignment, size_t size) {
    countOne();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) {
    // The alignment must be a power of two no smaller than a pointer: 24 & 23 is 16, so 24 is
    // refused.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* block = memalign(alignment, size);
    if (!block) {
        return ENOMEM;
    }
    *memory = block;
    return 0;
}

void* valloc(size_t size) {
    return memalign(pageSize(), size);
}

void* pvalloc(size_t size) {
    const size_t page = pageSize();
    // Rounds up to whole pages: with pages of 4096, a size of 5000 gives 9095 / 4096 = 2 pages,
    // 8192 bytes.
    return memalign(page, (size + page - 1) / page * page);
}

}  // extern "C"
