// The first battle of a run opened as a player does (GameFrameBench's BM_OpenBattle: from the frame that
// taps the level-30 tile on the world map, through the battle loading screen, to the end of the
// battle's first drawn frame), with the pictures cache holding what an earlier run decoded: one untimed
// opening fills a scratch cache folder, then every timed one starts a fresh run that reads it.
//   BM_OpenBattleCached/0  null renderer;  /1  software renderer, 800 x 600.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BattleCheck.h"
#include "GameRun.h"
#include "ScratchPath.h"
#include "vh/scene/PictureCache.h"

namespace {

constexpr int STAGE = 30;
constexpr int FRAME_W = 800;
constexpr int FRAME_H = 600;

// Opens the battle in a fresh run; its seconds, or negative when no battle waiting for its start opened
// (`how` then says how it stood).
double openOnce(vh::AppRunner::RendererChoice renderer, std::string& how) {
    GameRun run(renderer, FRAME_W, FRAME_H, "vh-open-battle-cached-bench");
    const double seconds = run.isStarted() ? run.openBattleFromMap(STAGE) : -1;
    how = BattleCheck::describe(run.battle());
    return seconds >= 0 && run.battle()->getPhase() == BattlePhase::CHOOSING ? seconds : -1;
}

void BM_OpenBattleCached(benchmark::State& state) {
    const auto renderer =
        state.range(0) == 0 ? vh::AppRunner::RendererChoice::NONE : vh::AppRunner::RendererChoice::SOFTWARE;
    const std::filesystem::path cache = scratchPath("vh-open-battle-pictures");
    std::filesystem::remove_all(cache);
    vh::PictureCache::setFolder(cache.string());
    std::string how;
    bool opened = openOnce(renderer, how) >= 0;
    for (auto _ : state) {
        const double seconds = opened ? openOnce(renderer, how) : -1;
        if (seconds < 0) {
            opened = false;
            break;
        }
        state.SetIterationTime(seconds);
    }
    vh::PictureCache::setFolder("");
    std::filesystem::remove_all(cache);
    if (!opened) {
        state.SkipWithError(("no battle waiting for its start opened: " + how).c_str());
        return;
    }
    state.SetLabel("battle " + how);
}

BENCHMARK(BM_OpenBattleCached)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
