/*
 * Checks the weapon tab of the hub: buying and upgrading arrow kinds with gold, equipping them,
 * opening the next kind, and what a panel shows in each state. The tests store arrow levels,
 * unlock flags and gold, load them and open the hub on top, then press a button or read the panel
 * and compare memory, stored keys and labels. A kind goes from locked to unlocked at level 0, is
 * bought by reaching level 1 and stops at level 9, which opens the following kind if there is one.
 * Requests for gold packs go to a recorder that grants nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "PurchaseRecorder.h"
#include "core/Language.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "menus/Research.h"
#include "menus/WeaponItem.h"
#include "menus/WeaponItemZone.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/ListView.h"

namespace {

// Level 0 with `unlocked` set means that the kind can be bought but is not owned yet. Kind 0 is
// the exception: it shows the upgrade button even at level 0.
struct ArrowState {
    int kind;
    int level;
    bool unlocked;
};

class WeaponItemTest : public MenuFixture {
  protected:
    // A new game, then the given arrow levels and unlock flags stored, loaded and the hub opened.
    Research* openHub(const std::vector<ArrowState>& arrows, int gold) {
        GameSaveManage* save = GameSaveManage::getInstance();
        save->newGameInit();
        // Back to a new game's arrows, whatever an earlier case stored.
        for (int kind = 0; kind < ArrowData::KIND_COUNT; ++kind) {
            // Level and lock ids alternate, hence the step of 2: the level of kind 2 lies four ids
            // after SAVE_ARROW0_LEVEL. Despite its name, a lock value of 1 means unlocked.
            save->saveData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LEVEL + 2 * kind), kind == 0 ? 1 : 0);
            save->saveData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LOCK + 2 * kind), kind == 0 ? 1 : 0);
        }
        // With kind 0 equipped at the start, a purchase of another kind shows as a change and a
        // refused one as none.
        save->saveData(SAVE_EQUIP_BOW, 0);
        // Written over the reset above, so a case names just the kinds that differ from a new
        // game, in whatever order.
        for (const ArrowState& a : arrows) {
            save->saveData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LEVEL + 2 * a.kind), a.level);
            save->saveData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LOCK + 2 * a.kind), a.unlocked ? 1 : 0);
        }
        save->saveData(SAVE_GOLD, gold);
        // The stored arrows and gold have to outlast this second call. Opening the hub comes last,
        // so that its panels are built from the loaded levels.
        save->newGameInit();
        ItemLevel::getInstance()->loadLevel();
        open(SCENE_RESEARCH);
        return layer<Research>();
    }
    WeaponItem* panel(int kind) { return layer<Research>()->getWeaponZone()->getItem(kind); }
    // The upgrade or unlock button of `kind` released: a tap where the player sees it (kinds 0..2 are
    // in view at the start), the button's callback for the kinds scrolled out of view.
    void press(int kind) {
        WeaponItem* item = panel(kind);
        // Whichever button shows is the one to press: kind 1 at level 0 has the unlock button,
        // kind 2 at level 5 the upgrade button.
        vh::ui::Button* button =
            item->getUpgradeButton()->isVisible() ? item->getUpgradeButton() : item->getUnlockButton();
        if (kind <= 2) {
            tap(centreOf(button));
        } else {
            // The callback needs no position on screen. The frame after it matches the one that
            // tap() runs, so callers find the hub at the same stage either way.
            item->TouchEvent_upgadeBtn(button, vh::ui::Widget::TouchEventType::ENDED);
            runFrames(1);
        }
    }
    // The default of -1 tells a key that was never written from a stored level or flag of 0.
    static int stored(const char* key) { return vh::UserDefault::getInstance()->getIntegerForKey(key, -1); }
    static std::string text(const char* key) { return Language::getInstance()->getStringByKey(key); }

    PurchaseRecorder host;
};

TEST_F(WeaponItemTest, GoldEqualToThePriceUpgradesAndOneLessOnlyAsksTheHostForTheGoldPack) {
    struct Case {
        int kind;
        int level;
        int goldShort;  // gold below the price
        bool upgrades;
    };
    for (const Case& c : {Case{0, 1, 0, true}, Case{0, 1, 1, false}, Case{1, 0, 0, true},
                          Case{2, 5, 1, false}, Case{2, 5, 0, true}}) {
        // The price comes from the table, so these cases test the comparison with the gold owned
        // and not the price list itself.
        const int price = ArrowData::getInstance()->getCost(c.kind, c.level);
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " gold " + std::to_string(price - c.goldShort));
        host.requests.clear();
        openHub({{c.kind, c.level, true}}, price - c.goldShort);
        // Each case counts its own spending from 0, in memory and in the store.
        Param::costCoin = 0;
        vh::UserDefault::getInstance()->setIntegerForKey("costCoin", 0);
        press(c.kind);
        const std::string levelKey = "arrow" + std::to_string(c.kind) + "_level";
        if (c.upgrades) {
            // Arrow levels sit at 19 + kind in ItemLevel. The case {1, 0} is a first purchase:
            // index 20 goes from 0 to 1.
            EXPECT_EQ(ItemLevel::getLevel(19 + c.kind), c.level + 1);
            EXPECT_EQ(stored(levelKey.c_str()), c.level + 1);
            EXPECT_EQ(Param::gold, 0);
            EXPECT_EQ(stored("gold"), 0);
            EXPECT_EQ(Param::costCoin, price);
            EXPECT_EQ(stored("costCoin"), price);
            // An upgrade also equips its kind. The cases for kinds 1 and 2 prove it, since
            // openHub() leaves kind 0 equipped.
            EXPECT_EQ(ItemLevel::getLevel(ItemLevel::EQUIP_BOW), c.kind);
            EXPECT_TRUE(host.requests.empty());
            EXPECT_EQ(layer<Research>()->getGoldText(), "0");
        } else {
            EXPECT_EQ(ItemLevel::getLevel(19 + c.kind), c.level);
            EXPECT_EQ(stored(levelKey.c_str()), c.level);
            // `goldShort` is 1 in this branch, so price - 1 is the whole purse: a refused press
            // must spend nothing.
            EXPECT_EQ(Param::gold, price - 1);
            EXPECT_EQ(stored("gold"), price - 1);
            EXPECT_EQ(Param::costCoin, 0);
            EXPECT_EQ(ItemLevel::getLevel(ItemLevel::EQUIP_BOW), 0);
            ASSERT_EQ(host.requests.size(), 1u);
            EXPECT_EQ(host.requests[0].productId, "goldcoin60000");
            EXPECT_FLOAT_EQ(host.requests[0].price, 9.99f);
            EXPECT_EQ(host.requests[0].amount, 60000);
            // The gold pack carries flag 0, while the stone pack in the spell tests carries 1.
            EXPECT_EQ(host.requests[0].currencyFlag, 0);
        }
    }
}

TEST_F(WeaponItemTest, UpgradingAnotherKindEquipsItAndReplacesAllSixSkillLevels) {
    openHub({{0, 4, true}, {1, 9, true}, {2, 3, true}}, 100000);
    press(0);  // kind 0 equipped at level 5, its skills in place
    ASSERT_EQ(ItemLevel::getLevel(ItemLevel::EQUIP_BOW), 0);
    press(2);
    // Kind 2 at level 4 grants 14 15 7 0 0 2 (ability order); poison and multi arrow are swapped in the
    // table.
    struct Skill {
        int item;
        const char* key;
        int value;
    };
    // The zeros matter as much as the rest: the new kind's levels replace the old ones and are not
    // added to them, so nothing of kind 0 may remain.
    for (const Skill& s :
         {Skill{3, "strength", 14}, Skill{4, "agility", 15}, Skill{5, "power_shot", 7},
          Skill{6, "fatal_blow", 0}, Skill{8, "poison_arrow", 0}, Skill{7, "multi_arrow", 2}}) {
        EXPECT_EQ(ItemLevel::getLevel(s.item), s.value) << s.key;
        EXPECT_EQ(stored(s.key), s.value) << s.key;
    }
    EXPECT_EQ(ItemLevel::getLevel(ItemLevel::EQUIP_BOW), 2);
    EXPECT_EQ(stored("equipBow"), 2);
    EXPECT_EQ(ItemLevel::getLevel(19), 5);  // kind 0 keeps its level
    EXPECT_EQ(stored("arrow0_level"), 5);
    // The two purchases cost 2800 and 14000 and leave 83200; swapping the skills takes no further
    // gold.
    EXPECT_EQ(Param::gold, 100000 - 2800 - 14000);
}

TEST_F(WeaponItemTest, LevelNineOpensTheNextKindOnTheNextFrameAtLevelZero) {
    struct Case {
        int kind;
        bool opensNext;
    };
    // Kind 0 is pressed by a tap and kind 3 through the callback. Kind 5 has no successor, so its
    // case ends before a next panel is looked up.
    for (const Case& c : {Case{3, true}, Case{0, true}, Case{5, false}}) {
        SCOPED_TRACE(c.kind);
        openHub({{c.kind, 8, true}}, 1000000);
        if (c.opensNext) {
            // Proves that the next kind was locked beforehand, so that its opening can be put down
            // to this upgrade.
            ASSERT_TRUE(panel(c.kind + 1)->getLockOverlay()->isVisible());
        }
        // Takes the kind from 8 to 9 and runs one frame, by the end of which the next panel must
        // have changed.
        press(c.kind);
        EXPECT_EQ(panel(c.kind)->getLevel(), 9);
        if (!c.opensNext) {
            continue;
        }
        WeaponItem* next = panel(c.kind + 1);
        EXPECT_FALSE(next->getLockOverlay()->isVisible());
        EXPECT_TRUE(next->getUnlockButton()->isVisible());
        EXPECT_FALSE(next->getUpgradeButton()->isVisible());
        EXPECT_EQ(next->getLevel(), 0);
        // Lock flags sit at 25 + kind, and this is the flag of the next kind: from kind 3, kind 4
        // is opened at index 29 = 26 + 3.
        EXPECT_EQ(ItemLevel::getLevel(26 + c.kind), 1);
        EXPECT_EQ(stored(("arrow" + std::to_string(c.kind + 1) + "_lock").c_str()), 1);
        // Opening a kind does not buy it: the level stays 0 until the player pays.
        EXPECT_EQ(stored(("arrow" + std::to_string(c.kind + 1) + "_level").c_str()), 0);
    }
}

TEST_F(WeaponItemTest, AtLevelNineTheButtonsHideAndPressesAreIgnoredWhileTheStatsStay) {
    openHub({{1, 9, true}}, 1000000);
    WeaponItem* item = panel(1);
    EXPECT_FALSE(item->getUpgradeButton()->isVisible());
    EXPECT_FALSE(item->getUnlockButton()->isVisible());
    EXPECT_FALSE(item->getCostLabel()->isVisible());
    EXPECT_FALSE(item->getGoldIcon()->isVisible());
    EXPECT_EQ(item->getNextTitle()->getString(), text("YiDaZuiGaoJi"))
        << "the ribbon says the top is reached";
    for (int i = 0; i < WeaponItem::LINE_COUNT; ++i) {
        EXPECT_TRUE(item->getStatLabel(i)->isVisible()) << i;
        EXPECT_FALSE(item->getNextLabel(i)->isVisible()) << i;
    }
    // A tap could not show this, as the button is hidden. The callback and upgrade() must each
    // leave level and gold alone although a million is at hand.
    item->TouchEvent_upgadeBtn(item->getUpgradeButton(), vh::ui::Widget::TouchEventType::ENDED);
    item->upgrade();
    runFrames(1);
    EXPECT_EQ(item->getLevel(), 9);
    EXPECT_EQ(Param::gold, 1000000);
    EXPECT_EQ(stored("arrow1_level"), 9);
    EXPECT_TRUE(host.requests.empty());
    // Kind 1 at level 9: 12 13 2 0 0 0 -> damage 68, speed 41, knock-back 13, 0 %, 0 %, one arrow.
    EXPECT_EQ(item->getStatLabel(0)->getString(), text("ShangHai") + ":68");
    // With the steps of 4, 2 and 5 per ability level that the next-level test expects, the first
    // three lines are 20 + 12 x 4 = 68, 15 + 13 x 2 = 41 and 3 + 2 x 5 = 13.
    EXPECT_EQ(item->getStatLabel(1)->getString(), text("SuDu") + ":41");
    EXPECT_EQ(item->getStatLabel(2)->getString(), text("JiTui") + ":13");
    // A fatal blow ability of 0 still reads 5%.
    EXPECT_EQ(item->getStatLabel(3)->getString(), text("BaoJi") + ":5%");
    EXPECT_EQ(item->getStatLabel(4)->getString(), text("JianSu") + ":0%");
    EXPECT_EQ(item->getStatLabel(5)->getString(), text("QiFaJianShu") + ":1");
}

TEST_F(WeaponItemTest, EachPanelStateShowsExactlyItsWidgets) {
    struct Case {
        const char* name;
        ArrowState arrow;
        // `price` stands for the cost label and the gold icon together, `stats` for the level
        // label and the stat lines.
        bool overlay, price, upgrade, unlock, stats, nextTitle;
    };
    const Case cases[] = {
        {"locked", {2, 0, false}, true, false, false, false, false, false},
        {"unlocked, not bought", {2, 0, true}, false, true, false, true, false, false},
        {"kind 0 at level 0", {0, 0, true}, false, true, true, false, false, false},
        {"bought", {2, 4, true}, false, true, true, false, true, true},
        {"top level", {2, 9, true}, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openHub({c.arrow}, 5000);
        WeaponItem* item = panel(c.arrow.kind);
        EXPECT_EQ(item->getLockOverlay()->isVisible(), c.overlay);
        EXPECT_EQ(item->getCostLabel()->isVisible(), c.price);
        EXPECT_EQ(item->getGoldIcon()->isVisible(), c.price);
        EXPECT_EQ(item->getUpgradeButton()->isVisible(), c.upgrade);
        EXPECT_EQ(item->getUnlockButton()->isVisible(), c.unlock);
        EXPECT_EQ(item->getLevelLabel()->isVisible(), c.stats);
        for (int i = 0; i < WeaponItem::LINE_COUNT; ++i) {
            EXPECT_EQ(item->getStatLabel(i)->isVisible(), c.stats) << i;
        }
        EXPECT_EQ(item->getNextTitle()->isVisible(), c.nextTitle);
        // The title label serves two texts, one for a level still to come and one for the top
        // reached. Here just the last case is at the top.
        const bool top = c.arrow.level >= WeaponItem::MAX_LEVEL;
        EXPECT_EQ(item->getMaxLabel()->isVisible(), top) << "MAX takes the price's place at the top level";
        if (c.nextTitle) {
            EXPECT_EQ(item->getNextTitle()->getString(), text(top ? "YiDaZuiGaoJi" : "XiaYiDengJi"));
        }
    }
}

TEST_F(WeaponItemTest, NextLevelLinesLeaveOutAbilitiesThatDoNotGrowAndCloseUp) {
    struct Case {
        ArrowState arrow;
        std::vector<std::pair<int, std::string>> lines;  // ability shown, text after its key, in slot order
    };
    // Strength 1 to 2 is one step of 4, while fatal blow 1 to 3 is two steps of 5%, hence 10%. The
    // multi arrow line gives the new number of arrows, not a difference.
    const Case cases[] = {
        {{0, 1, true}, {{0, ": + 4"}}},                // 1 1 1 0 0 0 -> 2 1 1 0 0 0
        {{0, 2, true}, {{0, ": + 4"}, {1, ": + 2"}}},  // 2 1 1 -> 3 2 1
        {{3, 1, true}, {{3, ": + 10%"}}},              // fatal blow 1 -> 3
        {{2, 2, true}, {{2, ": + 5"}, {5, ": 2"}}},    // power 5 -> 6, multi 1 -> 2 (two arrows now)
        {{4, 1, true}, {{4, ": + 5%"}}},               // poison 1 -> 2
        {{1, 0, true}, {}},                            // not bought: no next-level lines
    };
    const char* keys[] = {"ShangHai", "SuDu", "JiTui", "BaoJi", "JianSu", "QiFaJianShu"};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.arrow.kind) + " level " + std::to_string(c.arrow.level));
        openHub({c.arrow}, 0);
        WeaponItem* item = panel(c.arrow.kind);
        std::vector<bool> shown(WeaponItem::LINE_COUNT, false);
        for (size_t slot = 0; slot < c.lines.size(); ++slot) {
            const auto& [ability, value] = c.lines[slot];
            vh::Label* label = item->getNextLabel(ability);
            shown[ability] = true;
            EXPECT_TRUE(label->isVisible()) << ability;
            EXPECT_EQ(label->getString(), text(keys[ability]) + value);
            // A label belongs to an ability, its height to a slot. For kind 2 at level 2, power
            // takes slot 0 at -160 and multi arrow slot 1 at -182, with no gap for the abilities
            // between them.
            EXPECT_FLOAT_EQ(label->getPositionY(), (-160.0f - 22.0f * slot) * VisRect::mScaleY) << ability;
        }
        // For the kind not yet bought the list of lines is empty, so this loop is its whole check.
        for (int i = 0; i < WeaponItem::LINE_COUNT; ++i) {
            if (!shown[i]) {
                EXPECT_FALSE(item->getNextLabel(i)->isVisible()) << i;
            }
        }
    }
}

TEST_F(WeaponItemTest, ThePriceTurnsGreenWhenBoughtGoldArrivesAndTheListOpensAtTheKindInProgress) {
    openHub({{0, 1, true}}, 1999);
    // The pointer is kept across the frame below, since the label has to change colour in place,
    // without the hub being opened again.
    vh::Label* price = panel(0)->getCostLabel();
    EXPECT_EQ(price->getColor(), vh::Color3B(255, 0, 0));
    // 1999 + 1 makes 2000, the price of kind 0 at level 1: gold equal to the price is enough.
    GameSaveManage::getInstance()->saveGoldCoin(1);
    runFrames(1);
    EXPECT_EQ(price->getColor(), vh::Color3B(0, 255, 0));

    struct Case {
        std::vector<ArrowState> arrows;
        float percent;
    };
    // The highest kind at level 8 decides, one third of the way per kind: kind 1 gives 33.33, kind
    // 2 gives 66.67, and kind 4 would pass the end and stays at 100. Kind 1 at level 7 does not
    // move the list yet.
    for (const Case& c : {Case{{{1, 8, true}}, 33.33f}, Case{{{2, 8, true}, {1, 8, true}}, 66.67f},
                          Case{{{4, 8, true}, {2, 8, true}}, 100.0f}, Case{{{1, 7, true}}, 0.0f}}) {
        openHub(c.arrows, 0);
        // The tolerance of half a percent absorbs the rounding of the thirds and is far smaller
        // than the step from one kind to the next.
        EXPECT_NEAR(layer<Research>()->getWeaponZone()->getList()->getScrolledPercentHorizontal(), c.percent,
                    0.5f);
    }
}

}  // namespace
