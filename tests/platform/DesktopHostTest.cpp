#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostStage.h"
#include "PurchaseCard.h"
#include "core/Param.h"
#include "platform/CrossFunction.h"
#include "platform/VarnothGameAD.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

namespace {

// Starts the engine but leaves the host to the test, because the options differ from test to test.
// Gold begins at 1200 and stones at 30, both in memory and in the store, and the expected sums
// below build on these numbers.
class DesktopHostTest : public HostStage {
  protected:
    void SetUp() override {
        HostStage::SetUp();
        startEngine();
        Param::gold = 1200;
        Param::stone = 30;
        vh::UserDefault::getInstance()->setIntegerForKey("gold", 1200);
        vh::UserDefault::getInstance()->setIntegerForKey("magicStone", 30);
    }
    void TearDown() override {
        // The host goes first, while the stage it was working on still exists.
        host.reset();
        VarnothGameAD::deleteInstance();
        HostStage::TearDown();
    }

    // A failed assertion in here ends this helper but not the test that called it.
    void install(bool headless, bool declinePurchases = false) {
        host = std::make_unique<DesktopHost>(DesktopHost::Options{saveDir, headless, declinePurchases});
        ASSERT_TRUE(host->registerMethods());
    }

    // The cards shown, topmost last.
    std::vector<vh::Node*> cards() const {
        vh::Node* overlay = vh::Director::getInstance()->getNotificationNode();
        return overlay ? overlay->getChildren() : std::vector<vh::Node*>();
    }
    // Gives null both when no card is up and when the topmost one is of another kind, so a test
    // that needs the card has to check the result first.
    PurchaseCard* purchaseCard() const {
        std::vector<vh::Node*> shown = cards();
        return shown.empty() ? nullptr : dynamic_cast<PurchaseCard*>(shown.back());
    }
    int storedGold() { return vh::UserDefault::getInstance()->getIntegerForKey("gold", 0); }

    std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, AHeadlessPurchaseIsConfirmedOnceAfterHalfASecondOfGameLoop) {
    install(true);
    VarnothGameAD::getInstance()->buyItem("goldcoin8000", 1.99f, 8000, 0);
    // Stops 20 ms short of the automatic answer; the 40 ms that follow pass it by about 20 ms.
    // Gold must still be 1200 here and 9200 afterwards.
    runMs(DesktopHost::AUTO_ANSWER_MS - 20);
    EXPECT_EQ(Param::gold, 1200);
    ASSERT_NE(purchaseCard(), nullptr);

    runMs(40);
    EXPECT_EQ(Param::gold, 9200);
    EXPECT_EQ(storedGold(), 9200);
    EXPECT_TRUE(cards().empty());

    // Keeps the loop going well past another answer period, so a timer that fired again would show
    // as a second 8000.
    runMs(2000);
    EXPECT_EQ(Param::gold, 9200);
    EXPECT_EQ(storedGold(), 9200);
}

TEST_F(DesktopHostTest, AHeadlessRunThatDeclinesPurchasesNeverCredits) {
    install(true, true);
    VarnothGameAD::getInstance()->buyItem("diamond25", 1.99f, 25, 1);
    runMs(2000);
    EXPECT_EQ(Param::stone, 30);
    EXPECT_TRUE(cards().empty());
}

TEST_F(DesktopHostTest, TappingBuyCreditsTheCurrencyOfTheFlagOnce) {
    struct Case {
        int flag;
        int* owned;
        const char* key;
        int expected;
    };
    install(false);
    for (const Case& c : {Case{0, &Param::gold, "gold", 1300}, Case{1, &Param::stone, "magicStone", 130}}) {
        SCOPED_TRACE(c.key);
        VarnothGameAD::getInstance()->buyItem("pack", 0.99f, 100, c.flag);
        runFrames(1);
        PurchaseCard* card = purchaseCard();
        ASSERT_NE(card, nullptr);
        // The point is copied out of the card because the first tap closes it, and the second tap
        // must hit the same spot without touching the card again. A second credit would give 1400
        // gold instead of 1300, or 230 stones instead of 130.
        vh::Vec2 buy(card->getBuyRect().getMidX(), card->getBuyRect().getMidY());
        tap(buy);
        runFrames(2);
        tap(buy);
        runFrames(2);
        EXPECT_EQ(*c.owned, c.expected);
        EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey(c.key, 0), c.expected);
        EXPECT_TRUE(cards().empty());
    }
}

