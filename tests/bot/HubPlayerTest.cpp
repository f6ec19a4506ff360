/*
 * Checks which arrow the hub's built-in player chooses to upgrade and whether it can bring that
 * arrow's buy button into view. The choice is tested alone, against hand-made panels behind the
 * HubView interface. The other tests prepare a save, open the real research scene, switch Autoplay
 * on and run frames, then read the outcome from the item's level and Param::gold. Autoplay and
 * Param are shared static state, so each case sets the gold it needs and the tear-down switches
 * Autoplay off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bot/Autoplay.h"
#include "bot/HubPlayer.h"
#include "bot/HubView.h"
#include "core/Param.h"
#include "core/UpgradeService.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "menus/MenuFixture.h"
#include "menus/Research.h"
#include "menus/WeaponItem.h"
#include "menus/WeaponItemZone.h"
#include "vh/ui/ListView.h"

namespace {

// A hub with arrow panels of the test's choosing and nothing else.
class FakeHub : public HubView {
  public:
    int getArrowKindCount() const override { return static_cast<int>(arrows.size()); }
    bool seeArrow(int kind, ArrowSight& arrow) const override {
        // The range is checked before the vector is indexed. With missing at -1 no kind is hidden,
        // because negative kinds have already been turned away.
        if (kind < 0 || kind >= getArrowKindCount() || missing == kind) {
            return false;
        }
        arrow = arrows[static_cast<size_t>(kind)];
        return true;
    }
    const vh::Node* getArrowList() const override { return nullptr; }
    const vh::Node* getSpellTab() const override { return nullptr; }
    const vh::Node* getSpellCell(SpellKind) const override { return nullptr; }
    SpellSight seeSelectedSpell() const override { return {}; }
    const vh::Node* getBackButton() const override { return nullptr; }
    const vh::Node* getContinueButton() const override { return nullptr; }

    std::vector<ArrowSight> arrows;
    int missing = -1;  // a kind whose panel the hub does not show
};

class HubPlayerTest : public MenuFixture {
  protected:
    void TearDown() override {
        Autoplay::setEnabled(false);
        MenuFixture::TearDown();
    }
    // A new game whose arrow kinds below `next` are at the top, `next` unlocked and not bought, with
    // `gold` to spend; the hub opened.
    Research* openHub(int next, int gold) {
        GameSaveManage* save = GameSaveManage::getInstance();
        save->newGameInit();
        // Level and lock ids alternate, so one kind's ids lie two apart: kind 3 uses
        // SAVE_ARROW0_LEVEL + 6. With next = 3, kinds 0 to 2 get the top level, kind 3 is unlocked
        // at level 0, and later kinds stay locked.
        for (int kind = 0; kind < ArrowData::KIND_COUNT; ++kind) {
            save->saveData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LEVEL + 2 * kind),
                           kind < next ? WeaponItem::MAX_LEVEL : 0);
            save->saveData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LOCK + 2 * kind), kind <= next ? 1 : 0);
        }
        // The bow below next is equipped with the strength of its top level, so next must be at
        // least 1.
        const int strength =
            ArrowData::getInstance()->getAbility(next - 1, WeaponItem::MAX_LEVEL, ArrowData::STRENGTH);
        save->saveData(SAVE_EQUIP_BOW, next - 1);
        save->saveData(SAVE_STRENGTH, strength);
        save->saveData(SAVE_GOLD, gold);
        // The save has already been started by the first call, so this one keeps the values
        // written above and loads them into Param before the scene opens.
        save->newGameInit();
        ItemLevel::getInstance()->loadLevel();
        open(SCENE_RESEARCH);
        return layer<Research>();
    }
    // Looks among the hub's direct children by type and gives null if no player is there.
    HubPlayer* player(Research* hub) {
        for (vh::Node* child : hub->getChildren()) {
            if (auto* p = dynamic_cast<HubPlayer*>(child)) {
                return p;
            }
        }
        return nullptr;
    }
};

TEST_F(HubPlayerTest, ItChoosesOnlyAnUnlockedArrowBelowTheTopWhoseNextLevelTheGoldPays) {
    using Arrow = HubView::ArrowSight;
    const int top = UpgradeService::ARROW_MAX_LEVEL;
    // Each panel lists locked, level, price and button; a chosen of -1 means no purchase. A price
    // equal to the gold is payable: 100 is chosen with 100 gold but not with 99.
    const struct {
        const char* what;
        std::vector<Arrow> arrows;
        int missing;
        int gold;
        int chosen;
    } cases[] = {
        {"no panels", {}, -1, 1000, -1},
        {"the only kind, paid", {{false, 1, 100, nullptr}}, -1, 100, 0},
        {"the only kind, one gold short", {{false, 1, 100, nullptr}}, -1, 99, -1},
        {"locked", {{true, 1, 100, nullptr}}, -1, 1000, -1},
        {"at the top level", {{false, top, 100, nullptr}}, -1, 1000, -1},
        {"no price", {{false, 1, 0, nullptr}}, -1, 1000, -1},
        {"a kind whose panel is not shown", {{false, 1, 100, nullptr}, {false, 1, 100, nullptr}}, 0, 1000, 1},
        {"the far cheaper of two", {{false, 1, 900000, nullptr}, {false, 1, 1, nullptr}}, -1, 1000000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemLevel::initLevel(ItemLevel::STRENGTH, 0);
        Param::gold = c.gold;
        FakeHub hub;
        hub.arrows = c.arrows;
        hub.missing = c.missing;
        HubPlayer* shopper = HubPlayer::create(&hub);
        ASSERT_NE(shopper, nullptr);
        EXPECT_EQ(shopper->chooseArrow(), c.chosen);
        vh::Vec2 point;
        EXPECT_FALSE(shopper->buyButtonInView(0, point)) << "a panel without a button is never in view";
    }
}

TEST_F(HubPlayerTest, ItDragsTheArrowListToBuyAKindWhosePanelStartsOutOfView) {
    // The fourth and the sixth kind, each the only kind left to buy; the gold pays its unlock only.
    for (const int kind : {3, 5}) {
        // The price of the step from level 0, plus 500. Exactly 500 left at the end therefore
        // means that one step was paid and nothing else.
        const int price = ArrowData::getInstance()->getCost(kind, 0);
        Research* hub = openHub(kind, price + 500);
        ASSERT_NE(hub, nullptr);
        HubPlayer* hubPlayer = player(hub);
        ASSERT_NE(hubPlayer, nullptr);
        vh::Vec2 point;
        // Checked before Autoplay starts, since a button already in view would let the purchase
        // succeed without a drag.
        ASSERT_FALSE(hubPlayer->buyButtonInView(kind, point)) << "kind " << kind << " starts in view";
        ASSERT_EQ(hubPlayer->chooseArrow(), kind);
        const float scrolled = hub->getWeaponZone()->getList()->getScrolledPercentHorizontal();

        Autoplay::setEnabled(true);
        runFrames(200);

        EXPECT_EQ(hub->getWeaponZone()->getItem(kind)->getLevel(), 1) << "kind " << kind;
        EXPECT_EQ(Param::gold, 500) << "kind " << kind;
        EXPECT_EQ(hubPlayer->getBought(), 1) << "kind " << kind;
        EXPECT_GT(hub->getWeaponZone()->getList()->getScrolledPercentHorizontal(), scrolled)
            << "kind " << kind;
        EXPECT_TRUE(hubPlayer->buyButtonInView(kind, point)) << "kind " << kind;
    }
}

TEST_F(HubPlayerTest, ItGivesUpOnAPanelWhenDragsCannotBringItIntoView) {
    Research* hub = openHub(3, 30500);
    ASSERT_NE(hub, nullptr);
    // A list that cannot scroll: the player's drags move nothing and it must not tap blindly.
    hub->getWeaponZone()->getList()->setDirection(vh::ui::ScrollView::Direction::NONE);
    Autoplay::setEnabled(true);
    // Twice the frames in which the test above completes its purchase, so an unchanged level does
    // not come from stopping too early.
    runFrames(400);
    EXPECT_EQ(hub->getWeaponZone()->getItem(3)->getLevel(), 0);
    EXPECT_EQ(Param::gold, 30500);
}

}  // namespace
