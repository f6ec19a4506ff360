#include <algorithm>
#include <vector>

#include "battle/Arrow.h"
#include "battle/MonsterFixture.h"
#include "battle/MonsterGroup.h"
#include "core/VisRect.h"
#include "vh/platform/Random.h"
#include "vh/scene/Sprite.h"

namespace {

using Status = Monster::Status;

constexpr int MOUSE = 0;

// The test moves the arrows itself and runs the group's hit test directly.
class MonsterGroupTest : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        build();
        arrows = battle->getArrowGroup();
        arrows->update(0);  // the battle start's clearing of the arrow list
    }

    // `count` arrows from the bow flying right side by side, 480 units out; their tip, the hit point.
    vh::Vec2 shoot(int count = 1) {
        for (int i = 0; i < count; ++i) {
            arrows->add(0);
        }
        for (int t = 0; t < 320; t += 16) {
            tick(16);
            arrows->update(0);
        }
        const Arrow* arrow = arrows->getArrowList().back();
        return vh::Vec2(arrow->getRecPointX(), arrow->getRecPointY());
    }

    // A walking mouse whose hit rectangle holds `point`, its bottom `below` units under it.
    Monster* mouseOver(const vh::Vec2& point, float below = 5) {
        // The mouse's hit rectangle starts 15 right of and 35 above its corner.
        return addWalking(MOUSE, point.x - 15 - 5, point.y - 35 - below);
    }

    ArrowGroup* arrows = nullptr;
};

TEST_F(MonsterGroupTest, TwoArrowsInOneMonsterInOneFrameBothHitIt) {
    const vh::Vec2 tip = shoot(2);
    Monster* mouse = mouseOver(tip);
    ASSERT_TRUE(mouse->getRect().containsPoint(tip));
    group->judgeCollision();
    EXPECT_EQ(mouse->getLife(), 51 - 20 - 20);  // the second sees the life the first left
    EXPECT_TRUE(arrows->getArrowList().empty());
    EXPECT_EQ(arrows->getFreeArrows().size(), 2u);
}

TEST_F(MonsterGroupTest, AnArrowOverTwoOverlappingMonstersHitsOnlyTheHigherOne) {
    const vh::Vec2 tip = shoot();
    Monster* lower = mouseOver(tip, 15);
    Monster* higher = mouseOver(tip, 5);
    ASSERT_EQ(group->getMonList().front(), higher);
    group->judgeCollision();
    EXPECT_EQ(higher->getLife(), 31);
    EXPECT_EQ(lower->getLife(), 51);
    EXPECT_TRUE(arrows->getArrowList().empty());
}

TEST_F(MonsterGroupTest, ADyingMonsterLetsTheArrowThroughToTheMonsterBehind) {
    const vh::Vec2 tip = shoot();
    Monster* higher = mouseOver(tip, 5);
    Monster* lower = mouseOver(tip, 15);
    higher->monsDie();
    group->judgeCollision();
    EXPECT_EQ(lower->getLife(), 31);
    EXPECT_TRUE(arrows->getArrowList().empty());
}

TEST_F(MonsterGroupTest, AWaitingMonsterRefusesTheArrowWhichFliesOn) {
    const vh::Vec2 tip = shoot();
    Monster* waiting = group->addMonster(MOUSE, 5000, 200);
    waiting->setMonsterPosition(tip.x - 20, tip.y - 40);
    ASSERT_TRUE(waiting->getRect().containsPoint(tip));
    group->judgeCollision();
    EXPECT_EQ(waiting->getLife(), 51);
    EXPECT_EQ(arrows->getArrowList().size(), 1u);
}

TEST_F(MonsterGroupTest, EveryMonsterIsTestedAgainstWhereTheArrowIsNow) {
    const vh::Vec2 before = shoot();
    tick(16);
    arrows->update(0);
    const vh::Vec2 now = arrows->getArrowList().front()->getHitPoint();
    ASSERT_GT(now.x - before.x, 20);  // 24 units on
    // A mouse whose rectangle ends just past where the tip was.
    Monster* missed = mouseOver(before, 5);
    const float shift = before.x + 1 - missed->getRect().getMaxX();
    missed->setMonsterPosition(missed->getMonsterX() + shift, missed->getMonsterY());
    ASSERT_TRUE(missed->getRect().containsPoint(before));
    Monster* struck = mouseOver(now, 15);
    ASSERT_FALSE(missed->getRect().containsPoint(now));
    ASSERT_EQ(group->getMonList().front(), missed);
    group->judgeCollision();
    EXPECT_EQ(missed->getLife(), 51);
    EXPECT_EQ(struck->getLife(), 31);
    EXPECT_TRUE(arrows->getArrowList().empty());
}

