/*
 * Checks one spell slot: its kind, cost, icon, price colour, hit area and pressed flag. The slot
 * is created on the wall of a FakeBattle, and it compares its cost with the mana that wall shows.
 * Setting a kind changes the cost at once, while the icon waits for an update, so most tests call
 * setType and then update before they look.
 */
#include <string>

#include "battle/BattleFixture.h"
#include "battle/FakeBattle.h"
#include "battle/MagicButton.h"
#include "data/ItemLevel.h"
#include "data/SpellTable.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {

// A spell slot on the wall of a fake battle (full mana 1000 at mana research 0).
class MagicButtonTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle = new FakeBattle();
        button = MagicButton::create(battle->getWall());
        ASSERT_NE(button, nullptr);
        button->retain();
    }
    // The slot is released before the battle that holds its wall. The null check matters because
    // gtest runs TearDown even when the assertion in SetUp has failed.
    void TearDown() override {
        if (button != nullptr) {
            button->release();
        }
        delete battle;
        BattleFixture::TearDown();
    }

    // Spends `amount` of the wall's mana and lets the shown mana catch up.
    void spendMana(int amount) {
        Wall* wall = battle->getWall();
        ASSERT_TRUE(wall->costMana(amount));
        // The shown mana trails the real value and moves towards it in updates, so the loop runs
        // until both agree. The price colour depends on the shown value.
        while (wall->getManaPoint() != wall->getMana()) {
            wall->update(0);
        }
    }

    // The kinds whose icon is visible.
    std::string visibleIcons() const {
        // Builds a text such as "2 ", so one comparison proves both that the right icon is visible
        // and that the other nine are not.
        std::string kinds;
        for (int kind = 1; kind <= 10; ++kind) {
            if (button->getIcon(static_cast<SpellKind>(kind))->isVisible()) {
                kinds += std::to_string(kind) + " ";
            }
        }
        return kinds;
    }

    FakeBattle* battle = nullptr;
    MagicButton* button = nullptr;  // retained
};

// A new slot costs 200 although its kind is NONE; setting NONE explicitly gives a cost of 0, as
// the next test checks.
TEST_F(MagicButtonTest, ANewSlotIsEmptyShowsOnlyItsFrameAndCosts200) {
    EXPECT_EQ(button->getType(), SpellKind::NONE);
    EXPECT_EQ(button->getCost(), 200);
    EXPECT_EQ(button->getCostLabel()->getString(), "200");
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(button->getBackground()->isVisible());
    EXPECT_EQ(visibleIcons(), "");
    EXPECT_FALSE(button->getCostLabel()->isVisible()) << "nothing to cast, no price shown";
}

TEST_F(MagicButtonTest, TheCostIsTheKindsManaCostAtItsCurrentUpgradeLevel) {
    const struct {
        SpellKind kind;
        int level;
        int cost;
    } cases[] = {
        {SpellKind::FALLING_STONE, 0, 200},
        {SpellKind::LIGHTNING, 3, 500},
        {SpellKind::BRAMBLES, 2, 300},
        {SpellKind::SWAMP, 1, 300},
        {SpellKind::STONE_WALL, 8, 1400},
        {SpellKind::BLUE_TWINE, 4, 600},
        {SpellKind::NONE, 5, 0},
    };
    for (const auto& c : cases) {
        const int index = spellLevelIndex(c.kind);
        // A negative index stands for a kind without an upgrade level, so there is no level to set
        // and the row's level goes unused.
        if (index >= 0) {
            ItemLevel::initLevel(index, c.level);
        }
        button->setType(c.kind);
        button->update(0);
        EXPECT_EQ(button->getType(), c.kind) << "kind " << toInt(c.kind);
        EXPECT_EQ(button->getCost(), c.cost) << "kind " << toInt(c.kind);
        EXPECT_EQ(button->getCostLabel()->getString(), std::to_string(c.cost)) << "kind " << toInt(c.kind);
        EXPECT_EQ(visibleIcons(), c.kind == SpellKind::NONE ? "" : std::to_string(toInt(c.kind)) + " ")
            << "kind " << toInt(c.kind);
        EXPECT_EQ(button->getCostLabel()->isVisible(), c.kind != SpellKind::NONE)
            << "an empty slot shows no price";
    }
}

