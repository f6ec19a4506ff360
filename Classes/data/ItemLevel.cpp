#include "data/ItemLevel.h"

#include <algorithm>

#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "data/ArrowData.h"
#include "vh/base/Log.h"

namespace {

static_assert(ItemLevel::ARROW_KINDS == ArrowData::KIND_COUNT);

// Save key of each item, in item order; the spells' come from their rows.
constexpr std::array<GAME_SAVE_ID, ItemLevel::ITEM_COUNT> saveIdsOfItems() {
    std::array<GAME_SAVE_ID, ItemLevel::ITEM_COUNT> ids{
        SAVE_WALL,       SAVE_MANA_RESEARCH, SAVE_EQUIP_BOW,   SAVE_STRENGTH,     SAVE_AGILITY,
        SAVE_POWER_SHOT, SAVE_FATAL_BLOW,    SAVE_MULTI_ARROW, SAVE_POISON_ARROW,
    };
    for (const SpellRow& row : SPELL_TABLE) {
        ids[spellLevelIndex(row.kind)] = row.saveId;
    }
    for (int kind = 0; kind < ItemLevel::ARROW_KINDS; ++kind) {
        // Each arrow kind stores its level and then its lock.
        ids[ItemLevel::FIRST_ARROW_LEVEL + kind] = static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LEVEL + 2 * kind);
        ids[ItemLevel::FIRST_ARROW_LOCK + kind] = static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LOCK + 2 * kind);
    }
    return ids;
}
constexpr std::array<GAME_SAVE_ID, ItemLevel::ITEM_COUNT> SAVE_ID_OF_ITEM = saveIdsOfItems();

bool isItem(int index) {
    return index >= 0 && index < ItemLevel::ITEM_COUNT;
}

// The ArrowData ability granted to each skill item 3..8 (abilities are ordered strength, agility, power
// shot, fatal blow, poison arrow, multi arrow; items put multi arrow before poison arrow).
int abilityOfSkill(int index) {
    switch (index) {
        case ItemLevel::MULTI_ARROW:
            return 5;
        case ItemLevel::POISON_ARROW:
            return 4;
        default:
            return index - ItemLevel::STRENGTH;
    }
}

// A skill level is only ever set to an ability of some arrow kind at some level, so the table's
// largest value for it is its maximum.
int skillMax(int index) {
    const ArrowData* arrows = ArrowData::getInstance();
    int most = 0;
    for (int kind = 0; kind < ArrowData::KIND_COUNT; ++kind) {
        for (int level = 0; level < ArrowData::LEVEL_COUNT; ++level) {
            most = std::max(most, arrows->getAbility(kind, level, abilityOfSkill(index)));
        }
    }
    return most;
}

}  // namespace

ItemLevel* ItemLevel::mCurrInstance = nullptr;
std::array<int32_t, ItemLevel::ITEM_COUNT> ItemLevel::selfLevel{};

bool ItemLevel::createInstance() {
    deleteInstance();
    mCurrInstance = new ItemLevel();
    return mCurrInstance->init();
}

ItemLevel* ItemLevel::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void ItemLevel::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool ItemLevel::init() {
    selfLevel.fill(0);
    return true;
}

void ItemLevel::initLevel(int index, int value) {
    if (!isItem(index)) {
        vh::logError("ITEMLEVEL: no item %d", index);
        return;
    }
    selfLevel[index] = value;
}

int ItemLevel::getLevel(int index) {
    if (!isItem(index)) {
        vh::logError("ITEMLEVEL: no item %d", index);
        return 0;
    }
    return selfLevel[index];
}

const std::array<int32_t, ItemLevel::ITEM_COUNT>& ItemLevel::getLevels() {
    return selfLevel;
}

ItemLevel::Range ItemLevel::validRange(int index) {
    if (!isItem(index)) {
        return {0, 0};
    }
    if (index == WALL) {
        return {0, WALL_MAX};
    }
    if (index == MANA_RESEARCH) {
        // One level for each boss stage (every tenth) won.
        return {0, Game::MAX_STAGE / 10};
    }
    if (index == EQUIP_BOW) {
        return {0, ArrowData::KIND_COUNT - 1};
    }
    if (index < FIRST_SPELL) {
        return {0, skillMax(index)};
    }
    if (index <= LAST_SPELL) {
        return {0, SPELL_MAX};
    }
    if (index < FIRST_ARROW_LOCK) {
        return {0, ArrowData::LEVEL_COUNT - 1};
    }
    return {0, 1};
}

void ItemLevel::loadLevel() {
    GameSaveManage* store = GameSaveManage::getInstance();
    for (int index = 0; index < ITEM_COUNT; ++index) {
        const Range range = validRange(index);
        selfLevel[index] = store->loadInRange(SAVE_ID_OF_ITEM[index], 0, range.min, range.max);
    }
}
