// What the software renderer's drawing is worth against handing SDL the same triangles. One frame of
// a level-30 battle in full swing at 800 x 600 (a steady frame as GameFrameBench's: the built-in player,
// 80 monsters, 30 arrows, after 300 frames under that load) is recorded as the draws the scene tree asks for:
// texture, blend, vertices and indices in output pixels. The recording is then drawn again and again:
//   BM_RecordedFrameRenderer     through the game's SDL renderer (blits, opaque copies, batches)
//   BM_RecordedFrameRawGeometry  with plain SDL_RenderGeometry on a software renderer of its own, one
//                                call per run of draws with the same texture and blend, from the same
//                                stored pixels
// Only the drawing is timed: begin, the draws, present.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "BattleCheck.h"
#include "BattleLoad.h"
#include "GameRun.h"
#include "vh/platform/GLView.h"
#include "vh/render/Image.h"
#include "vh/render/Renderer.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"

namespace {

constexpr int STAGE = 30;
constexpr int WARM_UP_FRAMES = 900;  // 14.4 s of game time: the first waves are out, the player shoots
// Frames under the full load before the recording, so the field holds what a steady frame of
// GameFrameBench draws (every topped-up monster walked in, its trails and marks out).
constexpr int LOADED_FRAMES = 300;
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

struct RecordedDraw {
    vh::Texture2D* texture;  // plain link; the battle holds it while the recording is replayed
    vh::BlendMode blend;
    std::vector<vh::Vertex> vertices;
    std::vector<uint16_t> indices;
};

// Keeps every draw of one frame instead of drawing it.
class DrawRecorder : public vh::Renderer {
  public:
    std::vector<RecordedDraw> draws;

    void beginFrame(const vh::Color4B&) override { draws.clear(); }
    void drawTriangles(vh::Texture2D* texture, const vh::Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, vh::BlendMode blend) override {
        draws.push_back({texture, blend, std::vector<vh::Vertex>(vertices, vertices + vertexCount),
                         std::vector<uint16_t>(indices, indices + indexCount)});
    }
    void endFrame() override {}
    bool readPixels(vh::Image&) override { return false; }
    vh::Texture2D* createTexture(const vh::Image&) override { return nullptr; }
    vh::Size getOutputSize() const override { return {FRAME_W, FRAME_H}; }

  protected:
    void destroyTextureHandle(void*) override {}
};

// The battle's frame as the director would draw it, recorded.
std::vector<RecordedDraw> recordFrame() {
    vh::Director* director = vh::Director::getInstance();
    const vh::AffineTransform root = director->getOpenGLView()->getDesignToPixelTransform();
    DrawRecorder recorder;
    recorder.beginFrame(vh::Color4B::BLACK);
    director->getRunningScene()->visit(recorder, root);
    if (vh::Node* notification = director->getNotificationNode()) {
        notification->visit(recorder, root);
    }
    return std::move(recorder.draws);
}

// A battle in full swing with its frame recorded; no draws when it did not open. Made once for every
// repetition of both benchmarks (the warm-up takes seconds).
struct RecordedBattle {
    static RecordedBattle& shared() {
        static RecordedBattle battle;
        return battle;
    }

    GameRun run{vh::AppRunner::RendererChoice::SOFTWARE, FRAME_W, FRAME_H, "vh-raw-geometry-bench"};
    std::vector<RecordedDraw> draws;

    RecordedBattle() {
        BattleLoad::strengthenWall();
        if (!run.isStarted() || !run.openBattle(STAGE)) {
            return;
        }
        run.frames(WARM_UP_FRAMES);
        BattleLoad load;
        for (int i = 0; i < LOADED_FRAMES; ++i) {
            load.topUp(run.battle());
            run.frames(1);
        }
        load.topUp(run.battle());
        if (BattleCheck::isRunning(run.battle())) {
            draws = recordFrame();
        }
    }

