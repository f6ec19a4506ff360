#include <gtest/gtest.h>

#include <vector>

#include "bot/Autoplay.h"
#include "menus/LevelSelect.h"
#include "menus/MapScene.h"
#include "menus/MenuFixture.h"
#include "vh/ui/PageView.h"

namespace {

// A walk of the built-in player must stay well within this: a few taps and page turns.
constexpr int WALK_FRAMES = 400;

class MenuPlayerTest : public MenuFixture {
  protected:
    void TearDown() override {
        Autoplay::setEnabled(false);
        Autoplay::setWantedStage(0);
        Autoplay::setShops(true);
        dispatcher()->setInputObserver(nullptr);
        MenuFixture::TearDown();
    }

    // What a walk passed through: the scenes in order, the finger presses, the level popup's pages.
    struct Walk {
        std::vector<int> scenes;
        int presses = 0;
        std::vector<int> pages;  // each page the popup came to rest on, in order
        int frames = 0;
    };

    // A game that has reached `reached` (its newest level), with `screen` on; the built-in player is
    // sent towards `wanted`.
    void start(int reached, SCENE_ID screen, int wanted) {
        Autoplay::setEnabled(false);  // the last walk's battle player stops touching
        GameSaveManage* save = GameSaveManage::getInstance();
        save->newGameInit();
        save->saveData(SAVE_STAGE, reached);
        save->newGameInit();
        Param::isFirstRunMaingame = false;
        open(screen);
        Autoplay::setEnabled(true);
        Autoplay::setWantedStage(wanted);
    }

    // Runs frames until a battle is on, at most WALK_FRAMES.
    Walk walk() {
        Walk w;
        w.scenes.push_back(currentScene());
        dispatcher()->setInputObserver([&w](const vh::EventDispatcher::QueuedInput& input) {
            if (input.kind == vh::EventDispatcher::QueuedInput::Kind::TOUCH &&
                input.phase == vh::TouchPhase::BEGAN) {
                ++w.presses;
            }
        });
        while (w.frames < WALK_FRAMES && currentScene() != SCENE_MAINGAME) {
            runFrames(1);
            ++w.frames;
            if (currentScene() != w.scenes.back()) {
                w.scenes.push_back(currentScene());
            }
            const MapScene* map = layer<MapScene>();
            const LevelSelect* popup = map ? map->getOpenPopup() : nullptr;
            const int page = popup ? popup->getPageView()->getCurrentPageIndex() : -1;
            if (popup && (w.pages.empty() || w.pages.back() != page)) {
                w.pages.push_back(page);
            }
        }
        dispatcher()->setInputObserver(nullptr);
        return w;
    }

  private:
    static vh::EventDispatcher* dispatcher() { return vh::Director::getInstance()->getEventDispatcher(); }
};

TEST_F(MenuPlayerTest, ItReachesTheWantedBattleByTouchesOnWhatEachScreenShows) {
    const struct Case {
        const char* what;
        int reached;
        SCENE_ID screen;
        int wanted;
        std::vector<int> scenes;
        std::vector<int> pages;
        int presses;  // start, map area, one per page turned, the tile, continue
    } cases[] = {
        {"the newest level of a new game", 1, SCENE_COVER, 1, {1, 2, 3, 5}, {0}, 4},
        {"the newest level, on the second map", 100, SCENE_COVER, 100, {1, 2, 3, 5}, {2}, 4},
        {"a won level two pages back on the second map", 100, SCENE_COVER, 85, {1, 2, 5}, {2, 1, 0}, 5},
        {"a won level on the first map, pages onwards",
         100,
         SCENE_COVER,
         60,
         {1, 2, 5},
         {2, 3, 4, 5, 6, 7},
         8},
        {"a won level, from the hub by its back button", 100, SCENE_RESEARCH, 85, {3, 1, 2, 5}, {2, 1, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.reached, c.screen, c.wanted);
        // Buying is the hub player's part (tested on its own); here every touch is the walk's.
        Autoplay::setShops(false);
        const Walk w = walk();
        EXPECT_EQ(w.scenes, c.scenes);
        EXPECT_EQ(w.pages, c.pages);
        EXPECT_EQ(w.presses, c.presses);
        EXPECT_LT(w.frames, WALK_FRAMES);
        EXPECT_EQ(Param::stage, c.reached) << "nothing is set but by touches";
        EXPECT_EQ(Param::playstage, c.wanted == c.reached ? 0 : c.wanted) << "the battle of the level";
        EXPECT_EQ(Autoplay::getWantedStage(), 0) << "the wish is spent once its battle opens";
    }
}

TEST_F(MenuPlayerTest, ItLeavesTheHubOnlyOnceTheHubPlayerHasBought) {
    start(1, SCENE_COVER, 1);
    const int gold = Param::gold;
    ASSERT_GE(gold, 2000) << "a new game pays the first arrow level";
    const Walk w = walk();
    EXPECT_EQ(w.scenes, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_LT(Param::gold, gold);
    EXPECT_GT(w.presses, 4) << "the hub player's purchases besides the walk's own taps";
}

TEST_F(MenuPlayerTest, ALockedOrMissingLevelIsGivenUpWithoutATouch) {
    for (const int wanted : {4, 241}) {
        SCOPED_TRACE(wanted);
        start(3, SCENE_COVER, wanted);
        const Walk w = walk();
        EXPECT_EQ(w.scenes, std::vector<int>{SCENE_COVER});
        EXPECT_EQ(w.presses, 0);
        EXPECT_EQ(Autoplay::getWantedStage(), 0);
    }
}

TEST_F(MenuPlayerTest, WithoutAWantedLevelOrWithAutoplayOffItLeavesTheMenusAlone) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        start(3, SCENE_COVER, enabled ? 0 : 2);
        Autoplay::setEnabled(enabled);
        const Walk w = walk();
        EXPECT_EQ(w.scenes, std::vector<int>{SCENE_COVER});
        EXPECT_EQ(w.presses, 0);
    }
}

}  // namespace
