/*
 * Resolves a numeric sound id to a resource path by indexing a constant table; the order of its
 * rows must match the enumerator values, since nothing else ties a path to its id.
 */
#include "core/GameSoundMapping.h"

#include "vh/base/Log.h"

// Indexed by GAME_RES_SOUND_ID.
const char* const GameSoundMapping::game_sound_mapping[GAME_SOUND_ID_COUNT] = {
    "sound/music/cover_bgm.ogg",
    "sound/music/game_bgm.ogg",
    "sound/sounds/arrow_shot.wav",
    "sound/sounds/behit.wav",
    "sound/sounds/button_click.mp3",
    "sound/sounds/button_upgrade.mp3",
    "sound/sounds/devil_fireball_blast.wav",
    "sound/sounds/devil_fireball_shot.wav",
    "sound/sounds/dh_logo.mp3",
    "sound/sounds/exp_count.mp3",
    "sound/sounds/fire_1.mp3",
    "sound/sounds/fire_2.mp3",
    "sound/sounds/gameover_bgm.mp3",
    "sound/sounds/ice_1.mp3",
    "sound/sounds/ice_2.mp3",
    "sound/sounds/level_up.mp3",
    "sound/sounds/lightning_1.mp3",
    "sound/sounds/magic_ready.mp3",
    "sound/sounds/mana_recover.mp3",
    "sound/sounds/monster_dead.mp3",
    "sound/sounds/stagecomplete_bgm.mp3",
    "sound/sounds/star_appear.mp3",
    "sound/sounds/stone_fix.mp3",
    "sound/sounds/stone_move.mp3",
    "sound/sounds/stone_throw.mp3",
    "sound/sounds/wall_behit.mp3",
    "sound/sounds/wall_broken.mp3",
    "sound/sounds/warning.mp3",
};

std::string GameSoundMapping::getSoundPath(GAME_RES_SOUND_ID id) {
    // The enum's underlying type is int, so a cast can bring in any int; ids such as -1 or 28 are
    // stopped here before they index outside the 28 rows.
    if (id < 0 || id >= GAME_SOUND_ID_COUNT) {
        vh::logError("SOUND: no path for sound id %d", static_cast<int>(id));
        return "";
    }
    // Every row must hold a non-null path, because a std::string cannot be built from a null
    // pointer.
    return game_sound_mapping[id];
}
