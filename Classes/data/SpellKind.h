#pragma once

// The ten spell kinds with their design-data ids; 0 is no spell (an empty spell button). The id is what
// the save store, the spell buttons, the selection window and the upgrade screen pass around, so the
// game's interfaces keep ints and convert at the edge with spellKindOf / toInt.
enum class SpellKind : int {
    NONE = 0,
    FALLING_STONE = 1,
    LIGHTNING = 2,
    BRAMBLES = 3,
    EXPLODING_MUSHROOM = 4,
    GREEN_TWINE = 5,
    LAVA = 6,
    SWAMP = 7,
    LAVA_MUSHROOM = 8,
    STONE_WALL = 9,
    BLUE_TWINE = 10,
};

constexpr int toInt(SpellKind kind) {
    return static_cast<int>(kind);
}

// The kind of id `id`; NONE for anything outside 1..10.
constexpr SpellKind spellKindOf(int id) {
    return id >= 1 && id <= 10 ? static_cast<SpellKind>(id) : SpellKind::NONE;
}

// Targeted spells strike a point; the others are placed on the battlefield cells.
constexpr bool isTargetedSpell(SpellKind kind) {
    return kind == SpellKind::FALLING_STONE || kind == SpellKind::LIGHTNING ||
           kind == SpellKind::GREEN_TWINE || kind == SpellKind::BLUE_TWINE;
}

// Cell spells are placed into the battlefield cells: every kind but NONE that is not targeted.
constexpr bool isCellSpell(SpellKind kind) {
    return kind != SpellKind::NONE && !isTargetedSpell(kind);
}

// The ItemLevel entry holding the kind's upgrade level (9..18); -1 for NONE. The entries follow the
// upgrade screen's order, not the kind ids.
constexpr int spellLevelIndex(SpellKind kind) {
    switch (kind) {
        case SpellKind::NONE:
            return -1;
        case SpellKind::FALLING_STONE:
            return 9;
        case SpellKind::LIGHTNING:
            return 10;
        case SpellKind::BRAMBLES:
            return 11;
        case SpellKind::EXPLODING_MUSHROOM:
            return 12;
        case SpellKind::LAVA_MUSHROOM:
            return 13;
        case SpellKind::GREEN_TWINE:
            return 14;
        case SpellKind::BLUE_TWINE:
            return 15;
        case SpellKind::SWAMP:
            return 16;
        case SpellKind::LAVA:
            return 17;
        case SpellKind::STONE_WALL:
            return 18;
    }
    return -1;
}
