/*
 * Carries out purchases in a fixed order: check that the level is offered, read the price, compare
 * it with the currency held, then write the new level and the payment inside one batch. Each
 * refusal returns before anything is written. Levels go to ItemLevel and the save store together,
 * so the running game and the next load agree.
 */
#include "core/UpgradeService.h"

#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "data/ArrowData.h"
#include "data/ItemCost.h"
#include "data/ItemLevel.h"

namespace {

// The ItemLevel entry and save key that ability i becomes on an arrow upgrade (the poison and
// multi-arrow entries are swapped against the ability order).
struct SkillSlot {
    int itemIndex;
    GAME_SAVE_ID saveId;
};
constexpr SkillSlot SKILL_SLOTS[] = {
    {ItemLevel::STRENGTH, SAVE_STRENGTH},         {ItemLevel::AGILITY, SAVE_AGILITY},
    {ItemLevel::POWER_SHOT, SAVE_POWER_SHOT},     {ItemLevel::FATAL_BLOW, SAVE_FATAL_BLOW},
    {ItemLevel::POISON_ARROW, SAVE_POISON_ARROW}, {ItemLevel::MULTI_ARROW, SAVE_MULTI_ARROW},
};
// Checks only the number of rows; their order must be kept by hand, because row i receives ability
// i.
static_assert(std::size(SKILL_SLOTS) == ArrowData::ABILITY_COUNT);

bool isArrowKind(int kind) {
    return kind >= 0 && kind < ArrowData::KIND_COUNT;
}

void setLevel(int itemIndex, GAME_SAVE_ID saveId, int value) {
    // Changes the level in memory only; without the save below, the new level would be lost at the
    // next load.
    ItemLevel::initLevel(itemIndex, value);
    GameSaveManage::getInstance()->saveData(saveId, value);
}

// Writes arrow kind `kind` at `level`: its level, the next kind's unlock at the top, the equipped kind
// and the six skill levels it grants.
void storeArrowLevel(int kind, int level) {
    // Level and lock keys alternate, hence the factor 2: kind 3 stores its level at
    // SAVE_ARROW0_LEVEL + 6.
    setLevel(ItemLevel::FIRST_ARROW_LEVEL + kind, static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LEVEL + 2 * kind),
             level);
    // The last kind, 5, has no successor, and its lock index plus one would lie outside the lock
    // entries.
    if (level == UpgradeService::ARROW_MAX_LEVEL && kind + 1 < ArrowData::KIND_COUNT) {
        setLevel(ItemLevel::FIRST_ARROW_LOCK + kind + 1,
                 static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LOCK + 2 * (kind + 1)), 1);
    }
    if (ItemLevel::getLevel(ItemLevel::EQUIP_BOW) != kind) {
        setLevel(ItemLevel::EQUIP_BOW, SAVE_EQUIP_BOW, kind);
    }
    // These values replace the skill levels held so far and are not added to them, so they always
    // describe the kind just bought.
    for (int i = 0; i < ArrowData::ABILITY_COUNT; ++i) {
        setLevel(SKILL_SLOTS[i].itemIndex, SKILL_SLOTS[i].saveId,
                 ArrowData::getInstance()->getAbility(kind, level, i));
    }
}

}  // namespace

int UpgradeService::arrowPrice(int kind) {
    if (!isArrowKind(kind)) {
        return 0;
    }
    return ArrowData::getInstance()->getCost(kind, ItemLevel::getLevel(ItemLevel::FIRST_ARROW_LEVEL + kind));
}

UpgradeService::Outcome UpgradeService::buyArrowLevel(int kind) {
    // The kind is checked first so that a bad one never becomes an ItemLevel index. A lock entry
    // of 0 means locked, 1 unlocked.
    if (!isArrowKind(kind) || ItemLevel::getLevel(ItemLevel::FIRST_ARROW_LOCK + kind) <= 0) {
        return Outcome::NOT_OFFERED;
    }
    const int level = ItemLevel::getLevel(ItemLevel::FIRST_ARROW_LEVEL + kind);
    if (level >= ARROW_MAX_LEVEL) {
        return Outcome::NOT_OFFERED;
    }
    // Read before the level is raised, since the price depends on the current level; afterwards it
    // would be the price of the level after.
    const int price = arrowPrice(kind);
    // An exact amount is enough: 500 gold buys a price of 500.
    if (price > Param::gold) {
        return Outcome::SHORT;
    }
    GameSaveManage* save = GameSaveManage::getInstance();
    save->beginBatch();
    storeArrowLevel(kind, level + 1);
    // The flag picks the currency: true takes gold, false, as for spells, magic stones.
    save->spendCurrency(price, true);
    save->endBatch();
    return Outcome::BOUGHT;
}

int UpgradeService::spellPrice(SpellKind spell) {
    return spell == SpellKind::NONE ? 0 : ItemCost::getInstance()->getCost(spellLevelIndex(spell));
}

UpgradeService::Outcome UpgradeService::buySpellLevel(SpellKind spell) {
    if (spell == SpellKind::NONE) {
        return Outcome::NOT_OFFERED;
    }
    const int index = spellLevelIndex(spell);
    const int level = ItemLevel::getLevel(index);
    if (level >= SPELL_MAX_STORED_LEVEL) {
        return Outcome::NOT_OFFERED;
    }
    const int price = spellPrice(spell);
    if (price > Param::stone) {
        return Outcome::SHORT;
    }
    GameSaveManage* save = GameSaveManage::getInstance();
    save->beginBatch();
    setLevel(index, spellRowOf(spell).saveId, level + 1);
    save->spendCurrency(price, false);
    save->endBatch();
    return Outcome::BOUGHT;
}