    // How the battle stood when its frame was recorded.
    std::string describe() { return BattleCheck::describe(run.battle()); }
};

void BM_RecordedFrameRenderer(benchmark::State& state) {
    RecordedBattle& battle = RecordedBattle::shared();
    if (battle.draws.empty()) {
        state.SkipWithError(("no frame of a running battle was recorded: " + battle.describe()).c_str());
        return;
    }
    vh::Renderer* renderer = vh::Director::getInstance()->getRenderer();
    for (auto _ : state) {
        renderer->beginFrame(vh::Color4B::BLACK);
        for (const RecordedDraw& d : battle.draws) {
            renderer->drawTriangles(d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                                    d.indices.data(), static_cast<int>(d.indices.size()), d.blend);
        }
        renderer->endFrame();
    }
    state.counters["draws"] = static_cast<double>(battle.draws.size());
    state.counters["batches"] = renderer->getLastFrameBatchCount();
    state.SetLabel("recorded while the battle was running");
}

// A plain SDL software renderer on an off-screen surface, with copies of the recorded textures.
class RawSoftwareTarget {
  public:
    RawSoftwareTarget() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, FRAME_W, FRAME_H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~RawSoftwareTarget() {
        for (auto& [texture, copy] : copies) {
            SDL_DestroyTexture(copy);
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(surface);
    }
    RawSoftwareTarget(const RawSoftwareTarget&) = delete;
    RawSoftwareTarget& operator=(const RawSoftwareTarget&) = delete;

    // The copy of `texture`'s stored pixels (read from the game renderer's streaming texture); null
    // for flat colour.
    SDL_Texture* copyOf(vh::Texture2D* texture) {
        if (!texture) {
            return nullptr;
        }
        auto found = copies.find(texture);
        if (found != copies.end()) {
            return found->second;
        }
        auto* original = static_cast<SDL_Texture*>(texture->getBackendHandle());
        void* pixels = nullptr;
        int pitch = 0;
        SDL_Texture* copy = nullptr;
        if (original && SDL_LockTexture(original, nullptr, &pixels, &pitch) == 0) {
            copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     texture->getPixelsWide(), texture->getPixelsHigh());
            SDL_UpdateTexture(copy, nullptr, pixels, pitch);
            SDL_UnlockTexture(original);
        }
        copies.emplace(texture, copy);
        return copy;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

  private:
    std::map<vh::Texture2D*, SDL_Texture*> copies;
};

// One run of recorded draws with the same texture and blend, ready for one SDL_RenderGeometry call.
struct GeometryBatch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::vector<GeometryBatch> batchesOf(const std::vector<RecordedDraw>& draws, RawSoftwareTarget& target) {
    std::vector<GeometryBatch> batches;
    for (const RecordedDraw& d : draws) {
        SDL_Texture* texture = target.copyOf(d.texture);
        const SDL_BlendMode blend =
            d.blend == vh::BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (batches.empty() || batches.back().texture != texture || batches.back().blend != blend) {
            batches.push_back({texture, blend, {}, {}});
        }
        GeometryBatch& batch = batches.back();
        const int base = static_cast<int>(batch.vertices.size());
        for (const vh::Vertex& v : d.vertices) {
            batch.vertices.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        }
        for (uint16_t index : d.indices) {
            batch.indices.push_back(base + index);
        }
    }
    return batches;
}

void BM_RecordedFrameRawGeometry(benchmark::State& state) {
    RecordedBattle& battle = RecordedBattle::shared();
    RawSoftwareTarget target;
    if (battle.draws.empty()) {
        state.SkipWithError(("no frame of a running battle was recorded: " + battle.describe()).c_str());
        return;
    }
    if (!target.renderer) {
        state.SkipWithError("SDL refused a software renderer");
        return;
    }
    const std::vector<GeometryBatch> batches = batchesOf(battle.draws, target);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const GeometryBatch& batch : batches) {
            if (batch.texture) {
                SDL_SetTextureBlendMode(batch.texture, batch.blend);
            } else {
                SDL_SetRenderDrawBlendMode(target.renderer, batch.blend);
            }
            SDL_RenderGeometry(target.renderer, batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
        SDL_RenderPresent(target.renderer);
    }
    state.counters["draws"] = static_cast<double>(battle.draws.size());
    state.counters["batches"] = static_cast<double>(batches.size());
    state.SetLabel("recorded while the battle was running");
}

BENCHMARK(BM_RecordedFrameRenderer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordedFrameRawGeometry)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