TEST_F(MagicButtonTest, AnUnknownKindIsLoggedAndEmptiesTheSlot) {
    // A real kind comes first, so that the empty slot afterwards is the work of the unknown kind
    // and not the initial state.
    button->setType(SpellKind::LIGHTNING);
    button->setType(static_cast<SpellKind>(11));  // as from a damaged save
    button->update(0);
    EXPECT_TRUE(hasLogLine("MagicButton: unknown spell kind 11"));
    EXPECT_EQ(button->getType(), SpellKind::NONE);
    EXPECT_EQ(button->getCost(), 0);
    EXPECT_EQ(visibleIcons(), "");
}

TEST_F(MagicButtonTest, ChangingTheKindSwitchesTheCostAtOnceAndTheIconAtTheNextUpdate) {
    ItemLevel::initLevel(spellLevelIndex(SpellKind::LIGHTNING), 2);
    button->setType(SpellKind::FALLING_STONE);
    button->update(0);
    button->setType(SpellKind::LIGHTNING);
    EXPECT_EQ(button->getCostLabel()->getString(), "400");
    // The old icon is still up although the label already shows the new price of 400.
    EXPECT_EQ(visibleIcons(), "1 ");
    button->update(0);
    EXPECT_EQ(visibleIcons(), "2 ");
}

// The spending adds up over the rows, so their order matters: 1000 mana, then 200 after spending
// 800, then 199, then 0. A cost equal to the shown mana stays white, which also covers the last
// row, where 0 is compared with 0.
TEST_F(MagicButtonTest, TheCostIsRedWhileTheShownManaIsBelowIt) {
    ItemLevel::initLevel(spellLevelIndex(SpellKind::STONE_WALL), 8);
    const struct {
        SpellKind kind;
        int spent;  // mana spent before the check, on top of the earlier rows
        bool red;
    } cases[] = {
        {SpellKind::STONE_WALL, 0, true},        // 1400 against a full 1000
        {SpellKind::FALLING_STONE, 0, false},    // 200 against 1000
        {SpellKind::FALLING_STONE, 800, false},  // exactly 200 left
        {SpellKind::FALLING_STONE, 1, true},     // 199 left
        {SpellKind::NONE, 199, false},           // an empty slot costs 0
    };
    for (const auto& c : cases) {
        if (c.spent > 0) {
            spendMana(c.spent);
        }
        button->setType(c.kind);
        button->update(0);
        const vh::Color3B expected = c.red ? vh::Color3B::RED : vh::Color3B::WHITE;
        EXPECT_EQ(button->getCostLabel()->getColor(), expected)
            << "kind " << toInt(c.kind) << " at shown mana " << battle->getWall()->getManaPoint();
    }
}

// The edges themselves count as inside, and half a unit beyond them is outside. The last row lies
// a full frame width from the centre, which is the edge of the frame as drawn at scale 2, so it
// would be a hit if the scale counted.
TEST_F(MagicButtonTest, TheHitAreaIsTheUnscaledFrameAroundThePositionEdgesIncluded) {
    button->setPosition(300, 200);
    button->setScale(2);  // the HUD scales its buttons; the hit area stays the frame's own size
    const vh::Size size = button->getBackground()->getContentSize();
    ASSERT_GT(size.width, 0);
    const float halfW = size.width / 2;
    const float halfH = size.height / 2;
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {300, 200, true},
        {300 - halfW, 200, true},
        {300 + halfW, 200 + halfH, true},
        {300 - halfW, 200 - halfH, true},
        {300 + halfW + 0.5f, 200, false},
        {300, 200 - halfH - 0.5f, false},
        {300 + size.width, 200, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(button->contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

// Holding the slot down leaves its icon alone, even across an update.
TEST_F(MagicButtonTest, PressAndReleaseOnlySetTheFlag) {
    button->setType(SpellKind::LIGHTNING);
    button->update(0);
    button->press();
    button->update(0);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(visibleIcons(), "2 ");
    button->buttonRelease();
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
