// Start-up: the time from nothing to the game's first frame, as the headless shell starts it (settings
// store opened in an empty save folder, resource root set, the automation core initialised with the
// game's application object, one frame run), and the process's peak resident memory (VmHWM) as the
// counters "peakRssMiB" (1024 x 1024 bytes) and "peakRssMB" (1000 x 1000 bytes); and the time from nothing to
// the title screen (BM_StartToTitle). Each iteration tears the game down again, untimed, so every start is a
// first run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SceneManage/SceneManage.h"
#include "ScratchPath.h"
#include "core/GameApplication.h"
#include "core/ParticleManager.h"
#include "vh/base/Log.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/SpriteFrameCache.h"

namespace {

// Peak resident set size of this process so far, bytes; 0 when /proc cannot tell.
double peakRssBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;  // /proc writes "kB" for KiB
            status >> kib;
            return kib * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

void countPeakMemory(benchmark::State& state) {
    const double bytes = peakRssBytes();
    state.counters["peakRssMiB"] = bytes / (1024.0 * 1024.0);
    state.counters["peakRssMB"] = bytes / (1000.0 * 1000.0);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path saveDir = scratchPath("vh-startup-bench");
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
    countPeakMemory(state);
}

// Start to the title screen taking touches: launch as above, then frames until the start-up loading
// screen has had all 28 textures answered and the title is running, with the software renderer
// drawing every frame (800 x 600). Counter "loadingShare": the part of that time spent on frames
// while the loading screen was up (texture decoding and upload, the sound preload at its end).
void BM_StartToTitle(benchmark::State& state) {
    const std::filesystem::path saveDir = scratchPath("vh-title-bench");
    vh::Log::setSink([](vh::LogLevel level, const std::string& line) {
        if (level == vh::LogLevel::WARN || level == vh::LogLevel::ERROR) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
    vh::AppRunner::Options options;
    options.headless = true;
    options.renderer = vh::AppRunner::RendererChoice::SOFTWARE;
    bool reached = true;
    double loadingSeconds = 0;
    double totalSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        vh::UserDefault::open((saveDir / "settings.sqlite").string());
        vh::FileUtils* files = vh::FileUtils::getInstance();
        files->setResourceRoot(VH_BENCH_RESOURCES_DIR);
        files->setWritablePath(saveDir.string());
        auto game = std::make_unique<GameApplication>();
        vh::AppRunner runner;
        reached = runner.init(*game, options) && reached;
        const auto loadingStart = std::chrono::steady_clock::now();
        int frames = 0;
        while (SceneManage::getInstance()->getCurrentScene() != SCENE_COVER && frames < 600) {
            runner.runFrame();
            ++frames;
        }
        const auto loadingEnd = std::chrono::steady_clock::now();
        runner.runFrame();  // the title enters and draws its first frame
        const auto end = std::chrono::steady_clock::now();
        reached = reached && SceneManage::getInstance()->getCurrentScene() == SCENE_COVER;
        loadingSeconds += std::chrono::duration<double>(loadingEnd - loadingStart).count();
        totalSeconds += std::chrono::duration<double>(end - start).count();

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
    if (!reached) {
        state.SkipWithError("the title screen was not reached (see the log above)");
    }
    state.counters["loadingShare"] = totalSeconds > 0 ? loadingSeconds / totalSeconds : 0;
    countPeakMemory(state);
}

BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
