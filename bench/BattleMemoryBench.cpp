// The peak memory of a whole battle as a player's machine holds it: `volleyhold --headless --renderer
// software --window 800x600 --seed 1`, the title, a battle opened at the stage (the first argument), the
// built-in player on, game time until the battle is over, a dump of the state, quit. Stage 240 is played
// from a save holding bench/late-stage-levels.txt (written, untimed, by a first run), which wins it. The
// figure is the child's peak resident set (getrusage through wait4) in the counter peakRssMiB (MiB,
// 1024 x 1024 bytes) and in peakRssMB (MB, 1000 x 1000 bytes); the time is the whole run. The label
// says how the battle ended; a battle that was not won is refused.
//   BM_BattlePeakMemory/240/0  the software renderer at 800 x 600 (textures stored at its scale)
//   BM_BattlePeakMemory/240/1  the null renderer: what the game holds besides texture pixels

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleScriptFolder.h"
#include "BattleStages.h"
#include "QuietChild.h"

namespace {

constexpr double BYTES_PER_KIB = 1024.0;
constexpr double BYTES_PER_MIB = 1024.0 * 1024.0;
constexpr double BYTES_PER_MB = 1000.0 * 1000.0;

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
    const BattleStages::Stage& stage = BattleStages::of(static_cast<int>(state.range(0)));
    const char* renderer = state.range(1) == 0 ? "software" : "null";
    const BattleScriptFolder folder("vh-battle-memory-bench", stage.number, stage.battleMs, stage.levels);
    long peakKib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool prepared = folder.prepareSave(VH_BENCH_VOLLEYHOLD);
        state.ResumeTiming();
        const long kib =
            prepared
                ? peakKibOf({VH_BENCH_VOLLEYHOLD, "--headless", "--renderer", renderer, "--window", "800x600",
                             "--seed", "1", "--save-dir", folder.save(), "--script", folder.script()})
                : -1;
        if (kib < 0) {
            peakKib = -1;
            break;
        }
        peakKib = std::max(peakKib, kib);
    }
    const BattleScriptFolder::Outcome outcome = folder.outcome();
    state.SetLabel("battle " + outcome.describe());
    if (peakKib < 0) {
        state.SkipWithError("volleyhold did not finish the battle");
        return;
    }
    if (!outcome.won) {
        state.SkipWithError(("the battle was not won: " + outcome.describe()).c_str());
        return;
    }
    const double bytes = static_cast<double>(peakKib) * BYTES_PER_KIB;
    state.counters["peakRssMiB"] = bytes / BYTES_PER_MIB;
    state.counters["peakRssMB"] = bytes / BYTES_PER_MB;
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
