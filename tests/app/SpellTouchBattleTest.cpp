#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ShellRun.h"

namespace {

// Design units of the 1024 x 768 battle (origin bottom-left). The selection row shows three whole cards
// 200 apart from x 312 at y 464; the right arrow glides it to its end; the start button is below.
constexpr int SLOT_X0 = 272;  // first spell slot; the others follow every 120 units
constexpr int SLOT_STEP = 120;
constexpr int SLOT_Y = 50;

// Mana a spell costs at upgrade level 0 (the design table's base cost), by kind 1..10.
constexpr int COST[11] = {0, 200, 200, 100, 100, 100, 200, 200, 200, 200, 200};
// Mana a kill gives back, at least and at most.
constexpr int KILL_MANA_MIN = 20;
constexpr int KILL_MANA_MAX = 29;

// One gesture on the HUD: the finger goes down on `slot` (0..4), drags in two steps to (x, y) and lifts
// there; the dumps before and after name it.
struct Cast {
    int slot;
    int kind;
    int x;
    int y;
    int cell = -1;               // for a cell spell, the grid index (column x 5 + row) it is placed into
    const char* shot = "";       // a screenshot taken with the finger still down
    bool placesNothing = false;  // the drag ends on a taken cell: nothing placed, nothing paid
};

std::string slotTouch(int slot) {
    return "touch " + std::to_string(SLOT_X0 + SLOT_STEP * slot) + " " + std::to_string(SLOT_Y) + "\n";
}

// The selection: `equip` (script lines tapping cards), the start button, then each cast after its wait.
std::string battleScript(const std::string& equip, const std::vector<std::pair<int, Cast>>& casts,
                         const std::string& tail) {
    std::ostringstream text;
    text << "scene 1\nparam stage 1\nscene 5\nframes 30\n" << equip << "shot selection.png\ntap 512 164\n";
    int i = 0;
    for (const auto& [waitMs, cast] : casts) {
        text << "wait " << waitMs << "\ndump before" << i << ".json\n"
             << slotTouch(cast.slot) << "move " << (cast.x + SLOT_X0) / 2 << " " << (cast.y + SLOT_Y) / 2
             << "\n"
             << "move " << cast.x << " " << cast.y << "\nframes 2\n";
        if (*cast.shot != '\0') {
            text << "shot " << cast.shot << "\n";
        }
        text << "release\ndump after" << i << ".json\n";
        ++i;
    }
    return text.str() + tail + "quit\n";
}

// Taps the first three cards (falling stone, lightning, brambles), drags the row 400 units left, taps
// exploding mushroom and green twine.
std::string equipFirstFive() {
    std::ostringstream text;
    text << "tap 312 464\ntap 512 464\ntap 712 464\ntouch 800 464\n";
    for (int x = 780; x >= 400; x -= 20) {
        text << "move " << x << " 464\n";
    }
    text << "frames 10\nrelease\nframes 30\ntap 512 464\ntap 712 464\n";
    return text.str();
}

// Drags the row 800 units left and taps lava and swamp, glides it to its end with the right arrow and
// taps lava mushroom, stone wall and blue twine.
std::string equipLastFive() {
    std::ostringstream text;
    text << "touch 800 464\n";
    for (int x = 780; x >= 0; x -= 20) {
        text << "move " << x << " 464\n";
    }
    text << "frames 10\nrelease\nframes 30\ntap 512 464\ntap 712 464\ntap 612 264\nframes 60\n"
         << "tap 312 464\ntap 512 464\ntap 712 464\n";
    return text.str();
}

// After the casts the monsters wear the wall down to the pulsing life bar by then.
const std::string LOW_LIFE_WAIT = "wait 9000\n";

class SpellTouchBattleTest : public ::testing::TestWithParam<const char*> {
  protected:
    std::vector<std::string> args() const {
        std::vector<std::string> list = {"--seed", "3", "--renderer", "software"};
        if (std::string(GetParam()) == "zh") {
            list.insert(list.end(), {"--lang", "zh"});
        }
        return list;
    }

