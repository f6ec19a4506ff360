#pragma once

// The whole game as the headless shell runs it, for the benchmarks that time what a player's frames
// cost: the settings store in a fresh save folder, the generated resources, the automation core with
// the game's application object (its renderer, the game's linear filtering, silent audio, virtual time),
// a fixed seed. `openBattle` goes from the title into a battle the way the scripted runs do (stage
// number, battle scene, the built-in player on), so every frame after it has the player's input, the
// waves' spawns, arrow trails, coin marks and sounds. `openBattleFromMap` opens a battle as a player
// of a fresh run does instead: the built-in player walks from the title to the level's tile on the
// world map and taps it, the battle loading screen loads, and the battle draws its first frame.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "SceneManage/SceneManage.h"
#include "ScratchPath.h"
#include "battle/MainGameScene.h"
#include "core/GameApplication.h"
#include "core/Param.h"
#include "core/ParticleManager.h"
#include "vh/base/Log.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/Random.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/scene/SpriteFrameCache.h"

// The built-in player's switch moved from platform/ to bot/. bench/run.sh --before builds these sources
// against earlier commits too, so that both sides of a comparison measure the same thing.
#if __has_include("bot/Autoplay.h")
#include "bot/Autoplay.h"
#else
#include "platform/Autoplay.h"
#endif

class GameRun {
  public:
    static constexpr unsigned SEED = 1;
    static constexpr int TITLE_FRAME_LIMIT = 600;
    static constexpr int WALK_FRAME_LIMIT = 1200;  // title to battle through the menus

    GameRun(vh::AppRunner::RendererChoice renderer, int width, int height, const std::string& folderName)
        : saveDir(scratchPath(folderName)) {
        // The game's info lines would drown the report; warnings and errors still show.
        vh::Log::setSink([](vh::LogLevel level, const std::string& line) {
            if (level == vh::LogLevel::WARN || level == vh::LogLevel::ERROR) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
        });
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        vh::UserDefault::open((saveDir / "settings.sqlite").string());
        vh::FileUtils* files = vh::FileUtils::getInstance();
        files->setResourceRoot(VH_BENCH_RESOURCES_DIR);
        files->setWritablePath(saveDir.string());
        vh::seedRandom(SEED);
        vh::AppRunner::Options options;
        options.headless = true;
        options.windowW = width;
        options.windowH = height;
        options.renderer = renderer;
        started = runner.init(game, options);
        for (int i = 0; started && i < TITLE_FRAME_LIMIT && !atTitle(); ++i) {
            runner.runFrame();
        }
        started = started && atTitle();
    }

    ~GameRun() {
        Autoplay::setEnabled(false);
        runner.shutdown();
        vh::SpriteFrameCache::destroyInstance();
        ParticleManager::deleteInstance();
        vh::UserDefault::close();
        vh::FileUtils::destroyInstance();
        vh::Log::resetSink();
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // True when the game reached its title screen.
    bool isStarted() const { return started; }

    // From the title into a level-`stage` battle with the built-in player on, as the scripted battles
    // open it; false when no battle runs afterwards.
    bool openBattle(int stage) {
        Param::stage = stage;
        SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
        Autoplay::setEnabled(true);
        runner.runFrame();
        return battle() != nullptr;
    }

    // From the title, the first battle of this run at `stage` (an older, won level, so its tile opens it
    // at once) the way a player reaches it: through the world map and the level's tile, the battle
    // loading screen and the battle's first drawn frame. The seconds from the start of the frame that
    // tapped the tile to the end of that first battle frame; negative when no battle opened.
    double openBattleFromMap(int stage) {
        Param::stage = stage + 1;
        Param::isFirstRunMaingame = true;
        Autoplay::setShops(false);
        Autoplay::setWantedStage(stage);
        Autoplay::setEnabled(true);
        SceneManage::getInstance()->runSceneWithID(SCENE_MAP);
        using Clock = std::chrono::steady_clock;
        Clock::time_point tapped;
        bool loading = false;
        for (int i = 0; i < WALK_FRAME_LIMIT; ++i) {
            const Clock::time_point frameStart = Clock::now();
            runner.runFrame();
            const int scene = SceneManage::getInstance()->getCurrentScene();
            if (!loading && scene == SCENE_MAINGAME_LOADING) {
                loading = true;
                tapped = frameStart;
            }
            if (scene == SCENE_MAINGAME && battle() != nullptr) {
                runner.runFrame();  // a new scene takes over between frames: this frame draws it
                return loading ? std::chrono::duration<double>(Clock::now() - tapped).count() : -1;
            }
        }
        return -1;
    }

    // Back to the title, the built-in player off.
    void leaveBattle() {
        Autoplay::setEnabled(false);
        SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
        runner.runFrame();
    }

    // The running battle, or null.
    MainGameScene* battle() const {
        vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<MainGameScene*>(scene->getChildren().front());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            runner.runFrame();
        }
    }

    vh::AppRunner& getRunner() { return runner; }

  private:
    static bool atTitle() { return SceneManage::getInstance()->getCurrentScene() == SCENE_COVER; }

    std::filesystem::path saveDir;
    GameApplication game;  // outlives the runner, which links to it
    vh::AppRunner runner;
    bool started = false;
};
