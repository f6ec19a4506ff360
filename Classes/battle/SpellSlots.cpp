/*
 * Keeps the kinds of all slots in memory beside the save store: load() fills the copy, set()
 * writes copy and store together, and toggle() uses slotOf() to choose the slot that set()
 * changes.
 */
#include "battle/SpellSlots.h"

#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "data/SpellKind.h"

namespace {
GAME_SAVE_ID saveIdOf(int slot) {
    // Needs the slot ids to follow each other in GAME_SAVE_ID.
    return static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot);
}
}  // namespace

void SpellSlots::load() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        kinds[slot] = toInt(spellKindOf(Game::getSaveManager()->loadData(saveIdOf(slot), 0)));
    }
}

void SpellSlots::toggle(int kind) {
    if (spellKindOf(kind) == SpellKind::NONE) {
        return;
    }
    const int held = slotOf(kind);
    if (held >= 0) {
        set(held, 0);
        return;
    }
    // Kind 0 means empty: with {3, 0, 5, 0, 1}, a new 7 goes into slot 1.
    const int empty = slotOf(0);
    set(empty >= 0 ? empty : REPLACED_SLOT, kind);
}

void SpellSlots::set(int slot, int kind) {
    if (slot < 0 || slot >= SLOT_COUNT) {
        return;
    }
    kinds[slot] = kind;
    Game::getSaveManager()->saveData(saveIdOf(slot), kind);
}

int SpellSlots::get(int slot) const {
    return slot >= 0 && slot < SLOT_COUNT ? kinds[slot] : 0;
}

int SpellSlots::slotOf(int kind) const {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (kinds[slot] == kind) {
            return slot;
        }
    }
    return -1;
}
