// Start-up: the time from nothing to the game's first frame, as the headless shell starts it (settings
// store opened in an empty save folder, resource root set, the automation core initialised with the
// game's application object, one frame run), and the process's peak resident memory (VmHWM) as the
// counter "peakRssMB". Each iteration tears the game down again, untimed, so every start is a first run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameApplication.h"
#include "core/ParticleManager.h"
#include "vh/base/Log.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/SpriteFrameCache.h"

namespace {

// Peak resident set size of this process so far, MB; 0 when /proc cannot tell.
double peakRssMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kB = 0;
            status >> kB;
            return kB / 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "vh-startup-bench";
    // The game's info lines would drown the report; warnings and errors still show.
    vh::Log::setSink([](vh::LogLevel level, const std::string& line) {
        if (level == vh::LogLevel::WARN || level == vh::LogLevel::ERROR) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
    vh::AppRunner::Options options;
    options.headless = true;
    bool started = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        state.ResumeTiming();

        vh::UserDefault::open((saveDir / "settings.sqlite").string());
        vh::FileUtils* files = vh::FileUtils::getInstance();
        files->setResourceRoot(VH_BENCH_RESOURCES_DIR);
        files->setWritablePath(saveDir.string());
        auto game = std::make_unique<GameApplication>();
        vh::AppRunner runner;
        started = runner.init(*game, options) && started;
        runner.runFrame();

        state.PauseTiming();
        runner.shutdown();
        game.reset();
        vh::SpriteFrameCache::destroyInstance();
        ParticleManager::deleteInstance();
        vh::UserDefault::close();
        vh::FileUtils::destroyInstance();
        state.ResumeTiming();
    }
    vh::Log::resetSink();
    std::filesystem::remove_all(saveDir);
    if (!started) {
        state.SkipWithError("the game did not start (see the log above)");
    }
    state.counters["peakRssMB"] = peakRssMB();
}

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