// Each case gets its own purchase card and acts on it once. Gold has to stay at 1200 in all three;
// what differs is whether the card is still up two frames later.
TEST_F(DesktopHostTest, CancelAndTheBackKeyDeclineWhileOtherTapsKeepTheCard) {
    struct Case {
        const char* name;
        std::function<void(PurchaseCard*)> act;
        bool cardStays;
    };
    const std::vector<Case> cases = {
        {"cancel",
         [this](PurchaseCard* card) {
             tap(vh::Vec2(card->getCancelRect().getMidX(), card->getCancelRect().getMidY()));
         },
         false},
        {"back key", [this](PurchaseCard*) { runner.injectKey(vh::KeyCode::KEY_BACK); }, false},
        {"tap beside the buttons", [this](PurchaseCard*) { tap(vh::Vec2(20, 20)); }, true},
    };
    install(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VarnothGameAD::getInstance()->buyItem("goldcoin8000", 1.99f, 8000, 0);
        runFrames(1);
        ASSERT_NE(purchaseCard(), nullptr);
        c.act(purchaseCard());
        runFrames(2);
        EXPECT_EQ(Param::gold, 1200);
        EXPECT_EQ(!cards().empty(), c.cardStays);
        // The third case leaves its card open, so the overlay is emptied by hand to let every case
        // start without one.
        vh::Director::getInstance()->getNotificationNode()->removeAllChildren();
    }
}

TEST_F(DesktopHostTest, ARequestWithAnUnknownCurrencyOrNoAmountShowsNoCard) {
    install(false);
    // Flag 2 is neither gold (0) nor stones (1), and the second request has a valid flag but an
    // amount of 0. Either must be turned away before a card is built.
    VarnothGameAD::getInstance()->buyItem("gems", 1.99f, 10, 2);
    VarnothGameAD::getInstance()->buyItem("goldcoin8000", 1.99f, 0, 0);
    runFrames(1);
    EXPECT_TRUE(cards().empty());
}

TEST_F(DesktopHostTest, ACardKeepsTouchesAndTheBackKeyFromTheScene) {
    install(false);
    int sceneTouches = 0;
    int sceneKeys = 0;
    vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
    auto* touches = vh::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&sceneTouches](vh::Touch*, vh::Event*) {
        ++sceneTouches;
        return true;
    };
    auto* keys = vh::EventListenerKeyboard::create();
    keys->onKeyPressed = [&sceneKeys](vh::KeyCode, vh::Event*) { ++sceneKeys; };
    // Press and release feed the same counter, so a card that swallowed the press but let the
    // release through would still fail the test.
    keys->onKeyReleased = [&sceneKeys](vh::KeyCode, vh::Event*) { ++sceneKeys; };
    vh::EventDispatcher* dispatcher = vh::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);

    // Shown after the scene's listeners were added, so the card has to win by its priority over
    // listeners that are already there.
    host->showInterstitialCard();
    runFrames(1);
    tap(vh::Vec2(512, 384));
    runFrames(1);
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_TRUE(cards().empty());

    host->showInterstitialCard();
    runFrames(1);
    runner.injectKey(vh::KeyCode::KEY_BACK);
    runFrames(1);
    EXPECT_EQ(sceneKeys, 0);
    EXPECT_TRUE(cards().empty());

    // The counter-check: with no card up, the same tap reaches the scene. Without it, the zero
    // counts above could just mean that the listeners never worked.
    tap(vh::Vec2(512, 384));
    runFrames(1);
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(DesktopHostTest, AnInterstitialIsAnsweredAsClosedAndLoggedUnlessAWindowShowsAds) {
    const struct {
        const char* what;
        bool headless;
        bool showAds;
        bool card;  // the stand-in card is shown
    } cases[] = {
        {"a window", false, false, false},
        {"a headless run", true, false, false},
        {"a headless run asked for ads", true, true, false},
        {"a window asked for ads", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The host appends to this file, so an old one would supply the first line read below and
        // hide what this case wrote.
        std::filesystem::remove(std::filesystem::path(saveDir) / "analytics.jsonl");
        DesktopHost::Options options{saveDir, c.headless};
        options.showAds = c.showAds;
        host = std::make_unique<DesktopHost>(options);
        ASSERT_TRUE(host->registerMethods());
        std::vector<std::string> lines;
        // The sink is in place just for the one call, which keeps other log output away from the
        // exact comparison. It holds a reference to the local list and must be reset before that
        // list goes out of scope.
        vh::Log::setSink([&lines](vh::LogLevel, const std::string& line) { lines.push_back(line); });
        VarnothGameAD::getInstance()->showInterstitial();
        vh::Log::resetSink();
        runFrames(1);
        EXPECT_EQ(cards().size(), c.card ? 1u : 0u);
        std::ifstream file(std::filesystem::path(saveDir) / "analytics.jsonl");
        std::string analytics;
        // If the host wrote nothing, the read fails and leaves the string empty, which is what the
        // case with a card expects.
        std::getline(file, analytics);
        if (c.card) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(analytics, "");
            runner.injectKey(vh::KeyCode::KEY_BACK);
            runFrames(1);
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{
                                 "HOST: interstitial answered as closed (no ads on the desktop)"});
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test that leaves the time open.
            EXPECT_EQ(analytics.rfind(R"({"method":"showInterstitial","time":)", 0), 0u) << analytics;
        }
        EXPECT_TRUE(cards().empty());
        host.reset();
    }
}

