// The peak memory of a whole battle as a player's machine holds it: `volleyhold --headless --renderer
// software --window 800x600 --seed 1` in a fresh save folder, the title, a battle opened at the stage
// (the argument), the built-in player on, 120 s of game time, quit. The figure is the child's peak
// resident set (getrusage through wait4), in the counter peakRssMB (MiB); the time is the whole run.
//   BM_BattlePeakMemory/240/0  the software renderer at 800 x 600 (textures stored at its scale)
//   BM_BattlePeakMemory/240/1  the null renderer: what the game holds besides texture pixels

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "BattleScriptFolder.h"
#include "QuietChild.h"

namespace {

constexpr long BATTLE_MS = 120000;  // game time played
constexpr double KIB_PER_MIB = 1024.0;

// Runs the executable with `arguments`, output thrown away; its peak resident set in KiB, or -1 when
// it could not run or did not exit cleanly.
long peakKibOf(const std::vector<std::string>& arguments) {
    const pid_t child = spawnQuietChild(arguments);
    if (child < 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void BM_BattlePeakMemory(benchmark::State& state) {
    const auto stage = static_cast<int>(state.range(0));
    const char* renderer = state.range(1) == 0 ? "software" : "null";
    const BattleScriptFolder folder("vh-battle-memory-bench", stage, BATTLE_MS);
    long peakKib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.emptySave();
        state.ResumeTiming();
        const long kib =
            peakKibOf({VH_BENCH_VOLLEYHOLD, "--headless", "--renderer", renderer, "--window", "800x600",
                       "--seed", "1", "--save-dir", folder.save(), "--script", folder.script()});
        if (kib < 0) {
            peakKib = -1;
            break;
        }
        peakKib = std::max(peakKib, kib);
    }
    if (peakKib < 0) {
        state.SkipWithError("volleyhold did not finish the battle");
        return;
    }
    state.counters["peakRssMB"] = static_cast<double>(peakKib) / KIB_PER_MIB;
}

BENCHMARK(BM_BattlePeakMemory)
    ->Args({240, 0})
    ->Args({240, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
