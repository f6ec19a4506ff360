#pragma once

#include <string>
#include <vector>

// The image files a battle draws from as it opens, so that they can be read all at once: the texture
// cache decodes them in parallel, and the scene then finds each one cached when it asks. Of the
// creatures only those a battle of the level can bring on are read: the archer, the monster kinds its
// waves can send and the spells in the HUD's saved slots. Anything else (a spell equipped in the
// selection window, a monster a script adds) is read when it is first asked for.
class BattleImages {
  public:
    // The files the design data cuts the frames of a level-`level` battle's creatures from (sheets, or
    // loose pictures), each once: the archer's, then the monster kinds' in kind order, then the saved
    // slots' spells left to right.
    static std::vector<std::string> creatureNames(int level);
    // Every image a level-`level` battle scene loads while it opens: the creatures', then the field of
    // the level's map area, the HUD and spell buttons, the spell selection window, the fonts, the end
    // screen and the falling stone's frames (the spell pool's idle units are made with them).
    static std::vector<std::string> namesForLevel(int level);
    // Builds the design data's records of the creatures above (MonsterData::load, MagicData::loadFrames),
    // so that their frames hold the pictures; the design data must exist.
    static void buildCreatures(int level);
    // Loads `namesForLevel(level)` into the texture cache at once and keeps those textures until the next
    // preload or `release`: a scene change drops the pictures nothing holds, and a battle opened again
    // right after finds its own cached.
    static void preload(int level);
    // Lets go of the textures the last preload keeps.
    static void release();
};
