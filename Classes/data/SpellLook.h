#pragma once

#include "data/SpellKind.h"

// What a spell kind looks like to the player: its icon image and the string keys of its name and
// description (the design table of the spell kinds). One home for these, beside the kind codes.
struct SpellLook {
    const char* icon = "";
    const char* nameKey = "";
    const char* descriptionKey = "";

    // The look of `kind`; empty strings for NONE.
    static const SpellLook& of(SpellKind kind);
};
