/*
 * Translates save ids into the key strings used in the settings store. Fixed ids index a table
 * directly, so the order of its strings has to match the enum's values, while star counts, one per
 * level, get a key built from the level number instead of a table entry.
 */
#include "core/GameSaveMapping.h"

#include "vh/base/Log.h"

// Indexed by GAME_SAVE_ID; the strings are the stored keys and must never change.
const char* const GameSaveMapping::game_save_mapping[GAME_SAVE_ID_COUNT] = {
    "is_adfree_on",
    "noShowAdAfterShare",
    "is_music_on",
    "is_sound_on",
    "is_frist_run",
    "gold",
    "magicStone",
    "total_shoot_count",
    "stage",
    "winGame",
    "loseGame",
    "level",
    "arrow0_level",
    "arrow0_lock",
    "arrow1_level",
    "arrow1_lock",
    "arrow2_level",
    "arrow2_lock",
    "arrow3_level",
    "arrow3_lock",
    "arrow4_level",
    "arrow4_lock",
    "arrow5_level",
    "arrow5_lock",
    "fallingstone_level",
    "lightning_level",
    "brambles_level",
    "mushroomblast_level",
    "mushroomlava_level",
    "twinegreen_level",
    "twineblue_level",
    "swamp_level",
    "lava_level",
    "stonewall_level",
    "equipBow",
    "killMonster",
    "costCoin",
    "costStone",
    "wall",
    "mana_research",
    "strength",
    "agility",
    "power_shot",
    "fatal_blow",
    "poison_arrow",
    "multi_arrow",
    "magicbtn1_type",
    "magicbtn2_type",
    "magicbtn3_type",
    "magicbtn4_type",
    "magicbtn5_type",
};

std::string GameSaveMapping::getSaveKey(GAME_SAVE_ID id) {
    // Ids may come from arithmetic and so need the check: arrow kind 5 gives 12 + 2 * 5 = 22,
    // "arrow5_level", but kind 20 would give 52, past the last entry.
    if (id < 0 || id >= GAME_SAVE_ID_COUNT) {
        vh::logError("SAVE: no key for save id %d", static_cast<int>(id));
        return "";
    }
    return game_save_mapping[id];
}

std::string GameSaveMapping::getStageStarKey(int stage) {
    return "stage_" + std::to_string(stage) + "_starnums";
}
