// One engine frame of a battle at stage 100000 right after its first formation arrived: 14287
// monsters asked for at once (a row of ranks of four, 1.5 s apart), nearly all of them still waiting
// at the right edge, off screen. Headless engine, virtual time, generated resources.
//   BM_HugeStageFrameSoftware  with the software renderer (offscreen SDL surface), where every
//                              monster that is drawn costs its sprites.
//   BM_HugeStageFrameNull      with the null renderer: the update and the draw walk alone.
// The frame cost should not grow with the number of monsters waiting.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "BenchEngine.h"
#include "ScratchPath.h"
#include "battle/Formation.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterGroup.h"
#include "core/Game.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/NullRenderer.h"
#include "vh/render/SDLRenderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

namespace {

constexpr int STAGE = 100000;
constexpr int FIRST_FORMATION = (STAGE + 3) / 7 + 1;  // MissionData: section 1, formation 1
constexpr int MOUSE = 0;
constexpr int FRAME_MS = 16;
constexpr int FRAME_W = 1024;
constexpr int FRAME_H = 768;

class HugeStageWorld {
    BenchEngine engine;  // first in, last out: the game objects live inside it

  public:
    explicit HugeStageWorld(std::unique_ptr<vh::Renderer> renderer)
        : engine(std::move(renderer), FRAME_W, FRAME_H, (scratchPath("vh-huge-stage-bench")).string()) {
        vh::Director* director = vh::Director::getInstance();
        Game::appStart();
        VisRect::lazyInit();
        Param::stage = STAGE;
        // A wall that holds for the whole run.
        ItemLevel::initLevel(ItemLevel::WALL, 100000);
        vh::Scene* scene = MainGameScene::createScene();
        battle = static_cast<MainGameScene*>(scene->getChildren().front());
        director->runWithScene(scene);
        director->mainLoop();
        battle->gamestart();  // as the start window's button does
        frame();              // the battle start's clearing of the field
        MonsterGroup* group = battle->getMonsterGroup();
        formation = Formation::create(group);
        formation->retain();
        formation->oneRowForm(FIRST_FORMATION, MOUSE, 0);
    }

    ~HugeStageWorld() {
        formation->release();
        vh::AutoreleasePool::getInstance()->clear();
        Game::appEnd();
    }

    void frame() {
        vh::TimeOfDay::advance(FRAME_MS);
        vh::Director::getInstance()->mainLoop();
    }

    MainGameScene* battle = nullptr;  // plain link; the running scene owns it

  private:
    Formation* formation = nullptr;  // owning one reference
};

void runHugeStage(benchmark::State& state, std::unique_ptr<vh::Renderer> renderer) {
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    HugeStageWorld world(std::move(renderer));
    world.frame();
    for (auto _ : state) {
        world.frame();
    }
    state.counters["monsters"] = static_cast<double>(world.battle->getMonsterGroup()->getMonList().size());
    state.counters["gameMs"] = Game::getGameTime();
}

void BM_HugeStageFrameSoftware(benchmark::State& state) {
    runHugeStage(state, vh::SDLRenderer::createOffscreen(FRAME_W, FRAME_H));
}

void BM_HugeStageFrameNull(benchmark::State& state) {
    runHugeStage(state, std::make_unique<vh::NullRenderer>(vh::Size(FRAME_W, FRAME_H)));
}

// A few iterations: before the fix one software frame takes most of a second.
BENCHMARK(BM_HugeStageFrameSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HugeStageFrameNull)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
