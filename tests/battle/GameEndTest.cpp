/*
 * Settles battles on a bare end screen and checks what that changes: gold, stones, stars, stage
 * progress, labels, buttons and the calls to the host. A test first sets the stage and purse in
 * the global Param, then calls `settle`, which writes the outcome there, creates a GameEnd and
 * resets it. The results are then read back from three places: Param, the stored defaults and the
 * screen itself. Host calls land in one list shared by the whole test, so their order can be
 * checked too.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "SceneManage/SceneManage.h"
#include "battle/BattleFixture.h"
#include "battle/GameEnd.h"
#include "core/GameSaveManage.h"
#include "data/ItemLevel.h"
#include "data/StageRules.h"
#include "platform/CrossFunction.h"
#include "vh/host/HostCalls.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace {

using TouchType = vh::ui::Widget::TouchEventType;

// An end screen on its own (no battle around it), with a host that records the ad and analytics calls.
class GameEndTest : public BattleFixture {
  protected:
    // The recorders are registered before a screen exists, because settling already makes host
    // calls. The purse starts at 1000 gold and 20 stones, so a loss with 9 kills must end at 1009
    // gold and 20 stones.
    void SetUp() override {
        BattleFixture::SetUp();
        for (const char* method : {"showInterstitial", "UMGameAgent_flushData"}) {
            record(method, "()V");
        }
        for (const char* method : {"UMGameAgent_FinishLevel", "UMGameAgent_FailLevel"}) {
            record(method, "(Ljava/lang/String;)V");
        }
        ownGold(1000);
        Param::stone = 20;
    }
    // The handlers capture this fixture, so they must be unregistered before it is destroyed; one
    // left behind would write into a dead `calls`.
    void TearDown() override {
        for (GameEnd* end : ends) {
            end->release();
        }
        vh::HostCalls::getInstance()->unregisterAll();
        BattleFixture::TearDown();
    }

    // Registers a handler that notes the call as text: the bare method name when there are no
    // arguments, otherwise the name with the first argument in brackets, as in
    // UMGameAgent_FailLevel(7).
    void record(const std::string& method, const std::string& signature) {
        vh::HostCalls::getInstance()->registerStaticMethod(
            CrossFunction::HOST_CLASS, method, signature,
            [this, method](const std::vector<vh::HostValue>& args) {
                // The empty check must come first, since front() on an empty vector is undefined.
                calls.push_back(args.empty() ? method : method + "(" + args.front().asString() + ")");
                return vh::HostValue();
            });
    }

    // The end of a battle of the stage set in Param, with `kills` kills and the wall at `life` percent.
    GameEnd* settle(bool won, int kills, int life) {
        // The outcome goes into Param before the screen is created and reset, as the screen is
        // handed no arguments.
        Param::isWin = won;
        Param::stagekills = kills;
        Param::lifePercent = life;
        GameEnd* end = GameEnd::create();
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed creation
        // is reported here and returned as null, and the callers assert on it.
        EXPECT_NE(end, nullptr);
        if (end != nullptr) {
            end->retain();
            ends.push_back(end);
            // The reset is the step that settles the battle; a second one on the same screen must
            // pay nothing more.
            end->reset();
        }
        return end;
    }

    // The default of -1 tells a key that was not written from a stored 0, which the loss and
    // replay tests depend on.
    static int stored(const std::string& key) {
        return vh::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    // Matches the whole text, argument included, at any place in the list. Where the order counts,
    // a test compares `calls` itself.
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    std::vector<GameEnd*> ends;  // each retained
};

// The rows sit on both sides of each limit: 61 percent gives three stars and 60 two, 31 two and 30
// one, 1 one and 0 none. One stone is paid per star, so life 60 takes the stones from 20 to 22.
TEST_F(GameEndTest, StarsAndStonesFollowTheWallsRemainingLife) {
    const struct {
        int life;
        int stars;
    } cases[] = {{100, 3}, {61, 3}, {60, 2}, {31, 2}, {30, 1}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.life));
        // Each win moves the stage on, so it is set back for every row; otherwise the second row
        // would settle stage 4 and write another key.
        Param::stage = 3;
        Param::stone = 20;
        GameEnd* end = settle(true, 0, c.life);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->getStarNums(), c.stars);
        EXPECT_EQ(Param::stone, 20 + c.stars);
        EXPECT_EQ(stored("magicStone"), 20 + c.stars);
        EXPECT_EQ(stored("stage_3_starnums"), c.stars);
        EXPECT_EQ(end->getStoneLabel()->getString(), "Magic stones earned:  " + std::to_string(c.stars));
    }
}

// A stage set by a script outside the playable range plays, pays and advances as the nearest one.
TEST_F(GameEndTest, AWinOfAStageOutsideTheRangeCountsAsTheNearestStage) {
    const struct {
        int stage;
        int played;
        int next;
    } cases[] = {{INT_MAX, Game::MAX_STAGE, Game::MAX_STAGE},
                 {Game::MAX_STAGE, Game::MAX_STAGE, Game::MAX_STAGE},
                 {Game::MAX_STAGE - 1, Game::MAX_STAGE - 1, Game::MAX_STAGE},
                 {-4, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        Param::stage = c.stage;
        ownGold(0);
        GameEnd* end = settle(true, 0, 80);
        ASSERT_NE(end, nullptr);
        // The reward is that of the stage counted as played: stage -4 pays as stage 1 and leads to
        // 2, while INT_MAX pays as MAX_STAGE and stays there.
        EXPECT_EQ(end->getGoldReward(), StageRules::goldFor(true, c.played, 0));
        // Keeps the comparison above from passing on two zeros.
        EXPECT_GT(end->getGoldReward(), 0);
        EXPECT_EQ(Param::stage, c.next);
        EXPECT_EQ(stored("stage"), c.next);
    }
}

// The gold column fits 50 + 7 * stage, plus 10 * stage on a tenth stage, plus one per kill. Stage
// 20 gives 50 + 140 + 200 = 390, and stage 5 with 12 kills gives 50 + 35 + 12 = 97.
TEST_F(GameEndTest, AWinPaysTheStageRewardAndATenthStageRaisesManaResearchOnce) {
    const struct {
        int stage;
        int kills;
        int gold;
        int manaResearch;
    } cases[] = {{1, 0, 57, 0},   {9, 0, 113, 0},  {10, 0, 220, 1},
                 {11, 0, 127, 0}, {20, 0, 390, 1}, {5, 12, 97, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // The research level exists twice, as a stored value and in ItemLevel, and a win must
        // raise both. Both go back to 4 for each row, since a tenth stage leaves them at 5.
        vh::UserDefault::getInstance()->setIntegerForKey("mana_research", 4);
        ItemLevel::initLevel(ItemLevel::MANA_RESEARCH, 4);
        Param::stage = c.stage;
        ownGold(1000);
        GameEnd* end = settle(true, c.kills, 80);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->getGoldReward(), c.gold);
        EXPECT_EQ(Param::gold, 1000 + c.gold);
        EXPECT_EQ(stored("gold"), 1000 + c.gold);
        EXPECT_EQ(stored("mana_research"), 4 + c.manaResearch);
        EXPECT_EQ(ItemLevel::getLevel(ItemLevel::MANA_RESEARCH), 4 + c.manaResearch);
        EXPECT_EQ(Param::stage, c.stage + 1);
        EXPECT_EQ(stored("stage"), c.stage + 1);
        EXPECT_EQ(end->getGoldLabel()->getString(), "Gold earned:  " + std::to_string(c.gold));
    }
}

// A loss pays one gold per kill and no stones. Three stars are stored beforehand so that the check
// sees a real write of 0, and the stage is stored as 7 so that an unwanted advance would show.
TEST_F(GameEndTest, ALossPaysTheKillsStoresNoStarsAndNeverAdvances) {
    Param::stage = 7;
    Param::totalKills = 40;
    vh::UserDefault::getInstance()->setIntegerForKey("stage_7_starnums", 3);
    vh::UserDefault::getInstance()->setIntegerForKey("stage", 7);
    GameEnd* end = settle(false, 9, 45);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getStarNums(), 0);
    EXPECT_EQ(end->getGoldReward(), 9);
    EXPECT_EQ(Param::gold, 1009);
    EXPECT_EQ(Param::stone, 20);
    EXPECT_EQ(Param::stage, 7);
    EXPECT_EQ(stored("stage"), 7);
    EXPECT_EQ(stored("stage_7_starnums"), 0);
    EXPECT_EQ(stored("gold"), 1009);
    // The running total is stored as it stands in Param; the 9 kills of this battle are not added
    // to it here.
    EXPECT_EQ(stored("killMonster"), 40);
    // Comparing the whole list fixes the order as well: the report, the flush, then the
    // interstitial, with nothing else in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"UMGameAgent_FailLevel(7)", "UMGameAgent_flushData",
                                               "showInterstitial"}));
    EXPECT_TRUE(end->getFailBg()->isVisible());
    EXPECT_TRUE(end->getFailTitle()->isVisible());
    EXPECT_FALSE(end->getWinBg()->isVisible());
    EXPECT_FALSE(end->getWinTitle()->isVisible());
    EXPECT_FALSE(end->getNextBtn()->isVisible());
    // With the next button hidden, the other two stand 200 apart around x = 512.
    EXPECT_EQ(end->getBackBtn()->getPosition(), vh::Vec2(412, 239));
    EXPECT_EQ(end->getRetryBtn()->getPosition(), vh::Vec2(612, 239));
    EXPECT_EQ(end->getKillLabel()->getString(), "Monsters slain:  9");
    EXPECT_EQ(end->getStoneLabel()->getString(), "Magic stones earned:  0");
}

// A non-zero playstage marks a replay: the reward and the stars belong to that stage, while
// Param::stage keeps the progress at 45. Stages 10, 20 and 30 would raise the research on a first
// win; 7 is the ordinary case.
TEST_F(GameEndTest, AReplayedStagePaysButAdvancesNothingAndRaisesNoResearch) {
    for (int replayed : {10, 20, 30, 7}) {
        SCOPED_TRACE("stage " + std::to_string(replayed));
        Param::stage = 45;
        Param::playstage = replayed;
        ownGold(0);
        Param::stone = 0;
        vh::UserDefault::getInstance()->setIntegerForKey("stage", 45);
        GameEnd* end = settle(true, 0, 100);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(Param::gold, StageRules::goldFor(true, replayed, 0));
        EXPECT_EQ(Param::stone, 3);
        EXPECT_EQ(Param::stage, 45);
        EXPECT_EQ(stored("stage"), 45);
        // Still the default, so the key was not even written.
        EXPECT_EQ(stored("mana_research"), -1);
        EXPECT_EQ(stored("stage_" + std::to_string(replayed) + "_starnums"), 3);
        EXPECT_EQ(ItemLevel::getLevel(ItemLevel::MANA_RESEARCH), 0);
    }
}

TEST_F(GameEndTest, TheButtonsLeadWhereTheOutcomeAndTheProgressSay) {
    const struct {
        const char* what;
        int stage;
        int playstage;
        bool won;
        int backTo;
        int retryTo;
        int nextTo;  // -1: hidden
    } cases[] = {
        {"first win of stage 1", 1, 0, true, SCENE_RESEARCH, SCENE_MAINGAME, SCENE_RESEARCH},
        {"first win of stage 2", 2, 0, true, SCENE_RESEARCH, SCENE_MAINGAME, SCENE_MAINGAME},
        {"first win of stage 240", 240, 0, true, SCENE_RESEARCH, SCENE_MAINGAME, SCENE_MAINGAME},
        {"first win of stage 241", 241, 0, true, SCENE_RESEARCH, SCENE_MAINGAME, SCENE_RESEARCH},
        {"replayed win", 30, 12, true, SCENE_MAP, SCENE_MAINGAME, SCENE_MAP},
        {"loss", 4, 0, false, SCENE_RESEARCH, SCENE_MAINGAME, -1},
        {"replayed loss", 30, 3, false, SCENE_MAP, SCENE_MAINGAME, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const struct {
            void (GameEnd::*press)(vh::Ref*, TouchType);
            int to;
        } presses[] = {{&GameEnd::TouchEvent_backBtn, c.backTo},
                       {&GameEnd::TouchEvent_retryBtn, c.retryTo},
                       {&GameEnd::TouchEvent_nextBtn, c.nextTo}};
        // Each press gets a freshly settled screen and its own stage values, because settling a
        // win changes Param::stage.
        for (const auto& p : presses) {
            // A hidden next button is not pressed; that it is hidden is checked during the back
            // and retry passes.
            if (p.to < 0) {
                continue;
            }
            Param::stage = c.stage;
            Param::playstage = c.playstage;
            GameEnd* end = settle(c.won, 0, 90);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->getNextBtn()->isVisible(), c.nextTo >= 0);
            // No row leads to the cover scene, so starting there makes any scene change visible.
            SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
            for (TouchType early : {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}) {
                (end->*p.press)(end, early);
            }
            EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), SCENE_COVER) << "acts on touch end only";
            (end->*p.press)(end, TouchType::ENDED);
            EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), p.to);
        }
    }
}

// What counts is the parity of the stage played, not of the one reached: a win of stage 1 moves
// Param::stage to 2 and still shows no interstitial. A loss shows one whatever the parity.
TEST_F(GameEndTest, OddStageWinsShowNoInterstitialEvenWinsAndEveryLossDo) {
    const struct {
        int stage;
        bool won;
        bool interstitial;
    } cases[] = {{1, true, false}, {3, true, false}, {2, true, true},
                 {10, true, true}, {1, false, true}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.won ? " won" : " lost"));
        // A call left over from the previous row would satisfy this row's checks.
        calls.clear();
        Param::stage = c.stage;
        ASSERT_NE(settle(c.won, 0, 50), nullptr);
        EXPECT_EQ(called("showInterstitial"), c.interstitial);
        const std::string report = c.won ? "UMGameAgent_FinishLevel(" : "UMGameAgent_FailLevel(";
        EXPECT_TRUE(called(report + std::to_string(c.stage) + ")"));
        EXPECT_TRUE(called("UMGameAgent_flushData"));
    }
}

TEST_F(GameEndTest, EarnedStarsAppearOneByOneFromHalfASecondAndSettleAtScaleOne) {
    Param::stage = 1;
    // Life 50 earns two stars, so the third must stay hidden to the end.
    GameEnd* end = settle(true, 0, 50);
    ASSERT_NE(end, nullptr);
    // Actions run on nodes of the running scene.
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(end);
    vh::Director::getInstance()->runWithScene(scene);
    const struct {
        long atMs;
        bool left, middle, right;
    } steps[] = {{400, false, false, false},
                 {600, true, false, false},
                 {800, true, true, false},
                 {1200, true, true, false}};
    long now = 0;
    for (const auto& s : steps) {
        // Runs just the time since the last step in frames of 10 ms: 40 frames to reach 400 ms,
        // then 20, 20 and 40.
        runFrames(static_cast<int>((s.atMs - now) / 10), 10);
        now = s.atMs;
        SCOPED_TRACE(std::to_string(s.atMs) + " ms");
        EXPECT_EQ(end->getStarSprite(0)->isVisible(), s.left);
        EXPECT_EQ(end->getStarSprite(1)->isVisible(), s.middle);
        EXPECT_EQ(end->getStarSprite(2)->isVisible(), s.right);
    }
    EXPECT_FLOAT_EQ(end->getStarSprite(0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(end->getStarSprite(1)->getScale(), 1.0f);
}

// The second reset must find the battle already settled. The stage shows it best: 4 becomes 5, and
// paying twice would make it 6.
TEST_F(GameEndTest, SettlingTwiceInOneBattlePaysOnce) {
    Param::stage = 4;
    GameEnd* end = settle(true, 3, 100);
    ASSERT_NE(end, nullptr);
    const int gold = Param::gold;
    const int stone = Param::stone;
    end->reset();
    EXPECT_EQ(Param::gold, gold);
    EXPECT_EQ(Param::stone, stone);
    EXPECT_EQ(Param::stage, 5);
}

}  // namespace
