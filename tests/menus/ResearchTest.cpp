/*
 * Checks when the hub reacts to a finger and how soon its labels follow the game's values. Tabs
 * switch as the finger goes down, while the continue and back buttons wait for its release, so the
 * tests send the two halves of a touch apart and look in between. The money labels catch up with
 * Param one frame after a change.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/Research.h"
#include "vh/ui/Button.h"

namespace {

class ResearchTest : public MenuFixture {
  protected:
    Research* openHub() {
        GameSaveManage::getInstance()->newGameInit();
        open(SCENE_RESEARCH);
        return layer<Research>();
    }
};

TEST_F(ResearchTest, ATabChangesWhenTheFingerGoesDownAndShowsOnlyItsZone) {
    Research* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getSelectedTab(), Research::Tab::WEAPON);
    // The hub starts on WEAPON, so this order makes every step a real change of tab.
    for (Research::Tab tab : {Research::Tab::SHOP, Research::Tab::MAGIC, Research::Tab::WEAPON}) {
        const vh::Vec2 button = centreOf(hub->getTabButton(tab));
        touchBegan(button);
        EXPECT_EQ(hub->getSelectedTab(), tab);  // before the finger lifts
        for (Research::Tab other : {Research::Tab::WEAPON, Research::Tab::MAGIC, Research::Tab::SHOP}) {
            EXPECT_EQ(hub->getZone(other)->isVisible(), other == tab);
        }
        touchEnded(button);
        runFrames(1);
        EXPECT_EQ(currentScene(), SCENE_RESEARCH);
    }
}

TEST_F(ResearchTest, ContinueAndBackActOnlyOnRelease) {
    struct Case {
        const char* button;
        SCENE_ID after;
    };
    for (const Case& c : {Case{"continueBtn", SCENE_MAINGAME_LOADING}, Case{"backBtn", SCENE_COVER}}) {
        Research* hub = openHub();
        // Decides where continue leads: the first battle of a run goes through the loading screen.
        Param::isFirstRunMaingame = true;
        const vh::Vec2 button = centreOf(hub->getChildByName(c.button));
        touchBegan(button);
        runFrames(3);
        EXPECT_EQ(currentScene(), SCENE_RESEARCH) << c.button;
        touchEnded(button);
        runFrames(1);
        EXPECT_EQ(currentScene(), c.after) << c.button;
    }
}

TEST_F(ResearchTest, CurrencyChangesShowWithinOneFrameAndTheLevelLineNamesTheStage) {
    Param::stage = 12;
    open(SCENE_RESEARCH);
    Research* hub = layer<Research>();
    Param::stage = 12;
    EXPECT_EQ(hub->getGoldText(), std::to_string(Param::gold));
    GameSaveManage::getInstance()->saveGoldCoin(500);  // what a host purchase does
    // Changed in Param alone, with no save call, so the label must follow the value itself.
    Param::stone += 7;
    runFrames(1);
    EXPECT_EQ(hub->getGoldText(), std::to_string(Param::gold));
    EXPECT_EQ(hub->getStoneText(), std::to_string(Param::stone));
    // The space keeps the tail of a longer number such as 112 from matching.
    EXPECT_NE(hub->getLevelText().find(" 12"), std::string::npos) << hub->getLevelText();
}

}  // namespace
