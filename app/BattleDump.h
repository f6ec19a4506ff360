#pragma once

#include <rapidjson/document.h>

class MagicGroup;
class MapCellGroup;
class MainGameScene;
class MonsterGroup;
class Panel;

// The "battle" section of the state dump: "wallLife", "wallMana", "monsters" ([{"kind", "status", "x",
// "y", "life"}]), "arrows" (count), "gameOver", "finalWaveOut", "spells" ([{"kind", "section", "x", "y"}]),
// "cells" (40 × {"kind", "section", "hp"}). This is the one place the battle's state is read for dumps; a new
// battle field joins here (keys in any order: the dump sorts them).
class BattleDump {
  public:
    // The section as a JSON object made with allocator, or a null value when no battle is running, in
    // which case the dump leaves "battle" out.
    static rapidjson::Value collect(rapidjson::Document::AllocatorType& allocator);
    // The "hud" section: "shownGold", "shownCombo", "progress" (the wave marker, 900 down to 0),
    // "paused" (the pause menu is shown) and "selected" (the slot in use, 20 for none); a null value
    // when no battle is running.
    static rapidjson::Value collectHud(rapidjson::Document::AllocatorType& allocator);
    // The battle layer of the running scene; null when the running scene is not a battle.
    static MainGameScene* findRunningBattle();
    // The "monsters" list: kind, status, x, y (design units) and life of every live monster.
    // The "end" section, the battle's end screen: "shown", "win", "stars", "goldReward", "kills" (the
    // last four as settled by the screen, false / 0 before); a null value when no battle is running.
    static rapidjson::Value collectEnd(rapidjson::Document::AllocatorType& allocator);
    static rapidjson::Value collectMonsters(const MonsterGroup& group,
                                            rapidjson::Document::AllocatorType& allocator);
    // The "spells" list: kind, section and position (design units) of every running strike.
    static rapidjson::Value collectSpells(const MagicGroup& group,
                                          rapidjson::Document::AllocatorType& allocator);
    // The "cells" list: spell kind (0 empty), section and life of each of the 40 cells.
    static rapidjson::Value collectCells(const MapCellGroup& grid,
                                         rapidjson::Document::AllocatorType& allocator);
};
