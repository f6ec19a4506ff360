// The 28 sound files of the game: two music loops (Ogg Vorbis) and 26 effects, written in the
// format their extension names, at the paths the game asks for.

#include <string>

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "sound/SoundEffects.h"
#include "sound/SoundEncoder.h"
#include "sound/SoundMusic.h"

namespace {

// One output file and the function that synthesises it. Holding a function pointer instead of a
// wave means that no samples are computed until writeSound calls it.
struct SoundFile {
    const char* dir;
    const char* name;
    SoundWave (*make)();
};

// The extension in each name also selects the encoder, so changing it changes the format of the
// bytes and not just the file name. Four entries are WAV and the rest are MP3.
constexpr SoundFile kEffectFiles[] = {
    {"sound/sounds", "arrow_shot.wav", SoundEffects::bowShot},
    {"sound/sounds", "behit.wav", SoundEffects::arrowHit},
    {"sound/sounds", "button_click.mp3", SoundEffects::buttonClick},
    {"sound/sounds", "button_upgrade.mp3", SoundEffects::upgradeChime},
    {"sound/sounds", "devil_fireball_blast.wav", SoundEffects::fireballBlast},
    {"sound/sounds", "devil_fireball_shot.wav", SoundEffects::fireballShot},
    {"sound/sounds", "dh_logo.mp3", SoundEffects::logoJingle},
    {"sound/sounds", "exp_count.mp3", SoundEffects::countTicks},
    {"sound/sounds", "fire_1.mp3", SoundEffects::fireWhoosh},
    {"sound/sounds", "fire_2.mp3", SoundEffects::fireBurst},
    {"sound/sounds", "gameover_bgm.mp3", SoundEffects::gameOverSting},
    {"sound/sounds", "ice_1.mp3", SoundEffects::iceTinkle},
    {"sound/sounds", "ice_2.mp3", SoundEffects::iceShatter},
    {"sound/sounds", "level_up.mp3", SoundEffects::levelUp},
    {"sound/sounds", "lightning_1.mp3", SoundEffects::lightningCrack},
    {"sound/sounds", "magic_ready.mp3", SoundEffects::magicReady},
    {"sound/sounds", "mana_recover.mp3", SoundEffects::manaRecover},
    {"sound/sounds", "monster_dead.mp3", SoundEffects::monsterDead},
    {"sound/sounds", "stagecomplete_bgm.mp3", SoundEffects::stageComplete},
    {"sound/sounds", "star_appear.mp3", SoundEffects::starDing},
    {"sound/sounds", "stone_fix.mp3", SoundEffects::stoneFix},
    {"sound/sounds", "stone_move.mp3", SoundEffects::stoneMove},
    {"sound/sounds", "stone_throw.mp3", SoundEffects::stoneThrow},
    {"sound/sounds", "wall_behit.mp3", SoundEffects::wallHit},
    {"sound/sounds", "wall_broken.mp3", SoundEffects::wallBroken},
    {"sound/sounds", "warning.mp3", SoundEffects::alarmHorn},
};

// Synthesises, encodes and writes one file. The wave is a temporary that is gone once the bytes
// exist, so the effects loop doesn't keep earlier waves in memory.
void writeSound(AssetOutput& out, const SoundFile& file) {
    const std::string bytes = SoundEncoder::encodeForPath(file.make(), file.name);
    // Empty bytes are the encoder's only failure signal. Returning here keeps an empty file from
    // being written under a name the game loads.
    if (bytes.empty()) {
        out.fail(std::string("cannot encode sound ") + file.name);
        return;
    }
    out.writeFile(file.dir, file.name, bytes);
}

// Each music loop is a module of its own: they take the longest, so they run beside the rest.
void generateTitleMusic(AssetOutput& out) {
    // The ".ogg" ending sends the loop through the Vorbis encoder at the music quality setting.
    writeSound(out, {"sound/music", "cover_bgm.ogg", SoundMusic::titleTheme});
}

void generateBattleMusic(AssetOutput& out) {
    writeSound(out, {"sound/music", "game_bgm.ogg", SoundMusic::battleTheme});
}

void generateSoundEffects(AssetOutput& out) {
    for (const SoundFile& file : kEffectFiles) {
        writeSound(out, file);
    }
}

}  // namespace

// The three generators are local to this file and nothing else here calls them, so a new one needs
// its own line below. They share no mutable state, which lets them run beside each other.
ASSETGEN_MODULE(generateTitleMusic);
ASSETGEN_MODULE(generateBattleMusic);
ASSETGEN_MODULE(generateSoundEffects);