TEST_F(MonsterGroupTest, TheHitPointIsRememberedForTheSpark) {
    const vh::Vec2 tip = shoot();
    Monster* mouse = mouseOver(tip);
    group->judgeCollision();
    const vh::Vec2 corner(mouse->getMonsterX(), mouse->getMonsterY());
    run(16);  // the spark is placed before the monster moves on
    EXPECT_TRUE(mouse->getSparkSprite()->isVisible());
    EXPECT_FLOAT_EQ(mouse->getSparkSprite()->getPositionX(), tip.x - corner.x);
    EXPECT_FLOAT_EQ(mouse->getSparkSprite()->getPositionY(), tip.y - corner.y);
}

TEST_F(MonsterGroupTest, TheLiveListRunsFromTheHighestMonsterDownAndKeepsArrivalOrderAtEqualHeight) {
    const int lanes[] = {200, 400, 200, 100, 400};
    std::vector<Monster*> added;
    for (int lane : lanes) {
        added.push_back(group->addMonster(MOUSE, 0, lane));
    }
    const std::vector<Monster*> expected = {added[1], added[4], added[0], added[2], added[3]};
    EXPECT_EQ(group->getMonList(), expected);
    for (const Monster* monster : added) {
        // Lower monsters are drawn in front.
        EXPECT_EQ(monster->getLocalZOrder(), static_cast<int>(768 - monster->getRect().getMinY()));
    }
    EXPECT_EQ(group->getMonsterCount(), 5);
}

TEST_F(MonsterGroupTest, AMonsterThatHasFadedOutIsReusedByTheNextRequest) {
    Monster* first = addWalking(MOUSE, 600);
    Monster* other = addWalking(MOUSE, 700);
    first->beHit(10000, Monster::HIT_PLAIN);
    run(2000);
    EXPECT_EQ(group->getMonList().size(), 2u);
    run(32);
    ASSERT_EQ(group->getMonPool().size(), 1u);
    EXPECT_EQ(group->getMonList(), std::vector<Monster*>{other});
    EXPECT_FALSE(first->isVisible());

    Monster* reused = group->addMonster(2, 0, 300);
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(group->getMonPool().empty());
    EXPECT_EQ(reused->getType(), 2);
    EXPECT_EQ(statusOf(reused), Status::WAITING);
    EXPECT_EQ(reused->getLife(), reused->getMaxLife());
    // Waiting at the right edge it is off screen; on the field it is shown again.
    reused->setMonsterPosition(600, 300);
    run(16);
    EXPECT_TRUE(reused->isVisible());
    EXPECT_EQ(group->getMonList().size(), 2u);
}

TEST_F(MonsterGroupTest, AReservedPoolServesTheRequestsWithoutNewMonstersOrRandomDraws) {
    Monster* live = addWalking(MOUSE, 600);
    vh::seedRandom(7);
    const float expectedDraw = vh::random01();
    vh::seedRandom(7);
    group->reservePool(3);
    EXPECT_EQ(vh::random01(), expectedDraw) << "reserving drew a random number";
    // The live monster counts towards the three.
    ASSERT_EQ(group->getMonPool().size(), 2u);
    const std::vector<Monster*> reserved = group->getMonPool();
    for (Monster* monster : reserved) {
        EXPECT_EQ(monster->getParent(), group);
        EXPECT_FALSE(monster->isVisible());
    }
    const size_t children = group->getChildren().size();

    Monster* first = group->addMonster(2, 0, 300);
    Monster* second = group->addMonster(MOUSE, 0, 200);
    EXPECT_EQ(first, reserved[0]);
    EXPECT_EQ(second, reserved[1]);
    EXPECT_EQ(first->getType(), 2);
    EXPECT_EQ(group->getChildren().size(), children);
    EXPECT_EQ(group->getMonList().size(), 3u);
    EXPECT_NE(std::find(group->getMonList().begin(), group->getMonList().end(), live),
              group->getMonList().end());

    // Asking for as many or fewer again makes none.
    group->reservePool(2);
    EXPECT_TRUE(group->getMonPool().empty());
}

TEST_F(MonsterGroupTest, AReservationIsCappedAtMaxReserved) {
    group->reservePool(MonsterGroup::MAX_RESERVED + 10);
    EXPECT_EQ(group->getMonPool().size(), static_cast<size_t>(MonsterGroup::MAX_RESERVED));
}