TEST_F(DesktopHostTest, AnalyticsAppendOneJsonLinePerCallWithTheTimeOfDay) {
    install(true);
    runFrames(3);
    long seconds = 0;
    long micros = 0;
    // The lines are compared with this exact time, so no frame may run between this read and the
    // calls. The stamp is in whole milliseconds: 12 seconds and 345678 microseconds give 12345.
    vh::TimeOfDay::get(seconds, micros);
    std::string now = std::to_string(seconds * 1000 + micros / 1000);
    VarnothGameAD* ad = VarnothGameAD::getInstance();
    ad->UMGameAgent_StartLevel("12");
    ad->UMGameAgent_FinishLevel("12");
    ad->UMGameAgent_FailLevel("3");
    ad->UMGameAgent_flushData();

    std::ifstream file(std::filesystem::path(saveDir) / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"method":"UMGameAgent_StartLevel","level":"12","time":)" + now + "}",
                         R"({"method":"UMGameAgent_FinishLevel","level":"12","time":)" + now + "}",
                         R"({"method":"UMGameAgent_FailLevel","level":"3","time":)" + now + "}",
                         R"({"method":"UMGameAgent_flushData","time":)" + now + "}",
                     }));
}

TEST_F(DesktopHostTest, SocialCallsAnswerFromTheProfileAndThePictureCache) {
    // The temporary stream closes at the end of the statement, so the profile is complete on disk
    // before the host is created.
    std::ofstream(std::filesystem::path(saveDir) / "social_profile.json") << R"({"facebookId": "4242"})";
    install(true);
    EXPECT_EQ(CrossFunction::crossAndroid_string("getFaceBookID"), "4242");
    EXPECT_EQ(CrossFunction::crossAndroid_string_S1("fbImgPath", "777"), "ImgDismiss");

    CrossFunction::crossAndroid_void_S2("fbImgDown", "777", "https://graph.example/777.png");
    std::string path = CrossFunction::crossAndroid_string_S1("fbImgPath", "777");
    ASSERT_NE(path, "ImgDismiss");
    std::ifstream picture(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
    vh::Image decoded;
    // Decoding the file shows that the cache holds a real picture and not just a file of the right
    // name.
    EXPECT_TRUE(decoded.initWithImageData(bytes.data(), bytes.size()));
}

TEST_F(DesktopHostTest, AProfileNestedAMillionDeepGivesTheDemoProfile) {
    // The brackets are never closed, so the text is invalid as well as deep. A reader that
    // recursed once per bracket could run out of stack before it noticed; the expected outcome is
    // the demo id.
    std::ofstream(std::filesystem::path(saveDir) / "social_profile.json")
        << R"({"facebookId": )" << std::string(1000000, '[');
    install(true);
    EXPECT_EQ(CrossFunction::crossAndroid_string("getFaceBookID"), SocialProfile::DEMO_FACEBOOK_ID);
}

TEST_F(DesktopHostTest, WithoutAProfileTheDemoProfileAnswers) {
    install(true);
    EXPECT_EQ(CrossFunction::crossAndroid_string("getFaceBookID"), SocialProfile::DEMO_FACEBOOK_ID);
}

// Asking for the download and then for the path must give the same answer as for a picture that
// was never fetched.
TEST_F(DesktopHostTest, AUserIdThatIsNoPlainNameNeverBecomesAFile) {
    install(true);
    for (const char* id : {"../escape", "a/b", ""}) {
        SCOPED_TRACE(id);
        CrossFunction::crossAndroid_void_S2("fbImgDown", id, "https://graph.example/x.png");
        EXPECT_EQ(CrossFunction::crossAndroid_string_S1("fbImgPath", id), "ImgDismiss");
    }
    // From inside fb_pictures, the id "../escape" would land here, one level up. The folder itself
    // must be absent too, so a refused id leaves no trace on disk.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(saveDir) / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(saveDir) / "fb_pictures"));
}

}  // namespace

namespace {

// A run that ends in the frame in which the card answered must still be paid and saved: the credit is
// made in that frame, not posted to a queue that shutdown drops.
TEST_F(DesktopHostTest, AConfirmedPurchaseIsPaidAndSavedInTheFrameTheCardAnswers) {
    struct Case {
        int flag;
        int* owned;
        const char* key;
        int expected;
    };
    install(true);
    for (const Case& c : {Case{0, &Param::gold, "gold", 9200}, Case{1, &Param::stone, "magicStone", 330}}) {
        SCOPED_TRACE(c.key);
        VarnothGameAD::getInstance()->buyItem("pack", 1.99f, c.flag == 0 ? 8000 : 300, c.flag);
        int frames = 0;
        // Before each frame the card is still up and nothing may be credited yet. The loop ends
        // right after the frame that removed the card, and no further frame runs before the
        // checks, so a credit that came one frame late would fail. The limit of 200 frames keeps a
        // card that never answers from hanging the test.
        while (!cards().empty() && frames < 200) {
            EXPECT_EQ(*c.owned, c.flag == 0 ? 1200 : 30);
            runFrames(1);
            ++frames;
        }
        ASSERT_TRUE(cards().empty());
        EXPECT_EQ(*c.owned, c.expected);
        EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey(c.key, 0), c.expected);
    }
}

}  // namespace
