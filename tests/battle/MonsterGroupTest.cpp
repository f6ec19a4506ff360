#include "battle/Arrow.h"
#include "battle/MonsterFixture.h"
#include "battle/MonsterGroup.h"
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
    run(16);
    EXPECT_TRUE(reused->isVisible());
    EXPECT_EQ(group->getMonList().size(), 2u);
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

}  // namespace
