#pragma once

#include <string>

// Identifiers of the game's sounds: 0 and 1 are background music, the rest are effects.
enum GAME_RES_SOUND_ID : int {
    SOUND_COVER_BGM = 0,
    SOUND_GAME_BGM = 1,
    SOUND_ARROW_SHOT = 2,
    SOUND_BEHIT = 3,
    SOUND_BUTTON_CLICK = 4,
    SOUND_BUTTON_UPGRADE = 5,
    SOUND_DEVIL_FIREBALL_BLAST = 6,
    SOUND_DEVIL_FIREBALL_SHOT = 7,
    SOUND_DH_LOGO = 8,
    SOUND_EXP_COUNT = 9,
    SOUND_FIRE_1 = 10,
    SOUND_FIRE_2 = 11,
    SOUND_GAMEOVER_BGM = 12,
    SOUND_ICE_1 = 13,
    SOUND_ICE_2 = 14,
    SOUND_LEVEL_UP = 15,
    SOUND_LIGHTNING_1 = 16,
    SOUND_MAGIC_READY = 17,
    SOUND_MANA_RECOVER = 18,
    SOUND_MONSTER_DEAD = 19,
    SOUND_STAGECOMPLETE_BGM = 20,
    SOUND_STAR_APPEAR = 21,
    SOUND_STONE_FIX = 22,
    SOUND_STONE_MOVE = 23,
    SOUND_STONE_THROW = 24,
    SOUND_WALL_BEHIT = 25,
    SOUND_WALL_BROKEN = 26,
    SOUND_WARNING = 27,
};

// Turns a GAME_RES_SOUND_ID into its file path (relative to the resource root).
class GameSoundMapping {
  public:
    // Number of sounds (ids 0 .. GAME_SOUND_ID_COUNT - 1).
    static constexpr int GAME_SOUND_ID_COUNT = 28;
    // Ids below this are background music.
    static constexpr int MUSIC_ID_COUNT = 2;

    // The path of `id`; "" and a log line for an id outside 0..27.
    static std::string getSoundPath(GAME_RES_SOUND_ID id);

  private:
    static const char* const game_sound_mapping[GAME_SOUND_ID_COUNT];
};
