#pragma once

#include "data/SpellKind.h"

// What a spell kind looks like to the player: its icon image and the string keys of its name and
// description; each kind's look is part of its row in the spell table.
struct SpellLook {
    const char* icon = "";
    const char* nameKey = "";
    const char* descriptionKey = "";

    // The look of `kind`; empty strings for NONE.
    static const SpellLook& of(SpellKind kind);
};
