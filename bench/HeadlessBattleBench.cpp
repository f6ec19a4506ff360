// One whole headless battle, as `volleyhold --headless --renderer null --seed 1 --script FILE` plays it
// in a fresh save folder: start-up, the title, the battle opened at the stage (the argument), the
// built-in player on, 120 s of game time (7500 frames of 16 ms), quit. The time is the process's whole
// run, wall clock.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "BattleScriptFolder.h"
#include "QuietChild.h"

namespace {

constexpr long BATTLE_MS = 120000;  // game time played

// Runs the executable with `arguments`, output thrown away; its exit status, or -1.
int runQuietly(const std::vector<std::string>& arguments) {
    const pid_t child = spawnQuietChild(arguments);
    if (child < 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void BM_HeadlessBattle(benchmark::State& state) {
    const auto stage = static_cast<int>(state.range(0));
    const BattleScriptFolder folder("vh-headless-battle-bench", stage, BATTLE_MS);
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.emptySave();
        state.ResumeTiming();
        status |= runQuietly({VH_BENCH_VOLLEYHOLD, "--headless", "--renderer", "null", "--seed", "1",
                              "--save-dir", folder.save(), "--script", folder.script()});
    }
    if (status != 0) {
        state.SkipWithError("volleyhold did not finish the battle");
    }
}

BENCHMARK(BM_HeadlessBattle)
    ->Arg(1)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
