#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScriptedBattle.h"
#include "ShellRun.h"

namespace {

constexpr int BOSS_KIND = 10;

// Enough research for the built-in player to hold a boss stage.
const std::vector<std::pair<std::string, int>> BOSS_STAGE_RESEARCH = {
    {"wall", 10}, {"strength", 12}, {"agility", 10}, {"multi_arrow", 6}};

bool holdsKind(const rapidjson::Value& monsters, int kind) {
    for (const rapidjson::Value& monster : monsters.GetArray()) {
        if (monster["kind"].GetInt() == kind) {
            return true;
        }
    }
    return false;
}

uint64_t fnv1a64(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

struct WonBattleCase {
    const char* name;
    int stage;
    std::vector<std::pair<std::string, int>> research;
    bool bossStage;
};

class ScriptedBattleTest : public testing::TestWithParam<WonBattleCase> {};

// Every sample is checked on the way: a boss only once the final wave is out (and only on a boss
// stage), victory only once the final wave is out and the field is clear.
TEST_P(ScriptedBattleTest, TheBuiltInPlayerWinsTheStage) {
    const WonBattleCase& param = GetParam();
    ScriptedBattle battle;
    ScriptedBattle::Setup setup;
    setup.stage = param.stage;
    setup.research = param.research;
    setup.durationMs = 150000;
    ASSERT_EQ(battle.play(setup), 0) << battle.output();

    bool bossSeen = false;
    for (size_t i = 0; i < battle.getSampleCount(); ++i) {
        SCOPED_TRACE("dump after " + std::to_string((i + 1) * setup.sampleMs) + " ms");
        rapidjson::Document dump = battle.sample(i);
        ASSERT_TRUE(dump.IsObject() && dump.HasMember("battle")) << battle.sampleText(i);
        const rapidjson::Value& field = dump["battle"];
        const bool finalWaveOut = field["finalWaveOut"].GetBool();
        if (holdsKind(field["monsters"], BOSS_KIND)) {
            bossSeen = true;
            EXPECT_TRUE(finalWaveOut);
        }
        if (dump["param"]["isWin"].GetBool()) {
            EXPECT_TRUE(finalWaveOut);
            EXPECT_EQ(field["monsters"].Size(), 0u);
        }
    }
    EXPECT_EQ(bossSeen, param.bossStage);

    rapidjson::Document end = battle.finalDump();
    EXPECT_TRUE(end["param"]["isWin"].GetBool());
    EXPECT_TRUE(end["param"]["isGameEnd"].GetBool());
    EXPECT_GT(end["param"]["stagekills"].GetInt(), 0);
    EXPECT_EQ(end["battle"]["monsters"].Size(), 0u);
    EXPECT_TRUE(end["battle"]["finalWaveOut"].GetBool());
    EXPECT_FALSE(end["battle"]["gameOver"].GetBool());
    EXPECT_GT(end["battle"]["wallLife"].GetInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, ScriptedBattleTest,
                         testing::Values(WonBattleCase{"Stage1", 1, {}, false},
                                         WonBattleCase{"Stage10WithResearch", 10, BOSS_STAGE_RESEARCH, true}),
                         [](const testing::TestParamInfo<WonBattleCase>& info) { return info.param.name; });

TEST(ScriptedBattleLossTest, WithoutInputTheWallBreaksAndTheBattleIsLost) {
    ScriptedBattle battle;
    ScriptedBattle::Setup setup;
    setup.autoplay = false;
    setup.durationMs = 60000;
    setup.sampleMs = 60000;
    ASSERT_EQ(battle.play(setup), 0) << battle.output();

    rapidjson::Document end = battle.finalDump();
    ASSERT_TRUE(end.IsObject() && end.HasMember("battle")) << battle.finalText();
    EXPECT_TRUE(end["battle"]["gameOver"].GetBool());
    EXPECT_EQ(end["battle"]["wallLife"].GetInt(), 0);
    EXPECT_FALSE(end["param"]["isWin"].GetBool());
    EXPECT_TRUE(end["param"]["isGameEnd"].GetBool());
}

// The fixed battle of the determinism checks: stage 1, the built-in player, seed 1, played to its end.
ScriptedBattle::Setup fixedBattle() {
    ScriptedBattle::Setup setup;
    setup.durationMs = 100000;
    return setup;
}

TEST(ScriptedBattleDeterminismTest, TheSameSeedAndScriptGiveByteIdenticalBattleDumps) {
    ScriptedBattle first;
    ScriptedBattle second;
    ASSERT_EQ(first.play(fixedBattle()), 0) << first.output();
    ASSERT_EQ(second.play(fixedBattle()), 0) << second.output();

    size_t samplesWithMonsters = 0;
    for (size_t i = 0; i < first.getSampleCount(); ++i) {
        SCOPED_TRACE("dump " + std::to_string(i));
        rapidjson::Document dump = first.sample(i);
        ASSERT_TRUE(dump.IsObject() && dump.HasMember("battle")) << first.sampleText(i);
        samplesWithMonsters += dump["battle"]["monsters"].Size() > 0;
        EXPECT_EQ(first.sampleText(i), second.sampleText(i));
    }
    // Identical dumps of an empty field would prove little.
    EXPECT_GT(samplesWithMonsters, first.getSampleCount() / 2);
}

TEST(ScriptedBattleDeterminismTest, DifferentSeedsGiveDifferentBattles) {
    // Stage 15 draws its stream from four kinds, so the waves themselves depend on the seed.
    std::vector<std::string> finals;
    for (int seed : {1, 2, 3}) {
        ScriptedBattle battle;
        ScriptedBattle::Setup setup;
        setup.stage = 15;
        setup.durationMs = 30000;
        setup.seed = seed;
        ASSERT_EQ(battle.play(setup), 0) << battle.output();
        rapidjson::Document dump = battle.finalDump();
        ASSERT_TRUE(dump.IsObject() && dump.HasMember("battle")) << battle.finalText();
        // Only the field: the kinds, places and lives of the monsters.
        std::string field;
        for (const auto& monster : dump["battle"]["monsters"].GetArray()) {
            field += std::to_string(monster["kind"].GetInt()) + "@" +
                     std::to_string(monster["y"].GetDouble()) + " ";
        }
        finals.push_back(field);
    }
    EXPECT_NE(finals[0], finals[1]);
    EXPECT_NE(finals[1], finals[2]);
    EXPECT_NE(finals[0], finals[2]);
}

// The pinned hash of the fixed battle's final game state. It changes whenever the battle plays differently
// (balance, waves, the built-in player, the state dump's form); when that is on purpose, update it in the
// same commit and give the reason in the commit message.
constexpr uint64_t FIXED_BATTLE_FINAL_DUMP_FNV1A64 = 0x52918bc66b3096baull;

TEST(ScriptedBattleDeterminismTest, TheFixedBattleEndsInItsPinnedDump) {
    ScriptedBattle battle;
    ASSERT_EQ(battle.play(fixedBattle()), 0) << battle.output();
    const std::string dump = battle.finalText();
    ASSERT_FALSE(dump.empty()) << battle.output();
    EXPECT_EQ(fnv1a64(ShellRun::withoutSections(dump, {"ui", "focus"})), FIXED_BATTLE_FINAL_DUMP_FNV1A64)
        << std::hex << "final dump:\n"
        << dump;
}

}  // namespace
