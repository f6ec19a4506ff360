#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/ArrowGroup.h"
#include "battle/BattleField.h"
#include "battle/BattleFixture.h"
#include "battle/FakeBattle.h"
#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Wall.h"
#include "vh/audio/AudioEngine.h"

// A cell holding a spell of a chosen kind and life; it counts what the monsters do to it.
class FakeCell : public MapCellItem {
  public:
    static FakeCell* create(SpellKind kind, int hp) {
        auto* cell = new FakeCell();
        cell->init(SpellKind::NONE, 0, 0);
        cell->kind = kind;
        cell->hp = hp;
        cell->autorelease();
        return cell;
    }
    SpellKind getType() const override { return kind; }
    int getHp() const override { return hp; }
    void beHit(int damage, bool) override {
        blows += damage;
        hp -= damage;
    }
    void beCollisionBlast() override { ++blasts; }

    SpellKind kind = SpellKind::NONE;
    int hp = 0;
    int blows = 0;   // damage taken
    int blasts = 0;  // times set off
};

// A grid with one occupied cell covering x in [left, right) at every height; it records where it was
// asked.
class FakeCellGroup : public MapCellGroup {
  public:
    static FakeCellGroup* create() {
        auto* grid = new FakeCellGroup();
        grid->init();
        grid->autorelease();
        return grid;
    }
    MapCellItem* checkMeetCell(float x, float y) override {
        asked.emplace_back(x, y);
        return cell != nullptr && x >= left && x < right ? cell : nullptr;
    }
    void place(FakeCell* occupied, float fromX, float toX) {
        cell = occupied;
        left = fromX;
        right = toX;
    }

    FakeCell* cell = nullptr;  // plain link; the test keeps it alive
    float left = 0;
    float right = 0;
    std::vector<vh::Vec2> asked;
};

// The field of a fixture: the monsters of its group and the cells of its grid, fake or real.
class FakeField : public BattleField {
  public:
    MapCellItem* cellAhead(float x, float y) override { return grid->checkMeetCell(x, y); }
    const std::vector<Monster*>& getMonsters() const override { return group->getMonList(); }

    MonsterGroup* group = nullptr;  // plain links; the fixture keeps them alive
    MapCellGroup* grid = nullptr;
};

// A monster group of its own, on the wall, arrows and marks of a fake battle (no battle scene), with a
// fake cell grid. The test drives the game clock itself: `tick` advances it by one frame; `run` plays the
// group and the wall frame by frame.
class MonsterFixture : public BattleFixture {
  protected:
    void TearDown() override {
        for (vh::Ref* object : std::initializer_list<vh::Ref*>{group, cells, grid}) {
            if (object != nullptr) {
                object->release();
            }
        }
        delete battle;
        BattleFixture::TearDown();
    }

    // Builds the world for the played stage set in Param, with the fake cell grid.
    void build() {
        battle = new FakeBattle();
        cells = FakeCellGroup::create();
        cells->retain();
        field.grid = cells;
        buildGroup();
    }

    // The same world on the real cell grid, which `run` updates after the monsters as the battle does.
    void buildWithGrid() {
        battle = new FakeBattle();
        grid = MapCellGroup::create();
        ASSERT_NE(grid, nullptr);
        grid->retain();
        field.grid = grid;
        buildGroup();
        grid->setField(&field);
    }

    // One frame of `ms` on the game clock.
    static void tick(int ms = 16) {
        vh::TimeOfDay::advance(ms);
        Game::updateFrame();
    }

    // `ms` of game time in frames of `frameMs`: the monster group, the real cell grid if there is one,
    // then the wall (which applies hits).
    void run(int ms, int frameMs = 16) {
        for (int t = 0; t < ms; t += frameMs) {
            tick(frameMs);
            group->update(0);
            if (grid != nullptr) {
                grid->update(0);
            }
            battle->getWall()->update(0);
        }
    }

    // Runs frames until `done` holds, at most `limitMs`; false when it never did.
    template <class Condition>
    bool runUntil(Condition done, int limitMs = 60000) {
        for (int t = 0; t < limitMs; t += 16) {
            if (done()) {
                return true;
            }
            run(16);
        }
        return done();
    }

    // A monster of `kind` in the lane of height y, out of its start delay and walking, placed at (x, y).
    Monster* addWalking(int kind, float x, float y = 200) {
        const float lane = kind == toInt(MonsterKind::STONE_BIRD) ? y + 100 : y;
        Monster* monster = group->addMonster(kind, 0, static_cast<int>(lane));
        tick(1);
        monster->update(0);
        monster->setMonsterPosition(x, y);
        return monster;
    }

    static bool lastEffectIs(const std::string& file) {
        const std::string& path = vh::AudioEngine::getInstance()->getLastEffectPath();
        return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }

    static Monster::Status statusOf(const Monster* monster) {
        return static_cast<Monster::Status>(monster->getStatus());
    }

    Wall* wall() const { return battle->getWall(); }

    FakeBattle* battle = nullptr;    // owned
    FakeField field;                 // the group's monsters and the grid in use
    FakeCellGroup* cells = nullptr;  // retained; null on the real grid
    MapCellGroup* grid = nullptr;    // retained; null on the fake grid
    MonsterGroup* group = nullptr;   // retained

  private:
    void buildGroup() {
        group = MonsterGroup::create(battle->getArrowGroup(), battle->getCriticalEffect(), battle->getWall(),
                                     &field, battle->getCoinEffect());
        ASSERT_NE(group, nullptr);
        group->retain();
        field.group = group;
    }
};
