/*
 * Drives AppRunner without a window through a whole run: start, injected input, frames on a
 * virtual clock, screenshots and shutdown. A tiny game supplies a known picture and records when
 * it is launched and ended. Injected input waits until runFrame delivers it, so the input tests
 * check both before and after a frame. One runner can be active at a time, and the director is
 * gone after its shutdown, so the tests must shut down what they start.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/KeyCode.h"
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
        // 800/1024 and 600/768 are both 0.78125, so in the 800x600 headless frame the design fills
        // the height as well as the width.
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
        // hasInstance is asked first and cuts the test short, so getInstance is not called when
        // there is no director. The answer is stored because the engine is gone by the time a test
        // can look.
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

// TearDown also runs after tests that shut the runner down themselves or never started it, so
// shutdown must accept both. FileUtils goes last, after the runner.
class AppRunnerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        runner.shutdown();
        FileUtils::destroyInstance();
    }

    // Members are destroyed in reverse order, so the runner goes before the game it was given.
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
    // Read after init, so the difference taken below covers the ten frames and nothing of the
    // start-up.
    long startMs = seconds * 1000 + micros / 1000;
    for (int i = 0; i < 10; ++i) {
        runner.runFrame();
    }
    TimeOfDay::get(seconds, micros);
    // Ten frames of 16 ms each. The exact match is possible because the clock moves with the
    // frames and not with real time.
    EXPECT_EQ(seconds * 1000 + micros / 1000 - startMs, 160);
    EXPECT_EQ(runner.getFrameCount(), 10);
    EXPECT_EQ(runner.getGameLoopMs(), 160);
    runner.shutdown();
    EXPECT_FALSE(TimeOfDay::isVirtual());
    EXPECT_EQ(AppRunner::getInstance(), nullptr);
}

// A touch that begins and ends between two frames must not be lost: both events arrive in the one
// frame, each with its own position. The lambdas hold references to local vectors, so no touch may
// be delivered after the test body returns.
TEST_F(AppRunnerTest, InjectedTouchArrivesAtTheNextFrameInDesignUnits) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    std::vector<Vec2> began;
    std::vector<Vec2> ended;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began.push_back(touch->getLocation());
        // Claims the touch, so that its end comes to this listener too.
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

TEST_F(AppRunnerTest, InjectedKeysAndPointerMovesArriveAtTheNextFrameAndTouchesMoveThePointer) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](KeyCode key, Event*) { keys.push_back("down " + keyName(key)); };
    keyboard->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back("up " + keyName(key)); };
    dispatcher->addEventListenerWithFixedPriority(keyboard, 1);
    runner.injectKeyDown(KeyCode::KEY_3);
    runner.injectPointer(Vec2(600, 300));
    EXPECT_TRUE(keys.empty());
    runner.runFrame();
    EXPECT_EQ(keys, (std::vector<std::string>{"down 3"}));
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2(600, 300));
    runner.injectKeyUp(KeyCode::KEY_3);
    // One call queues a press and a release, and both arrive in the same frame after the earlier
    // key-up.
    runner.injectKey(KeyCode::KEY_BACK);
    runner.injectTouchBegan(Vec2(40, 50));
    runner.runFrame();
    EXPECT_EQ(keys, (std::vector<std::string>{"down 3", "up 3", "down back", "up back"}));
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2(40, 50));
    // The end of a touch moves the pointer as well, not only its start.
    runner.injectTouchEnded(Vec2(70, 80));
    runner.runFrame();
    EXPECT_EQ(dispatcher->getPointerLocation(), Vec2(70, 80));
}

// Several keys may share one engine key: Escape, Backspace and the Android back key all give
// KEY_BACK, and keypad digits equal those of the main row. Keys without a meaning give KEY_NONE,
// so F12 is mapped while F1 and F10 are not. The lookup is static and needs no runner.
TEST(AppRunnerKeysTest, SdlKeysBecomeTheEngineKeysTheyArePrintedAs) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } keys[] = {
        {SDLK_ESCAPE, KeyCode::KEY_BACK},  {SDLK_BACKSPACE, KeyCode::KEY_BACK},
        {SDLK_AC_BACK, KeyCode::KEY_BACK}, {SDLK_SPACE, KeyCode::KEY_SPACE},
        {SDLK_RETURN, KeyCode::KEY_ENTER}, {SDLK_KP_ENTER, KeyCode::KEY_ENTER},
        {SDLK_0, KeyCode::KEY_0},          {SDLK_1, KeyCode::KEY_1},
        {SDLK_5, KeyCode::KEY_5},          {SDLK_9, KeyCode::KEY_9},
        {SDLK_KP_0, KeyCode::KEY_0},       {SDLK_KP_1, KeyCode::KEY_1},
        {SDLK_KP_9, KeyCode::KEY_9},       {SDLK_a, KeyCode::KEY_A},
        {SDLK_f, KeyCode::KEY_F},          {SDLK_p, KeyCode::KEY_P},
        {SDLK_z, KeyCode::KEY_Z},          {SDLK_F1, KeyCode::KEY_NONE},
        {SDLK_LSHIFT, KeyCode::KEY_NONE},  {SDLK_TAB, KeyCode::KEY_NONE},
        {SDLK_UP, KeyCode::KEY_UP},        {SDLK_DOWN, KeyCode::KEY_DOWN},
        {SDLK_LEFT, KeyCode::KEY_LEFT},    {SDLK_RIGHT, KeyCode::KEY_RIGHT},
        {SDLK_F12, KeyCode::KEY_F12},      {SDLK_F10, KeyCode::KEY_NONE},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(AppRunner::keyOfSdlKey(k.sdl), k.key) << SDL_GetKeyName(k.sdl);
    }
}

TEST_F(AppRunnerTest, DirectorEndAsksTheRunToQuit) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    EXPECT_FALSE(runner.shouldQuit());
    // Ending before the loop starts shows that run checks for the quit before it plays a frame,
    // hence the frame count of 0.
    Director::getInstance()->end();
    runner.run();  // returns at once
    EXPECT_TRUE(runner.shouldQuit());
    EXPECT_EQ(runner.getFrameCount(), 0);
}

TEST_F(AppRunnerTest, ShutdownTellsTheGameOnceWhileTheEngineIsStillThere) {
    for (AppRunner::RendererChoice renderer :
         {AppRunner::RendererChoice::NONE, AppRunner::RendererChoice::SOFTWARE}) {
        TestApp game;
        // Uses its own runner in each round, so the shutdown can be checked for both renderers.
        // The second round can start only because the first has shut down.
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
    // Swallows the log output while the refusal is provoked; the sink is global, so it is reset
    // straight afterwards.
    Log::setSink([](LogLevel, const std::string&) {});
    AppRunner second;
    EXPECT_FALSE(second.init(app, headlessOptions()));
    Log::resetSink();
    // The refused runner must not replace the one that is active.
    EXPECT_EQ(AppRunner::getInstance(), &runner);
}

class ScreenshotTest : public AppRunnerTest {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from writing to the
        // same file.
        path = fs::temp_directory_path() / ("vh_shot_" + std::to_string(getpid()) + ".png");
    }
    void TearDown() override {
        // Removing a file that does not exist is no error, which the test without a screenshot
        // relies on.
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
    // Just inside the sprite, while the next point at x 350 lies just left of its edge at 361. The
    // picture is symmetric about its centre, so these points hold whichever way the rows run.
    EXPECT_EQ(shot.getPixel(370, 330), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shot.getPixel(350, 300), Color4B(0, 0, 255, 255));
    // This point and the next lie near opposite corners and show that the background reaches the
    // edges of the frame.
    EXPECT_EQ(shot.getPixel(5, 5), Color4B(0, 0, 255, 255));
    EXPECT_EQ(shot.getPixel(795, 595), Color4B(0, 0, 255, 255));
}

TEST_F(ScreenshotTest, NullRendererHasNoFrameToSave) {
    ASSERT_TRUE(runner.init(app, headlessOptions(AppRunner::RendererChoice::NONE)));
    // Plays a frame first, so the refusal comes from the renderer and not from a run that has
    // drawn nothing yet.
    runner.runFrame();
    Log::setSink([](LogLevel, const std::string&) {});
    EXPECT_FALSE(runner.saveScreenshot(path.string()));
    Log::resetSink();
    // A failed save must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace vh
