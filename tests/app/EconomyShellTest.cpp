#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "ShellRun.h"

namespace {

// The research hub opened the way the title leaves it (first-run values written, levels loaded), with
// the spots a player touches, in design units on the 1024 x 768 reference.
constexpr const char* OPEN_HUB = "scene 1\nframes 5\nscene 3\nframes 5\n";
constexpr const char* ARROW0_UPGRADE = "tap 170 320\n";  // kind 0's upgrade button
constexpr const char* SPELLS_TAB = "tap 1000 260\nframes 2\n";
constexpr const char* SPELL_UPGRADE = "tap 165 317\n";  // the detail panel's button
constexpr const char* SHOP_TAB = "tap 1000 80\nframes 2\n";
constexpr const char* GOLD_PACK_8000 = "tap 160 395\n";

// key -> value of every row of the settings store at `file`, read with the sqlite3 tool (not the game).
std::map<std::string, std::string> storeRows(const std::string& file) {
    std::map<std::string, std::string> rows;
    FILE* pipe =
        popen(("sqlite3 -separator '|' '" + file + "' 'SELECT key, value FROM settings'").c_str(), "r");
    if (pipe == nullptr) {
        return rows;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        const size_t bar = text.find('|');
        if (bar != std::string::npos) {
            rows[text.substr(0, bar)] = text.substr(bar + 1, text.find_last_not_of("\r\n") - bar);
        }
    }
    pclose(pipe);
    return rows;
}

// A kill right after the screen showed an upgrade or a purchase keeps it: every spend and credit is on
// disk before the frame that shows it is drawn.
TEST(EconomyShellTest, ASigkillRightAfterTheScreenShowsAChangeLosesNothing) {
    struct Case {
        const char* name;
        std::string steps;
        std::map<std::string, std::string> stored;
    };
    const Case cases[] = {
        {"arrow upgrade",
         ARROW0_UPGRADE,
         {{"arrow0_level", "2"},
          {"gold", "2000"},
          {"costCoin", "2000"},
          {"equipBow", "0"},
          {"strength", "2"}}},
        {"spell upgrade",
         std::string(SPELLS_TAB) + SPELL_UPGRADE,
         {{"fallingstone_level", "1"}, {"magicStone", "15"}}},
        {"purchase",
         std::string(SHOP_TAB) + GOLD_PACK_8000 + "wait 520\n",
         {{"gold", "12000"}, {"magicStone", "20"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRun shell;
        // The shot is written after the changed screen was drawn; the run then idles until it is killed.
        const int pid =
            shell.startScript(std::string(OPEN_HUB) + c.steps + "frames 1\nshot shown.png\nwait 100000000\n");
        ASSERT_GT(pid, 0);
        const bool shown = shell.waitForFile("shown.png", pid, 60);
        shell.killHard(pid);
        ASSERT_TRUE(shown) << shell.output();
        const auto rows = storeRows(shell.path("save/settings.sqlite"));
        for (const auto& [key, value] : c.stored) {
            ASSERT_EQ(rows.count(key), 1u) << key;
            EXPECT_EQ(rows.at(key), value) << key;
        }
    }
}

// Runs that end a few frames either side of the headless card's answer: whenever the host logged the
// purchase as confirmed, the gold is paid in memory and in the store, also when the answer came in the
// very last frame.
TEST(EconomyShellTest, APurchaseConfirmedInTheLastFrameIsPaidAndSaved) {
    int confirmed = 0;
    for (int waitMs = 484; waitMs <= 548; waitMs += 8) {
        SCOPED_TRACE(waitMs);
        ShellRun shell;
        const std::string script =
            std::string(OPEN_HUB) + SHOP_TAB + GOLD_PACK_8000 + "wait " + std::to_string(waitMs) + "\n";
        ASSERT_EQ(shell.runScript(script, {"--dump", "end.json", "--verbose"}), 0) << shell.output();
        rapidjson::Document dump;
        dump.Parse(shell.readFile("end.json").c_str());
        ASSERT_TRUE(dump.IsObject());
        const bool paid =
            shell.output().find("purchase [goldcoin8000] of 8000 confirmed") != std::string::npos;
        confirmed += paid;
        EXPECT_EQ(dump["param"]["gold"].GetInt(), paid ? 12000 : 4000);
        EXPECT_EQ(dump["save"]["gold"].GetInt(), paid ? 12000 : 4000);
        EXPECT_EQ(storeRows(shell.path("save/settings.sqlite")).at("gold"), paid ? "12000" : "4000");
    }
    EXPECT_GT(confirmed, 0);
    EXPECT_LT(confirmed, 9);  // the range starts before the answer
}

// Two copies of the game started at once on one save folder, each buying the 8000-gold pack: the one
// that finds the folder in use says so in one line and exits 1 before it changes anything, and every
// purchase a copy confirmed is in the store.
TEST(EconomyShellTest, TwoCopiesOnOneSaveFolderLoseNoPurchase) {
    constexpr int kTrials = 40;
    const std::string confirmed = "purchase [goldcoin8000] of 8000 confirmed";
    const std::string inUse = "is in use by another copy of the game";
    int refused = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        ShellRun shell;
        const std::string script = std::string(OPEN_HUB) + SHOP_TAB + GOLD_PACK_8000 + "wait 600\n";
        const std::vector<int> codes = shell.runScriptTogether(script, 2, {"--verbose"});
        int purchases = 0;
        for (int k = 0; k < 2; ++k) {
            const std::string output = shell.readFile("output-" + std::to_string(k) + ".txt");
            purchases += output.find(confirmed) != std::string::npos;
            if (codes[k] == 1) {
                ++refused;
                EXPECT_NE(output.find(inUse), std::string::npos) << output;
                EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
            } else {
                EXPECT_EQ(codes[k], 0) << output;
            }
        }
        EXPECT_GE(purchases, 1);
        EXPECT_EQ(storeRows(shell.path("save/settings.sqlite")).at("gold"),
                  std::to_string(4000 + 8000 * purchases));
    }
    EXPECT_GT(refused, 0) << "two copies started together overlap";
}

// --decline-purchases: the card answers no, and nothing changes anywhere.
TEST(EconomyShellTest, ADeclinedPurchaseChangesNothing) {
    ShellRun shell;
    const std::string script =
        std::string(OPEN_HUB) + SHOP_TAB + GOLD_PACK_8000 + GOLD_PACK_8000 + "wait 2000\n";
    ASSERT_EQ(shell.runScript(script, {"--dump", "end.json", "--decline-purchases"}), 0) << shell.output();
    rapidjson::Document dump;
    dump.Parse(shell.readFile("end.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["param"]["gold"].GetInt(), 4000);
    EXPECT_EQ(dump["save"]["gold"].GetInt(), 4000);
}

// Two presses are two requests; both confirmed, both are paid. (The card takes every touch while it is
// up, so the second press follows the first answer.)
TEST(EconomyShellTest, TwoPressesConfirmedPayTwice) {
    ShellRun shell;
    const std::string script =
        std::string(OPEN_HUB) + SHOP_TAB + GOLD_PACK_8000 + "wait 600\n" + GOLD_PACK_8000 + "wait 600\n";
    ASSERT_EQ(shell.runScript(script, {"--dump", "end.json"}), 0) << shell.output();
    rapidjson::Document dump;
    dump.Parse(shell.readFile("end.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["param"]["gold"].GetInt(), 20000);
    EXPECT_EQ(dump["save"]["gold"].GetInt(), 20000);
}

}  // namespace

namespace {

// The economy end to end through touches on the hub: buy the 8000-gold pack (confirmed by the headless
// card), upgrade arrow kind 0 twice (equipped, strength 3), upgrade falling stone, then continue into
// stage 1 and let the built-in player win it with that arrow. The dump and the store agree.
TEST(EconomyShellTest, BuyUpgradeAndWinTheDumpAndTheStoreAgree) {
    ShellRun shell;
    const std::string script = std::string(OPEN_HUB) + SHOP_TAB + GOLD_PACK_8000 + "wait 600\n" +
                               "tap 1000 520\nframes 2\n" + ARROW0_UPGRADE + "frames 2\n" + ARROW0_UPGRADE +
                               "frames 2\n" + SPELLS_TAB + SPELL_UPGRADE + "frames 2\n" +
                               "tap 960 720\nwait 3000\nautoplay on\nwait 150000\n";
    ASSERT_EQ(shell.runScript(script, {"--dump", "end.json", "--frames", "40000"}), 0) << shell.output();
    rapidjson::Document dump;
    dump.Parse(shell.readFile("end.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    ASSERT_TRUE(dump.HasMember("end"));
    EXPECT_TRUE(dump["end"]["win"].GetBool());
    EXPECT_EQ(dump["itemLevel"][19].GetInt(), 3);  // arrow kind 0
    EXPECT_EQ(dump["itemLevel"][3].GetInt(), 3);   // strength of kind 0 at level 3
    EXPECT_EQ(dump["itemLevel"][9].GetInt(), 1);   // falling stone
    const int reward = dump["end"]["goldReward"].GetInt();
    EXPECT_GT(reward, 0);
    EXPECT_GE(dump["param"]["gold"].GetInt(), 4000 + 8000 - 2000 - 2200 + reward);
    const auto rows = storeRows(shell.path("save/settings.sqlite"));
    for (const char* key :
         {"gold", "magicStone", "arrow0_level", "strength", "fallingstone_level", "equipBow"}) {
        ASSERT_EQ(rows.count(key), 1u) << key;
        EXPECT_EQ(rows.at(key), std::to_string(dump["save"][key].GetInt())) << key;
    }
    EXPECT_EQ(rows.at("gold"), std::to_string(dump["param"]["gold"].GetInt()));
    EXPECT_EQ(rows.at("arrow0_level"), "3");
    EXPECT_EQ(rows.at("fallingstone_level"), "1");
}

}  // namespace

namespace {

// Gold has one copy, the store's: after an arrow upgrade in the hub, at every sample of the battle that
// follows (kills and combos paying) and on the end screen (the battle's reward), the dump's Param::gold,
// the dump's stored gold and the row on disk are the same number.
TEST(EconomyShellTest, TheGoldShownAlwaysIsTheStoredGold) {
    constexpr int kSamples = 15;
    constexpr int kAfterUpgrade = 4000 - 2000;
    ShellRun shell;
    std::string script = std::string(OPEN_HUB) + ARROW0_UPGRADE + "frames 2\ndump hub.json\n" +
                         "tap 960 720\nwait 3000\nautoplay on\n";
    for (int i = 0; i < kSamples; ++i) {
        script += "wait 4000\ndump battle" + std::to_string(i) + ".json\n";
    }
    script += "untilend 150000\nframes 2\ndump end.json\n";
    ASSERT_EQ(shell.runScript(script), 0) << shell.output();

    auto goldOf = [&shell](const std::string& file, const char* section) {
        rapidjson::Document dump = ShellRun::parseJson(shell.readFile(file));
        return dump.IsObject() ? dump[section]["gold"].GetInt() : -1;
    };
    EXPECT_EQ(goldOf("hub.json", "param"), kAfterUpgrade);
    EXPECT_EQ(goldOf("hub.json", "save"), kAfterUpgrade);
    int creditedSamples = 0;
    for (int i = 0; i < kSamples; ++i) {
        const std::string file = "battle" + std::to_string(i) + ".json";
        SCOPED_TRACE(file);
        rapidjson::Document dump = ShellRun::parseJson(shell.readFile(file));
        ASSERT_TRUE(dump.IsObject() && dump.HasMember("battle"));
        const int mirror = dump["param"]["gold"].GetInt();
        EXPECT_EQ(dump["save"]["gold"].GetInt(), mirror);
        EXPECT_LE(dump["hud"]["shownGold"].GetInt(), mirror) << "the counter rolls up to the gold owned";
        creditedSamples += mirror > kAfterUpgrade && !dump["end"]["shown"].GetBool();
    }
    EXPECT_GT(creditedSamples, 0) << "no sample caught gold earned during the battle";

    rapidjson::Document end = ShellRun::parseJson(shell.readFile("end.json"));
    ASSERT_TRUE(end.IsObject() && end.HasMember("end"));
    ASSERT_TRUE(end["end"]["shown"].GetBool());
    EXPECT_GT(end["end"]["goldReward"].GetInt(), 0);
    const int mirror = end["param"]["gold"].GetInt();
    EXPECT_EQ(end["save"]["gold"].GetInt(), mirror);
    EXPECT_EQ(storeRows(shell.path("save/settings.sqlite")).at("gold"), std::to_string(mirror));
}

}  // namespace
