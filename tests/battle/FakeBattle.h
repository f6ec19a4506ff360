#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/ArrowGroup.h"
#include "battle/BattleEvents.h"
#include "battle/BattleField.h"
#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/MapCellGroup.h"
#include "battle/MonsterGroup.h"
#include "battle/TrackBeginEffectGroup.h"
#include "battle/Wall.h"
#include "core/Game.h"
#include "core/ParticleManager.h"
#include "data/SpellKind.h"

// The battle as the objects inside it see it, without a battle scene: it records what they ask of the
// battle (shakes, the defeat, the final wave, tapped cards, equipped slots), stands in the phase a test
// sets (running unless told), and holds the wall, the arrow pool with its trails and
// the two mark layers of the played stage set in Param, each reset as a battle start would. As the
// field it answers from the grid and the monster group a test hands it (none: no cell, no monster).
// Building it creates the battle data when missing and starts the game clock, as opening a battle does.
class FakeBattle : public BattleEvents, public BattleField {
  public:
    FakeBattle() {
        if (ParticleManager::getInstance()->GetPlistData("game_item.plist").empty()) {
            Game::createDataAndImg();
        }
        Game::resetGameTime();
        Game::resume();
        wall = keep(Wall::create(this));
        trails = keep(TrackBeginEffectGroup::create());
        arrowGroup = keep(ArrowGroup::create(trails));
        criticalEffect = keep(CriticalEffect::create());
        coinEffect = keep(CoinEffect::create());
        criticalEffect->reset();
        coinEffect->reset();
        arrowGroup->reset();
    }
    ~FakeBattle() override {
        for (vh::Ref* object : kept) {
            object->release();
        }
    }
    FakeBattle(const FakeBattle&) = delete;
    FakeBattle& operator=(const FakeBattle&) = delete;

    void gamestart() override { ++starts; }
    void setShakeDuration(int frames, int amplitude) override {
        shakeFrames = frames;
        shakeAmplitude = amplitude;
        ++shakes;
    }
    bool isGameOver() const override { return gameOver; }
    void setGameOver() override {
        gameOver = true;
        ++defeats;
    }
    bool isFinalWaveOut() const override { return finalWaveOut; }
    void setFinalWaveOut() override {
        finalWaveOut = true;
        ++finalWaves;
    }
    BattlePhase getPhase() const override { return phase; }
    void spellCardTapped(SpellKind kind) override { tappedCards.push_back(kind); }
    void spellEquipped(SpellKind kind, bool equipped) override { equipChanges.emplace_back(kind, equipped); }

    MapCellItem* cellAhead(float x, float y) override {
        return grid != nullptr ? grid->checkMeetCell(x, y) : nullptr;
    }
    const std::vector<Monster*>& getMonsters() const override {
        return monsters != nullptr ? monsters->getMonList() : noMonsters;
    }
    // The grid and the monsters the field answers from (plain links the test keeps alive).
    void setField(MapCellGroup* cells, MonsterGroup* group) {
        grid = cells;
        monsters = group;
    }

    // The last shake asked for.
    int getShakeFrames() const { return shakeFrames; }
    int getShakeAmplitude() const { return shakeAmplitude; }

    Wall* getWall() const { return wall; }
    ArrowGroup* getArrowGroup() const { return arrowGroup; }
    CriticalEffect* getCriticalEffect() const { return criticalEffect; }
    CoinEffect* getCoinEffect() const { return coinEffect; }

    int starts = 0;      // calls of gamestart
    int shakes = 0;      // calls of setShakeDuration
    int defeats = 0;     // calls of setGameOver
    int finalWaves = 0;  // calls of setFinalWaveOut
    BattlePhase phase = BattlePhase::RUNNING;
    std::vector<SpellKind> tappedCards;                    // kinds of spellCardTapped, in order
    std::vector<std::pair<SpellKind, bool>> equipChanges;  // (kind, equipped) of spellEquipped, in order

  private:
    template <class T>
    T* keep(T* object) {
        EXPECT_NE(object, nullptr);
        if (object != nullptr) {
            object->retain();
            kept.push_back(object);
        }
        return object;
    }

    bool gameOver = false;
    bool finalWaveOut = false;
    int shakeFrames = 0;
    int shakeAmplitude = 0;
    std::vector<vh::Ref*> kept;  // each retained
    Wall* wall = nullptr;        // plain links into `kept`
    TrackBeginEffectGroup* trails = nullptr;
    ArrowGroup* arrowGroup = nullptr;
    CriticalEffect* criticalEffect = nullptr;
    CoinEffect* coinEffect = nullptr;
    MapCellGroup* grid = nullptr;  // plain links; null until setField
    MonsterGroup* monsters = nullptr;
    std::vector<Monster*> noMonsters;
};
