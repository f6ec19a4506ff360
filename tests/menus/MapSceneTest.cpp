/*
 * Drives the level map with touches sent through the dispatcher and checks which popups exist,
 * which tiles can be chosen and where a choice leads. What the map shows hangs on Param::stage,
 * the newest level reached, so openMap writes it before the scene opens. Tests that choose a level
 * open a popup by its map button, touch a tile, then read the scene and Param::playstage. Levels
 * lie in three maps of 80, in pages of eight.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/GameSaveMapping.h"
#include "menus/LevelNode.h"
#include "menus/LevelSelect.h"
#include "menus/MapScene.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/ui/Button.h"
#include "vh/ui/PageView.h"

namespace {

class MapSceneTest : public MenuFixture {
  protected:
    MapScene* openMap(int stage) {
        Param::stage = stage;
        open(SCENE_MAP);
        return layer<MapScene>();
    }
    // Taps the button of map `index` through the dispatcher.
    void tapMapButton(MapScene* map, int index) { tap(centreOf(map->getMapButton(index))); }
    // The tile of level `level` in its popup.
    static LevelNode* tile(MapScene* map, int level) {
        // Levels count from 1 and tiles from 0, hence the minus one: level 80 gives popup 0, tile
        // 79, and level 81 gives popup 1, tile 0. An unreached map has no popup and yields
        // nullptr, so callers must ask for levels of reached maps.
        LevelSelect* popup = map->getPopup((level - 1) / 80);
        return popup ? popup->getTiles()[(level - 1) % 80] : nullptr;
    }
    // Screen point of a tile's middle.
    static vh::Vec2 at(const LevelNode* node) {
        // A position is held in the parent's coordinates, so the parent converts it. The result
        // goes stale when the page moves, so take it again after a swipe.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(MapSceneTest, PopupsExistAndOpenOnlyForReachedMaps) {
    struct Case {
        int stage;
        bool exists[3];
        int currentMap;
    };
    const Case cases[] = {
        {1, {true, false, false}, 0},  {80, {true, false, false}, 0}, {81, {true, true, false}, 1},
        {160, {true, true, false}, 1}, {161, {true, true, true}, 2},  {241, {true, true, true}, 2},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            // Reopened for each button, as a popup left open by the last tap would spoil the next
            // check.
            MapScene* map = openMap(c.stage);
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->getPopup(i) != nullptr, c.exists[i]) << "stage " << c.stage << " map " << i;
            EXPECT_EQ(MapScene::currentMap(c.stage), c.currentMap);
            // The current map's button is fully transparent, yet it still takes the tap below.
            EXPECT_EQ(map->getMapButton(i)->getOpacity(), i == c.currentMap ? 0 : 255);
            tapMapButton(map, i);
            // Below their range the buttons do nothing.
            EXPECT_EQ(map->getOpenPopup() != nullptr, c.exists[i]) << "stage " << c.stage << " map " << i;
            if (c.exists[i]) {
                EXPECT_EQ(map->getOpenPopup(), map->getPopup(i));
                EXPECT_TRUE(map->getPopup(i)->isVisible());
            }
        }
    }
}

TEST_F(MapSceneTest, StageOneOpensOnlyLevelOneAndItLeadsToTheHub) {
    MapScene* map = openMap(1);
    LevelNode* first = tile(map, 1);
    EXPECT_EQ(first->getState(), LevelNode::State::NEWEST);
    EXPECT_NE(first->getChildByName("newlevel"), nullptr);
    EXPECT_EQ(first->getStarCount(), 0);
    for (int level = 2; level <= 80; ++level) {
        EXPECT_EQ(tile(map, level)->getState(), LevelNode::State::LOCKED) << level;
    }
    tapMapButton(map, 0);
    tap(at(tile(map, 2)));  // locked: nothing
    EXPECT_EQ(currentScene(), SCENE_MAP);
    // A leftover value shows that the tap itself writes playstage. The newest level is played as
    // 0, while a replay carries its own level number.
    Param::playstage = 7;
    tap(at(first));
    EXPECT_EQ(currentScene(), SCENE_RESEARCH);
    EXPECT_EQ(Param::playstage, 0);
}

TEST_F(MapSceneTest, StageEightyOneOpensMapOneAtItsFirstLevelWithMapZeroAllBeaten) {
    MapScene* map = openMap(81);
    for (int level = 1; level <= 80; ++level) {
        EXPECT_EQ(tile(map, level)->getState(), LevelNode::State::BEATEN) << level;
    }
    EXPECT_EQ(map->getPopup(1)->getTiles().front()->getLevel(), 81);
    EXPECT_EQ(tile(map, 81)->getState(), LevelNode::State::NEWEST);
    EXPECT_EQ(map->getPopup(1)->getPageView()->getCurrentPageIndex(), 0);
    tapMapButton(map, 1);
    tap(at(tile(map, 81)));
    EXPECT_EQ(currentScene(), SCENE_RESEARCH);
}

// Stars show the latest battle: a lost replay writes 0, and three empty stars show.
TEST_F(MapSceneTest, StarsFollowTheLatestBattleOfEachLevel) {
    vh::UserDefault* store = vh::UserDefault::getInstance();
    store->setIntegerForKey(GameSaveMapping::getStageStarKey(1).c_str(), 3);
    store->setIntegerForKey(GameSaveMapping::getStageStarKey(2).c_str(), 3);
    store->setIntegerForKey(GameSaveMapping::getStageStarKey(2).c_str(), 0);  // then lost
    store->setIntegerForKey(GameSaveMapping::getStageStarKey(3).c_str(), 2);
    MapScene* map = openMap(5);
    EXPECT_EQ(tile(map, 1)->getStarCount(), 3);
    EXPECT_EQ(tile(map, 2)->getStarCount(), 0);
    EXPECT_EQ(tile(map, 3)->getStarCount(), 2);
    EXPECT_EQ(tile(map, 4)->getStarCount(), 0);
    // Beaten tiles always hold three empty stars (background, stars, number, caption).
    EXPECT_EQ(tile(map, 2)->getChildrenCount(), 1u + 3u + 2u);
    EXPECT_EQ(tile(map, 1)->getChildrenCount(), 1u + 6u + 2u);
    EXPECT_EQ(tile(map, 6)->getChildrenCount(), 2u);  // locked: background and number
}

TEST_F(MapSceneTest, ASwipeTurnsThePageWithoutChoosingAndAShortTouchChooses) {
    MapScene* map = openMap(20);
    LevelSelect* popup = map->getPopup(0);
    tapMapButton(map, 0);
    // (20 - 1) / 8 is 2, counted from 0, while the page text counts from 1.
    EXPECT_EQ(popup->getPageView()->getCurrentPageIndex(), 2);  // level 20 is on page 3
    EXPECT_EQ(popup->getPageText(), "3/10");
    LevelNode* level17 = tile(map, 17);
    const vh::Vec2 start = at(level17);

    // Back a page by a swipe that starts on a beaten tile.
    touchBegan(start);
    // Moving 400 units right brings in the page before; so long a drift also keeps the release
    // from choosing level 17.
    touchMoved(start + vh::Vec2(200, 0));
    touchMoved(start + vh::Vec2(400, 0));
    touchEnded(start + vh::Vec2(400, 0));
    runFrames(40);
    EXPECT_EQ(currentScene(), SCENE_MAP);
    EXPECT_EQ(popup->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(popup->getPageText(), "2/10");

    // A replay of a level on the page shown now; under 10 units of drift still chooses.
    LevelNode* level12 = tile(map, 12);
    Param::isFirstRunMaingame = false;
    touchBegan(at(level12));
    // 6 units on both axes make a distance of about 8.5, still under the limit of 10.
    touchEnded(at(level12) + vh::Vec2(6, 6));
    runFrames(1);
    EXPECT_EQ(currentScene(), SCENE_MAINGAME);
    EXPECT_EQ(Param::playstage, 12);
}

TEST_F(MapSceneTest, AReplayOfTheFirstBattleOfTheRunGoesThroughTheBattleLoadingScreen) {
    MapScene* map = openMap(3);
    Param::isFirstRunMaingame = true;
    tapMapButton(map, 0);
    tap(at(tile(map, 2)));
    EXPECT_EQ(currentScene(), SCENE_MAINGAME_LOADING);
    EXPECT_EQ(Param::playstage, 2);
    // Cleared on the way, so later replays in this run go straight to the battle.
    EXPECT_FALSE(Param::isFirstRunMaingame);
}

TEST_F(MapSceneTest, NumbersAboveNinetyNineAreSmallerAndPastTwoFortyAllIsBeaten) {
    MapScene* map = openMap(241);
    const float s = VisRect::mScaleY;
    for (int level : {1, 99, 100, 161, 240}) {
        // The scale drops by a fixed 0.2, not by a factor; 99 and 100 are the two sides of the
        // border.
        EXPECT_FLOAT_EQ(tile(map, level)->getNumberScale(), level > 99 ? s - 0.2f : s) << level;
    }
    for (int level = 1; level <= 240; ++level) {
        ASSERT_EQ(tile(map, level)->getState(), LevelNode::State::BEATEN) << level;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(map->getPopup(i)->getPageView()->getCurrentPageIndex(), 9);
    }
}

TEST_F(MapSceneTest, TheInitialPageFollowsTheNewestLevelWithinItsMap) {
    struct Case {
        int stage;
        int page;
    };
    // The page is ((stage - 1) % 80) / 8: stage 89 gives 88 % 80 = 8 and so page 1. Stage 241 is
    // the exception: the formula would go back to page 0, but the last page, 9, is expected.
    const Case cases[] = {{1, 0},  {8, 0},  {9, 1},  {16, 1},  {17, 2},  {72, 8},  {73, 9},
                          {80, 9}, {81, 0}, {89, 1}, {160, 9}, {161, 0}, {240, 9}, {241, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSelect::initialPage(c.stage), c.page) << "stage " << c.stage;
    }
}

// Tiles of a neighbouring page sit outside the popup's clip; a touch there chooses nothing.
TEST_F(MapSceneTest, TilesOfOtherPagesCannotBeChosen) {
    MapScene* map = openMap(12);  // page 2 shown; levels 1..8 lie left of the clip
    tapMapButton(map, 0);
    const vh::Vec2 hidden = at(tile(map, 8));
    // The tile itself accepts this point, which proves that the tap below is stopped by the clip
    // and does not simply miss.
    ASSERT_TRUE(tile(map, 8)->press(hidden));
    tap(hidden);
    EXPECT_EQ(currentScene(), SCENE_MAP);
}

TEST_F(MapSceneTest, TheMarkerLoopsEveryNineHundredSixtyMillisecondsAndHidesUnderAPopup) {
    MapScene* map = openMap(1);
    vh::Sprite* marker = map->getMarker();
    ASSERT_NE(marker, nullptr);
    // 960 ms in eight steps make 120 ms a step, so 250 ms falls in step 2, where the opacity is 6
    // * 255 / 8 = 191 in integers.
    runFrames(15, 16);  // about 250 ms: frame 2
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getOpacity(), (8 - 2) * 255 / 8);
    tapMapButton(map, 0);
    runFrames(1);
    EXPECT_FALSE(marker->isVisible());
    // Takes the popup away again; the marker follows on the next frame, hence the frame run before
    // the check.
    map->resetWindow();
    runFrames(1);
    EXPECT_TRUE(marker->isVisible());
}

}  // namespace
