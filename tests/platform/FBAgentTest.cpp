/*
 * Checks the agent that sits between the game's social calls and the social plug-in. A call
 * through MetaSocial ends up in the recording plug-in, which keeps it until the test answers it
 * with a chosen code and text; the agent then updates its rank table, runs the waiting callback or
 * asks the host to fetch pictures. Host methods are replaced by small lambdas, so no network is
 * involved. The rank table lives in the agent and grows over several replies within one test,
 * which many of the expected sizes rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSocialPlugin.h"
#include "core/Language.h"
#include "platform/FBAgent.h"
#include "platform/MetaSocial.h"
#include "platform/SocialSettings.h"
#include "support/GameFixture.h"
#include "vh/host/HostCalls.h"
#include "vh/platform/UserDefault.h"

namespace {

using Args = std::vector<vh::HostValue>;
constexpr const char* HOST = "com/volleyhold/game/AppActivity";
// Contains the id the fixture's host gives by default, so replies addressed to this path match
// only while hostId is "4242".
constexpr const char* SCORES = "/4242/scores";

// The agent between a recording plug-in and a host that gives the id "4242", has no cached pictures
// and records picture downloads.
class FBAgentTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        vh::HostCalls* calls = vh::HostCalls::getInstance();
        calls->unregisterAll();
        // Reads hostId at the time of the call, so a test can change the id after the fixture is
        // set up.
        calls->registerStaticMethod(HOST, "getFaceBookID", "()Ljava/lang/String;",
                                    [this](const Args&) { return vh::HostValue(hostId); });
        calls->registerStaticMethod(HOST, "fbImgPath", "(Ljava/lang/String;)Ljava/lang/String;",
                                    [](const Args&) { return vh::HostValue("ImgDismiss"); });
        calls->registerStaticMethod(HOST, "fbImgDown", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    [this](const Args& a) {
                                        downloads.push_back(a[0].asString() + " " + a[1].asString());
                                        return vh::HostValue();
                                    });
        plugin.loggedIn = true;
    }
    void TearDown() override {
        // The registered lambdas hold a pointer to this fixture and must be gone before it is
        // destroyed.
        vh::HostCalls::getInstance()->unregisterAll();
        GameFixture::TearDown();
    }

    // Asks for the score list; each reply of the table lands in `reports`.
    void fetch() {
        // Only the size is kept, because the table is passed by reference and goes on changing
        // with later replies.
        MetaSocial::FB_rank([this](const FBAgent::RankTable& table) { reports.push_back(table.size()); });
    }
    // The pointer belongs to the agent's table and is null for an unknown id. It must not be used
    // once the agent is deleted.
    const FBAgentPlayerInfo* record(const std::string& id) const {
        const FBAgent::RankTable& table = FBAgent::getInstance()->getRankMap();
        auto found = table.find(id);
        return found == table.end() ? nullptr : found->second.get();
    }

    RecordingSocialPlugin plugin;
    std::string hostId = "4242";
    std::vector<size_t> reports;  // table sizes the rank callback saw
    std::vector<std::string> downloads;
};

// Two logins are sent, one of them without a callback. Both get a reply, but only the first has
// something to count it, hence one.
TEST_F(FBAgentTest, LoginAsksForTheGamesPermissionsAndAnEmptyCallbackIsHarmless) {
    plugin.loggedIn = false;
    int replies = 0;
    MetaSocial::FB_login([&](int, const std::string&) { ++replies; });
    MetaSocial::FB_login(nullptr);
    ASSERT_EQ(plugin.count("login"), 2);
    EXPECT_EQ(plugin.calls[0].path, "publish_actions,public_profile,user_friends,user_photos");
    EXPECT_TRUE(plugin.reply("login", "", 0, "{}"));
    EXPECT_TRUE(plugin.reply("login", "", 0, "{}"));
    EXPECT_EQ(replies, 1);
}

// The plug-in must not be called at all, so the player gets no dialog and the caller no answer.
TEST_F(FBAgentTest, ShareWhileLoggedOutDoesNothingAndCallsNoCallback) {
    plugin.loggedIn = false;
    int replies = 0;
    MetaSocial::FB_share("Come to play with me!", [&](int, const std::string&) { ++replies; });
    EXPECT_EQ(plugin.calls.size(), 0u);
    EXPECT_EQ(replies, 0);
}

TEST_F(FBAgentTest, ShareOpensTheShareLinkDialogWithTheSettingsOfTheStore) {
    MetaSocial::FB_share("Come to play with me!", nullptr);
    ASSERT_EQ(plugin.count("dialog"), 1);
    const vh::SocialPlugin::Params expected = {
        {"dialog", "shareLink"},
        {"name", "Come to play with me!"},
        {"description", "Get Volleyhold on Google Play."},
        {"caption", "play.google.com"},
        {"picture", "https://play.google.com/store/apps/details/icon?id=com.volleyhold.game"},
        {"link", "https://play.google.com/store/apps/details?id=com.volleyhold.game"}};
    EXPECT_EQ(plugin.calls[0].params, expected);
    EXPECT_TRUE(plugin.reply("dialog", "", 0, "{}"));  // the empty callback was replaced

    // Stored after the first share, so the second one shows that the settings are read anew for
    // each share and not kept from the first.
    vh::UserDefault::getInstance()->setStringForKey("social_share_link", "https://example.org/volleyhold");
    MetaSocial::FB_share("x", nullptr);
    EXPECT_EQ(plugin.calls[1].params.at("link"), "https://example.org/volleyhold");
}

TEST_F(FBAgentTest, TheShareMessageSpeaksTheGamesLanguageAndAWrittenSettingWins) {
    writeResource("xml/string_cn.xml",
                  "<plist><array><dict><key>social_share_text</key><string>来和我一起玩吧！</string>"
                  "<key>social_share_description</key><string>在 Google Play 上获取箭雨守城。</string>"
                  "</dict></array></plist>");
    // The text file is written and the language chosen before Language is created, so that both
    // are in place when it starts.
    vh::Application::getInstance()->setCurrentLanguage(vh::LanguageType::CHINESE);
    Language::createInstance();
    EXPECT_EQ(SocialSettings::get(SocialSettings::SHARE_TEXT), "来和我一起玩吧！");
    MetaSocial::FB_share("x", nullptr);
    ASSERT_EQ(plugin.count("dialog"), 1);
    EXPECT_EQ(plugin.calls[0].params.at("description"), "在 Google Play 上获取箭雨守城。");
    EXPECT_EQ(plugin.calls[0].params.at("caption"), "play.google.com")
        << "a key the file lacks: the built-in value";

    // The order of precedence is the stored setting, then the text for the language, then the
    // built-in value. The language file is still there, so these values have to override it.
    vh::UserDefault::getInstance()->setStringForKey("social_share_text", "Join my wall!");
    vh::UserDefault::getInstance()->setStringForKey("social_share_description", "A written description");
    EXPECT_EQ(SocialSettings::get(SocialSettings::SHARE_TEXT), "Join my wall!");
    MetaSocial::FB_share("x", nullptr);
    EXPECT_EQ(plugin.calls[1].params.at("description"), "A written description");
}

// Four records come in but id 11 appears twice, so the table holds three. Ada keeps the 300 of her
// first record although the second one is higher, and id 12, which has neither name nor score,
// ends with an empty name and 0.
TEST_F(FBAgentTest, TheFirstRecordOfAUserWinsAndMissingFieldsStayEmpty) {
    fetch();
    ASSERT_EQ(plugin.count("request", SCORES), 1);
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[
        {"score": 300, "user": {"id": "11", "name": "Ada"}},
        {"score": 900, "user": {"id": "11", "name": "Ada again"}},
        {"user": {"id": "12"}},
        {"score": 50, "user": {"id": "13", "name": "Cleo"}, "extra": [1, 2]}
    ], "paging": {}})"));
    ASSERT_EQ(reports, std::vector<size_t>{3});
    struct Case {
        const char* id;
        const char* name;
        int score;
    };
    for (const Case& c : {Case{"11", "Ada", 300}, Case{"12", "", 0}, Case{"13", "Cleo", 50}}) {
        SCOPED_TRACE(c.id);
        const FBAgentPlayerInfo* info = record(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getUserName(), c.name);
        EXPECT_EQ(info->getUserScore(), c.score);
    }
    // The callback is let go once it has reported, so a later reply could not call it a second
    // time.
    EXPECT_FALSE(FBAgent::getInstance()->hasRankCallback());
}

TEST_F(FBAgentTest, AnInvalidReplyLeavesTheCallbackPendingAndTheNextFetchReplacesIt) {
    int first = 0;
    MetaSocial::FB_rank([&](const FBAgent::RankTable&) { ++first; });
    // Cut off in the middle of the record. The id 11 can be read in the text, yet nothing may be
    // taken from a reply that does not parse as a whole.
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[{"score": 1, "user": {"id": "11")"));
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(FBAgent::getInstance()->hasRankCallback());
    EXPECT_TRUE(hasLogLine("FBAGENT: score reply is not JSON"));

    fetch();
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[{"score": 1, "user": {"id": "11"}}]})"));
    // The new fetch took the place of the waiting callback, so the good reply reaches only the
    // second one.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(reports, std::vector<size_t>{1});
}

// Four fetches report the sizes 0, 1, 1 and 1. The second adds id 11, the empty list after it
// removes nothing, and the last reply carries error code 1, so its record for id 12 is ignored
// although it is well formed.
TEST_F(FBAgentTest, AnEmptyDataArrayOrAFailedRequestReportsTheTableUnchanged) {
    fetch();
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[]})"));
    fetch();
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[{"score": 5, "user": {"id": "11"}}]})"));
    fetch();
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[]})"));
    fetch();
    ASSERT_TRUE(plugin.reply("request", SCORES, 1, R"({"data":[{"score": 9, "user": {"id": "12"}}]})"));
    EXPECT_EQ(reports, (std::vector<size_t>{0, 1, 1, 1}));
}

TEST_F(FBAgentTest, LoggedOutRequestsSendNothingAndNeverAnswer) {
    plugin.loggedIn = false;
    fetch();
    // Being called is itself the failure here, as there is no later check that could notice it.
    MetaSocial::FB_fetchAppRequest([](const std::string&) { FAIL(); });
    EXPECT_TRUE(plugin.calls.empty());
    EXPECT_TRUE(reports.empty());
}

// The id becomes part of the request path, so dots, slashes, a question mark or a space could make
// it point to something else. Unlike a logged-out fetch, which never answers, this one calls back
// at once with the still empty table.
TEST_F(FBAgentTest, AHostIdThatCouldChangeThePathIsNeverSent) {
    for (const char* id : {"", "../me", "4242/friends", "me?fields=email", "a b"}) {
        SCOPED_TRACE(id);
        hostId = id;
        reports.clear();
        fetch();
        EXPECT_EQ(plugin.count("request"), 0);
        EXPECT_EQ(reports, std::vector<size_t>{0});  // reported as a failed request
    }
    EXPECT_TRUE(hasLogLine("FBAGENT: host gave no usable Facebook id"));
}

TEST_F(FBAgentTest, NewFriendsPicturesAreAskedForAndHandedToTheHost) {
    fetch();
    ASSERT_TRUE(
        plugin.reply("request", SCORES, 0,
                     R"({"data":[{"score": 1, "user": {"id": "11"}}, {"score": 2, "user": {"id": "12"}}]})"));
    ASSERT_EQ(plugin.count("request", "/11/picture"), 1);
    const vh::SocialPlugin::Params small = {{"redirect", "false"}, {"type", "small"}};
    // Call 0 is the score request, so call 1 is the picture request for the first new friend.
    EXPECT_EQ(plugin.calls[1].params, small);

    ASSERT_TRUE(plugin.reply("request", "/11/picture", 0, R"({"data":{"url":"https://pics/11.png"}})"));
    // Here "data" is the address itself and not an object with a "url" in it. The reply is logged
    // and dropped, so only the picture of id 11 is handed to the host.
    ASSERT_TRUE(plugin.reply("request", "/12/picture", 0, R"({"data":"https://pics/12.png"})"));
    EXPECT_EQ(downloads, std::vector<std::string>{"11 https://pics/11.png"});
    EXPECT_EQ(record("11")->getUserDownUrl(), "https://pics/11.png");
    EXPECT_TRUE(hasLogLine("FBAGENT: picture reply for [12] has no"));

    fetch();  // the same friends again: no new picture requests
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[{"score": 1, "user": {"id": "11"}}]})"));
    // Still one, because a picture is requested when a record enters the table, and id 11 was
    // already there.
    EXPECT_EQ(plugin.count("request", "/11/picture"), 1);
}

// Unlike the score list, this reply is neither parsed nor checked: text that is not JSON and
// carries error code 1 arrives unchanged. The callback is released afterwards.
TEST_F(FBAgentTest, TheAppRequestReplyIsHandedOverRawOnceWhateverTheResult) {
    std::vector<std::string> seen;
    MetaSocial::FB_fetchAppRequest([&](const std::string& reply) { seen.push_back(reply); });
    ASSERT_EQ(plugin.count("request", "me/apprequests"), 1);
    ASSERT_TRUE(plugin.reply("request", "me/apprequests", 1, "not json at all"));
    EXPECT_EQ(seen, std::vector<std::string>{"not json at all"});
    EXPECT_FALSE(FBAgent::getInstance()->hasAppRequestCallback());
}

TEST_F(FBAgentTest, RepliesArrivingAfterTheAgentIsGoneTouchNothing) {
    fetch();
    MetaSocial::FB_fetchAppRequest([](const std::string&) { FAIL(); });
    ASSERT_TRUE(plugin.reply("request", SCORES, 0, R"({"data":[{"score": 1, "user": {"id": "11"}}]})"));
    // Two requests are still open at this point, the app request and the picture of id 11. Their
    // replies are delivered all the same, so the agent's handlers have to notice that it is gone
    // instead of using it.
    FBAgent::deleteInstance();
    EXPECT_TRUE(plugin.reply("request", "me/apprequests", 0, "{}"));
    EXPECT_TRUE(plugin.reply("request", "/11/picture", 0, R"({"data":{"url":"https://pics/11.png"}})"));
    EXPECT_TRUE(downloads.empty());
    // The single report dates from before the agent was deleted.
    EXPECT_EQ(reports, std::vector<size_t>{1});
}

// Replies a broken or hostile service could send: none crashes, each says what was wrong in one line,
// and the table only ever gains records with safe ids.
TEST_F(FBAgentTest, MalformedScoreRepliesNeverCrashAndSayWhy) {
    // Builds 5000 valid records with the ids u0 to u4999; the comma is left out before the first
    // one so that the whole stays valid JSON.
    std::string manyRecords = R"({"data":[)";
    for (int i = 0; i < 5000; ++i) {
        manyRecords +=
            (i ? "," : "") + std::string(R"({"score":1,"user":{"id":"u)") + std::to_string(i) + "\"}}";
    }
    manyRecords += "]}";
    struct Case {
        const char* name;
        std::string reply;
        const char* logLine;
        bool callbackCalled;
        size_t tableSize;
    };
    const Case cases[] = {
        {"truncated", R"({"data":[{"score":)", "score reply is not JSON", false, 0},
        {"empty text", "", "score reply is not JSON", false, 0},
        {"nested deep and closed", std::string(100000, '[') + std::string(100000, ']'),
         "has no \"data\" array", true, 0},
        {"nested a million deep", std::string(1000000, '['), "score reply is not JSON", false, 0},
        {"ten megabytes", R"({"data":[")" + std::string(10 << 20, 'x') + R"("]})", "bytes refused", false, 0},
        {"data is an object", R"({"data":{"score":1}})", "has no \"data\" array", true, 0},
        {"data is a string", R"({"data":"[]"})", "has no \"data\" array", true, 0},
        {"top level is an array", R"([{"data":[]}])", "has no \"data\" array", true, 0},
        {"records of wrong types", R"({"data":[1, "x", null, [], {"user": []}, {"user": {"id": 7}}]})",
         "without a usable user id", true, 0},
        {"score of the wrong type", R"({"data":[{"score":"900","user":{"id":"21","name":5}}]})", "", true, 1},
        {"score too big for an int", R"({"data":[{"score":1e300,"user":{"id":"22"}}]})", "", true, 2},
        {"ids with path characters",
         R"({"data":[{"user":{"id":"../../etc"}},{"user":{"id":"a/b"}},)"
         R"({"user":{"id":"x\u0000y"}}]})",
         "without a usable user id", true, 2},
        {"five thousand records", manyRecords, "only the first 200 are read", true, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, because several cases expect the same message and an earlier one
        // would satisfy the check.
        logLines.clear();
        bool called = false;
        // After a refused reply the callback of that case is still waiting and refers to a
        // variable that has gone out of scope. Setting a new one before the next reply is what
        // keeps it from being run.
        MetaSocial::FB_rank([&](const FBAgent::RankTable&) { called = true; });
        ASSERT_TRUE(plugin.reply("request", SCORES, 0, c.reply));
        EXPECT_EQ(called, c.callbackCalled);
        EXPECT_EQ(FBAgent::getInstance()->getRankMap().size(), c.tableSize);
        // An empty text marks the cases for which no particular message is expected.
        if (*c.logLine != '\0') {
            EXPECT_TRUE(hasLogLine(c.logLine));
        }
        for (const auto& [id, info] : FBAgent::getInstance()->getRankMap()) {
            EXPECT_TRUE(FBAgentPlayerInfo::isSafeUserId(id)) << id;
        }
    }
    ASSERT_NE(record("21"), nullptr);
    // The score "900" came as a string and the name as a number. Neither is converted; the record
    // is kept with the defaults 0 and empty.
    EXPECT_EQ(record("21")->getUserScore(), 0);
    EXPECT_EQ(record("21")->getUserName(), "");
}

}  // namespace