    // Copies the run's screenshots into the build tree (the run's own folder goes with it) and checks
    // that each was written.
    void keepShots(const ShellRun& run, const std::string& battle,
                   const std::vector<std::string>& shots) const {
        const std::filesystem::path folder = std::filesystem::path(VH_TEST_BINARY_DIR) / "proof-shots";
        std::filesystem::create_directories(folder);
        for (const std::string& shot : shots) {
            ASSERT_FALSE(run.readFile(shot).empty()) << shot << "\n" << run.output();
            std::filesystem::copy_file(run.path(shot), folder / (battle + "-" + GetParam() + "-" + shot),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Every cast took its cost from the wall and started a strike or filled its cell; a drag onto a
    // taken cell took nothing.
    static void checkCasts(const ShellRun& run, const std::vector<std::pair<int, Cast>>& casts) {
        for (size_t i = 0; i < casts.size(); ++i) {
            const Cast& cast = casts[i].second;
            SCOPED_TRACE("cast " + std::to_string(i) + " of kind " + std::to_string(cast.kind));
            rapidjson::Document before =
                ShellRun::parseJson(run.readFile("before" + std::to_string(i) + ".json"));
            rapidjson::Document after =
                ShellRun::parseJson(run.readFile("after" + std::to_string(i) + ".json"));
            ASSERT_TRUE(before.IsObject() && after.IsObject()) << run.output();
            const rapidjson::Value& slots = before["save"];
            ASSERT_EQ(slots[("magicbtn" + std::to_string(cast.slot + 1) + "_type").c_str()].GetInt(),
                      cast.kind);
            EXPECT_EQ(after["hud"]["selected"].GetInt(), 20) << "the release ended the gesture";
            // A strike may kill at once; each kill gives the wall 20 to 29 mana back.
            const int kills = after["param"]["totalKills"].GetInt() - before["param"]["totalKills"].GetInt();
            const int paid = before["battle"]["wallMana"].GetInt() - after["battle"]["wallMana"].GetInt();
            const int cost = cast.placesNothing ? 0 : COST[cast.kind];
            EXPECT_LE(paid, cost - KILL_MANA_MIN * kills);
            EXPECT_GE(paid, cost - KILL_MANA_MAX * kills);
            if (cast.placesNothing) {
                EXPECT_TRUE(after["battle"]["cells"] == before["battle"]["cells"]);
                continue;
            }
            if (cast.cell >= 0) {
                EXPECT_EQ(before["battle"]["cells"][cast.cell]["kind"].GetInt(), 0);
                EXPECT_EQ(after["battle"]["cells"][cast.cell]["kind"].GetInt(), cast.kind);
                continue;
            }
            int strikes = 0;
            for (const rapidjson::Value& spell : after["battle"]["spells"].GetArray()) {
                strikes += spell["kind"].GetInt() == cast.kind ? 1 : 0;
            }
            EXPECT_GE(strikes, 1) << run.readFile("after" + std::to_string(i) + ".json");
        }
    }
};

TEST_P(SpellTouchBattleTest, TheFirstFiveSpellsAreCastByTouchesOnTheirButtons) {
    // Monsters of this seeded stage-1 battle walk in on rows 2 and 3; the strikes go where they are.
    const std::vector<std::pair<int, Cast>> casts = {
        {3000, {2, 3, 410, 350, 12, "cell-green.png"}},
        {16, {2, 3, 410, 350, -1, "cell-red.png", true}},
        {1000, {3, 4, 310, 450, 8}},
        {4000, {0, 1, 700, 510, -1, "aim.png"}},
        {16, {1, 2, 330, 400}},
        {16, {4, 5, 960, 480}},
    };
    const std::string tail =
        "wait 700\nshot hud.png\ndump hud.json\nkey back\nframes 2\nshot pause.png\n"
        "key back\ntouch 272 50\nmove 60 300\nframes 2\nshot aim-clamped.png\n"
        "move 272 50\nrelease\n";
    ShellRun run;
    ASSERT_EQ(run.runScript(battleScript(equipFirstFive(), casts, tail), args()), 0) << run.output();
    checkCasts(run, casts);
    keepShots(run, "first-five",
              {"selection.png", "cell-green.png", "cell-red.png", "aim.png", "hud.png", "pause.png",
               "aim-clamped.png"});
    EXPECT_EQ(run.output().find("not found"), std::string::npos) << run.output();
}

TEST_P(SpellTouchBattleTest, TheLastFiveSpellsAreCastByTouchesOnTheirButtons) {
    const std::vector<std::pair<int, Cast>> casts = {
        {7000, {4, 10, 525, 470}}, {16, {0, 6, 410, 250, 11}}, {16, {1, 7, 610, 250, 21}},
        {16, {2, 8, 310, 450, 8}}, {16, {3, 9, 510, 450, 18}},
    };
    ShellRun run;
    ASSERT_EQ(
        run.runScript(battleScript(equipLastFive(), casts,
                                   "wait 15000\n" + LOW_LIFE_WAIT + "dump low.json\nshot low-life.png\n"),
                      args()),
        0)
        << run.output();
    checkCasts(run, casts);
    rapidjson::Document low = ShellRun::parseJson(run.readFile("low.json"));
    ASSERT_TRUE(low.IsObject()) << run.output();
    EXPECT_LE(low["param"]["lifePercent"].GetInt(), 29) << "the life bar pulses in the screenshot";
    EXPECT_GT(low["param"]["lifePercent"].GetInt(), 0);
    keepShots(run, "last-five", {"selection.png", "low-life.png"});
    EXPECT_EQ(run.output().find("not found"), std::string::npos) << run.output();
}

INSTANTIATE_TEST_SUITE_P(Languages, SpellTouchBattleTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
