#include <cmath>
#include <numbers>
#include <vector>

#include "battle/Arrow.h"
#include "battle/ArrowGroup.h"
#include "battle/BattleFixture.h"
#include "battle/Bow.h"
#include "battle/Panel.h"
#include "data/PlayerData.h"

namespace {

// A touch point `degrees` from the bow at (60, 384), 400 units to its right.
vh::Vec2 touchAt(float degrees) {
    const float r = -degrees * std::numbers::pi_v<float> / 180;
    return {60 + 400, 384 + 400 * std::tan(r)};
}

struct VolleyCase {
    int count;
    std::vector<float> angles;  // launched around an aim of 10 degrees, in launch order
};

TEST(BowVolleyTest, EachVolleySizeLaunchesItsAnglesInOrder) {
    const std::vector<VolleyCase> cases = {
        {1, {10}},
        {2, {11.5f, 8.5f}},
        {3, {13, 10, 7}},
        {4, {11.5f, 8.5f, 14.5f, 5.5f}},
        {5, {13, 7, 10, 16, 4}},
        {9, {13, 7, 10, 16, 4}},  // more than five arrows is a five-arrow volley
    };
    for (const VolleyCase& c : cases) {
        std::array<float, 5> out{};
        const int n = Bow::volleyAngles(10, c.count, out);
        ASSERT_EQ(n, static_cast<int>(c.angles.size())) << "count " << c.count;
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(out[i], c.angles[i]) << "count " << c.count << " arrow " << i;
        }
    }
}

TEST(BowFrameTest, ArcherPictureFollowsTheAngleAndStaysInsideTheFrameList) {
    const struct {
        float angle;
        int frame;
    } cases[] = {
        {0, 0},   {6, 3},   {7, 4},    {-31, 47},    {-30, 47},
        {-2, 33}, {90, 31}, {-90, 66}, {89.99f, 31}, {-89.99f, 66},  // straight down / up: the last pictures
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bow::frameIndexFor(c.angle), c.frame) << "angle " << c.angle;
    }
}

class BowTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle = openBattle();
        ASSERT_NE(battle, nullptr);
        bow = battle->getBow();
        arrows = battle->getArrowGroup();
        frame();  // the pools' first update after the battle's reset
    }

    // One bow update on a clock whose latest advance was `span` ms, as the scene would run it.
    void bowFrame(int span) {
        vh::TimeOfDay::advance(span);
        Game::updateFrame();
        bow->update(0);
    }

    MainGameScene* battle = nullptr;
    Bow* bow = nullptr;
    ArrowGroup* arrows = nullptr;
};

TEST_F(BowTest, OneFrameTurnsBySpanOverFiftyOfTheGapAndCappedFramesDoNotTurn) {
    const struct {
        int span;
        float angle;  // after one update from 0 towards -30
        size_t arrowsLaunched;
    } cases[] = {
        {16, -9.6f, 0},
        {49, -30, 1},  // within 5 degrees: snaps to the target and shoots
        {50, 0, 0},    // the clock's 50 ms cap: no turn
    };
    for (const auto& c : cases) {
        bow->reset();
        const size_t before = arrows->getArrowList().size();
        const vh::Vec2 target = touchAt(-30);
        bow->shotArrow(target.x, target.y);
        bowFrame(c.span);
        EXPECT_NEAR(bow->getAngle(), c.angle, 1e-3) << "span " << c.span;
        EXPECT_EQ(arrows->getArrowList().size() - before, c.arrowsLaunched) << "span " << c.span;
    }
}

TEST_F(BowTest, HeldTouchTurnsOverSeveralFramesAndShootsExactlyAtTheTarget) {
    const vh::Vec2 target = touchAt(-30);
    touch(vh::TouchPhase::BEGAN, target.x, target.y);
    std::vector<float> anglesBeforeShot;
    while (arrows->getArrowList().empty() && anglesBeforeShot.size() < 20) {
        anglesBeforeShot.push_back(bow->getAngle());
        frame();
    }
    ASSERT_EQ(arrows->getArrowList().size(), 1u);
    EXPECT_GE(anglesBeforeShot.size(), 4u);
    // Each 16 ms frame closes 16/50 of the gap; the last one before the shot was still 5 or more away.
    for (size_t i = 2; i < anglesBeforeShot.size(); ++i) {
        EXPECT_NEAR(-30 - anglesBeforeShot[i], (-30 - anglesBeforeShot[i - 1]) * 0.68f, 1e-3);
    }
    EXPECT_GE(std::fabs(-30 - anglesBeforeShot.back()), Bow::AIM_TOLERANCE);
    EXPECT_NEAR(arrows->getArrowList().front()->getAngle(), -30, 1e-3);
    EXPECT_NEAR(bow->getAngle(), -30, 1e-3);
    frame();  // the picture follows at the start of the next update
    EXPECT_EQ(bow->getFrameIndex(), 47);
}

