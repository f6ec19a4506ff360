// Heap allocations per steady frame of a running battle, counted for the whole process by the
// allocation tests' AllocationCounter (it defines malloc and its kin, which count, then call the C
// library's own), so what the game, the engine, SDL, HarfBuzz, FreeType and every other library
// allocate all shows, from operator new down. The battle is the one of GameFrameBench, level 30 with
// the built-in player and a wall at the top of its research, without any topping up: after a warm-up,
// each iteration is one whole engine frame, and the battle must run through all of them.
//   BM_FrameAllocations/0  null renderer;  /1  software renderer, 800 x 600.
// Counter "allocsPerFrame": allocation calls per frame, every thread of the process.
// With VH_ALLOC_TRACE=N in the environment it also prints the N most frequent call stacks of the counted
// allocations (FrameAllocTrace.h):
//   VH_ALLOC_TRACE=20 build/default/bench/FrameAllocBench --benchmark_filter=/0 2>&1 | c++filt

#include <benchmark/benchmark.h>

#include "BattleCheck.h"
#include "BattleLoad.h"
#include "FrameAllocTrace.h"
#include "GameRun.h"
#include "alloc/AllocationCounter.h"

namespace {

constexpr int STAGE = 30;
constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time
constexpr int FRAMES_COUNTED = 600;
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

void BM_FrameAllocations(benchmark::State& state) {
    GameRun run(
        state.range(0) == 0 ? vh::AppRunner::RendererChoice::NONE : vh::AppRunner::RendererChoice::SOFTWARE,
        FRAME_W, FRAME_H, "vh-frame-alloc-bench");
    BattleLoad::strengthenWall();
    if (!run.isStarted() || !run.openBattle(STAGE)) {
        state.SkipWithError("the battle did not open (see the log above)");
        return;
    }
    run.frames(WARM_UP_FRAMES);
    MainGameScene* battle = run.battle();
    long frames = 0;
    long counted = 0;
    const int tracedStacks = FrameAllocTrace::requestedStacks();
    AllocationCounter::setListener(&FrameAllocTrace::record);
    for (auto _ : state) {
        if (!BattleCheck::whileRunning(state, battle, frames)) {
            break;
        }
        if (tracedStacks > 0) {
            FrameAllocTrace::arm();
        }
        const long before = AllocationCounter::count();
        run.frames(1);
        FrameAllocTrace::disarm();
        counted += AllocationCounter::count() - before;
        ++frames;
    }
    AllocationCounter::setListener(nullptr);
    BattleCheck::finish(state, battle, frames);
    if (tracedStacks > 0) {
        FrameAllocTrace::report(frames, tracedStacks);
    }
    state.counters["allocsPerFrame"] = frames > 0 ? static_cast<double>(counted) / frames : 0;
}

BENCHMARK(BM_FrameAllocations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(FRAMES_COUNTED);

}  // namespace

BENCHMARK_MAIN();
