#pragma once

#include <string>

// Identifiers of the game's fixed save keys. The integer values are part of the save format: never
// renumber them. Boolean keys go through the boolean accessors of GameSaveManage, all others through
// the integer ones.
enum GAME_SAVE_ID : int {
    SAVE_IS_ADFREE_ON = 0,
    SAVE_NO_SHOW_AD_AFTER_SHARE = 1,
    SAVE_IS_MUSIC_ON = 2,
    SAVE_IS_SOUND_ON = 3,
    SAVE_IS_FIRST_RUN = 4,
    SAVE_GOLD = 5,
    SAVE_MAGIC_STONE = 6,
    SAVE_TOTAL_SHOOT_COUNT = 7,
    SAVE_STAGE = 8,
    SAVE_WIN_GAME = 9,
    SAVE_LOSE_GAME = 10,
    SAVE_LEVEL = 11,
    // Arrow kind N has its level at SAVE_ARROW0_LEVEL + 2 * N and its lock at SAVE_ARROW0_LOCK + 2 * N.
    SAVE_ARROW0_LEVEL = 12,
    SAVE_ARROW0_LOCK = 13,
    SAVE_ARROW1_LEVEL = 14,
    SAVE_ARROW1_LOCK = 15,
    SAVE_ARROW2_LEVEL = 16,
    SAVE_ARROW2_LOCK = 17,
    SAVE_ARROW3_LEVEL = 18,
    SAVE_ARROW3_LOCK = 19,
    SAVE_ARROW4_LEVEL = 20,
    SAVE_ARROW4_LOCK = 21,
    SAVE_ARROW5_LEVEL = 22,
    SAVE_ARROW5_LOCK = 23,
    // Spell levels in spell order, falling stone .. stone wall.
    SAVE_FALLINGSTONE_LEVEL = 24,
    SAVE_LIGHTNING_LEVEL = 25,
    SAVE_BRAMBLES_LEVEL = 26,
    SAVE_MUSHROOMBLAST_LEVEL = 27,
    SAVE_MUSHROOMLAVA_LEVEL = 28,
    SAVE_TWINEGREEN_LEVEL = 29,
    SAVE_TWINEBLUE_LEVEL = 30,
    SAVE_SWAMP_LEVEL = 31,
    SAVE_LAVA_LEVEL = 32,
    SAVE_STONEWALL_LEVEL = 33,
    SAVE_EQUIP_BOW = 34,
    SAVE_KILL_MONSTER = 35,
    SAVE_COST_COIN = 36,
    SAVE_COST_STONE = 37,
    SAVE_WALL = 38,
    SAVE_MANA_RESEARCH = 39,
    SAVE_STRENGTH = 40,
    SAVE_AGILITY = 41,
    SAVE_POWER_SHOT = 42,
    SAVE_FATAL_BLOW = 43,
    SAVE_POISON_ARROW = 44,
    SAVE_MULTI_ARROW = 45,
    // Spell kind on HUD button N (1..5) at SAVE_MAGICBTN1_TYPE + N - 1.
    SAVE_MAGICBTN1_TYPE = 46,
    SAVE_MAGICBTN2_TYPE = 47,
    SAVE_MAGICBTN3_TYPE = 48,
    SAVE_MAGICBTN4_TYPE = 49,
    SAVE_MAGICBTN5_TYPE = 50,
};

// Turns a GAME_SAVE_ID into its key string in the settings store.
class GameSaveMapping {
  public:
    // Number of fixed save keys (ids 0 .. GAME_SAVE_ID_COUNT - 1).
    static constexpr int GAME_SAVE_ID_COUNT = 51;

    // The key of `id`; "" and a log line for an id outside 0..50.
    static std::string getSaveKey(GAME_SAVE_ID id);
    // The key of the star count of level `stage` (1-based level number), e.g. "stage_12_starnums".
    static std::string getStageStarKey(int stage);

  private:
    static const char* const game_save_mapping[GAME_SAVE_ID_COUNT];
};
