#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameSaveMapping.h"
#include "core/Language.h"
#include "data/GeneratedResources.h"
#include "data/ItemLevel.h"
#include "data/SpellTable.h"
#include "vh/platform/Application.h"

namespace {

struct KindCase {
    SpellKind kind;
    bool targeted;
    int levelIndex;
    const char* saveKey;
    const char* icon;
    const char* nameKey;
};

// clang-format off
const KindCase KIND_CASES[] = {
    {SpellKind::FALLING_STONE,      true,  9,  "fallingstone_level",  "fallingstone_icon.jpg",  "YunShiTianJiang"},
    {SpellKind::LIGHTNING,          true,  10, "lightning_level",     "lightning_icon.jpg",     "LeiJiShu"},
    {SpellKind::BRAMBLES,           false, 11, "brambles_level",      "brambles_icon.jpg",      "JingJiQiang"},
    {SpellKind::EXPLODING_MUSHROOM, false, 12, "mushroomblast_level", "mushroom_blasticon.jpg", "BaoZhaMoGu"},
    {SpellKind::GREEN_TWINE,        true,  14, "twinegreen_level",    "twine_icon0.jpg",        "ChanRaoShu"},
    {SpellKind::LAVA,               false, 17, "lava_level",          "lava_icon.jpg",          "ZhiReYanJiang"},
    {SpellKind::SWAMP,              false, 16, "swamp_level",         "swamp_icon.jpg",         "JianSuZhaoZe"},
    {SpellKind::LAVA_MUSHROOM,      false, 13, "mushroomlava_level",  "mushroom_lavaicon.jpg",  "YanJiangMoGu"},
    {SpellKind::STONE_WALL,         false, 18, "stonewall_level",     "stonewall_icon.jpg",     "ShiQiangShu"},
    {SpellKind::BLUE_TWINE,         true,  15, "twineblue_level",     "twine_icon1.jpg",        "JuDuChanRao"},
};
// clang-format on

TEST(SpellTableTest, EachKindKeepsItsFamilyLevelEntrySaveKeyAndLook) {
    ASSERT_EQ(SPELL_KIND_COUNT, static_cast<int>(std::size(KIND_CASES)));
    for (const KindCase& c : KIND_CASES) {
        SCOPED_TRACE(c.saveKey);
        const SpellRow& row = spellRowOf(c.kind);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(isTargetedSpell(c.kind), c.targeted);
        EXPECT_EQ(isCellSpell(c.kind), !c.targeted);
        EXPECT_EQ(spellLevelIndex(c.kind), c.levelIndex);
        EXPECT_EQ(GameSaveMapping::getSaveKey(row.saveId), c.saveKey);
        EXPECT_STREQ(row.look.icon, c.icon);
        EXPECT_STREQ(row.look.nameKey, c.nameKey);
        EXPECT_EQ(std::string(row.look.descriptionKey), std::string(c.nameKey) + "MiaoShu");
    }
}

TEST(SpellTableTest, IdsOutsideTheTableAreNoSpell) {
    for (int id : {-1, 0, SPELL_KIND_COUNT + 1}) {
        EXPECT_EQ(spellKindOf(id), SpellKind::NONE) << "id " << id;
    }
    // NONE, and a kind cast from an id outside the table (a damaged save), has no row, no level, no
    // record and is neither kind of spell.
    for (int id : {0, -1, SPELL_KIND_COUNT + 1}) {
        const SpellKind kind = static_cast<SpellKind>(id);
        EXPECT_FALSE(isTargetedSpell(kind)) << "id " << id;
        EXPECT_FALSE(isCellSpell(kind)) << "id " << id;
        EXPECT_EQ(spellLevelIndex(kind), -1) << "id " << id;
        EXPECT_STREQ(spellRowOf(kind).look.icon, "") << "id " << id;
    }
}

// Rules every row keeps, whatever its numbers: a level's save key is the save id numbered its ItemLevel
// entry + 15, mana costs and stone prices rise with the level, and a spell further along the upgrade
// screen never costs fewer stones.
TEST(SpellTableTest, RowsFollowTheDesignRules) {
    std::set<int> levelEntries;
    std::set<std::string> icons;
    UpgradePair previousPrice{0, 0};
    for (int index = ItemLevel::FIRST_SPELL; index <= ItemLevel::LAST_SPELL; ++index) {
        const SpellRow* found = nullptr;
        for (const SpellRow& row : SPELL_TABLE) {
            if (spellLevelIndex(row.kind) == index) {
                found = &row;
            }
        }
        ASSERT_NE(found, nullptr) << "no spell at ItemLevel entry " << index;
        const SpellRow& row = *found;
        SCOPED_TRACE(row.look.nameKey);
        levelEntries.insert(index);
        icons.insert(row.look.icon);
        EXPECT_EQ(static_cast<int>(row.saveId), index + 15);
        EXPECT_GT(row.manaCost.base, 0);
        EXPECT_GT(row.manaCost.step, 0);
        EXPECT_GT(row.price.base, 0);
        EXPECT_GT(row.price.step, 0);
        EXPECT_GE(row.price.base, previousPrice.base);
        EXPECT_GE(row.price.step, previousPrice.step);
        EXPECT_GT(row.effectRadius, 0);
        // An obstacle has life and does no damage; every other kind hurts.
        const bool obstacle = row.kind == SpellKind::BRAMBLES || row.kind == SpellKind::STONE_WALL;
        EXPECT_EQ(row.cellHp.base > 0, obstacle);
        EXPECT_EQ(row.damage.base > 0, !obstacle);
        EXPECT_FALSE(row.sections[0][0].prefix.empty()) << "a spell shows at least one frame run";
        previousPrice = row.price;
    }
    EXPECT_EQ(static_cast<int>(levelEntries.size()), SPELL_KIND_COUNT);
    EXPECT_EQ(static_cast<int>(icons.size()), SPELL_KIND_COUNT);
}

// The asset pipeline keeps its own list of what to draw; this ties it to the table: every icon and
// every frame a row names is among the generated images, and every name and description is in both
// string files.
class SpellTableResourcesTest : public GeneratedResources {};

TEST_F(SpellTableResourcesTest, TheAssetPipelineDrawsAndNamesEveryRow) {
    for (const SpellRow& row : SPELL_TABLE) {
        SCOPED_TRACE(row.look.nameKey);
        EXPECT_NE(ASprite::pushImage(row.look.icon), nullptr);
        for (const SpellRow::Section& section : row.sections) {
            for (const FrameRange& run : section) {
                if (run.prefix.empty()) {
                    continue;
                }
                for (const std::string& name : run.getNames()) {
                    EXPECT_NE(ASprite::pushImage(name), nullptr) << name;
                }
            }
        }
    }
    for (vh::LanguageType device : {vh::LanguageType::ENGLISH, vh::LanguageType::CHINESE}) {
        vh::Application::getInstance()->setCurrentLanguage(device);
        Language* language = Language::createInstance();
        for (const SpellRow& row : SPELL_TABLE) {
            EXPECT_NE(language->getStringByKey(row.look.nameKey), "") << row.look.nameKey;
            EXPECT_NE(language->getStringByKey(row.look.descriptionKey), "") << row.look.descriptionKey;
        }
        Language::deleteInstance();
    }
}

}  // namespace
