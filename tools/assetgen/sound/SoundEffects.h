#pragma once

#include "sound/SoundWave.h"

// The game's short sound effects, synthesised from tones, filtered noise and plucked strings.
// Each returns a finished mono buffer at kRate; the same call always gives the same samples.
class SoundEffects {
  public:
    static constexpr int kRate = 22050;  // Hz

    static SoundWave bowShot();         // string twang and a short swish of air
    static SoundWave arrowHit();        // dull thud of an arrow striking a body
    static SoundWave buttonClick();     // short soft click
    static SoundWave upgradeChime();    // two rising bell notes
    static SoundWave fireballBlast();   // heavy boom with fiery debris
    static SoundWave fireballShot();    // rising and falling whoosh
    static SoundWave logoJingle();      // three bell notes over a soft chord
    static SoundWave countTicks();      // quick rising ticks of a counter
    static SoundWave fireWhoosh();      // flames whooshing up, then crackling
    static SoundWave fireBurst();       // fiery explosion, then crackling flames
    static SoundWave gameOverSting();   // slow falling phrase ending on a low chord
    static SoundWave iceTinkle();       // glassy high pings
    static SoundWave iceShatter();      // crack and scattering ice shards
    static SoundWave levelUp();         // quick major arpeggio and a held chord
    static SoundWave lightningCrack();  // sharp crack followed by rumbling thunder
    static SoundWave magicReady();      // rising glittering shimmer
    static SoundWave manaRecover();     // soft rising sweep
    static SoundWave monsterDead();     // falling growl
    static SoundWave stageComplete();   // short victory fanfare
    static SoundWave starDing();        // bright bell ding
    static SoundWave stoneFix();        // creak of a wooden frame, then two clunks
    static SoundWave stoneMove();       // wooden wheels rolling
    static SoundWave stoneThrow();      // creak of a throwing arm and a whoosh
    static SoundWave wallHit();         // thud on the wall with crumbling stone
    static SoundWave wallBroken();      // big crash with falling rubble
    static SoundWave alarmHorn();       // two rising horn calls
};
