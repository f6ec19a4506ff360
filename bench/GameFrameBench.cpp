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

constexpr int LIVE_MONSTERS = 80;
constexpr int ARROWS_IN_FLIGHT = 30;
constexpr int KIND_COUNT = 12;
constexpr int STAGE = 30;
constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time: the first waves are out, the player shoots
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

vh::AppRunner::RendererChoice rendererOf(const benchmark::State& state) {
    return state.range(0) == 0 ? vh::AppRunner::RendererChoice::NONE
                               : vh::AppRunner::RendererChoice::SOFTWARE;
}

bool isLive(const Monster* monster) {
    const int status = monster->getStatus();
    return status >= static_cast<int>(Monster::Status::WALKING) &&
           status <= static_cast<int>(Monster::Status::STOMPING);
}

float randomX() {
    return static_cast<float>(300 + vh::random01() * 700);
}

// Back to the full load: new monsters over the right part of the field (those that reached the wall
// walked back), arrows in flight, a whole wall.
void topUp(MainGameScene* battle, int& nextKind) {
    MonsterGroup* group = battle->getMonsterGroup();
    int live = 0;
    for (Monster* monster : group->getMonList()) {
        if (isLive(monster)) {
            ++live;
            if (monster->getMonsterX() < 250) {
                monster->setMonsterPosition(randomX(), monster->getMonsterY());
            }
        }
    }
    for (; live < LIVE_MONSTERS; ++live) {
        Monster* monster = group->addMonster(nextKind++ % KIND_COUNT, 0, Monster::RANDOM_LANE);
        monster->setMonsterPosition(randomX(), monster->getMonsterY());
    }
    ArrowGroup* arrows = battle->getArrowGroup();
    while (static_cast<int>(arrows->getArrowList().size()) < ARROWS_IN_FLIGHT) {
        arrows->add(static_cast<float>(vh::random01() * 50 - 25));
    }
    Wall* wall = battle->getWall();
    if (wall->getLife() < wall->getFullLife() / 2) {
        wall->reset();
    }
}

void BM_GameBattleFrame(benchmark::State& state) {
    GameRun run(rendererOf(state), FRAME_W, FRAME_H, "vh-game-frame-bench");
    if (!run.isStarted() || !run.openBattle(STAGE)) {
        state.SkipWithError("the battle did not open (see the log above)");
        return;
    }
    run.frames(WARM_UP_FRAMES);
    MainGameScene* battle = run.battle();
    int nextKind = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(battle, nextKind);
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
