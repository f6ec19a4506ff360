#pragma once

#include "draw/Colour.h"
#include "draw/Palette.h"

// Colours and build of one kind of orc.
struct OrcLook {
    Colour skin;
    Colour armour;
    Colour trousers;
    double bulk = 1;      // torso width factor
    bool helmet = false;  // iron cap instead of bare head
    Colour helmetColour = Palette::kSteel;
};
