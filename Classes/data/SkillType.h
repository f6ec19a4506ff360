#pragma once

// The research value types SkillData turns into battle numbers, with their design-data ids (the gaps
// are ids no research uses).
enum class SkillType : int {
    WALL = 0,           // the wall's full life
    STRENGTH = 7,       // arrow base damage
    AGILITY = 8,        // shooting speed: shot interval = 10000 / value ms
    POWER_SHOT = 9,     // knock-back distance
    FATAL_BLOW = 10,    // critical chance, percent
    MULTI_ARROW = 11,   // multi-arrow damage, percent
    POISON_ARROW = 12,  // slowing, percent
    MANA = 13,          // the wall's full mana
};

constexpr int toInt(SkillType type) {
    return static_cast<int>(type);
}
