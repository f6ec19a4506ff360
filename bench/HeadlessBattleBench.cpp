// One whole headless battle, as `volleyhold --headless --renderer null --seed 1 --script FILE` plays it
// in a fresh save folder: start-up, the title, the battle opened at the stage (the argument), the
// built-in player on, 120 s of game time (7500 frames of 16 ms), quit. The time is the process's whole
// run, wall clock.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vh-headless-battle-bench";
    const std::filesystem::path script = folder / "battle.txt";
    const std::filesystem::path save = folder / "save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(script) << "scene 1\nparam stage " << stage << "\nscene 5\nautoplay on\nwait " << BATTLE_MS
                          << "\nquit\n";
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(save);
        state.ResumeTiming();
        status |= runQuietly({VH_BENCH_VOLLEYHOLD, "--headless", "--renderer", "null", "--seed", "1",
                              "--save-dir", save.string(), "--script", script.string()});
    }
    std::filesystem::remove_all(folder);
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
