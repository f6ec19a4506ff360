/*
 * Gives each test a clean engine environment. SetUp() resets the state that outlives a test,
 * startEngine() launches an app with one plain scene, and the test then moves time forward by
 * frames or milliseconds. screenshot() and pixelAt() turn the last frame into colours that can be
 * checked at design points. TearDown() shuts the engine down before it clears the shared state
 * again.
 */
#include "HostStage.h"

#include <unistd.h>

#include <filesystem>

#include "core/Param.h"
#include "vh/host/HostCalls.h"
#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/UserDefault.h"
#include "vh/render/Renderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"

namespace {

constexpr int FRAME_W = 800;  // pixels
constexpr int FRAME_H = 600;  // pixels
// Design and frame are both 4:3, so one factor, 800 / 1024 = 0.78125, fits both axes.
constexpr float DESIGN_W = 1024;
constexpr float DESIGN_H = 768;

}  // namespace

class HostStage::StageApp : public vh::Application {
  public:
    bool applicationDidFinishLaunching() override {
        vh::Director* director = vh::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(DESIGN_W, DESIGN_H,
                                                           vh::ResolutionPolicy::FIXED_WIDTH);
        vh::Scene* scene = vh::Scene::create();
        scene->addChild(vh::LayerColor::create(SCENE_COLOUR));
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

void HostStage::SetUp() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test from different build trees apart.
    saveDir = (std::filesystem::temp_directory_path() / "vh-host-tests" / std::to_string(getpid()) /
               test->test_suite_name() / test->name())
                  .string();
    // Clears what an earlier run with the same process id and test name may have left, for
    // instance when a test is repeated.
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    vh::UserDefault::close();
    vh::FileUtils::getInstance()->setResourceRoot(VH_TEST_RESOURCES_DIR);
    vh::FileUtils::getInstance()->setWritablePath(saveDir);
    vh::HostCalls::getInstance()->unregisterAll();
    // The currencies are static and would otherwise carry over from the test before.
    Param::gold = 0;
    Param::stone = 0;
}

void HostStage::TearDown() {
    // The runner was started with a reference to the app, so it shuts down before the app is
    // deleted. Without startEngine() _app is null and the delete does nothing.
    runner.shutdown();
    delete _app;
    vh::HostCalls::getInstance()->unregisterAll();
    vh::UserDefault::close();
    std::filesystem::remove_all(saveDir);
}

void HostStage::startEngine(vh::AppRunner::RendererChoice renderer) {
    // Call this once per test, as _app holds a single app for TearDown() to delete.
    _app = new StageApp();
    vh::AppRunner::Options options;
    options.headless = true;
    options.windowW = FRAME_W;
    options.windowH = FRAME_H;
    options.renderer = renderer;
    ASSERT_TRUE(runner.init(*_app, options));
}

void HostStage::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runner.runFrame();
    }
}

void HostStage::runMs(long ms) {
    long until = runner.getGameLoopMs() + ms;
    // Time moves in whole frames, so the end may be overshot by part of a frame: with 16 ms
    // frames, 40 ms takes three frames and ends at 48. Zero runs none.
    while (runner.getGameLoopMs() < until) {
        runner.runFrame();
    }
}

void HostStage::tap(const vh::Vec2& design) {
    runner.injectTouchBegan(design);
    runner.injectTouchEnded(design);
}

vh::Image HostStage::screenshot(const std::string& name) {
    vh::Image shot;
    // A failed read is reported but does not stop the test. Run at least one frame first so that
    // there is something to read.
    EXPECT_TRUE(vh::Director::getInstance()->getRenderer()->readPixels(shot));
    std::filesystem::path folder = std::filesystem::path(VH_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    shot.saveToPNG((folder / (name + ".png")).string());
    return shot;
}

vh::Color4B HostStage::pixelAt(const vh::Image& shot, const vh::Vec2& design) {
    // Design y grows upwards while image rows count down from the top, so y is flipped. In an 800
    // x 600 shot the point (40, 40) becomes column 31 and row 567, after 31.25 and 567.75 are cut
    // to integers.
    float scale = shot.getWidth() / DESIGN_W;
    return shot.getPixel(static_cast<int>(design.x * scale),
                         static_cast<int>(shot.getHeight() - 1 - design.y * scale));
}
