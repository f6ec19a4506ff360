/*
 * Checks what a bot can learn about a battle through a read-only view assembled from optional
 * parts: monsters, cell grid, HUD, wall, selection window and aim. The tests start with no parts
 * at all, go on to a monster group with a recording fake grid, and end with a real battle scene.
 * The view is built once per test and then queried while the parts change, so the answers must
 * come from their current state and not from a copy taken at construction.
 */
#include <string>

#include "battle/BattleBotView.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterFixture.h"
#include "battle/Panel.h"
#include "battle/StartPopWindow.h"
#include "data/SpellKind.h"
#include "vh/platform/UserDefault.h"

namespace {

class BattleBotViewTest : public MonsterFixture {};

TEST_F(BattleBotViewTest, AViewOfNoPartsShowsNothingAndCannotCast) {
    const BattleBotView view;
    BattleView::MonsterSight monster;
    BattleView::CardSight card;
    vh::Vec2 point;
    // With no parts, counts are 0, yes-or-no questions answer false and a slot reads as NONE, so a
    // caller can query the view without first finding out what it was given.
    EXPECT_EQ(view.getMonsterCount(), 0);
    EXPECT_FALSE(view.seeMonster(0, monster));
    EXPECT_FALSE(view.canCast());
    EXPECT_EQ(view.getSlotCount(), 0);
    EXPECT_EQ(view.seeSlot(0).kind, SpellKind::NONE);
    EXPECT_EQ(view.getMana(), 0);
    EXPECT_FALSE(view.isManaFull());
    EXPECT_EQ(view.seeGrid().rows, 0);
    EXPECT_FALSE(view.isCellTaken(vh::Vec2(300, 300)));
    EXPECT_FALSE(view.isSelectionShown());
    EXPECT_FALSE(view.seeCard(SpellKind::LIGHTNING, card));
    EXPECT_FALSE(view.seeStartButton(point));
}

TEST_F(BattleBotViewTest, OnlyMonstersOnTheFieldAreSeenAndEachKeepsItsIdentity) {
    build();
    // The view is built before any monster is added; the count of 3 below shows that it reads the
    // group live.
    const BattleBotView view({.monsters = group, .cells = cells});
    group->addMonster(0, 5000, 200);  // waiting at the edge
    Monster* walking = addWalking(1, 500, 100);
    Monster* dying = addWalking(0, 300, 200);
    dying->monsDie();
    // The waiting and the dying monster still count. The count is therefore a range of indices to
    // try, and seeMonster decides for an index whether there is something to see.
    ASSERT_EQ(view.getMonsterCount(), 3);
    int seen = 0;
    BattleView::MonsterSight sight;
    for (int i = 0; i < view.getMonsterCount(); ++i) {
        if (view.seeMonster(i, sight)) {
            ++seen;
            // The id is the monster's own address, which stays the same when its index in the
            // group changes.
            EXPECT_EQ(sight.id, walking);
            EXPECT_EQ(sight.walkX, walking->getMonsterX());
            EXPECT_TRUE(sight.body.containsPoint(sight.centre));
        }
    }
    EXPECT_EQ(seen, 1);
    // Index 3 is one past the last of three monsters; it and -1 are refused instead of read out of
    // bounds.
    EXPECT_FALSE(view.seeMonster(3, sight));
    EXPECT_FALSE(view.seeMonster(-1, sight));
}

TEST_F(BattleBotViewTest, ACellIsTakenWhereTheGridMeetsAPlacedSpell) {
    build();
    const BattleBotView view({.monsters = group, .cells = cells});
    FakeCell* cell = FakeCell::create(SpellKind::BRAMBLES, 100);
    // The test holds its own reference so the cell outlives whatever the grid does with it, and
    // gives it back at the end.
    cell->retain();
    cells->place(cell, 200, 300);
    const struct {
        float x;
        // A cell 100 wide placed at x 200 covers 200 up to but not including 300, so two
        // neighbouring cells never both claim their shared edge.
        bool taken;
    } cases[] = {{199, false}, {200, true}, {299, true}, {300, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(view.isCellTaken(vh::Vec2(c.x, 250)), c.taken) << c.x;
        EXPECT_EQ(cells->asked.back(), vh::Vec2(c.x, 250)) << "the grid is asked at the point itself";
    }
    cell->release();
}

TEST_F(BattleBotViewTest, InAWaitingBattleItSeesTheSlotsTheCardsAndAStartButtonATapPresses) {
    // The saved slot has to be written before the battle is built: slot 0 then comes up with
    // LIGHTNING while slot 1 stays NONE.
    vh::UserDefault::getInstance()->setIntegerForKey("magicbtn1_type", toInt(SpellKind::LIGHTNING));
    MainGameScene* battle = openBattle(false);
    ASSERT_NE(battle, nullptr);
    const BattleBotView view({.monsters = battle->getMonsterGroup(),
                              .hud = battle->getPanel(),
                              .wall = battle->getWall(),
                              .cells = battle->getMapCellGroup(),
                              .selection = battle->getStartPopWindow(),
                              .aim = &battle->getAimMark()});
    // Casting is already reported as possible while the battle still waits behind the selection
    // window.
    EXPECT_TRUE(view.canCast());
    EXPECT_EQ(view.getSlotCount(), Panel::SLOT_COUNT);
    EXPECT_EQ(view.seeSlot(0).kind, SpellKind::LIGHTNING);
    EXPECT_EQ(view.seeSlot(1).kind, SpellKind::NONE);
    BattleView::CardSight card;
    ASSERT_TRUE(view.seeCard(SpellKind::LIGHTNING, card));
    EXPECT_TRUE(card.equipped);
    ASSERT_TRUE(view.seeCard(SpellKind::BRAMBLES, card));
    EXPECT_FALSE(card.equipped);
    EXPECT_TRUE(view.isSelectionShown());
    vh::Vec2 start;
    ASSERT_TRUE(view.seeStartButton(start));
    // The tap goes through the engine's dispatcher at the very point the view reported, which
    // proves that the point really hits the button.
    touch(vh::TouchPhase::BEGAN, start.x, start.y);
    touch(vh::TouchPhase::ENDED, start.x, start.y);
    frame();
    EXPECT_EQ(battle->getPhase(), BattlePhase::RUNNING);
    EXPECT_FALSE(view.isSelectionShown());
    EXPECT_FALSE(view.seeStartButton(start));
}

}  // namespace
