/*
 * Checks the spell side of the research hub: choosing a spell by touch, buying its next level with
 * stones, and the hit area of a single cell. The upgrade tests store a level and a number of
 * stones, open the hub on them, press, and then compare game memory, the user defaults and the
 * labels, which must agree. Purchase requests end in a recorder that grants nothing, so a press
 * that lacks stones shows up as one recorded request. The hit area test works on a lone cell and
 * needs no open hub.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "PurchaseRecorder.h"
#include "core/ASprite.h"
#include "core/Language.h"
#include "data/ItemLevel.h"
#include "data/SpellLook.h"
#include "data/SpellTable.h"
#include "menus/MagicItem.h"
#include "menus/MagicItemDetail.h"
#include "menus/MagicItemZone.h"
#include "menus/Research.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace {

// The hub has to be open before zone() or cellCentre() is called, as both go through the running
// scene and keep no pointer from one call to the next.
class MagicItemZoneTest : public MenuFixture {
  protected:
    // A new game with spell `kind` at `storedLevel` and `stones` owned, the hub opened on the spells tab
    // with `kind` selected.
    MagicItemDetail* openSpell(int kind, int storedLevel, int stones) {
        GameSaveManage* save = GameSaveManage::getInstance();
        save->newGameInit();
        const int index = spellLevelIndex(spellKindOf(kind));
        // Save ids of the spell levels run parallel to the ItemLevel indices, where 9 belongs to
        // the falling stone. Kind 3 has index 11, so its level goes to SAVE_FALLINGSTONE_LEVEL +
        // 2, read back as "brambles_level".
        save->saveData(static_cast<GAME_SAVE_ID>(SAVE_FALLINGSTONE_LEVEL + index - 9), storedLevel);
        save->saveData(SAVE_MAGIC_STONE, stones);
        // The tests count on the saved level and stones surviving this second call. It and
        // loadLevel() come before open(), so the hub is built with both already in place.
        save->newGameInit();
        ItemLevel::getInstance()->loadLevel();
        open(SCENE_RESEARCH);
        Research* hub = layer<Research>();
        touchBegan(centreOf(hub->getTabButton(Research::Tab::MAGIC)));
        touchEnded(centreOf(hub->getTabButton(Research::Tab::MAGIC)));
        tap(cellCentre(kind));
        return zone()->getDetail();
    }
    MagicItemZone* zone() { return layer<Research>()->getMagicZone(); }
    // Where the player sees the cell of spell `kind` (row by row from the top, four to a row).
    vh::Vec2 cellCentre(int kind) {
        // Kinds count from 1, cells from 0. Kind 7 is cell 6, column 2 of row 1: x = 380 + 270 =
        // 650 and y = 500 - 150 = 350, and y alone is scaled.
        const int cell = kind - 1;
        return zone()->convertToWorldSpace(
            vh::Vec2(380 + 135 * (cell % 4), (500 - 150 * (cell / 4)) * VisRect::mScaleY));
    }
    static int stored(const std::string& key) {
        // A missing key reads as -1, so a value that was never written cannot pass for a stored 0.
        return vh::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    // Lives as long as one test, so a loop over cases has to clear the list itself.
    PurchaseRecorder host;
};

TEST_F(MagicItemZoneTest, StonesEqualToThePriceUpgradeAndOneFewerOnlyAsksForTheStonePack) {
    struct Case {
        int kind;
        const char* key;
        int storedLevel;
        int price;
        int stonesShort;
    };
    // Prices are written out by hand, so a change in the price table shows up here. With 38 stones
    // lava goes from level 7 to 8; with 37 it stays.
    const Case cases[] = {
        {1, "fallingstone_level", 0, 5, 0},  {1, "fallingstone_level", 0, 5, 1},
        {6, "lava_level", 7, 38, 0},         {6, "lava_level", 7, 38, 1},
        {8, "mushroomlava_level", 3, 17, 0}, {10, "twineblue_level", 2, 14, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " short " + std::to_string(c.stonesShort));
        host.requests.clear();
        MagicItemDetail* detail = openSpell(c.kind, c.storedLevel, c.price - c.stonesShort);
        // Ends the test if the tap chose another spell, as the checks below would then read the
        // wrong price and level.
        ASSERT_EQ(toInt(detail->getType()), c.kind);
        EXPECT_EQ(detail->getPrice(), c.price);
        EXPECT_EQ(detail->getLevelLabel()->getString(), std::to_string(c.storedLevel + 1));
        tap(centreOf(detail->getUpgradeButton()));
        const int index = spellLevelIndex(spellKindOf(c.kind));
        if (c.stonesShort == 0) {
            EXPECT_EQ(ItemLevel::getLevel(index), c.storedLevel + 1);
            EXPECT_EQ(stored(c.key), c.storedLevel + 1);
            EXPECT_EQ(Param::stone, 0);
            EXPECT_EQ(stored("magicStone"), 0);
            // The label runs one ahead of the stored level: lava stored at 7 reads 8 before the
            // press and 9 after it.
            EXPECT_EQ(detail->getLevelLabel()->getString(), std::to_string(c.storedLevel + 2));
            EXPECT_GT(detail->getPrice(), c.price);  // the following level's price
            EXPECT_EQ(layer<Research>()->getStoneText(), "0");
            EXPECT_TRUE(host.requests.empty());
        } else {
            EXPECT_EQ(ItemLevel::getLevel(index), c.storedLevel);
            EXPECT_EQ(stored(c.key), c.storedLevel);
            EXPECT_EQ(Param::stone, c.price - 1);
            EXPECT_EQ(stored("magicStone"), c.price - 1);
            // Must be an ASSERT, because requests[0] may not be read from an empty list.
            ASSERT_EQ(host.requests.size(), 1u);
            EXPECT_EQ(host.requests[0].productId, "diamond300");
            EXPECT_FLOAT_EQ(host.requests[0].price, 14.99f);
            EXPECT_EQ(host.requests[0].amount, 300);
            EXPECT_EQ(host.requests[0].currencyFlag, 1);
        }
    }
}

TEST_F(MagicItemZoneTest, AtStoredLevelEightTheLevelReadsNineAndPressesAreIgnored) {
    // A thousand stones rule out a lack of stones as the reason for the refusal.
    MagicItemDetail* detail = openSpell(3, 8, 1000);
    EXPECT_EQ(detail->getLevelLabel()->getString(), "9");
    EXPECT_FALSE(detail->getUpgradeButton()->isVisible());
    EXPECT_FALSE(detail->getPriceLabel()->isVisible()) << "no price for a level that cannot be bought";
    EXPECT_TRUE(detail->getMaxLabel()->isVisible());
    // Both calls go past the hidden button, so the callback and upgrade() have to refuse by
    // themselves.
    detail->TouchEvent_upgadeBtn(detail->getUpgradeButton(), vh::ui::Widget::TouchEventType::ENDED);
    detail->upgrade();
    runFrames(1);
    EXPECT_EQ(ItemLevel::getLevel(11), 8);
    EXPECT_EQ(stored("brambles_level"), 8);
    EXPECT_EQ(Param::stone, 1000);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(MagicItemZoneTest, BelowTheTopLevelThePriceShowsAndMaxDoesNot) {
    MagicItemDetail* detail = openSpell(3, 2, 1000);
    EXPECT_TRUE(detail->getPriceLabel()->isVisible());
    EXPECT_FALSE(detail->getMaxLabel()->isVisible());
}

TEST_F(MagicItemZoneTest, ACellSelectsItsSpellWhateverTabIsShownAndTheEmptyCellsNeverReact) {
    struct Case {
        Research::Tab tab;
        int kind;
    };
    for (const Case& c : {Case{Research::Tab::WEAPON, 9}, Case{Research::Tab::WEAPON, 4},
                          Case{Research::Tab::SHOP, 9}, Case{Research::Tab::MAGIC, 7}}) {
        SCOPED_TRACE(c.kind);
        GameSaveManage::getInstance()->newGameInit();
        open(SCENE_RESEARCH);
        Research* hub = layer<Research>();
        touchBegan(centreOf(hub->getTabButton(c.tab)));
        touchEnded(centreOf(hub->getTabButton(c.tab)));
        runFrames(1);
        // No case uses the falling stone, so a tap that did nothing could not pass for a
        // selection.
        ASSERT_EQ(zone()->getTargetId(), SpellKind::FALLING_STONE);
        tap(cellCentre(c.kind));
        EXPECT_EQ(toInt(zone()->getTargetId()), c.kind);
        EXPECT_EQ(toInt(zone()->getDetail()->getType()), c.kind);
        // The cell chosen before must be released and its icon hidden, not just the new one shown.
        for (int k = 1; k <= MagicItemZone::KIND_COUNT; ++k) {
            EXPECT_EQ(zone()->getCell(spellKindOf(k))->isPressed(), k == c.kind) << k;
            EXPECT_EQ(zone()->getDetail()->getIcon(spellKindOf(k))->isVisible(), k == c.kind) << k;
        }
        EXPECT_EQ(zone()->getDetail()->getNameLabel()->getString(),
                  Language::getInstance()->getStringByKey(SpellLook::of(spellKindOf(c.kind)).nameKey));
        // The two cells after the tenth, and a point between cells.
        for (vh::Vec2 empty : {zone()->convertToWorldSpace(vh::Vec2(650, 200 * VisRect::mScaleY)),
                               zone()->convertToWorldSpace(vh::Vec2(785, 200 * VisRect::mScaleY)),
                               zone()->convertToWorldSpace(vh::Vec2(447.5f, 425 * VisRect::mScaleY))}) {
            // Columns 2 and 3 of row 2 lie at x = 650 and 785, y = 500 - 300 = 200. The third
            // point is halfway between columns (380 and 515) and rows (500 and 350).
            zone()->touchBegan(empty);
            EXPECT_EQ(toInt(zone()->getTargetId()), c.kind);
            EXPECT_TRUE(zone()->getCell(spellKindOf(c.kind))->isPressed());
        }
    }
}

TEST_F(MagicItemZoneTest, ACellContainsItsUnscaledBackgroundEdgesIncluded) {
    GameSaveManage::getInstance()->newGameInit();
    MagicItem* cell = MagicItem::create(SpellKind::LIGHTNING);
    ASSERT_NE(cell, nullptr);
    cell->setPosition(100, 200);
    cell->setScale(0.5f);  // the test uses the unscaled size
    vh::Sprite* background = ASprite::create("itemunselectbg.png");
    ASSERT_NE(background, nullptr);
    const float w = background->getContentSize().width / 2;
    const float h = background->getContentSize().height / 2;
    struct Case {
        float x, y;
        bool inside;
    };
    // If the scale counted, the half width would be w / 2 and the corner at (100 - w, 200 - h)
    // would fall outside. Half a unit past an edge is already out.
    for (const Case& c : {Case{100, 200, true}, Case{100 - w, 200 - h, true}, Case{100 + w, 200 + h, true},
                          Case{100 + w + 0.5f, 200, false}, Case{100, 200 - h - 0.5f, false}}) {
        EXPECT_EQ(cell->contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(cell->isPressed());
    cell->btnPress();
    EXPECT_TRUE(cell->isPressed());
    cell->btnRelease();
    EXPECT_FALSE(cell->isPressed());
}

}  // namespace
