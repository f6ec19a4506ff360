// The whole balance campaign, as `volleyhold-balance --campaign 1..240 --seed 1` plays it, on one core:
// this program pins itself to the first core it may run on before it starts the balance program, which
// inherits that (its battle workers too). The time is the run's whole wall clock. The figure is refused
// when the run fails or its CSV differs from docs/balance/campaign.csv: a faster campaign must play the
// same battles. The label gives the battles played.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QuietChild.h"

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps this process, and what it starts, on one core while it lives; the old mask comes back after.
class OneCore {
  public:
    OneCore() {
        _pinned = sched_getaffinity(0, sizeof _allowed, &_allowed) == 0;
        if (!_pinned) {
            return;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &_allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        _pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCore() {
        if (_pinned) {
            sched_setaffinity(0, sizeof _allowed, &_allowed);
        }
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

    bool pinned() const { return _pinned; }

  private:
    cpu_set_t _allowed{};
    bool _pinned = false;
};

void BM_Campaign(benchmark::State& state) {
    char pattern[] = "/tmp/vh-campaign-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::filesystem::path report = folder / "report";
    const std::string range = "1.." + std::to_string(state.range(0));
    bool ran = true;
    bool pinned = true;
    for (auto _ : state) {
        OneCore core;
        pinned = core.pinned() && pinned;
        ran = runQuietChild(
                  {VH_BENCH_BALANCE, "--campaign", range, "--seed", "1", "--report", report.string()}) == 0 &&
              ran;
    }
    const std::string csv = readWhole(report / "campaign.csv");
    const std::string committed =
        readWhole(std::filesystem::path(VH_BENCH_SOURCE_DIR) / "../docs/balance/campaign.csv");
    std::filesystem::remove_all(folder);
    const auto battles = std::count(csv.begin(), csv.end(), '\n') - 1;
    if (!pinned) {
        state.SkipWithError("could not keep the run on one core");
    } else if (!ran) {
        state.SkipWithError("volleyhold-balance did not finish the campaign");
    } else if (state.range(0) == 240 && csv != committed) {
        state.SkipWithError("the campaign's CSV differs from docs/balance/campaign.csv");
    }
    state.counters["battles"] = static_cast<double>(battles);
    state.SetLabel("stages " + range + ", " + std::to_string(battles) + " battles, one core");
}

BENCHMARK(BM_Campaign)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
