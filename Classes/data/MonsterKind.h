#pragma once

// The twelve monster kinds with their design-data ids. The order matters: waves draw random kinds from
// 0 up to a level-dependent bound, and behaviour picks its logic by range (0..9 ordinary, 10 boss,
// 11 stone machine). Monsters keep the id as an int, as the waves and the monster group pass it.
enum class MonsterKind : int {
    MOUSE = 0,
    PIG = 1,
    WOLF = 2,
    KNIFE_SOLDIER = 3,
    STONE_BIRD = 4,  // flies over cells, drops one stone and flies on
    AXE_SOLDIER = 5,
    SHIELD_SOLDIER = 6,
    WOLF_CAPTAIN = 7,
    WOLF_KNIGHT = 8,
    SHAMAN = 9,  // the last ordinary kind
    BOSS = 10,
    STONE_MACHINE = 11,
};

constexpr int toInt(MonsterKind kind) {
    return static_cast<int>(kind);
}

// How many kinds there are; the stone machine is the last.
inline constexpr int MONSTER_KIND_COUNT = toInt(MonsterKind::STONE_MACHINE) + 1;

// Kinds 0..9 walk up, strike with blows (the bird with its stone) and can be burnt, shocked and held.
constexpr bool isOrdinaryMonster(int kind) {
    return kind >= toInt(MonsterKind::MOUSE) && kind <= toInt(MonsterKind::SHAMAN);
}