TEST_F(BowTest, ArcherShowsThePlayerDataFrameOfItsAngle) {
    const vh::Vec2 target = touchAt(7);
    touch(vh::TouchPhase::BEGAN, target.x, target.y);
    runFrames(30);
    ASSERT_NEAR(bow->getAngle(), 7, 1e-3);
    EXPECT_EQ(bow->getFrameIndex(), 4);
    EXPECT_NE(PlayerData::getInstance()->getGirlImg(4), nullptr);
}

TEST_F(BowTest, ReloadTimeFollowsTheShootingSpeedResearch) {
    const struct {
        int agilityLevel;
        int reloadMs;
    } cases[] = {{0, 666}, {5, 400}, {25, 153}};
    for (const auto& c : cases) {
        ItemLevel::initLevel(ItemLevel::AGILITY, c.agilityLevel);
        bow->reset();
        EXPECT_EQ(bow->getReloadTime(), c.reloadMs) << "agility " << c.agilityLevel;
    }
}

// A level that slipped past the store's ranges (a script's own set-up) gives a speed below 1; the bow
// then reloads as at speed 1 instead of loosing a volley every frame.
TEST_F(BowTest, AShootingSpeedBelowOneReloadsAsSpeedOne) {
    const struct {
        int agilityLevel;
        int reloadMs;
    } cases[] = {{-7, 10000}, {-8, 10000}, {-100, 10000}};
    for (const auto& c : cases) {
        ItemLevel::initLevel(ItemLevel::AGILITY, c.agilityLevel);
        bow->reset();
        EXPECT_EQ(bow->getReloadTime(), c.reloadMs) << "agility " << c.agilityLevel;
    }
}

TEST_F(BowTest, ATouchOnTheBowItselfKeepsTheAimAndStillShoots) {
    bow->shotArrow(bow->getX(), bow->getY());
    bowFrame(16);
    ASSERT_EQ(arrows->getArrowList().size(), 1u);
    EXPECT_EQ(bow->getAngle(), 0);
    EXPECT_EQ(arrows->getArrowList().front()->getAngle(), 0);
}

TEST_F(BowTest, NoShotOnceTheBattleIsOver) {
    Param::isGameEnd = true;
    bow->shotArrow(700, 384);
    bowFrame(16);
    EXPECT_TRUE(arrows->getArrowList().empty());
}

TEST_F(BowTest, AVolleyLaunchesTheResearchedNumberOfArrowsAroundTheAim) {
    ItemLevel::initLevel(ItemLevel::MULTI_ARROW, 13);
    arrows->reset();
    frame();
    bow->shotArrow(700, 384);
    bowFrame(16);
    ASSERT_EQ(arrows->getArrowList().size(), 5u);
    const float expected[] = {3, -3, 0, 6, -6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(arrows->getArrowList()[i]->getAngle(), expected[i]) << "arrow " << i;
    }
}

class ArcherScreenshotTest : public BattleFixture {};

TEST_F(ArcherScreenshotTest, TheArcherAimingUpAndAVolleyWithItsTrailsAreDrawn) {
    useSoftwareRenderer();
    ItemLevel::initLevel(ItemLevel::MULTI_ARROW, 13);
    ItemLevel::initLevel(ItemLevel::EQUIP_BOW, 2);
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    // The HUD's announcement and wave marker move on their own; these pictures are about the archer and the
    // volley.
    battle->getPanel()->setVisible(false);
    frame();
    const vh::Image rest = lastFrame("archer_rest");
    touch(vh::TouchPhase::BEGAN, 600, 700);
    while (battle->getArrowGroup()->getArrowList().empty() && Game::getGameTime() < 1000) {
        frame();
    }
    ASSERT_EQ(battle->getArrowGroup()->getArrowList().size(), 5u);
    runFrames(15);  // 240 ms of flight: 360 units up and to the right
    const vh::Image aiming = lastFrame("archer_aim_up_volley");
    // The archer stands around (40, 374); the volley flies about 30 degrees up from (60, 384).
    EXPECT_GT(changedPixels(rest, aiming, 0, 768 - 440, 110, 768 - 320), 200);
    EXPECT_GT(changedPixels(rest, aiming, 250, 768 - 650, 500, 768 - 450), 200);
    EXPECT_EQ(changedPixels(rest, aiming, 700, 0, 1024, 768), 0);  // right of the touch-wave marker
}

}  // namespace
