#pragma once

// The headless engine the benchmarks run on: virtual time, silent audio, a fixed seed, the generated
// resources behind the game's search paths, and a headless view of `frameW` x `frameH` pixels showing
// the 1024 x 768 design area at a fixed width. Construct it before the game objects and destroy it after
// them (a member declared first does both).

#include <filesystem>
#include <memory>
#include <string>

#include "core/SearchPaths.h"
#include "vh/audio/AudioEngine.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/platform/UserDefault.h"
#include "vh/render/Renderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/SpriteFrameCache.h"

class BenchEngine {
  public:
    static constexpr long START_MS = 1000000;  // virtual time of day at start
    static constexpr unsigned SEED = 7;

    // With a non-empty `saveDir` the settings store is opened there (the folder is made and, at the
    // end, removed).
    BenchEngine(std::unique_ptr<vh::Renderer> renderer, int frameW, int frameH,
                const std::string& saveDir = "")
        : saveFolder(saveDir) {
        vh::TimeOfDay::useVirtual(START_MS);
        vh::AudioEngine::useSilentBackend();
        vh::seedRandom(SEED);
        vh::FileUtils* files = vh::FileUtils::getInstance();
        files->setResourceRoot(VH_BENCH_RESOURCES_DIR);
        files->setSearchPaths(SEARCH_PATHS);
        if (!saveFolder.empty()) {
            std::filesystem::create_directories(saveFolder);
            files->setWritablePath(saveFolder);
            vh::UserDefault::open(saveFolder + "/settings.sqlite");
        }
        vh::Director* director = vh::Director::getInstance();
        director->setRenderer(std::move(renderer));
        director->setOpenGLView(vh::GLView::createHeadless(frameW, frameH));
        director->getOpenGLView()->setDesignResolutionSize(1024, 768, vh::ResolutionPolicy::FIXED_WIDTH);
    }

    ~BenchEngine() {
        vh::AutoreleasePool::getInstance()->clear();
        vh::Director::destroyInstance();
        vh::SpriteFrameCache::destroyInstance();
        vh::AudioEngine::end();
        vh::FileUtils::destroyInstance();
        vh::TimeOfDay::useReal();
        if (!saveFolder.empty()) {
            vh::UserDefault::close();
            std::error_code ignored;
            std::filesystem::remove_all(saveFolder, ignored);
        }
    }

    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

  private:
    // The game reads the device language from the application object; a benchmark has no other use
    // for it.
    class BenchApplication : public vh::Application {
      public:
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };

    std::string saveFolder;
    BenchApplication application;
};
