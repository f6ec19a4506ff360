// One whole headless battle, as `volleyhold --headless --renderer null --seed 1 --script FILE` plays it:
// start-up, the title, the battle opened at the stage (the argument), the built-in player on, game time
// until the battle is over, a dump of the state, quit. The time is the process's whole run, wall clock.
// Stage 1 starts from a fresh save; stage 240 from a save holding bench/late-stage-levels.txt (written,
// untimed, by a first run as the sweep does), which wins it. The label says how the battle ended; a
// battle that was not won is refused.

#include <benchmark/benchmark.h>

#include <string>

#include "BattleScriptFolder.h"
#include "BattleStages.h"

namespace {

void BM_HeadlessBattle(benchmark::State& state) {
    const BattleStages::Stage& stage = BattleStages::of(static_cast<int>(state.range(0)));
    const BattleScriptFolder folder("vh-headless-battle-bench", stage.number, stage.battleMs, stage.levels);
    bool ran = true;
    for (auto _ : state) {
        state.PauseTiming();
        ran = folder.prepareSave(VH_BENCH_VOLLEYHOLD) && ran;
        state.ResumeTiming();
        ran = runQuietChild({VH_BENCH_VOLLEYHOLD, "--headless", "--renderer", "null", "--seed", "1",
                             "--save-dir", folder.save(), "--script", folder.script()}) == 0 &&
              ran;
    }
    const BattleScriptFolder::Outcome outcome = folder.outcome();
    if (!ran) {
        state.SkipWithError("volleyhold did not finish the battle");
    } else if (!outcome.won) {
        state.SkipWithError(("the battle was not won: " + outcome.describe()).c_str());
    }
    state.SetLabel("battle " + outcome.describe());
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
