/*
 * Prices a spell's next level by finding the table row for its item index and applying that row's
 * price rule to the level ItemLevel holds now. Nothing is cached, so the price moves as soon as
 * the level does.
 */
#include "data/ItemCost.h"

#include "data/ItemLevel.h"
#include "data/SpellTable.h"

namespace {

// The row whose upgrade level is ItemLevel entry `index` (one of the spell entries).
const SpellRow& rowAtLevelIndex(int index) {
    for (const SpellRow& row : SPELL_TABLE) {
        if (spellLevelIndex(row.kind) == index) {
            return row;
        }
    }
    return NO_SPELL_ROW;
}

}  // namespace

ItemCost* ItemCost::mCurrInstance = nullptr;

bool ItemCost::createInstance() {
    deleteInstance();
    mCurrInstance = new ItemCost();
    return mCurrInstance->init();
}

ItemCost* ItemCost::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void ItemCost::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool ItemCost::init() {
    return true;
}

int ItemCost::getCost(int index) const {
    if (index < ItemLevel::FIRST_SPELL || index > ItemLevel::LAST_SPELL) {
        return 0;
    }
    // With a base of 10 and a step of 5, level 3 would give 25.
    return rowAtLevelIndex(index).price.valueAt(ItemLevel::getLevel(index));
}