TEST_F(MonsterGroupTest, AResetClearsTheFieldAtTheNextUpdate) {
    Monster* mouse = addWalking(MOUSE, 600);
    group->reset();
    EXPECT_EQ(group->getMonsterCount(), 0);
    EXPECT_EQ(group->getMonList().size(), 1u);
    run(16);
    EXPECT_TRUE(group->getMonList().empty());
    EXPECT_EQ(group->getMonPool(), std::vector<Monster*>{mouse});
    EXPECT_FALSE(mouse->isVisible());
}

TEST_F(MonsterGroupTest, EveryFrameMovesTheNodesToTheMonstersPositions) {
    Monster* mouse = addWalking(MOUSE, 600, 250);
    run(160);
    run(16);
    // The node follows one frame behind the monster's own position.
    EXPECT_LT(mouse->getMonsterX(), 600);
    EXPECT_GT(mouse->getPositionX(), mouse->getMonsterX());
    EXPECT_LT(mouse->getPositionX() - mouse->getMonsterX(), 2);
    EXPECT_EQ(mouse->getPositionY(), 250);
}

// Culling: a live monster is drawn while any of its image lies in the visible area; one wholly outside
// it (waiting at the right edge, or pushed past an edge) is hidden but still updates.
TEST_F(MonsterGroupTest, OnlyMonstersWithSomeOfTheirImageOnScreenAreDrawn) {
    const vh::Rect& view = VisRect::getVisibleRect();
    ASSERT_GT(view.size.width, 0);
    const struct {
        const char* name;
        float x;
        float y;
        bool drawn;
    } cases[] = {
        {"waiting at the entry", Monster::ENTRY_X, 200, false},
        {"mid field", 600, 200, true},
        {"one unit inside the right edge", view.getMaxX() - 1, 200, true},
        {"at the right edge", view.getMaxX(), 200, false},
        {"far right", view.getMaxX() + 500, 200, false},
        {"far left", view.getMinX() - 1000, 200, false},
        {"above the top", 600, view.getMaxY() + 1, false},
        {"far below", 600, view.getMinY() - 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* monster = group->addMonster(MOUSE, 60000, 200);
        ASSERT_NE(monster, nullptr);
        monster->setMonsterPosition(c.x, c.y);
        const int delay = monster->getDelay();
        run(16);
        EXPECT_EQ(monster->isVisible(), c.drawn);
        // Hidden or not, it updates: its start delay runs down.
        EXPECT_LT(monster->getDelay(), delay);
        monster->monsDie();
        run(2500);
        ASSERT_TRUE(group->getMonList().empty());
    }
}

// A huge formation: only MAX_WAITING monsters wait at once; the rest are kept as requests and come
// on their own timetable once the first ones have set off.
TEST_F(MonsterGroupTest, AtMostMaxWaitingMonstersWaitAndTheRestFollowOnTime) {
    constexpr int EXTRA = 10;
    for (int i = 0; i < MonsterGroup::MAX_WAITING; ++i) {
        ASSERT_NE(group->addMonster(MOUSE, 1000, 200), nullptr) << i;
    }
    for (int i = 0; i < EXTRA; ++i) {
        EXPECT_EQ(group->addMonster(MOUSE, 3000, 300), nullptr) << i;
    }
    EXPECT_EQ(group->getMonList().size(), static_cast<size_t>(MonsterGroup::MAX_WAITING));
    EXPECT_EQ(group->getDeferredCount(), static_cast<size_t>(EXTRA));
    EXPECT_EQ(group->getMonsterCount(), MonsterGroup::MAX_WAITING + EXTRA);
    EXPECT_FALSE(group->isFieldClear());

    run(1200);  // the first ones have set off; the rest are now monsters, still waiting
    EXPECT_EQ(group->getDeferredCount(), 0u);
    ASSERT_EQ(group->getMonList().size(), static_cast<size_t>(MonsterGroup::MAX_WAITING + EXTRA));
    auto waitingNow = [this] {
        int waiting = 0;
        for (const Monster* monster : group->getMonList()) {
            waiting += statusOf(monster) == Status::WAITING;
        }
        return waiting;
    };
    EXPECT_EQ(waitingNow(), EXTRA);
    run(3000 - 1200 - 100);
    EXPECT_EQ(waitingNow(), EXTRA);
    run(200);
    EXPECT_EQ(waitingNow(), 0);
}

TEST_F(MonsterGroupTest, AResetDropsTheDeferredRequestsToo) {
    for (int i = 0; i < MonsterGroup::MAX_WAITING + 5; ++i) {
        group->addMonster(MOUSE, 5000, 200);
    }
    ASSERT_EQ(group->getDeferredCount(), 5u);
    group->reset();
    run(16);
    EXPECT_EQ(group->getDeferredCount(), 0u);
    EXPECT_TRUE(group->isFieldClear());
}

}  // namespace
