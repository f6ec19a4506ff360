/*
 * Tests buying arrow levels with gold and spell levels with magic stones through UpgradeService.
 * Each purchase test puts a level and a purse in place, asks the price, buys, and then compares
 * three places that have to agree: the ItemLevel table, the Param member and the UserDefault
 * store. A refused purchase has to leave the purse and the stored level as they were. The outcome
 * tells an upgrade that isn't on offer from one the player can't afford.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "core/UpgradeService.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "support/GameFixture.h"
#include "vh/platform/UserDefault.h"

namespace {

using Outcome = UpgradeService::Outcome;

class UpgradeServiceTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ItemLevel::createInstance();
    }
    // A player holding `gold` (in memory and stored), with arrow kind `kind` at `level` (unlocked or not) and
    // everything else at a new game's values.
    static void holdArrow(int kind, int level, bool unlocked, int gold) {
        ItemLevel::initLevel(ItemLevel::FIRST_ARROW_LEVEL + kind, level);
        ItemLevel::initLevel(ItemLevel::FIRST_ARROW_LOCK + kind, unlocked ? 1 : 0);
        Param::gold = gold;
        GameSaveManage::getInstance()->saveData(SAVE_GOLD, gold);
    }
    // The default of -1 tells a key that was never written from a stored 0, which is a real value
    // for gold and locks.
    static int stored(const std::string& key) {
        return vh::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1);
    }
};

TEST_F(UpgradeServiceTest, AnArrowLevelIsBoughtOnlyWhenOfferedAndPaid) {
    struct Case {
        const char* what;
        int kind, level;
        bool unlocked;
        int gold;
        Outcome outcome;
    };
    // Kind 1's price at level 3 is 5000 gold.
    const Case cases[] = {
        {"exactly paid", 1, 3, true, 5000, Outcome::BOUGHT},
        {"one short", 1, 3, true, 4999, Outcome::SHORT},
        {"locked", 1, 3, false, 99999, Outcome::NOT_OFFERED},
        {"top level", 1, 9, true, 99999, Outcome::NOT_OFFERED},
        {"no such kind", 6, 0, true, 99999, Outcome::NOT_OFFERED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kind 6 has no slot in the level table, so kind 0 is prepared in its place; the purchase
        // below still asks for kind 6.
        holdArrow(c.kind < ArrowData::KIND_COUNT ? c.kind : 0, c.level, c.unlocked, c.gold);
        const int storedLevel = stored("arrow1_level");
        // Asked before buying, because the price depends on the current level and a purchase
        // raises that level.
        const int price = UpgradeService::arrowPrice(c.kind);
        EXPECT_EQ(UpgradeService::buyArrowLevel(c.kind), c.outcome);
        if (c.outcome == Outcome::BOUGHT) {
            EXPECT_EQ(price, 5000);
            EXPECT_EQ(ItemLevel::getLevel(ItemLevel::FIRST_ARROW_LEVEL + c.kind), c.level + 1);
            EXPECT_EQ(stored("arrow1_level"), c.level + 1);
            EXPECT_EQ(Param::gold, 0);
            EXPECT_EQ(stored("gold"), 0);
            // Buying a level also equips that arrow: the EQUIP_BOW slot holds the kind number,
            // here 1.
            EXPECT_EQ(ItemLevel::getLevel(ItemLevel::EQUIP_BOW), c.kind);
        } else {
            EXPECT_EQ(Param::gold, c.gold);
            EXPECT_EQ(stored("gold"), c.gold);
            EXPECT_EQ(stored("arrow1_level"), storedLevel) << "nothing saved";
        }
    }
}

TEST_F(UpgradeServiceTest, AnArrowLevelGrantsItsAbilitiesAndTheTopLevelUnlocksTheNextKind) {
    // Level 8 is one step below the top, so this single purchase reaches level 9, which also opens
    // kind 3.
    holdArrow(2, 8, true, 1000000);
    ASSERT_EQ(UpgradeService::buyArrowLevel(2), Outcome::BOUGHT);
    const ArrowData* arrows = ArrowData::getInstance();
    EXPECT_EQ(ItemLevel::getLevel(ItemLevel::STRENGTH), arrows->getAbility(2, 9, ArrowData::STRENGTH));
    EXPECT_EQ(stored("strength"), arrows->getAbility(2, 9, ArrowData::STRENGTH));
    EXPECT_EQ(ItemLevel::getLevel(ItemLevel::FIRST_ARROW_LOCK + 3), 1);
    EXPECT_EQ(stored("arrow3_lock"), 1);
    // The cost is looked up at level 8, the level bought from, while the abilities above are those
    // of level 9, the level reached.
    EXPECT_EQ(stored("costCoin"), arrows->getCost(2, 8));
    EXPECT_EQ(UpgradeService::buyArrowLevel(2), Outcome::NOT_OFFERED)
        << "nothing left to buy at the top level";
}

TEST_F(UpgradeServiceTest, ASpellLevelIsSavedUnderItsOwnKeyAndPaidInStones) {
    struct Case {
        SpellKind spell;
        const char* key;
        int level, stones;
        Outcome outcome;
        int price;
    };
    // Prices: base + step x level (falling stone 5 + 2 L, lava 10 + 4 L, blue twine 8 + 3 L).
    const Case cases[] = {
        {SpellKind::FALLING_STONE, "fallingstone_level", 0, 5, Outcome::BOUGHT, 5},
        {SpellKind::LAVA, "lava_level", 7, 38, Outcome::BOUGHT, 38},
        {SpellKind::BLUE_TWINE, "twineblue_level", 2, 13, Outcome::SHORT, 14},
        {SpellKind::SWAMP, "swamp_level", 8, 1000, Outcome::NOT_OFFERED, 32},
        {SpellKind::NONE, "", 0, 1000, Outcome::NOT_OFFERED, 0},
    };
    // Lava at level 7 costs 10 + 4 x 7 = 38, so 38 stones are just enough and none remain. Blue
    // twine at level 2 costs 8 + 3 x 2 = 14, so 13 stones fall one short.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // NONE has no level slot or key, so setup and the stored-level check both skip it.
        if (c.spell != SpellKind::NONE) {
            ItemLevel::initLevel(spellLevelIndex(c.spell), c.level);
        }
        Param::stone = c.stones;
        GameSaveManage::getInstance()->saveData(SAVE_MAGIC_STONE, c.stones);
        const int storedLevel = c.spell == SpellKind::NONE ? -1 : stored(c.key);
        // A price is still given at the top level: swamp at 8 reports 8 x 3 + 8 = 32 or its equal,
        // yet 1000 stones can't buy it, so the refusal comes from the level.
        EXPECT_EQ(UpgradeService::spellPrice(c.spell), c.price);
        EXPECT_EQ(UpgradeService::buySpellLevel(c.spell), c.outcome);
        if (c.outcome == Outcome::BOUGHT) {
            EXPECT_EQ(ItemLevel::getLevel(spellLevelIndex(c.spell)), c.level + 1);
            EXPECT_EQ(stored(c.key), c.level + 1);
            EXPECT_EQ(Param::stone, c.stones - c.price);
            EXPECT_EQ(stored("magicStone"), c.stones - c.price);
        } else {
            EXPECT_EQ(Param::stone, c.stones);
            EXPECT_EQ(stored("magicStone"), c.stones);
            if (c.spell != SpellKind::NONE) {
                EXPECT_EQ(stored(c.key), storedLevel) << "nothing saved";
            }
        }
    }
}

}  // namespace
