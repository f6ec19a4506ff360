#pragma once

// The spell kinds with their design-data ids; 0 is no spell (an empty spell button). The id is what
// the save store, the spell buttons and the selection window keep; data/SpellTable.h holds each kind's
// row and converts ids with spellKindOf.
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
