#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "BattleDump.h"
#include "battle/BattleFixture.h"
#include "battle/MagicGroup.h"
#include "battle/MapCellGroup.h"
#include "bot/Autoplay.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellTable.h"
#include "vh/platform/Random.h"

namespace {

// A level-1 battle played by the built-in player in which a test hand, not the HUD, casts strikes and
// places cell spells at fixed times, at raised spell levels. The battle's dump section is recorded
// every half second.
class SpellBattleTest : public BattleFixture {
  protected:
    // Autoplay is switched through a static call, not on the fixture, so it would otherwise stay
    // on for later tests in the process.
    void TearDown() override {
        Autoplay::setEnabled(false);
        BattleFixture::TearDown();
    }

    struct Cast {
        // Compared with == against a clock that moves in steps of 16, so it must be a multiple of
        // 16: 2496 is 156 x 16 and fires, 2500 would be skipped silently.
        int atMs;
        SpellKind kind;
        float x;  // design units; a cell spell's touched cell
        float y;
    };

    // Returns an empty record when no battle opens. Two empty records would compare equal; the
    // minimum counts at the end of the test catch that case.
    std::vector<std::string> play(const std::vector<Cast>& casts, int ms) {
        for (int index = ItemLevel::FIRST_SPELL; index <= ItemLevel::LAST_SPELL; ++index) {
            ItemLevel::initLevel(index, 3);
        }
        ItemLevel::initLevel(ItemLevel::STRENGTH, 10);
        Param::stage = 1;
        Autoplay::setEnabled(true);
        vh::seedRandom(11);
        MainGameScene* battle = openBattle();
        std::vector<std::string> record;
        if (battle == nullptr) {
            return record;
        }
        // Casts start before the frame, so that frame already includes them. The end screen may
        // stop the loop early, leaving later casts unplayed.
        for (int t = 0; t < ms && !battle->isEndScreenShown(); t += 16) {
            for (const Cast& cast : casts) {
                if (cast.atMs == t) {
                    start(*battle, cast);
                }
            }
            frame();
            if (t % 500 == 0) {
                record.push_back(dumpOf());
            }
        }
        return record;
    }

    static void start(MainGameScene& battle, const Cast& cast) {
        const SigMagic* record = MagicData::getInstance()->getMagicData(cast.kind);
        if (isTargetedSpell(cast.kind)) {
            battle.getMagicGroup()->showMagicRange(cast.x, cast.y, record->effectRadius);
            battle.getMagicGroup()->castMagic(cast.kind);
            return;
        }
        const int footprint = cast.kind == SpellKind::SWAMP ? 4 : cast.kind == SpellKind::LAVA ? 2 : 1;
        EXPECT_TRUE(battle.getMapCellGroup()->checkCell(cast.x, cast.y, footprint, true, cast.kind))
            << toInt(cast.kind);
        battle.getMapCellGroup()->hideCellBackgroud();
    }

    // The section's memory belongs to the document's allocator, so the document must outlive the
    // writing; the returned string is a copy that survives the buffer.
    static std::string dumpOf() {
        rapidjson::Document document;
        rapidjson::Value section = BattleDump::collect(document.GetAllocator());
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        section.Accept(writer);
        return text.GetString();
    }

    // Casts spread over the first 20 s: every targeted kind, and obstacles, mines, lava and swamp in the
    // monsters' way.
    const std::vector<Cast> casts = {
        {2000, SpellKind::BRAMBLES, 450, 250},
        {2496, SpellKind::STONE_WALL, 450, 450},
        {3008, SpellKind::LAVA, 650, 150},
        {3504, SpellKind::SWAMP, 750, 350},
        {4000, SpellKind::EXPLODING_MUSHROOM, 350, 350},
        {4496, SpellKind::LAVA_MUSHROOM, 350, 550},
        {9008, SpellKind::FALLING_STONE, 700, 300},
        {11008, SpellKind::LIGHTNING, 700, 400},
        {13008, SpellKind::GREEN_TWINE, 800, 300},
        {15008, SpellKind::BLUE_TWINE, 800, 450},
        {17008, SpellKind::FALLING_STONE, 600, 500},
    };
};

TEST_F(SpellBattleTest, ABattleWithStrikesAndCellsRepeatsItsDumpByteForByte) {
    const std::vector<std::string> first = play(casts, 40000);
    // Rebuilds the fixture by hand between the two battles. The framework's own SetUp and TearDown
    // calls still pair up around these two.
    TearDown();
    SetUp();
    const std::vector<std::string> second = play(casts, 40000);
    ASSERT_EQ(first.size(), second.size());
    size_t withStrikes = 0;
    size_t withCells = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "dump at " << i * 500 << " ms";
        withStrikes += first[i].find("\"spells\":[]") == std::string::npos ? 1 : 0;
        withCells += first[i].find("\"kind\":9,\"section\"") != std::string::npos ? 1 : 0;
    }
    // Repeating dumps of a battle where nothing was cast would prove little.
    EXPECT_GE(withStrikes, 4u);
    EXPECT_GE(withCells, 4u);
}

}  // namespace
