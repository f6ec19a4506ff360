#pragma once

#include "draw/Canvas.h"

// The ten spell icons: square opaque pictures (saved as JPEG) in a gold-rimmed frame, each with
// its own background colour and motif so that the kinds are told apart at a glance, also at the
// half size of the battle's spell buttons.
class UiSpellIcons {
  public:
    static constexpr int kSide = 160;  // pixels

    // The icon of spell kind 1..10 (falling stone, lightning, brambles, exploding mushroom, green
    // twine, lava, swamp, lava mushroom, stone wall, blue twine); a plain frame for other kinds.
    static Canvas draw(int kind);
};
