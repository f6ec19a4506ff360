// The game's own frames, through the automation core with the game's application object (GameRun.h):
// its renderer and linear filtering, the built-in player's touches while it aims and casts, the waves'
// spawns, the arrows' trail particles, coin marks, sounds through the silent backend.
//   BM_GameBattleFrame/0  one whole engine frame of a level-30 battle in full swing, null renderer
//   BM_GameBattleFrame/1  the same frame drawn by the software renderer into 800 x 600
//                         Between timed frames the field is topped up (untimed) to 80 live monsters and
//                         30 arrows, so every frame sees the same load.
//   BM_OpenBattle/0, /1   from the title to the first frame of a level-30 battle, with nothing of the
//                         battle cached (its textures and sheets are dropped, untimed, after each one).

#include <benchmark/benchmark.h>

#include "BattleLoad.h"
#include "GameRun.h"
#include "battle/ArrowGroup.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Wall.h"
#include "vh/platform/Random.h"
#include "vh/render/Renderer.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"

namespace {

constexpr int STAGE = 30;
constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time: the first waves are out, the player shoots
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

vh::AppRunner::RendererChoice rendererOf(const benchmark::State& state) {
    return state.range(0) == 0 ? vh::AppRunner::RendererChoice::NONE
                               : vh::AppRunner::RendererChoice::SOFTWARE;
}

void BM_GameBattleFrame(benchmark::State& state) {
    GameRun run(rendererOf(state), FRAME_W, FRAME_H, "vh-game-frame-bench");
    if (!run.isStarted() || !run.openBattle(STAGE)) {
        state.SkipWithError("the battle did not open (see the log above)");
        return;
    }
    run.frames(WARM_UP_FRAMES);
    MainGameScene* battle = run.battle();
    BattleLoad load;
    for (auto _ : state) {
        state.PauseTiming();
        load.topUp(battle);
        state.ResumeTiming();
        run.frames(1);
    }
    state.counters["monsters"] = static_cast<double>(battle->getMonsterGroup()->getMonList().size());
    state.counters["batches"] = vh::Director::getInstance()->getRenderer()->getLastFrameBatchCount();
}

void BM_OpenBattle(benchmark::State& state) {
    GameRun run(rendererOf(state), FRAME_W, FRAME_H, "vh-open-battle-bench");
    if (!run.isStarted()) {
        state.SkipWithError("the game did not start (see the log above)");
        return;
    }
    bool opened = true;
    for (auto _ : state) {
        opened = run.openBattle(STAGE) && opened;
        state.PauseTiming();
        run.leaveBattle();
        vh::SpriteFrameCache::getInstance()->removeSpriteFrames();
        vh::Director::getInstance()->getTextureCache()->removeAllTextures();
        state.ResumeTiming();
    }
    if (!opened) {
        state.SkipWithError("the battle did not open (see the log above)");
    }
}

BENCHMARK(BM_GameBattleFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenBattle)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
