#pragma once

#include <array>

#include "core/GameSaveMapping.h"
#include "data/FrameRange.h"
#include "data/SpellKind.h"
#include "data/SpellLook.h"
#include "data/UpgradePair.h"

// One row of the spell design table: everything the game knows about one spell kind, so that a kind
// is added by adding a row (and its art, strings and behaviour). Pairs give the value at upgrade level
// L as base + step x L; a pair of {0, 0} marks a parameter the kind does not use.
struct SpellRow {
    // Up to two image runs per animation section; a run with an empty prefix is no run.
    static constexpr int SECTION_COUNT = 3;
    static constexpr int RUNS_PER_SECTION = 2;
    using Section = std::array<FrameRange, RUNS_PER_SECTION>;

    SpellKind kind = SpellKind::NONE;
    bool targeted = false;       // strikes a point; otherwise it is placed on the battlefield cells
    int upgradeSlot = -1;        // place among the spell entries of ItemLevel (the upgrade screen's order)
    GAME_SAVE_ID saveId{};       // where that level is stored
    SpellLook look;              // icon image, name and description string keys
    UpgradePair price;           // magic stones for the next upgrade level
    UpgradePair manaCost;        // mana taken from the wall per cast
    UpgradePair damage;          // per hit or per tick
    int effectRadius = 0;        // design units; the effect circle and the range ring
    UpgradePair effectDuration;  // ms of the status effect put on a monster
    UpgradePair cellHp;          // life of a placed obstacle
    UpgradePair slowPercent;     // speed taken from a monster standing in the spell, percent
    std::array<Section, SECTION_COUNT> sections{};
};
