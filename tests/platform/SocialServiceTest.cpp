/*
 * Exercises the desktop host's social service through the plug-in interface the game uses. A test
 * installs the host, starts a login, dialog or request with a callback made by into(), and runs
 * virtual time until the answer is due. Logins and dialogs wait for an automatic answer on a card
 * and then for the latency, while graph requests wait for the latency alone. The plug-in pointer
 * in social is valid only as long as host lives.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostStage.h"
#include "SocialCard.h"
#include "SocialService.h"
#include "core/SearchPaths.h"
#include "platform/CrossFunction.h"
#include "vh/platform/FileUtils.h"
#include "vh/scene/Director.h"

namespace {

struct Reply {
    // -1 stands for no answer yet; the tests expect 0 for success and 1 for a failed graph
    // request.
    int result = -1;
    std::string text;
    long atMs = -1;  // game-loop ms of delivery
};

// The desktop host with its social service installed, headless, in a fresh save folder.
class SocialServiceTest : public HostStage {
  protected:
    void SetUp() override {
        HostStage::SetUp();
        vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
        startEngine();
    }
    void TearDown() override {
        // The host goes first, while the engine it works with is still running.
        host.reset();
        HostStage::TearDown();
    }

    // Builds a new host and fetches the plug-in it registered. A test that needs a second
    // configuration resets host before calling this again.
    void install(bool decline = false, SocialService::Fault fault = SocialService::Fault::NONE) {
        DesktopHost::Options options{saveDir, true, false, true};
        options.declineSocial = decline;
        options.socialFault = fault;
        host = std::make_unique<DesktopHost>(options);
        ASSERT_TRUE(host->registerMethods());
        social = vh::SocialPlugin::getInstance();
        ASSERT_NE(social, nullptr);
    }
    vh::SocialPlugin::Reply into(Reply& reply) {
        // The callback keeps a reference, so the Reply must outlive the answer or the host that
        // would deliver it.
        return [this, &reply](int result, const std::string& text) {
            reply = {result, text, runner.getGameLoopMs()};
        };
    }
    SocialCard* card() const {
        vh::Node* overlay = vh::Director::getInstance()->getNotificationNode();
        if (!overlay || overlay->getChildren().empty()) {
            return nullptr;
        }
        // The newest card is the last child of the overlay. The result is null if that child is
        // not a SocialCard.
        return dynamic_cast<SocialCard*>(overlay->getChildren().back());
    }
    void logIn() {
        Reply reply;
        social->login("public_profile", into(reply));
        // Waits for the automatic answer and the latency plus 50 ms to spare, so the callback has
        // run before the local reply goes out of scope.
        runMs(SocialService::AUTO_ANSWER_MS + SocialService::LATENCY_MS + 50);
        ASSERT_EQ(reply.result, 0) << reply.text;
    }
    // Sends one request and waits it out. An answer that never came shows as result -1 in the
    // returned copy.
    Reply graph(const std::string& path, const vh::SocialPlugin::Params& params = {}) {
        Reply reply;
        social->request(path, vh::SocialPlugin::Method::GET, params, into(reply));
        runMs(SocialService::LATENCY_MS + 50);
        return reply;
    }

    std::unique_ptr<DesktopHost> host;
    vh::SocialPlugin* social = nullptr;
};

TEST_F(SocialServiceTest, AHeadlessSignInIsConfirmedAfterHalfASecondAndAnsweredAfterTheLatency) {
    install();
    Reply reply;
    long asked = runner.getGameLoopMs();
    social->login("publish_actions,public_profile", into(reply));
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getShownTexts().front(), "Sign in with Facebook");
    // Stops about 40 ms before the answer is due; the 80 ms below then carry time past that point,
    // even with whole-frame rounding.
    runMs(SocialService::AUTO_ANSWER_MS + SocialService::LATENCY_MS - 40);
    EXPECT_EQ(reply.result, -1);
    runMs(80);
    EXPECT_EQ(reply.result, 0);
    EXPECT_GE(reply.atMs - asked, SocialService::AUTO_ANSWER_MS + SocialService::LATENCY_MS);
    EXPECT_TRUE(social->isLoggedIn());
    EXPECT_EQ(social->getUserId(), SocialProfile::DEMO_FACEBOOK_ID);
    EXPECT_EQ(card(), nullptr);
}

TEST_F(SocialServiceTest, DeclinedOrFailedSignInsLeaveThePlayerLoggedOut) {
    struct Case {
        const char* name;
        bool decline;
        SocialService::Fault fault;
    };
    for (const Case& c : {Case{"declined", true, SocialService::Fault::NONE},
                          Case{"--social-fail login", false, SocialService::Fault::LOGIN}}) {
        SCOPED_TRACE(c.name);
        install(c.decline, c.fault);
        Reply reply;
        social->login("public_profile", into(reply));
        runMs(SocialService::AUTO_ANSWER_MS + SocialService::LATENCY_MS + 50);
        EXPECT_NE(reply.result, 0);
        // The untouched result of -1 would also differ from 0, so it is the error text that proves
        // a reply arrived.
        EXPECT_NE(reply.text.find("\"error\""), std::string::npos);
        EXPECT_FALSE(social->isLoggedIn());
        // Removes this case's host so that the next install() starts logged out with its own
        // options.
        host.reset();
    }
}

TEST_F(SocialServiceTest, TheScoreListAndRequestsComeInTheGraphShapesFromTheProfile) {
    // The temporary stream closes at the end of this statement, so the profile is completely
    // written before install() starts the host.
    std::ofstream(std::filesystem::path(saveDir) / "social_profile.json") << R"({
        "facebookId": "4242", "name": "Me", "score": 70,
        "friends": [{"id": "11", "name": "Ada", "score": 300, "picture": "fbfriend0.png"},
                    {"id": "../x", "name": "Bad", "score": 1}],
        "requests": [{"id": "901", "from": {"id": "11", "name": "Ada"}, "message": "Help!"}]})";
    install();
    logIn();
    Reply scores = graph("/4242/scores");
    ASSERT_EQ(scores.result, 0);
    // The player comes first, then the friends in file order. The friend with the id "../x" is
    // left out, though the profile lists a score for it.
    EXPECT_EQ(scores.text, R"({"data":[{"score":70,"user":{"id":"4242","name":"Me"}},)"
                           R"({"score":300,"user":{"id":"11","name":"Ada"}}]})");
    Reply requests = graph("me/apprequests");
    EXPECT_EQ(requests.text, R"({"data":[{"id":"901","from":{"id":"11","name":"Ada"},"message":"Help!"}]})");
    struct Case {
        const char* path;
        int result;
    };
    // Covers a friend's scores, an unknown id, an unsupported list, an id made of dots, an empty
    // path and a surplus path part. Each must give an error reply.
    for (const Case& c : {Case{"/11/scores", 1}, Case{"/999/picture", 1}, Case{"/4242/friends", 1},
                          Case{"/../scores", 1}, Case{"", 1}, Case{"/4242/scores/x", 1}}) {
        SCOPED_TRACE(c.path);
        Reply reply = graph(c.path, {{"redirect", "false"}});
        EXPECT_EQ(reply.result, c.result);
        EXPECT_NE(reply.text.find("\"error\""), std::string::npos);
    }
}

TEST_F(SocialServiceTest, AFriendsPictureComesFromTheAssetPipelineIntoThePictureCache) {
    install();
    logIn();
    // No profile file is written in this test, so the friend's id comes from the built-in demo
    // profile.
    Reply picture = graph("/100000000000002/picture", {{"redirect", "false"}, {"type", "small"}});
    ASSERT_EQ(picture.result, 0);
    rapidjson::Document reply;
    reply.Parse(picture.text.c_str());
    ASSERT_TRUE(reply.IsObject() && reply["data"]["url"].IsString()) << picture.text;
    std::string url = reply["data"]["url"].GetString();
    EXPECT_EQ(url.substr(url.rfind('/') + 1), "fbfriend0.png");

    // The picture is stored under the friend's id, and the same id is then used to ask for the
    // path of the cached file.
    CrossFunction::crossAndroid_void_S2("fbImgDown", "100000000000002", url);
    std::string cached = CrossFunction::crossAndroid_string_S1("fbImgPath", "100000000000002");
    ASSERT_NE(cached, "ImgDismiss");
    // Equal sizes show that the whole picture was copied.
    EXPECT_EQ(std::filesystem::file_size(cached),
              std::filesystem::file_size(vh::FileUtils::getInstance()->fullPathForFilename("fbfriend0.png")));
}

TEST_F(SocialServiceTest, FaultSwitchesFailOrGarbleGraphReplies) {
    install(false, SocialService::Fault::GRAPH);
    // The graph fault leaves the login alone: logIn() still demands result 0.
    logIn();
    Reply failed = graph("/" + std::string(SocialProfile::DEMO_FACEBOOK_ID) + "/scores");
    EXPECT_EQ(failed.result, 1);
    host.reset();

    install(false, SocialService::Fault::GARBLED);
    logIn();
    Reply garbled = graph("/" + std::string(SocialProfile::DEMO_FACEBOOK_ID) + "/scores");
    // The garbled reply reports success, so only parsing reveals the damage. Code that reads
    // replies cannot rely on the result alone.
    EXPECT_EQ(garbled.result, 0);
    rapidjson::Document document;
    document.Parse(garbled.text.c_str());
    EXPECT_TRUE(document.HasParseError()) << garbled.text;
}

TEST_F(SocialServiceTest, LoggedOutRequestsAndDialogsFailAndTheShareCardShowsCaptionAndLink) {
    install();
    // Asked before logIn(), so it has to fail even though the same path works for a signed-in
    // player.
    Reply early = graph("me/apprequests");
    EXPECT_EQ(early.result, 1);
    logIn();
    Reply shared;
    social->dialog({{"dialog", "shareLink"},
                    {"name", "Come to play with me!"},
                    {"caption", "play.example"},
                    {"link", "https://play.example/volleyhold"}},
                   into(shared));
    ASSERT_NE(card(), nullptr);
    // The texts are a reference into the card, which closes once it is answered, so they are
    // checked before time runs on.
    const std::vector<std::string>& texts = card()->getShownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "play.example"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "https://play.example/volleyhold"), texts.end());
    runMs(SocialService::AUTO_ANSWER_MS + SocialService::LATENCY_MS + 50);
    EXPECT_EQ(shared.result, 0);
    EXPECT_NE(shared.text.find("post_id"), std::string::npos);
}

TEST_F(SocialServiceTest, RepliesStillPendingWhenTheHostGoesAreDropped) {
    install();
    logIn();
    Reply reply;
    social->request("me/apprequests", vh::SocialPlugin::Method::GET, {}, into(reply));
    // Destroys the host before any frame can deliver the answer. Twice the latency later the reply
    // must still hold its initial -1.
    host.reset();
    EXPECT_EQ(vh::SocialPlugin::getInstance(), nullptr);
    runMs(SocialService::LATENCY_MS * 2);
    EXPECT_EQ(reply.result, -1);
}

}  // namespace
