// One battle frame under load: 80 live monsters of every kind spread over the field and 30 arrows in
// flight, on the headless engine (null renderer, virtual time) and the generated resources. Between
// timed frames the field is topped up again, so every frame sees the same load.
//   BM_BattleUpdate       the battle scene's own update (clock, wall, monsters, waves, arrows, bow,
//                         effects); the rest of the engine's frame runs untimed in between.
//   BM_BattleEngineFrame  the engine's whole frame around it: the trails' particles, actions and the
//                         draw walk (with the null renderer, which draws nothing).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BattleCheck.h"
#include "BattleLoad.h"
#include "BenchEngine.h"
#include "ScratchPath.h"
#include "battle/ArrowGroup.h"
#include "battle/MainGameScene.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Wall.h"
#include "core/Game.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/NullRenderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

namespace {

constexpr int FRAME_MS = 16;
constexpr int LEVEL = 30;
constexpr int FRAMES_TIMED = 2000;  // 32 s of game time per repetition

// A level-30 battle on the headless engine, started and running, with a sturdy wall. With
// `engineDrivesBattle` false the engine's frame leaves the battle's update out and the benchmark calls it
// itself.
class BattleWorld {
    BenchEngine engine;  // first in, last out: the game objects live inside it

  public:
    explicit BattleWorld(bool engineDrivesBattle)
        : engine(std::make_unique<vh::NullRenderer>(), 1024, 768, (scratchPath("vh-battle-bench")).string()),
          wholeFrame(engineDrivesBattle) {
        vh::Director* director = vh::Director::getInstance();
        Game::appStart();
        VisRect::lazyInit();
        Param::stage = LEVEL;
        BattleLoad::strengthenWall();
        vh::Scene* scene = MainGameScene::createScene();
        battle = static_cast<MainGameScene*>(scene->getChildren().front());
        director->runWithScene(scene);
        director->mainLoop();
        battle->gamestart();  // as the spell-selection window's start button does
        if (!wholeFrame) {
            battle->unscheduleUpdate();
        }
    }

    ~BattleWorld() {
        vh::AutoreleasePool::getInstance()->clear();
        Game::appEnd();
    }

    // Back to the full load; without the engine driving the battle, the engine's frame runs here,
    // untimed.
    void topUp() {
        load.topUp(battle);
        if (!wholeFrame) {
            vh::Director::getInstance()->mainLoop();
        }
    }

    // One timed frame.
    void frame() {
        vh::TimeOfDay::advance(FRAME_MS);
        if (wholeFrame) {
            vh::Director::getInstance()->mainLoop();
        } else {
            battle->update(FRAME_MS / 1000.0f);
        }
    }

    MainGameScene* battle = nullptr;  // plain link; the running scene owns it

  private:
    bool wholeFrame;
    BattleLoad load;
};

void runBattle(benchmark::State& state, bool wholeFrame) {
    BattleWorld world(wholeFrame);
    for (int i = 0; i < 10; ++i) {
        world.topUp();
        world.frame();
    }
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BattleCheck::whileRunning(state, world.battle, frames)) {
            break;
        }
        world.topUp();
        state.ResumeTiming();
        world.frame();
        ++frames;
    }
    BattleCheck::finish(state, world.battle, frames);
    state.counters["monsters"] = static_cast<double>(world.battle->getMonsterGroup()->getMonList().size());
}
void BM_BattleUpdate(benchmark::State& state) {
    runBattle(state, false);
}
void BM_BattleEngineFrame(benchmark::State& state) {
    runBattle(state, true);
}
BENCHMARK(BM_BattleUpdate)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(FRAMES_TIMED)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleEngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(FRAMES_TIMED)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
