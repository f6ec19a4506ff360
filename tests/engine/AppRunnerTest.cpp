#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/Image.h"
#include "vh/render/Renderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The smallest game: a blue background and a red 100x100 sprite in the middle of a 1024x768 design.
class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
        Image red;
        red.initWithColor(100, 100, Color4B(255, 0, 0, 255));
        Sprite* sprite = Sprite::createWithTexture(director->getRenderer()->createTexture(red));
        sprite->setPosition(512, 384);
        scene->addChild(sprite);
        director->runWithScene(scene);
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationWillTerminate() override {
        ++terminations;
        engineUpAtTermination = Director::hasInstance() &&
                                Director::getInstance()->getRunningScene() != nullptr &&
                                Director::getInstance()->getOpenGLView() != nullptr;
    }

    int launches = 0;
    int terminations = 0;
    bool engineUpAtTermination = false;
};

AppRunner::Options headlessOptions(AppRunner::RendererChoice renderer = AppRunner::RendererChoice::AUTO) {
    AppRunner::Options options;
    options.headless = true;
    options.renderer = renderer;
    return options;
}

class AppRunnerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        runner.shutdown();
        FileUtils::destroyInstance();
    }

    TestApp app;
    AppRunner runner;
};

TEST_F(AppRunnerTest, HeadlessRunUsesVirtualTimeAndTheWindowSizeAsFrame) {
    ASSERT_TRUE(runner.init(app, headlessOptions()));
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(AppRunner::getInstance(), &runner);
    EXPECT_TRUE(TimeOfDay::isVirtual());
    GLView* view = Director::getInstance()->getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), Size(800, 600));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1024, 768));
    long seconds = 0, micros = 0;
    TimeOfDay::get(seconds, micros);
    long startMs = seconds * 1000 + micros / 1000;
    for (int i = 0; i < 10; ++i) {
        runner.runFrame();
    }
    TimeOfDay::get(seconds, micros);
    EXPECT_EQ(seconds * 1000 + micros / 1000 - startMs, 160);
    EXPECT_EQ(runner.getFrameCount(), 10);
    EXPECT_EQ(runner.getGameLoopMs(), 160);
    runner.shutdown();
    EXPECT_FALSE(TimeOfDay::isVirtual());
    EXPECT_EQ(AppRunner::getInstance(), nullptr);
}

TEST_F(AppRunnerTest, InjectedTouchArrivesAtTheNextFrameInDesignUnits) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    std::vector<Vec2> began;
    std::vector<Vec2> ended;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) { ended.push_back(touch->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, Director::getInstance()->getRunningScene());
    runner.injectTouchBegan(Vec2(700, 300));
    runner.injectTouchEnded(Vec2(710, 310));
    EXPECT_TRUE(began.empty());
    runner.runFrame();
    EXPECT_EQ(began, (std::vector<Vec2>{Vec2(700, 300)}));
    EXPECT_EQ(ended, (std::vector<Vec2>{Vec2(710, 310)}));
}

TEST_F(AppRunnerTest, DirectorEndAsksTheRunToQuit) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    EXPECT_FALSE(runner.shouldQuit());
    Director::getInstance()->end();
    runner.run();  // returns at once
    EXPECT_TRUE(runner.shouldQuit());
    EXPECT_EQ(runner.getFrameCount(), 0);
}

TEST_F(AppRunnerTest, ShutdownTellsTheGameOnceWhileTheEngineIsStillThere) {
    for (AppRunner::RendererChoice renderer :
         {AppRunner::RendererChoice::NONE, AppRunner::RendererChoice::SOFTWARE}) {
        TestApp game;
        AppRunner run;
        ASSERT_TRUE(run.init(game, headlessOptions(renderer)));
        run.runFrame();
        run.shutdown();
        EXPECT_EQ(game.terminations, 1);
        EXPECT_TRUE(game.engineUpAtTermination) << "the game must end before the director, scene and view";
        EXPECT_FALSE(Director::hasInstance());
        run.shutdown();
        EXPECT_EQ(game.terminations, 1) << "a second shutdown tells nobody again";
    }
}

TEST_F(AppRunnerTest, SecondRunnerIsRefused) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    Log::setSink([](LogLevel, const std::string&) {});
    AppRunner second;
    EXPECT_FALSE(second.init(app, headlessOptions()));
    Log::resetSink();
    EXPECT_EQ(AppRunner::getInstance(), &runner);
}

class ScreenshotTest : public AppRunnerTest {
  protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("vh_shot_" + std::to_string(getpid()) + ".png");
    }
    void TearDown() override {
        fs::remove(path);
        AppRunnerTest::TearDown();
    }
    fs::path path;
};

TEST_F(ScreenshotTest, SoftwareFrameShowsTheSpriteOnTheBackground) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::SOFTWARE)));
    runner.runFrame();
    ASSERT_TRUE(runner.saveScreenshot(path.string()));

    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path.string());
    Image shot;
    ASSERT_TRUE(shot.initWithImageData(bytes.data(), bytes.size()));
    ASSERT_EQ(shot.getWidth(), 800);
    ASSERT_EQ(shot.getHeight(), 600);
    // 100 design units are 78 pixels at 800/1024: the sprite covers about (361..439, 261..339).
    EXPECT_EQ(shot.getPixel(400, 300), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shot.getPixel(370, 330), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shot.getPixel(350, 300), Color4B(0, 0, 255, 255));
    EXPECT_EQ(shot.getPixel(5, 5), Color4B(0, 0, 255, 255));
    EXPECT_EQ(shot.getPixel(795, 595), Color4B(0, 0, 255, 255));
}

TEST_F(ScreenshotTest, NullRendererHasNoFrameToSave) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    runner.runFrame();
    Log::setSink([](LogLevel, const std::string&) {});
    EXPECT_FALSE(runner.saveScreenshot(path.string()));
    Log::resetSink();
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace vh
