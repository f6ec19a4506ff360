/*
 * Drives the game through scripted button presses in English and Chinese and checks the wording of
 * the cards it shows for sign-in, purchase and sharing. Each script writes a JSON dump while a
 * card is up; the label texts are collected from that dump and compared with the expected list for
 * the language. The check is one of containment, so further labels in the dump do no harm.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "ShellRun.h"

namespace {

// The texts of the labels in a dump's "ui" section.
std::vector<std::string> shownTexts(const std::string& dumpText) {
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    std::vector<std::string> texts;
    // A dump that is missing or does not parse yields an empty list, so the caller reports each
    // expected text as lacking instead of rapidjson asserting on the absent member.
    if (!dump.IsObject() || !dump.HasMember("ui")) {
        return texts;
    }
    for (const rapidjson::Value& entry : dump["ui"].GetArray()) {
        if (entry.HasMember("text")) {
            texts.emplace_back(entry["text"].GetString());
        }
    }
    return texts;
}

// Compares whole labels byte for byte: "Price: 1.99" does not match "1.99", and the Chinese texts
// must agree down to the full-width colon.
bool shows(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& shown : texts) {
        if (shown == text) {
            return true;
        }
    }
    return false;
}

// From a fresh save: the title's sign-in card, then the first gold pack's purchase card in the hub's shop.
constexpr const char* WALK =
    "untilscene 1 10000\nframes 30\npress btnLogin\nframes 30\ndump signin.json\nkey back\nframes 30\n"
    "press startBtn\nuntilscene 2 5000\npress map0Btn\nframes 30\npress level1\nuntilscene 3 5000\n"
    "frames 30\npress ShopItemZone\nframes 10\npress shop_bt1\nframes 30\ndump purchase.json\nquit\n";

TEST(HostCardLanguageTest, ThePurchaseAndSignInCardsSpeakTheGamesLanguageAndNameThePack) {
    const struct {
        const char* language;
        std::vector<std::string> purchase;
        std::vector<std::string> signIn;
    } cases[] = {
        {"en",
         {"Confirm purchase", "Gold pack", "Price: 1.99", "You get: 8000 gold", "Buy", "Cancel"},
         {"Sign in with Facebook", "Volleyhold asks for:", "Continue", "Cancel"}},
        {"zh",
         {"确认购买", "金币礼包", "价格：1.99", "获得：8000 金币", "购买", "取消"},
         {"用 Facebook 登录", "箭雨守城请求以下权限：", "继续", "取消"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ShellRun run;
        // A failed run ends the test here, so the languages after it are not tried; a wrong text
        // below only records a failure and the loop goes on.
        ASSERT_EQ(run.runScript(WALK, {"--lang", c.language}), 0) << run.output();
        const std::vector<std::string> purchase = shownTexts(run.readFile("purchase.json"));
        const std::vector<std::string> signIn = shownTexts(run.readFile("signin.json"));
        for (const std::string& text : c.purchase) {
            EXPECT_TRUE(shows(purchase, text)) << "purchase card lacks \"" << text << "\"";
        }
        for (const std::string& text : c.signIn) {
            EXPECT_TRUE(shows(signIn, text)) << "sign-in card lacks \"" << text << "\"";
        }
        // An empty list would pass this loop unnoticed; the expected texts checked above catch
        // that case.
        for (const std::string& text : purchase) {
            EXPECT_EQ(text.find("goldcoin"), std::string::npos) << "the card shows the product id: " << text;
        }
    }
}

// From a fresh save: sign in on the title, then the share card its share button opens.
constexpr const char* SHARE_WALK =
    "untilscene 1 10000\nframes 30\npress btnLogin\nframes 90\npress btnShare\n"
    "frames 10\ndump share.json\nquit\n";

// The script signs in before it presses the share button, so a failure in the sign-in step shows
// up here as missing share texts.
TEST(HostCardLanguageTest, TheShareCardShowsTheShareMessageInTheGamesLanguage) {
    const struct {
        const char* language;
        std::vector<std::string> share;
    } cases[] = {
        {"en",
         {"Share on Facebook", "Come to play with me!", "Get Volleyhold on Google Play.", "Post", "Cancel"}},
        {"zh", {"分享到 Facebook", "来和我一起玩吧！", "在 Google Play 上获取箭雨守城。", "发布", "取消"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ShellRun run;
        ASSERT_EQ(run.runScript(SHARE_WALK, {"--lang", c.language}), 0) << run.output();
        const std::vector<std::string> share = shownTexts(run.readFile("share.json"));
        for (const std::string& text : c.share) {
            EXPECT_TRUE(shows(share, text)) << "share card lacks \"" << text << "\"";
        }
    }
}

}  // namespace
