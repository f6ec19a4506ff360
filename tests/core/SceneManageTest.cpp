/*
 * Checks that SceneManage turns scene ids into running screens and remembers the current id. A
 * switch goes through runSceneWithID to the director, which holds a replacement back until a frame
 * runs, so the tests run a frame before they look at the screen. The very first switch has no
 * scene to replace and shows at once. The remaining tests cover the state before any switch, an
 * unknown id, and the game clock that screens drive.
 */
#include "SceneManage/SceneManage.h"
#include "battle/MainGameScene.h"
#include "menus/Cover.h"
#include "menus/LoadingScene.h"
#include "menus/MaingameLoading.h"
#include "menus/MapScene.h"
#include "menus/Research.h"
#include "support/GameFixture.h"
#include "vh/scene/Scene.h"

namespace {

class SceneManageTest : public GameFixture {
  protected:
    // The screen layer the running scene holds, once a pending replacement has been applied.
    static vh::Node* runningScreen() {
        vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
        // Anything but exactly one child gives null. A dynamic_cast of null is null too, so the
        // callers fail their check instead of crashing.
        return scene != nullptr && scene->getChildrenCount() == 1 ? scene->getChildren().front() : nullptr;
    }
};

TEST_F(SceneManageTest, NoSwitchYetWhileTheLoadingScreenRuns) {
    vh::Director::getInstance()->runWithScene(LoadingScene::createScene());
    // The loading scene was handed straight to the director, which does not count as a switch, so
    // the id is still -1.
    EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), -1);
}

// The battle is built from the real design data and images, so this needs the generated resources.
TEST_F(SceneManageTest, EachIdRunsItsScreen) {
    if (!useGeneratedResources()) {
        GTEST_SKIP() << "generated resources not built";
    }
    Game::appStart();
    struct Case {
        SCENE_ID id;
        // Lambdas without captures convert to a plain function pointer, which lets each row carry
        // its own type check.
        bool (*isScreen)(vh::Node*);
    };
    const Case cases[] = {
        {SCENE_LOADING, [](vh::Node* n) { return dynamic_cast<LoadingScene*>(n) != nullptr; }},
        {SCENE_COVER, [](vh::Node* n) { return dynamic_cast<Cover*>(n) != nullptr; }},
        {SCENE_MAP, [](vh::Node* n) { return dynamic_cast<MapScene*>(n) != nullptr; }},
        {SCENE_RESEARCH, [](vh::Node* n) { return dynamic_cast<Research*>(n) != nullptr; }},
        {SCENE_MAINGAME_LOADING, [](vh::Node* n) { return dynamic_cast<MaingameLoading*>(n) != nullptr; }},
        {SCENE_MAINGAME, [](vh::Node* n) { return dynamic_cast<MainGameScene*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SceneManage::getInstance()->runSceneWithID(c.id);
        // One frame applies the pending replacement. Without it runningScreen would still look at
        // the previous case's scene.
        runFrames(1);
        EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), c.id);
        EXPECT_TRUE(c.isScreen(runningScreen())) << "scene id " << c.id;
    }
}

TEST_F(SceneManageTest, TheFirstSwitchRunsItsSceneAtOnce) {
    SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
    EXPECT_NE(dynamic_cast<Cover*>(runningScreen()), nullptr);
}

TEST_F(SceneManageTest, AnUnknownIdChangesNothing) {
    SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
    // Let the cover settle first, so that `before` is the scene that should still be running after
    // the refused switch.
    runFrames(1);
    vh::Scene* before = vh::Director::getInstance()->getRunningScene();

    SceneManage::getInstance()->runSceneWithID(static_cast<SCENE_ID>(7));
    runFrames(1);

    EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), SCENE_COVER);
    EXPECT_EQ(vh::Director::getInstance()->getRunningScene(), before);
    EXPECT_TRUE(hasLogLine("Assert failed: Unknown Scene ID"));
    EXPECT_TRUE(hasLogLine("function:runSceneWithID line:"));
}

TEST_F(SceneManageTest, ScreensRunTheGameClock) {
    // Start the clock from zero and unpaused: three frames of 20 then add up to exactly 60.
    Game::resetGameTime();
    Game::resume();
    SceneManage::getInstance()->runSceneWithID(SCENE_MAP);
    runFrames(3, 20);
    EXPECT_EQ(Game::getGameTime(), 60);
}

}  // namespace
