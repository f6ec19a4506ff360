#pragma once

#include <string>
#include <vector>

// The image files a battle draws from as it opens, so that they can be read all at once: the texture
// cache decodes them in parallel, and the scene then finds each one cached when it asks.
class BattleImages {
  public:
    // The monster, spell and archer pictures the battle's design data cuts its frames from.
    static const std::vector<std::string>& creatureNames();
    // Every image a level-`level` battle scene loads while it opens: the field of the level's map area,
    // the HUD and spell buttons, the spell selection window, the fonts and the end screen; first the
    // creatures when `withCreatures` (the design data is about to be built).
    static std::vector<std::string> namesForLevel(int level, bool withCreatures);
    // Loads `namesForLevel(level, withCreatures)` into the texture cache at once.
    static void preload(int level, bool withCreatures);
};
