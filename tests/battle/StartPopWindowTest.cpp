/*
 * Checks the window where spells are picked before a battle, mostly by sending touches to a real
 * battle and reading the result back. The same choice shows up in three places that must agree:
 * the saved slot keys, the HUD panel's buttons and the marks on the cards. A test writes the keys
 * first and opens the battle second, then compares those places after a tap, a drag or a press on
 * start. Two tests do without an opened battle: one builds a lone card, the other gives the window
 * a fake battle to show which side does the marking.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/FakeBattle.h"
#include "battle/MagicButton.h"
#include "battle/MainGameScene.h"
#include "battle/Panel.h"
#include "battle/StartPopWindow.h"
#include "battle/StartWeaponItem.h"
#include "bot/Autoplay.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace {

// A level-1 battle waiting behind its spell-selection window, with the slots a test stores first.
class StartPopWindowTest : public BattleFixture {
  protected:
    // The switch is static and outlives the fixture, so leaving it on would let the built-in
    // player act in whichever test runs next.
    void TearDown() override {
        Autoplay::setEnabled(false);
        BattleFixture::TearDown();
    }

    // Stores the five slots ("magicbtn1_type" .. "magicbtn5_type"), then opens the battle.
    StartPopWindow* openWithSlots(const std::vector<int>& kinds) {
        // A list shorter than five leaves the remaining keys as they were, so callers pass all
        // five, with 0 for an empty slot.
        for (size_t slot = 0; slot < kinds.size(); ++slot) {
            vh::UserDefault::getInstance()->setIntegerForKey(slotKey(static_cast<int>(slot)), kinds[slot]);
        }
        // With false the battle stays in its choosing phase with the window up, which the first
        // test asserts.
        battle = openBattle(false);
        return battle != nullptr ? battle->getStartPopWindow() : nullptr;
    }

    // Slots count from 0 and the keys from 1, so slot 2 is stored under "magicbtn3_type".
    static std::string slotKey(int slot) { return "magicbtn" + std::to_string(slot + 1) + "_type"; }
    // The default of -1 keeps a key that was never written apart from an emptied slot, which holds
    // 0.
    static int storedSlot(int slot) {
        return vh::UserDefault::getInstance()->getIntegerForKey(slotKey(slot), -1);
    }

    // A card's position is relative to the scrolling row, so the world point goes stale once the
    // row moves. Call this after a scroll, not before.
    static vh::Vec2 centreOf(const StartWeaponItem* card) {
        return card->getParent()->convertToWorldSpace(card->getPosition());
    }

    // Both phases land on the same point with no frame between them, so the touch has moved 0
    // units and counts as a tap, not a drag.
    static void tapAt(const vh::Vec2& at) {
        touch(vh::TouchPhase::BEGAN, at.x, at.y);
        touch(vh::TouchPhase::ENDED, at.x, at.y);
    }

    // The HUD slot holding `kind`, or -1.
    int slotOf(SpellKind kind) const {
        // Reads the live panel, not the saved keys; storedSlot covers those.
        for (int slot = 0; slot < 5; ++slot) {
            if (battle->getPanel()->getMagicButton(slot)->getType() == kind) {
                return slot;
            }
        }
        return -1;
    }

    // The ids of the kinds whose cards are marked, in kind order.
    static std::vector<int> marked(const StartPopWindow* window) {
        // Walking the table makes the result independent of slot order: slots {2, 0, 0, 0, 1} give
        // {1, 2}.
        std::vector<int> kinds;
        for (const SpellRow& row : SPELL_TABLE) {
            if (window->getWeaponItem(row.kind)->isEquiped()) {
                kinds.push_back(toInt(row.kind));
            }
        }
        return kinds;
    }

    MainGameScene* battle = nullptr;
};

TEST_F(StartPopWindowTest, TheBattleWaitsBehindTheWindowWithTheSavedSlotsMarked) {
    StartPopWindow* window = openWithSlots({4, 0, 9, 0, 0});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(battle->getPhase(), BattlePhase::CHOOSING);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getParent(), battle);
    EXPECT_EQ(window->getLocalZOrder(), 9);
    EXPECT_EQ(marked(window), (std::vector<int>{4, 9}));
    // Every card is checked, so a stray mark on a kind that was not saved fails too. The two
    // backgrounds must be exact opposites.
    for (const SpellRow& row : SPELL_TABLE) {
        const StartWeaponItem* card = window->getWeaponItem(row.kind);
        const bool stored = row.kind == SpellKind::EXPLODING_MUSHROOM || row.kind == SpellKind::STONE_WALL;
        EXPECT_EQ(card->getType(), row.kind);
        EXPECT_EQ(card->getSelectedBg()->isVisible(), stored);
        EXPECT_EQ(card->getUnselectedBg()->isVisible(), !stored);
    }
    // The kinds just outside the table at either end have no card, and the lookup answers null for
    // them.
    EXPECT_EQ(window->getWeaponItem(SpellKind::NONE), nullptr);
    EXPECT_EQ(window->getWeaponItem(static_cast<SpellKind>(SPELL_KIND_COUNT + 1)), nullptr);
    EXPECT_EQ(window->getPageLabel()->getString(), "1/3");
    // 60 frames are close to a second of engine time, yet the game clock must still read 0.
    runFrames(60);
    EXPECT_FALSE(Game::isStarted());
    EXPECT_EQ(Game::getGameTime(), 0);
}

TEST_F(StartPopWindowTest, ACardShowsTheLevelFromOneAndTheCostAtTheSpellsUpgradeLevel) {
    const struct {
        int level;
        const char* shownLevel;
        const char* cost;
    } cases[] = {{0, "1", "200"}, {8, "9", "1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("falling stone at level " + std::to_string(c.level));
        // The level is set before the card is created, so the new card's labels have to reflect
        // it. The label shows the stored level plus one: 0 reads "1" and 8 reads "9".
        ItemLevel::initLevel(ItemLevel::FIRST_SPELL, c.level);
        StartWeaponItem* card = StartWeaponItem::create(SpellKind::FALLING_STONE);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getLevel(), c.level);
        EXPECT_EQ(card->getLevelLabel()->getString(), c.shownLevel);
        EXPECT_EQ(card->getCostLabel()->getString(), c.cost);
        EXPECT_FALSE(card->isEquiped());
    }
}

TEST_F(StartPopWindowTest, ATappedCardGoesToTheBattleAndTheBattleMarksTheCards) {
    FakeBattle fake;
    StartPopWindow* window = StartPopWindow::create(&fake);
    ASSERT_NE(window, nullptr);
    // This window is never added to a parent, so the test holds its own reference until the
    // release at the end. For the same reason the touch handlers are called directly.
    window->retain();
    StartWeaponItem* first = window->getWeaponItem(SpellKind::FALLING_STONE);
    const vh::Vec2 at = centreOf(first);
    ASSERT_TRUE(window->touchBegan(at));
    window->touchEnded(at);
    EXPECT_EQ(fake.tappedCards, (std::vector<SpellKind>{SpellKind::FALLING_STONE}));
    EXPECT_FALSE(first->isEquiped());  // the window marks nothing itself
    window->markCard(SpellKind::FALLING_STONE, true);
    EXPECT_TRUE(first->isEquiped());
    window->markCard(SpellKind::NONE, true);  // no card: nothing happens
    window->markCard(SpellKind::FALLING_STONE, false);
    EXPECT_FALSE(first->isEquiped());
    window->release();
}

TEST_F(StartPopWindowTest, TappingACardInSlot2EmptiesThatSlotAndClearsItsMark) {
    StartPopWindow* window = openWithSlots({1, 2, 3, 0, 0});
    ASSERT_NE(window, nullptr);
    tapAt(centreOf(window->getWeaponItem(SpellKind::BRAMBLES)));
    // Slot 2 held id 3, the brambles. The tap must empty both the saved key and the HUD button.
    EXPECT_EQ(storedSlot(2), 0);
    EXPECT_EQ(battle->getPanel()->getMagicButton(2)->getType(), SpellKind::NONE);
    EXPECT_EQ(marked(window), (std::vector<int>{1, 2}));
    // Tapped again it goes into the first free slot, which is now slot 2.
    tapAt(centreOf(window->getWeaponItem(SpellKind::BRAMBLES)));
    EXPECT_EQ(storedSlot(2), 3);
    EXPECT_EQ(marked(window), (std::vector<int>{1, 2, 3}));
}

TEST_F(StartPopWindowTest, ASixthSpellReplacesSlot4AndUnmarksItsCard) {
    StartPopWindow* window = openWithSlots({1, 2, 3, 4, 5});
    ASSERT_NE(window, nullptr);
    // The row is moved first because tapAt needs the card's position after the jump.
    window->getCardList()->jumpToRight();
    tapAt(centreOf(window->getWeaponItem(SpellKind::LAVA_MUSHROOM)));
    // With no free slot, id 8 overwrites the 5 in the last slot; slots 0 to 3 keep 1 to 4.
    EXPECT_EQ(storedSlot(4), 8);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(storedSlot(slot), slot + 1);
    }
    EXPECT_EQ(marked(window), (std::vector<int>{1, 2, 3, 4, 8}));
}

TEST_F(StartPopWindowTest, ATouchThatMovedTenUnitsOrMoreScrollsTheRowAndEquipsNothing) {
    StartPopWindow* window = openWithSlots({0, 0, 0, 0, 0});
    ASSERT_NE(window, nullptr);
    const struct {
        SpellKind kind;
        float dx;
        bool equips;
    } cases[] = {{SpellKind::FALLING_STONE, 9.9f, true},
                 {SpellKind::LIGHTNING, 10, false},
                 {SpellKind::BRAMBLES, -120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("moved " + std::to_string(c.dx));
        runFrames(90);  // any bounce of the last case has settled
        const vh::Vec2 start = centreOf(window->getWeaponItem(c.kind));
        const float containerX = window->getCardList()->getInnerContainerPosition().x;
        // Keeps the furthest left the row got during the drag, so a later move back cannot hide
        // the scroll.
        float lowestX = containerX;
        touch(vh::TouchPhase::BEGAN, start.x, start.y);
        // The drag is split into four moves with a frame after each: -120 goes through -30, -60
        // and -90.
        for (int step = 1; step <= 4; ++step) {
            touch(vh::TouchPhase::MOVED, start.x + c.dx * step / 4, start.y);
            frame();
            lowestX = std::min(lowestX, window->getCardList()->getInnerContainerPosition().x);
        }
        touch(vh::TouchPhase::ENDED, start.x + c.dx, start.y);
        EXPECT_EQ(slotOf(c.kind) >= 0, c.equips);
        EXPECT_EQ(window->getWeaponItem(c.kind)->isEquiped(), c.equips);
        // Just the -120 case passes this test; the row must have followed it by more than 50
        // units.
        if (c.dx < -50) {
            EXPECT_LT(lowestX, containerX - 50);
        }
    }
    // Slots carry over between the cases, so at the end the 9.9 unit touch alone has filled one.
    EXPECT_EQ(storedSlot(0), 1);
    EXPECT_EQ(storedSlot(1), 0);
}

TEST_F(StartPopWindowTest, TheStartButtonHidesTheWindowAndStartsTheClock) {
    StartPopWindow* window = openWithSlots({0, 0, 0, 0, 0});
    ASSERT_NE(window, nullptr);
    const vh::Vec2 at = window->getStartButton()->getPosition();
    EXPECT_EQ(at, vh::Vec2(512, 164));
    touch(vh::TouchPhase::BEGAN, at.x, at.y);
    EXPECT_EQ(battle->getPhase(), BattlePhase::CHOOSING) << "the button acts on release";
    touch(vh::TouchPhase::ENDED, at.x, at.y);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(battle->getPhase(), BattlePhase::RUNNING);
    // The first frame after the press advances the game clock by a full 16 ms step.
    EXPECT_EQ(frame(), 16);
    // With the window gone a touch on the row aims the bow.
    touch(vh::TouchPhase::BEGAN, 600, 464);
    EXPECT_TRUE(battle->isShooting());
}

TEST_F(StartPopWindowTest, TheBuiltInPlayerPressesStartWithTheSavedSlots) {
    // Switched on before the battle opens, so the player is active from the first frame.
    Autoplay::setEnabled(true);
    StartPopWindow* window = openWithSlots({2, 0, 0, 0, 1});
    ASSERT_NE(window, nullptr);
    runFrames(4);
    EXPECT_TRUE(Game::isStarted());
    EXPECT_FALSE(window->isVisible());
    // Pressing start must leave the saved slots in their order, although marked() lists the same
    // kinds sorted.
    EXPECT_EQ(storedSlot(0), 2);
    EXPECT_EQ(storedSlot(4), 1);
    EXPECT_EQ(marked(window), (std::vector<int>{1, 2}));
}

TEST_F(StartPopWindowTest, ThePageLabelFollowsTheRowToItsRightEnd) {
    StartPopWindow* window = openWithSlots({0, 0, 0, 0, 0});
    ASSERT_NE(window, nullptr);
    // A single tap 100 units right of the label has to carry the row from page 1 to page 3, and
    // the 60 frames give it time to arrive.
    const vh::Vec2 right = battle->getStartPopWindow()->getPageLabel()->getPosition() + vh::Vec2(100, 0);
    touch(vh::TouchPhase::BEGAN, right.x, right.y);
    touch(vh::TouchPhase::ENDED, right.x, right.y);
    runFrames(60);
    EXPECT_EQ(window->getPageLabel()->getString(), "3/3");
}

}  // namespace
