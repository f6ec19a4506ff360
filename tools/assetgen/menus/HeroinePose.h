#pragma once

// The pose of the title heroine in one frame.
struct HeroinePose {
    double breath = 0;    // 0..1: chest and shoulders rise
    double wind = 0;      // radians: phase of the wave through hair and cape
    double bowRaise = 0;  // 0 bow held low at her side, 1 bow raised and aimed to the right
    double draw = 0;      // 0..1: how far the string is pulled back
    bool nocked = false;  // an arrow lies on the string
    double flight = -1;   // 0..1: a loosed arrow on its way out of the picture; < 0 none
};
