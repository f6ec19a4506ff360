// Settings-store writes as the game makes them: one `GameSaveManage::setIntSave` (a set and a flush,
// durable when it returns) into a store in a real folder on disk. Reports writes per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ScratchPath.h"
#include "core/GameSaveManage.h"
#include "vh/platform/UserDefault.h"

namespace {

void BM_SaveWriteDurable(benchmark::State& state) {
    const std::filesystem::path saveDir = scratchPath("vh-store-write-bench");
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    vh::UserDefault::open((saveDir / "settings.sqlite").string());
    GameSaveManage* save = GameSaveManage::getInstance();
    int gold = 0;
    for (auto _ : state) {
        save->setIntSave(SAVE_GOLD, ++gold);
    }
    state.counters["writesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    GameSaveManage::deleteInstance();
    vh::UserDefault::close();
    std::filesystem::remove_all(saveDir);
}

}  // namespace

BENCHMARK(BM_SaveWriteDurable)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
