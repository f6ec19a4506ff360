#pragma once

#include <array>
#include <cstdint>

#include "data/SpellTable.h"
#include "vh/base/Ref.h"

// The player's upgrade levels (31 with ten spells) in memory, mirrored from the save store: research skills,
// equipped arrow, spell levels, arrow levels and arrow unlock flags. Filled from the store by loadLevel at
// the title screen; every writer updates one entry here and its save key itself.
class ItemLevel : public vh::Ref {
  public:
    // Item indices.
    static constexpr int WALL = 0;           // wall research level (read only)
    static constexpr int MANA_RESEARCH = 1;  // mana research level
    static constexpr int EQUIP_BOW = 2;      // equipped arrow kind 0..5
    static constexpr int STRENGTH = 3;       // damage skill level
    static constexpr int AGILITY = 4;        // shooting-speed skill level
    static constexpr int POWER_SHOT = 5;     // knock-back skill level
    static constexpr int FATAL_BLOW = 6;     // critical-hit skill level
    static constexpr int MULTI_ARROW = 7;    // volley skill level
    static constexpr int POISON_ARROW = 8;   // slowing skill level
    static constexpr int FIRST_SPELL =
        9;  // 9..18: spell levels in upgrade-slot order (SpellRow::upgradeSlot)
    static constexpr int LAST_SPELL = FIRST_SPELL + SPELL_KIND_COUNT - 1;
    static constexpr int ARROW_KINDS = 6;                     // ArrowData::KIND_COUNT
    static constexpr int FIRST_ARROW_LEVEL = LAST_SPELL + 1;  // 19..24: level of arrow kind 0..5
    static constexpr int FIRST_ARROW_LOCK =
        FIRST_ARROW_LEVEL + ARROW_KINDS;  // 25..30: unlock flag (1 = may be bought)
    static constexpr int ITEM_COUNT = FIRST_ARROW_LOCK + ARROW_KINDS;

    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static ItemLevel* getInstance();
    // Destroys the instance; the table itself is static and keeps its values.
    static void deleteInstance();

    // Zero-fills the table; always true.
    bool init();

    // Sets entry `index`; an index outside 0..ITEM_COUNT - 1 is ignored with a log line.
    static void initLevel(int index, int value);
    // Entry `index`; 0 (and a log line) for an index outside 0..ITEM_COUNT - 1.
    static int getLevel(int index);
    // All ITEM_COUNT entries in item order (for state dumps).
    static const std::array<int32_t, ITEM_COUNT>& getLevels();
    // Reads all entries from the save store (default 0), in item order, each brought into its
    // validRange; a stored value outside it is corrected in the store with a warning naming the key.
    void loadLevel();

    // The values entry `index` may hold; {0, 0} for an index outside 0..ITEM_COUNT - 1.
    struct Range {
        int min;
        int max;
    };
    static Range validRange(int index);
    // Highest wall research level accepted from the store. Nothing in the game raises it; this is ten
    // times the strongest research any tool sets, a full life of 1100.
    static constexpr int WALL_MAX = 100;
    // Highest stored spell level (shown as 9).
    static constexpr int SPELL_MAX = 8;

  private:
    ItemLevel() = default;

    static ItemLevel* mCurrInstance;  // owning: the singleton's one reference, null when there is none
    static std::array<int32_t, ITEM_COUNT> selfLevel;
};

// The ItemLevel entry holding the upgrade level of `kind` (9..18); -1 for NONE or a kind outside the
// table.
constexpr int spellLevelIndex(SpellKind kind) {
    // NONE and a kind outside the table have the row without an upgrade slot (-1).
    const int slot = spellRowOf(kind).upgradeSlot;
    return slot < 0 ? -1 : ItemLevel::FIRST_SPELL + slot;
}
