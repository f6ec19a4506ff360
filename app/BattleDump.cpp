#include "BattleDump.h"

#include "battle/ArrowGroup.h"
#include "battle/GameEnd.h"
#include "battle/MainGameScene.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Wall.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

MainGameScene* BattleDump::findRunningBattle() {
    vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (vh::Node* child : scene->getChildren()) {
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
    section.AddMember("arrows", static_cast<int>(battle->getArrowGroup()->getArrowList().size()), allocator);
    section.AddMember("gameOver", battle->isGameOver(), allocator);
    section.AddMember("finalWaveOut", battle->isFinalWaveOut(), allocator);
    section.AddMember("monsters", collectMonsters(*battle->getMonsterGroup(), allocator), allocator);
    return section;
}

rapidjson::Value BattleDump::collectEnd(rapidjson::Document::AllocatorType& allocator) {
    const MainGameScene* battle = findRunningBattle();
    if (battle == nullptr) {
        return rapidjson::Value(rapidjson::kNullType);
    }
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
