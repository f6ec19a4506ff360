#pragma once

#include <array>
#include <iterator>

#include "data/SpellRow.h"

// The spell design table: one row per spell kind, in kind id order (1 falling stone .. 10 blue twine).
// Every count and list of spells in the game is derived from it; a new kind is a new row, a new
// SpellKind name and a new save id.
// clang-format off
inline constexpr SpellRow SPELL_TABLE[] = {
    // kind, targeted, upgrade slot, save id, {icon, name key, description key}, price,
    //  manaCost, damage, effectRadius, effectDuration, cellHp, slowPercent, {{section 1}, {2}, {3}}
    // falling stone: the falling stone, then its impact
    {SpellKind::FALLING_STONE, true, 0, SAVE_FALLINGSTONE_LEVEL,
     {"fallingstone_icon.jpg", "YunShiTianJiang", "YunShiTianJiangMiaoShu"}, {5, 2},
     {200, 100}, {50, 40}, 105, {2000, 1000}, {}, {},
     {{{{{"fallingstone", 0, 7}}}, {{{"fallingstoneblast", 0, 8}}}, {}}}},
    // lightning: the strike
    {SpellKind::LIGHTNING, true, 1, SAVE_LIGHTNING_LEVEL,
     {"lightning_icon.jpg", "LeiJiShu", "LeiJiShuMiaoShu"}, {5, 2},
     {200, 100}, {35, 25}, 130, {3000, 1000}, {}, {},
     {{{{{"lightning2_", 0, 9}}}, {}, {}}}},
    // brambles: growing
    {SpellKind::BRAMBLES, false, 2, SAVE_BRAMBLES_LEVEL,
     {"brambles_icon.jpg", "JingJiQiang", "JingJiQiangMiaoShu"}, {5, 2},
     {100, 100}, {}, 20, {}, {10, 10}, {},
     {{{{{"brambles", 0, 9}}}, {}, {}}}},
    // exploding mushroom: growing, waiting (looped), the blast (the falling stone's impact)
    {SpellKind::EXPLODING_MUSHROOM, false, 3, SAVE_MUSHROOMBLAST_LEVEL,
     {"mushroom_blasticon.jpg", "BaoZhaMoGu", "BaoZhaMoGuMiaoShu"}, {5, 2},
     {100, 100}, {30, 30}, 160, {1000, 1000}, {}, {},
     {{{{{"mushroom_grow", 0, 15}}}, {{{"mushroom_normal", 0, 9}}}, {{{"fallingstoneblast", 0, 8}}}}}},
    // green twine
    {SpellKind::GREEN_TWINE, true, 5, SAVE_TWINEGREEN_LEVEL,
     {"twine_icon0.jpg", "ChanRaoShu", "ChanRaoShuMiaoShu"}, {8, 3},
     {100, 100}, {10, 20}, 105, {2000, 1000}, {}, {},
     {{{{{"twine0_", 0, 9}}}, {}, {}}}},
    // lava: spreading, flowing (looped)
    {SpellKind::LAVA, false, 8, SAVE_LAVA_LEVEL,
     {"lava_icon.jpg", "ZhiReYanJiang", "ZhiReYanJiangMiaoShu"}, {10, 4},
     {200, 100}, {10, 5}, 105, {}, {}, {10, 2},
     {{{{{"lava_grow", 1, 17}}}, {{{"lava_normal", 0, 15}}}, {}}}},
    // swamp (looped); its row carries a slow that the battlefield cells do not apply
    {SpellKind::SWAMP, false, 7, SAVE_SWAMP_LEVEL,
     {"swamp_icon.jpg", "JianSuZhaoZe", "JianSuZhaoZeMiaoShu"}, {8, 3},
     {200, 100}, {5, 4}, 105, {}, {}, {20, 4},
     {{{{{"swamp", 0, 16}}}, {}, {}}}},
    // lava mushroom: growing, waiting (looped), the blast
    {SpellKind::LAVA_MUSHROOM, false, 4, SAVE_MUSHROOMLAVA_LEVEL,
     {"mushroom_lavaicon.jpg", "YanJiangMoGu", "YanJiangMoGuMiaoShu"}, {8, 3},
     {200, 100}, {60, 50}, 180, {2000, 1000}, {}, {},
     {{{{{"mushroom_lava_grow", 7, 22}}}, {{{"mushroom_lava_wait", 0, 13}}}, {{{"mushroom_lava_blast", 0, 16}}}}}},
    // stone wall: rising
    {SpellKind::STONE_WALL, false, 9, SAVE_STONEWALL_LEVEL,
     {"stonewall_icon.jpg", "ShiQiangShu", "ShiQiangShuMiaoShu"}, {10, 4},
     {200, 150}, {}, 50, {}, {50, 10}, {},
     {{{{{"stonewall", 0, 12}}}, {}, {}}}},
    // blue twine: opens with the green twine's first frame
    {SpellKind::BLUE_TWINE, true, 6, SAVE_TWINEBLUE_LEVEL,
     {"twine_icon1.jpg", "JuDuChanRao", "JuDuChanRaoMiaoShu"}, {8, 3},
     {200, 100}, {60, 50}, 105, {3000, 1000}, {}, {},
     {{{{{"twine0_", 0, 0}, {"twine1_", 1, 9}}}, {}, {}}}},
};
// clang-format on

// How many spell kinds there are; kind ids run 1..SPELL_KIND_COUNT.
inline constexpr int SPELL_KIND_COUNT = static_cast<int>(std::size(SPELL_TABLE));

// The kind of id `id`; NONE for anything outside 1..SPELL_KIND_COUNT.
constexpr SpellKind spellKindOf(int id) {
    return id >= 1 && id <= SPELL_KIND_COUNT ? static_cast<SpellKind>(id) : SpellKind::NONE;
}

// The row of NONE: no look, no frames, upgrade slot -1.
inline constexpr SpellRow NO_SPELL_ROW{};

// The row of `kind`; NO_SPELL_ROW for NONE and for a kind cast from an id outside the table.
constexpr const SpellRow& spellRowOf(SpellKind kind) {
    const SpellKind known = spellKindOf(toInt(kind));
    return known == SpellKind::NONE ? NO_SPELL_ROW : SPELL_TABLE[toInt(known) - 1];
}

// The rows are in kind id order and their upgrade slots number 0..SPELL_KIND_COUNT - 1 once each.
constexpr bool spellTableIsWellFormed() {
    std::array<int, SPELL_KIND_COUNT> slotUses{};
    for (int i = 0; i < SPELL_KIND_COUNT; ++i) {
        const SpellRow& row = SPELL_TABLE[i];
        if (toInt(row.kind) != i + 1 || row.upgradeSlot < 0 || row.upgradeSlot >= SPELL_KIND_COUNT) {
            return false;
        }
        ++slotUses[row.upgradeSlot];
    }
    for (int uses : slotUses) {
        if (uses != 1) {
            return false;
        }
    }
    return true;
}
static_assert(spellTableIsWellFormed(),
              "spell rows out of kind order or upgrade slots not 0..count-1 once each");

// Targeted spells strike a point; the others are placed on the battlefield cells.
constexpr bool isTargetedSpell(SpellKind kind) {
    return spellRowOf(kind).targeted;
}

// Cell spells are placed into the battlefield cells: every kind of the table that is not targeted.
constexpr bool isCellSpell(SpellKind kind) {
    return spellKindOf(toInt(kind)) != SpellKind::NONE && !isTargetedSpell(kind);
}
