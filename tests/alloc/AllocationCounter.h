#pragma once

// Counts the heap allocation calls of the whole process: this test program defines malloc, calloc,
// realloc and the aligned allocators itself (AllocationCounter.cpp), each counting one call and then
// calling the C library's own, so what the game, the engine and every library allocate all counts, from
// operator new down. Built only without sanitizers, whose own allocators these would replace. The
// allocation benchmark links the same file.
class AllocationCounter {
  public:
    // Allocation calls since the program started, every thread.
    static long count();
    // Called on every counted allocation from then on (null: none); it must not allocate itself.
    static void setListener(void (*onAllocation)());
};
