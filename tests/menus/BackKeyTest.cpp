/*
 * Drives the back key through the menu scenes and checks where each press leads. Each case opens a
 * scene, presses the key and reads the current scene, the popup state or the director's ended
 * flag. Scene changes are read after one more frame, while closing a popup and ending the program
 * are checked at once.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/LevelSelect.h"
#include "menus/MapScene.h"
#include "vh/platform/UserDefault.h"

namespace {

class BackKeyTest : public MenuFixture {};

// The back key closes a popup, else goes one screen back; the title ends the program.
TEST_F(BackKeyTest, EachMenuScreenGoesOneStepBack) {
    struct Case {
        SCENE_ID from;
        SCENE_ID to;
    };
    for (const Case& c : {Case{SCENE_MAP, SCENE_COVER}, Case{SCENE_RESEARCH, SCENE_COVER}}) {
        GameSaveManage::getInstance()->newGameInit();
        open(c.from);
        backKey();
        runFrames(1);
        EXPECT_EQ(currentScene(), c.to) << "from " << c.from;
        EXPECT_FALSE(vh::Director::getInstance()->isEnded());
    }
}

TEST_F(BackKeyTest, OnTheMapItClosesAnOpenPopupFirst) {
    Param::stage = 5;
    open(SCENE_MAP);
    MapScene* map = layer<MapScene>();
    map->TouchEvent_selectMap0Btn(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    ASSERT_NE(map->getOpenPopup(), nullptr);
    backKey();
    // No frame has run since the key, so the popup must close inside the key's own handling.
    EXPECT_EQ(currentScene(), SCENE_MAP);
    EXPECT_EQ(map->getOpenPopup(), nullptr);
    EXPECT_FALSE(map->getPopup(0)->isVisible());
    EXPECT_TRUE(map->getChildByName("backBtn")->isVisible());
    backKey();
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_COVER);
}

TEST_F(BackKeyTest, OnTheTitleItEndsTheProgramWithTheSaveIntact) {
    open(SCENE_COVER);
    ASSERT_EQ(Param::gold, 4000);
    backKey();
    EXPECT_TRUE(vh::Director::getInstance()->isEnded());
    // The fallback of 0 differs from both expected values, so a missing key fails here.
    EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey("gold", 0), 4000);
    EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey("stage", 0), 1);
}

}  // namespace
