#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/ParticleManager.h"
#include "data/MagicData.h"
#include "data/MonsterData.h"
#include "menus/Cover.h"
#include "menus/LoadingScene.h"
#include "menus/MaingameLoading.h"
#include "menus/Research.h"

namespace {

class LoadingScreensTest : public MenuFixture {
  protected:
    // Runs the start-up loading screen as the program does: first scene, not through the manager.
    LoadingScene* startLoading() {
        vh::Director::getInstance()->runWithScene(LoadingScene::createScene());
        return layer<LoadingScene>();
    }
};

// Under virtual time the loader answers one texture per frame, so frame k shows the k-th answer.
TEST_F(LoadingScreensTest, TheFirstOfTwentyEightTexturesShowsSevenPercentAndTheTitleWaitsForAll) {
    LoadingScene* loading = startLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(Param::isFirstRunMaingame);
    EXPECT_EQ(loading->getPercentText(), "0%");
    EXPECT_EQ(loading->getTotalCount(), 28);

    runFrames(1);
    EXPECT_EQ(loading->getLoadedCount(), 1);
    EXPECT_EQ(loading->getPercentText(), "7%");
    EXPECT_FLOAT_EQ(loading->getBarPercent(), 7);

    runFrames(26);  // 27 answered: the display is one ahead and already full
    EXPECT_EQ(loading->getLoadedCount(), 27);
    EXPECT_EQ(loading->getPercentText(), "100%");
    EXPECT_EQ(currentScene(), -1);
    EXPECT_FALSE(GameSoundManage::hasInstance());  // the sounds wait for the last answer

    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_COVER);
    EXPECT_TRUE(GameSoundManage::hasInstance());
    runFrames(1);
    EXPECT_NE(layer<Cover>(), nullptr);
    EXPECT_EQ(countLogLines("_currentLoadedImageCount is"), 28);
    EXPECT_FALSE(hasLogLine("TEXTURE:"));
}

// Leaving the loading screen before its loads are answered (a script, a test) ignores the late answers.
TEST_F(LoadingScreensTest, AnswersAfterTheScreenHasGoneAreIgnored) {
    startLoading();
    runFrames(2);
    // From the switch on, answers are ignored: even in the frame of the switch, where the loading screen
    // still runs, its last answer must not open the title over the map already on its way.
    open(SCENE_MAP);
    runFrames(40);
    EXPECT_EQ(currentScene(), SCENE_MAP);
    EXPECT_EQ(countLogLines("_currentLoadedImageCount is"), 2);
}

// The battle loading screen builds the design data once; a later battle of the run goes straight in.
TEST_F(LoadingScreensTest, TheFirstBattleGoesThroughTheBattleLoadingScreenAndTheSecondStraightIn) {
    Param::isFirstRunMaingame = true;
    GameSaveManage::getInstance()->newGameInit();
    const int slots[] = {1, 2, 6, 7, 9};  // falling stone, lightning, lava, swamp, stone wall
    for (int slot = 0; slot < 5; ++slot) {
        GameSaveManage::getInstance()->saveData(static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot),
                                                slots[slot]);
    }
    open(SCENE_RESEARCH);
    auto* hub = layer<Research>();
    ASSERT_NE(hub, nullptr);
    hub->TouchEvent_continueBtn(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_MAINGAME_LOADING);
    EXPECT_FALSE(Param::isFirstRunMaingame);
    auto* loading = layer<MaingameLoading>();
    ASSERT_NE(loading, nullptr);
    // The first stage: the archer's two sheets, the mouse's and the pig's, then the slots' spells'.
    EXPECT_EQ(
        MaingameLoading::textureNames(),
        (std::vector<std::string>{"playerpk1.png", "playerpk2.png", "mouse.png", "pig.png",
                                  "magicitem_fallingstone.png", "magicitem_lightning.png", "lava_grow.png",
                                  "lava_normal.png", "magicitem_swamp.png", "magicitem_stonewall.png"}));
    const int total = loading->getTotalCount();
    EXPECT_EQ(total, static_cast<int>(MaingameLoading::textureNames().size()));

    runFrames(total - 2);  // the first answer came in the frame of the switch
    EXPECT_EQ(currentScene(), SCENE_MAINGAME_LOADING);
    EXPECT_NE(loading->getRunnerIndex(), 0);  // the figure runs on the game clock meanwhile
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_MAINGAME);
    EXPECT_EQ(countLogLines("gotoNewScene"), 1);
    const MagicData* magic = MagicData::getInstance();
    const MonsterData* monsters = MonsterData::getInstance();
    ASSERT_NE(magic, nullptr);
    // The stage's kinds were built before the loading screen let its pictures go; no other kind was.
    EXPECT_TRUE(monsters->isBuilt(0) && monsters->isBuilt(1));
    EXPECT_FALSE(monsters->isBuilt(2));
    EXPECT_TRUE(magic->hasFrames(SpellKind::SWAMP));
    EXPECT_FALSE(magic->hasFrames(SpellKind::BRAMBLES));

    open(SCENE_RESEARCH);
    layer<Research>()->TouchEvent_continueBtn(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_MAINGAME);
    EXPECT_EQ(MagicData::getInstance(), magic);  // not built again
    EXPECT_EQ(MonsterData::getInstance(), monsters);
    EXPECT_EQ(countLogLines("gotoNewScene"), 1);
    EXPECT_FALSE(hasLogLine("TEXTURE:"));
}

}  // namespace
