#pragma once

// Where the allocations of counted frames come from, for FrameAllocBench when VH_ALLOC_TRACE=N asks for
// the N most frequent call stacks:
// while armed, every allocation call records its call stack in a fixed table of distinct stacks with a
// count each (the table itself never allocates, so recording cannot feed itself), and `report` prints
// the most frequent stacks to stderr through backtrace_symbols_fd. The benchmark is linked with its
// symbols exported, so game and engine frames print by (mangled) name; pipe the output through c++filt.
// One table for every thread of the process: a spin lock guards it, since loader and audio threads
// allocate too.

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

class FrameAllocTrace {
  public:
    // How many stacks the environment asks to see (VH_ALLOC_TRACE); 0 when it asks for no trace.
    static int requestedStacks() {
        const char* value = std::getenv("VH_ALLOC_TRACE");
        return value ? std::max(0, std::atoi(value)) : 0;
    }

    // Starts recording. The first backtrace() of a process loads the unwinder, which allocates: done
    // here, before the counted frames, so it never shows in them.
    static void arm() {
        std::array<void*, 4> warmUp{};
        backtrace(warmUp.data(), static_cast<int>(warmUp.size()));
        armed.store(true, std::memory_order_release);
    }

    static void disarm() { armed.store(false, std::memory_order_release); }

    // Called by every allocation function before it allocates.
    static void record() {
        if (!armed.load(std::memory_order_acquire) || insideRecord) {
            return;
        }
        insideRecord = true;
        Stack stack{};
        stack.depth = backtrace(stack.frames.data(), static_cast<int>(stack.frames.size()));
        lock();
        add(stack);
        unlock();
        insideRecord = false;
    }

    // Prints the `limit` most frequent stacks, each with its calls per frame over `frames` frames, and
    // how many calls fell outside the table when it was full; then empties the table for the next run.
    static void report(long frames, int limit) {
        std::array<const Stack*, TABLE_SIZE> order{};
        for (int i = 0; i < used; ++i) {
            order[i] = &table[i];
        }
        std::sort(order.begin(), order.begin() + used,
                  [](const Stack* a, const Stack* b) { return a->count > b->count; });
        std::fprintf(stderr, "allocation stacks over %ld frames: %d distinct, %ld calls not kept\n", frames,
                     used, overflow);
        for (int i = 0; i < std::min(used, limit); ++i) {
            const Stack& stack = *order[i];
            std::fprintf(stderr, "\n%ld calls, %.3f per frame:\n", stack.count,
                         frames > 0 ? static_cast<double>(stack.count) / frames : 0.0);
            std::fflush(stderr);
            // Frame 0 is record() and frame 1 the allocation function: start at the caller.
            const int skipped = std::min(stack.depth, SKIPPED_FRAMES);
            backtrace_symbols_fd(stack.frames.data() + skipped, stack.depth - skipped, fileno(stderr));
        }
        used = 0;
        overflow = 0;
    }

  private:
    static constexpr int DEPTH = 24;
    static constexpr int TABLE_SIZE = 1024;
    static constexpr int SKIPPED_FRAMES = 2;

    // Plain data: the table is zeroed as a static, and a Stack on the stack is value-initialised.
    struct Stack {
        std::array<void*, DEPTH> frames;
        int depth;
        long count;
    };

    static void add(const Stack& stack) {
        for (int i = 0; i < used; ++i) {
            Stack& kept = table[i];
            if (kept.depth == stack.depth &&
                std::equal(kept.frames.begin(), kept.frames.begin() + kept.depth, stack.frames.begin())) {
                ++kept.count;
                return;
            }
        }
        if (used == TABLE_SIZE) {
            ++overflow;
            return;
        }
        table[used] = stack;
        table[used].count = 1;
        ++used;
    }

    static void lock() {
        while (guard.test_and_set(std::memory_order_acquire)) {
        }
    }
    static void unlock() { guard.clear(std::memory_order_release); }

    static inline std::atomic<bool> armed{false};
    static inline std::atomic_flag guard = ATOMIC_FLAG_INIT;
    static inline thread_local bool insideRecord = false;
    static inline std::array<Stack, TABLE_SIZE> table;
    static inline int used = 0;
    static inline long overflow = 0;
};
