// The draw cost of one battle-like frame with the generated battle art: the background, the wall, 80
// monsters (run frames of five sheets, mixed so that neighbours rarely share a texture), 30 arrows at
// slanted angles and 30 live particle bursts of "game_item.plist" at scale 0.5. Only the draw is timed
// (begin frame, walk the tree, present); the scene stands still between frames.
//   BM_DrawSoftware  SDL's software renderer into an off-screen 800 x 600 frame, as headless runs draw.
//   BM_DrawNull      the null renderer: the tree walk and vertex building alone.

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "core/ASprite.h"
#include "data/FrameRange.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/particle/ParticleSystemQuad.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/NullRenderer.h"
#include "vh/render/SDLRenderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"

namespace {

constexpr int FRAME_W = 800;  // output pixels
constexpr int FRAME_H = 600;
constexpr int MONSTERS = 80;
constexpr int ARROWS = 30;
constexpr int BURSTS = 30;
constexpr float BURST_SCALE = 0.5f;
// The first frame has no time step; the next three (48 ms) see each burst emit all its particles
// (0.04 s at 200 a second) and none die yet (they live 0.22 s or more).
constexpr int WARM_UP_FRAMES = 4;
constexpr int FRAME_MS = 16;

struct Sheet {
    const char* prefix;  // frames are "<prefix>Run01.png" ...
    int runFrames;
};
constexpr Sheet SHEETS[] = {
    {"wolf", 12}, {"pig", 10}, {"axeSoldier", 9}, {"knifeSoldier", 9}, {"shieldSoldier", 10},
};
constexpr const char* ARROW_IMAGES[] = {"arrow00Strength01.png", "arrow01WindAgility01.png",
                                        "arrow02Charge01.png"};

float between(float low, float high) {
    return low + static_cast<float>(vh::random01()) * (high - low);
}

std::string runFrameName(const Sheet& sheet, int frame) {
    const int number = frame % sheet.runFrames + 1;
    return FrameRange{std::string(sheet.prefix) + "Run", number, number}.getNames().front();
}

// The headless engine with `renderer`, the battle art in one running scene, warmed up.
class DrawWorld {
    BenchEngine engine;  // first in, last out: the scene lives inside it

  public:
    explicit DrawWorld(std::unique_ptr<vh::Renderer> renderer)
        : engine(std::move(renderer), FRAME_W, FRAME_H) {
        vh::Director* director = vh::Director::getInstance();
        ASprite::createInstance();
        scene = vh::Scene::create();
        buildBattle();
        director->runWithScene(scene);
        for (int i = 0; i < WARM_UP_FRAMES; ++i) {
            vh::TimeOfDay::advance(FRAME_MS);
            director->mainLoop();
        }
    }

    ~DrawWorld() {
        vh::AutoreleasePool::getInstance()->clear();
        ASprite::deleteInstance();
    }

    // One frame's draw, as the director does it.
    void draw() {
        vh::Director* director = vh::Director::getInstance();
        vh::Renderer* renderer = director->getRenderer();
        renderer->beginFrame(vh::Color4B::BLACK);
        scene->visit(*renderer, director->getOpenGLView()->getDesignToPixelTransform());
        renderer->endFrame();
    }

    // The first image the art lacks, or "" when the scene is whole.
    const std::string& missingImage() const { return missing; }

    int particleCount() const {
        int count = 0;
        for (const vh::ParticleSystemQuad* burst : bursts) {
            count += burst->getParticleCount();
        }
        return count;
    }

  private:
    // The image `name` at `position` (design units) on the scene; null when the art lacks it.
    vh::Sprite* addSprite(const std::string& name, const vh::Vec2& position) {
        vh::Sprite* sprite = ASprite::create(name);
        if (!sprite) {
            if (missing.empty()) {
                missing = name;
            }
            return nullptr;
        }
        sprite->setPosition(position);
        scene->addChild(sprite);
        return sprite;
    }

    void buildBattle() {
        addSprite("maingamebg0.jpg", vh::Vec2(512, 384));
        if (vh::Sprite* wall = addSprite("maingamebg0break1.png", vh::Vec2(0, 384))) {
            wall->setAnchorPoint(vh::Vec2(0, 0.5f));
        }
        constexpr int sheetCount = static_cast<int>(std::size(SHEETS));
        for (int i = 0; i < MONSTERS; ++i) {
            addSprite(runFrameName(SHEETS[i % sheetCount], i / sheetCount),
                      vh::Vec2(between(300, 1000), between(100, 600)));
        }
        for (int i = 0; i < ARROWS; ++i) {
            const vh::Vec2 position(between(250, 900), between(150, 650));
            if (vh::Sprite* arrow = addSprite(ARROW_IMAGES[i % std::size(ARROW_IMAGES)], position)) {
                arrow->setRotation(between(-25, 25));
            }
        }
        const vh::ValueMap description = vh::FileUtils::getInstance()->getValueMapFromFile("game_item.plist");
        for (int i = 0; i < BURSTS; ++i) {
            vh::ParticleSystemQuad* burst = vh::ParticleSystemQuad::create(description);
            burst->setScale(BURST_SCALE);
            burst->setPosition(between(250, 1000), between(100, 650));
            scene->addChild(burst);
            bursts[i] = burst;
        }
    }

    std::string missing;
    vh::Scene* scene = nullptr;                   // retained by the director
    vh::ParticleSystemQuad* bursts[BURSTS] = {};  // children of the scene
};

void runDraw(benchmark::State& state, std::unique_ptr<vh::Renderer> renderer) {
    DrawWorld world(std::move(renderer));
    if (!world.missingImage().empty()) {
        state.SkipWithError(("battle art lacks " + world.missingImage()).c_str());
        return;
    }
    for (auto _ : state) {
        world.draw();
    }
    state.counters["batches"] = vh::Director::getInstance()->getRenderer()->getLastFrameBatchCount();
    state.counters["particles"] = world.particleCount();
}

void BM_DrawSoftware(benchmark::State& state) {
    std::unique_ptr<vh::Renderer> renderer = vh::SDLRenderer::createOffscreen(FRAME_W, FRAME_H);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    runDraw(state, std::move(renderer));
}

void BM_DrawNull(benchmark::State& state) {
    runDraw(state, std::make_unique<vh::NullRenderer>(vh::Size(FRAME_W, FRAME_H)));
}

BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawNull)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
