/*
 * Turns the state of a running battle into JSON values for the state dump, reading through getters
 * and keeping nothing between calls. The three section builders each look the battle up afresh in
 * the director's running scene, so no pointer outlives a scene switch, and they return a JSON null
 * when there is none. The main section hands its groups to list builders, which take the group as
 * a parameter and do no lookup themselves. Whatever is built takes its memory from the caller's
 * allocator, so the allocator must live as long as the result and should be that of the document
 * the result joins.
 */
#include "BattleDump.h"

#include "battle/ArrowGroup.h"
#include "battle/BattleSpeed.h"
#include "battle/GameEnd.h"
#include "battle/MagicGroup.h"
#include "battle/MagicUnit.h"
#include "battle/MainGameScene.h"
#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Panel.h"
#include "battle/Wall.h"
#include "bot/AutoPlayer.h"
#include "core/Game.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/text/Label.h"

// Looks only at the direct children of the running scene: a battle layer nested deeper would not
// be found, and with several the first one in child order wins.
MainGameScene* BattleDump::findRunningBattle() {
    vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
    // The director may have no running scene yet, and that counts as no battle.
    if (scene == nullptr) {
        return nullptr;
    }
    for (vh::Node* child : scene->getChildren()) {
        // The cast tests the child's real type and gives null for other nodes, which the loop
        // passes over.
        if (auto* battle = dynamic_cast<MainGameScene*>(child)) {
            return battle;
        }
    }
    return nullptr;
}

rapidjson::Value BattleDump::collect(rapidjson::Document::AllocatorType& allocator) {
    const MainGameScene* battle = findRunningBattle();
    if (battle == nullptr) {
        return rapidjson::Value(rapidjson::kNullType);
    }
    rapidjson::Value section(rapidjson::kObjectType);
    section.AddMember("wallLife", battle->getWall()->getLife(), allocator);
    section.AddMember("wallMana", battle->getWall()->getMana(), allocator);
    // The list's size is cast so that the count is stored as a plain int.
    section.AddMember("arrows", static_cast<int>(battle->getArrowGroup()->getArrowList().size()), allocator);
    section.AddMember("gameOver", battle->isGameOver(), allocator);
    section.AddMember("finalWaveOut", battle->isFinalWaveOut(), allocator);
    section.AddMember("gameTime", Game::getGameTime(), allocator);
    // A number of steps rather than a flag: DOUBLE_STEPS at double speed, 1 otherwise.
    section.AddMember("speed", battle->getSpeed()->isDouble() ? BattleSpeed::DOUBLE_STEPS : 1, allocator);
    section.AddMember("speedMark", battle->getSpeed()->getMark()->isVisible(), allocator);
    section.AddMember("monsters", collectMonsters(*battle->getMonsterGroup(), allocator), allocator);
    const AutoPlayer* player = battle->getAutoPlayer();
    // A battle without an auto player reports 0, the same as a player that has cast nothing yet.
    section.AddMember("spellsCast", player != nullptr ? player->getSpellsCast() : 0, allocator);
    section.AddMember("spells", collectSpells(*battle->getMagicGroup(), allocator), allocator);
    section.AddMember("cells", collectCells(*battle->getMapCellGroup(), allocator), allocator);
    return section;
}

rapidjson::Value BattleDump::collectHud(rapidjson::Document::AllocatorType& allocator) {
    const MainGameScene* battle = findRunningBattle();
    if (battle == nullptr) {
        return rapidjson::Value(rapidjson::kNullType);
    }
    const Panel* panel = battle->getPanel();
    rapidjson::Value section(rapidjson::kObjectType);
    section.AddMember("shownGold", panel->getShownGold(), allocator);
    section.AddMember("shownCombo", panel->getShownCombo(), allocator);
    section.AddMember("progress", panel->getProgressValue(), allocator);
    section.AddMember("paused", panel->isPauseMenuShown(), allocator);
    section.AddMember("selected", panel->getSelectedButton(), allocator);
    return section;
}

rapidjson::Value BattleDump::collectEnd(rapidjson::Document::AllocatorType& allocator) {
    const MainGameScene* battle = findRunningBattle();
    if (battle == nullptr) {
        return rapidjson::Value(rapidjson::kNullType);
    }
    // Read whether or not the end screen is up, so a reader must check "shown" before trusting the
    // result fields.
    const GameEnd* end = battle->getGameEnd();
    rapidjson::Value section(rapidjson::kObjectType);
    section.AddMember("shown", battle->isEndScreenShown(), allocator);
    section.AddMember("win", end->isWon(), allocator);
    section.AddMember("stars", end->getStarNums(), allocator);
    section.AddMember("goldReward", end->getGoldReward(), allocator);
    section.AddMember("kills", end->getKills(), allocator);
    return section;
}

rapidjson::Value BattleDump::collectMonsters(const MonsterGroup& group,
                                             rapidjson::Document::AllocatorType& allocator) {
    // The live monsters, highest on screen first (the group's order).
    rapidjson::Value list(rapidjson::kArrayType);
    for (const Monster* monster : group.getMonList()) {
        // A new object for each monster, because PushBack moves the entry into the list and leaves
        // a null value behind.
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("kind", monster->getType(), allocator);
        entry.AddMember("status", monster->getStatus(), allocator);
        entry.AddMember("x", monster->getMonsterX(), allocator);
        entry.AddMember("y", monster->getMonsterY(), allocator);
        entry.AddMember("life", monster->getLife(), allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}

rapidjson::Value BattleDump::collectSpells(const MagicGroup& group,
                                           rapidjson::Document::AllocatorType& allocator) {
    // The running strikes, highest on screen first (the group's order).
    rapidjson::Value list(rapidjson::kArrayType);
    for (const MagicUnit* unit : group.getActiveUnits()) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("kind", toInt(unit->getKind()), allocator);
        entry.AddMember("section", unit->getSection(), allocator);
        entry.AddMember("x", unit->getX(), allocator);
        entry.AddMember("y", unit->getY(), allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}

rapidjson::Value BattleDump::collectCells(const MapCellGroup& grid,
                                          rapidjson::Document::AllocatorType& allocator) {
    // All 40 cells in the grid's order, empty ones included.
    rapidjson::Value list(rapidjson::kArrayType);
    // Entries carry no position of their own: a cell is known only by its index in the list, so
    // skipping empty cells here would shift the ones after them.
    for (const MapCellItem* cell : grid.getCells()) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("kind", toInt(cell->getType()), allocator);
        entry.AddMember("section", cell->getSection(), allocator);
        entry.AddMember("hp", cell->getHp(), allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}
