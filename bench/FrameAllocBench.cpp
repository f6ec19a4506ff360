// Heap allocations per steady battle frame, counted by this program's own operator new (everything the
// engine and the game allocate in C++) and by SDL's memory functions (what SDL allocates itself). The
// battle is the one of GameFrameBench, level 30 with the built-in player, without any topping up:
// after a warm-up, each iteration is one whole engine frame.
//   BM_FrameAllocations/0  null renderer;  /1  software renderer, 800 x 600.
// Counters, per frame: "newPerFrame" (operator new), "sdlPerFrame" (SDL_malloc, _calloc, _realloc).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GameRun.h"

// The replaced operators below pair new with free on purpose (both are this program's); GCC sees only
// the inlined malloc/free and would warn.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> gNewCount{0};
std::atomic<long> gSdlCount{0};

SDL_malloc_func gSdlMalloc = nullptr;
SDL_calloc_func gSdlCalloc = nullptr;
SDL_realloc_func gSdlRealloc = nullptr;
SDL_free_func gSdlFree = nullptr;

void* countedSdlMalloc(size_t size) {
    gSdlCount.fetch_add(1, std::memory_order_relaxed);
    return gSdlMalloc(size);
}
void* countedSdlCalloc(size_t count, size_t size) {
    gSdlCount.fetch_add(1, std::memory_order_relaxed);
    return gSdlCalloc(count, size);
}
void* countedSdlRealloc(void* memory, size_t size) {
    gSdlCount.fetch_add(1, std::memory_order_relaxed);
    return gSdlRealloc(memory, size);
}
void countedSdlFree(void* memory) {
    gSdlFree(memory);
}

constexpr int STAGE = 30;
constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

void BM_FrameAllocations(benchmark::State& state) {
    if (!gSdlMalloc) {
        SDL_GetMemoryFunctions(&gSdlMalloc, &gSdlCalloc, &gSdlRealloc, &gSdlFree);
        SDL_SetMemoryFunctions(countedSdlMalloc, countedSdlCalloc, countedSdlRealloc, countedSdlFree);
    }
    GameRun run(
        state.range(0) == 0 ? vh::AppRunner::RendererChoice::NONE : vh::AppRunner::RendererChoice::SOFTWARE,
        FRAME_W, FRAME_H, "vh-frame-alloc-bench");
    if (!run.isStarted() || !run.openBattle(STAGE)) {
        state.SkipWithError("the battle did not open (see the log above)");
        return;
    }
    run.frames(WARM_UP_FRAMES);
    long frames = 0;
    const long newBefore = gNewCount.load();
    const long sdlBefore = gSdlCount.load();
    for (auto _ : state) {
        run.frames(1);
        ++frames;
    }
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0;
    state.counters["newPerFrame"] = static_cast<double>(gNewCount.load() - newBefore) * perFrame;
    state.counters["sdlPerFrame"] = static_cast<double>(gSdlCount.load() - sdlBefore) * perFrame;
}

BENCHMARK(BM_FrameAllocations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

void* operator new(size_t size) {
    gNewCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    gNewCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}

BENCHMARK_MAIN();
