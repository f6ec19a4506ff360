/*
 * Drives the title screen's sign-in and share buttons against a social plug-in that records its
 * calls and answers only when a test tells it to. The usual path is signIn(): a tap reaches the
 * plug-in, the test marks it logged in and delivers the reply, and a frame later the title has
 * swapped its buttons. The login also sends the score and request-list calls, which the tests
 * count by path and answer by hand. Pauses are measured by running a known number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSocialPlugin.h"
#include "menus/Cover.h"
#include "menus/MenuFixture.h"
#include "platform/FBAgent.h"
#include "platform/FHNodeFBLogin.h"
#include "platform/FHNodeFBShare.h"
#include "platform/FacebookManager.h"
#include "vh/host/HostCalls.h"
#include "vh/platform/UserDefault.h"

namespace {

using Args = std::vector<vh::HostValue>;
constexpr const char* SCORES = "/4242/scores";
// One entry is enough to count as a filled list, so this reply ends the repeated score requests.
constexpr const char* ONE_FRIEND = R"({"data":[{"score": 10, "user": {"id": "11", "name": "Ada"}}]})";

// The title screen with a recording social plug-in and a host that gives the id "4242".
class FacebookManagerTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        vh::HostCalls* calls = vh::HostCalls::getInstance();
        calls->unregisterAll();
        // The id has to match the one inside SCORES, because the tests find the score request by
        // its full path.
        calls->registerStaticMethod("com/volleyhold/game/AppActivity", "getFaceBookID",
                                    "()Ljava/lang/String;",
                                    [](const Args&) { return vh::HostValue("4242"); });
        open(SCENE_COVER);
        ASSERT_NE(layer<Cover>(), nullptr);
    }
    void TearDown() override {
        vh::HostCalls::getInstance()->unregisterAll();
        MenuFixture::TearDown();
    }

    Cover* cover() const { return layer<Cover>(); }
    // Takes the first child as the button, so the node must have at least one child.
    vh::Node* button(vh::Node* node) const { return node->getChildren().front(); }
    void tapLogin() { tap(centreOf(button(cover()->getLoginNode()))); }
    void tapShare() { tap(centreOf(button(cover()->getShareNode()))); }
    // Signs in through the title's button as the player would; the plug-in accepts.
    void signIn() {
        // The tap comes before loggedIn is set, since the button does nothing once the player is
        // logged in.
        tapLogin();
        plugin.loggedIn = true;
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still run
        // on.
        ASSERT_TRUE(plugin.reply("login", "", 0, R"({"userID":"4242"})"));
        runFrames(1);
    }
    bool noAdAfterShare() {
        return vh::UserDefault::getInstance()->getBoolForKey("noShowAdAfterShare", false);
    }

    // As a fixture member it is installed before SetUp() opens the title and stays installed until
    // after TearDown().
    RecordingSocialPlugin plugin;
};

TEST_F(FacebookManagerTest, TheTitleShowsSignInWhileLoggedOutAndShareOnceTheLoginWentThrough) {
    EXPECT_TRUE(cover()->getLoginNode()->isVisible());
    EXPECT_FALSE(cover()->getShareNode()->isVisible());
    EXPECT_EQ(cover()->getLoginNode()->getName(), "FHNodeFBLogin");
    EXPECT_EQ(cover()->getShareNode()->getName(), "FHNodeFBShare");

    signIn();
    EXPECT_EQ(plugin.count("login"), 1);
    EXPECT_FALSE(cover()->getLoginNode()->isVisible());
    EXPECT_TRUE(cover()->getShareNode()->isVisible());
    EXPECT_EQ(plugin.count("request", SCORES), 1);
    EXPECT_EQ(plugin.count("request", "me/apprequests"), 1);
}

// The plug-in may still hold a login from an earlier run; until a login reply arrives in this run the
// title offers the sign-in button.
TEST_F(FacebookManagerTest, ALoginHeldFromAnEarlierRunStillShowsSignInUntilAReplyArrives) {
    plugin.loggedIn = true;
    runFrames(1);
    EXPECT_TRUE(cover()->getLoginNode()->isVisible());
    // The plug-in's own login state is not enough: without a reply in this run the manager still
    // reports logged out.
    EXPECT_FALSE(FacebookManager::getInstance()->isFacebookLogin());
}

TEST_F(FacebookManagerTest, AFailedLoginKeepsTheSignInButton) {
    tapLogin();
    ASSERT_TRUE(plugin.reply("login", "", 1, R"({"error":{"message":"login failed"}})"));
    runFrames(1);
    // A refused login counts as received too, so this flag alone does not mean the player is
    // signed in.
    EXPECT_TRUE(FacebookManager::getInstance()->isLoginReceived());
    EXPECT_TRUE(cover()->getLoginNode()->isVisible());
    EXPECT_EQ(plugin.count("request"), 0);  // logged-out requests are not sent
}

TEST_F(FacebookManagerTest, PressingSignInWhileLoggedInDoesNothing) {
    signIn();
    auto* login = dynamic_cast<FHNodeFBLogin*>(cover()->getLoginNode());
    // The button is hidden after the login, so its handler is called directly. The count stays at
    // the one login that signIn() made.
    login->btnLoginEvent(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    login->btnLoginEvent(nullptr, vh::ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(plugin.count("login"), 1);
}

TEST_F(FacebookManagerTest, AfterLoginTheScoreListIsAskedForOnce) {
    signIn();
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, ONE_FRIEND));
    runFrames(1000);  // 16 s
    EXPECT_EQ(plugin.count("request", SCORES), 1);
    // -1 means that no retry is waiting.
    EXPECT_EQ(FacebookManager::getInstance()->getRankRetryInMs(), -1);
}

// An empty list is asked for again, one request at a time and not every frame: RANK_RETRY_MS of game
// time after each empty reply.
TEST_F(FacebookManagerTest, AnEmptyScoreListIsAskedForAgainAfterAPauseUntilItHasAnEntry) {
    signIn();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[]})"));
        // A frame is 16 ms, so this stops two frames short of the pause and the next four frames
        // cross its end. With a pause of 3200 ms, for example, 198 frames must bring no new
        // request and 202 must bring one.
        runFrames(FacebookManager::RANK_RETRY_MS / 16 - 2);
        EXPECT_EQ(plugin.count("request", SCORES), round);
        runFrames(4);
        EXPECT_EQ(plugin.count("request", SCORES), round + 1);
    }
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, ONE_FRIEND));
    runFrames(FacebookManager::RANK_RETRY_MS / 16 * 2);
    // One request from the login plus three retries make four; two more pauses after a filled list
    // add none.
    EXPECT_EQ(plugin.count("request", SCORES), 4);
}

TEST_F(FacebookManagerTest, ALogoutDuringThePauseEndsTheRequests) {
    signIn();
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[]})"));
    // Only the plug-in's state changes here and no reply is sent, so the manager has to notice the
    // logout by itself before the retry falls due.
    plugin.logout();
    runFrames(FacebookManager::RANK_RETRY_MS / 16 * 3);
    EXPECT_EQ(plugin.count("request", SCORES), 1);
    EXPECT_TRUE(cover()->getLoginNode()->isVisible());
}

TEST_F(FacebookManagerTest, ShareWhileLoggedOutDoesNothingAndLeavesTheAdFlag) {
    auto* share = dynamic_cast<FHNodeFBShare*>(cover()->getShareNode());
    share->btnShareEvent(nullptr, vh::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(plugin.count("dialog"), 0);
    EXPECT_FALSE(noAdAfterShare());
}

TEST_F(FacebookManagerTest, ShareOpensTheDialogAndSetsTheAdFlagWhateverThePlayerDoes) {
    signIn();
    tapShare();
    // Must be an ASSERT, because the next check reads calls.back() as the dialog call.
    ASSERT_EQ(plugin.count("dialog"), 1);
    EXPECT_EQ(plugin.calls.back().params.at("name"), "Come to play with me!");
    // The flag is already set while the dialog is still unanswered, and the cancelled reply below
    // does not clear it.
    EXPECT_TRUE(noAdAfterShare());
    EXPECT_TRUE(plugin.reply("dialog", "", 1, "cancelled"));
    EXPECT_TRUE(noAdAfterShare());
}

TEST_F(FacebookManagerTest, RepliesAfterTheTitleWasLeftOrTheManagerWasDestroyedTouchNothingFreed) {
    tapLogin();
    // Leaves the title while the login is still unanswered, so the reply arrives when the screen
    // that asked for it is gone.
    open(SCENE_MAP);
    plugin.loggedIn = true;
    ASSERT_TRUE(plugin.reply("login", "", 0, "{}"));
    runFrames(5);
    EXPECT_TRUE(FacebookManager::getInstance()->isFacebookLogin());

    // Both requests the login started are still out when the game's social objects go.
    FacebookManager::deleteInstance();
    FBAgent::deleteInstance();
    // The plug-in still holds both callbacks, so reply() returns true and runs them after their
    // owners were deleted. The friend in this answer must not turn up in the new agent's rank map.
    EXPECT_TRUE(plugin.reply("request", SCORES, 0, ONE_FRIEND));
    EXPECT_TRUE(plugin.reply("request", "me/apprequests", 0, "{}"));
    EXPECT_TRUE(FBAgent::getInstance()->getRankMap().empty());
    open(SCENE_COVER);
    runFrames(10);
    EXPECT_FALSE(FacebookManager::getInstance()->isLoginReceived());
}

}  // namespace
