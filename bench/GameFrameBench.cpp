// The game's own frames, through the automation core with the game's application object (GameRun.h):
// its renderer and linear filtering, the built-in player's touches while it aims and casts, the waves'
// spawns, the arrows' trail particles, coin marks, sounds through the silent backend.
//   BM_GameBattleFrame/0  one whole engine frame of a level-30 battle in full swing, null renderer
//   BM_GameBattleFrame/1  the same frame drawn by the software renderer into 800 x 600
//                         Between timed frames the field is topped up (untimed) to 80 live monsters and
//                         30 arrows, so every frame sees the same load; the wall is at the top of its
//                         research, so the battle runs through every timed frame (or the figure is
//                         refused, naming how the battle stood).
//   BM_OpenBattle/0, /1   the first battle of a fresh run, opened as a player does: from the frame
//                         that taps the level-30 tile on the world map, through the battle loading
//                         screen, to the end of the battle's first drawn frame (start-up and the walk
//                         to the tile are not timed). The battle then waits for its start.

#include <benchmark/benchmark.h>

#include "BattleCheck.h"
#include "BattleLoad.h"
#include "GameRun.h"
#include "battle/ArrowGroup.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Wall.h"
#include "vh/platform/Random.h"
#include "vh/render/Renderer.h"

namespace {

constexpr int STAGE = 30;
constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time: the first waves are out, the player shoots
constexpr int FRAMES_TIMED = 1000;   // 16 s of game time per repetition
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

vh::AppRunner::RendererChoice rendererOf(const benchmark::State& state) {
    return state.range(0) == 0 ? vh::AppRunner::RendererChoice::NONE
                               : vh::AppRunner::RendererChoice::SOFTWARE;
}

void BM_GameBattleFrame(benchmark::State& state) {
    GameRun run(rendererOf(state), FRAME_W, FRAME_H, "vh-game-frame-bench");
    BattleLoad::strengthenWall();
    if (!run.isStarted() || !run.openBattle(STAGE)) {
        state.SkipWithError("the battle did not open (see the log above)");
        return;
    }
    run.frames(WARM_UP_FRAMES);
    MainGameScene* battle = run.battle();
    BattleLoad load;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BattleCheck::whileRunning(state, battle, frames)) {
            break;
        }
        load.topUp(battle);
        state.ResumeTiming();
        run.frames(1);
        ++frames;
    }
    BattleCheck::finish(state, battle, frames);
    state.counters["monsters"] = static_cast<double>(battle->getMonsterGroup()->getMonList().size());
    state.counters["batches"] = vh::Director::getInstance()->getRenderer()->getLastFrameBatchCount();
}

void BM_OpenBattle(benchmark::State& state) {
    bool opened = true;
    std::string how;
    for (auto _ : state) {
        GameRun run(rendererOf(state), FRAME_W, FRAME_H, "vh-open-battle-bench");
        const double seconds = run.isStarted() ? run.openBattleFromMap(STAGE) : -1;
        how = BattleCheck::describe(run.battle());
        if (seconds < 0 || run.battle()->getPhase() != BattlePhase::CHOOSING) {
            opened = false;
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (!opened) {
        state.SkipWithError(("no battle waiting for its start opened: " + how).c_str());
        return;
    }
    state.SetLabel("battle " + how);
}

BENCHMARK(BM_GameBattleFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(FRAMES_TIMED)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenBattle)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
