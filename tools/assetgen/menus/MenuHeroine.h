#pragma once

#include "draw/Canvas.h"

// The pose of the title heroine in one frame.
struct HeroinePose {
    double breath = 0;    // 0..1: chest and shoulders rise
    double wind = 0;      // radians: phase of the wave through hair and cape
    double bowRaise = 0;  // 0 bow held low at her side, 1 bow raised and aimed to the right
    double draw = 0;      // 0..1: how far the string is pulled back
    bool nocked = false;  // an arrow lies on the string
    double flight = -1;   // 0..1: a loosed arrow on its way out of the picture; < 0 none
};

// The archer heroine of the title screen, standing on the wall and facing right: hooded cape,
// green tunic, long auburn ponytail, a longbow and a quiver on her back. Drawn into a
// 360 x 440 frame with her feet on the bottom edge.
class MenuHeroine {
  public:
    static constexpr int kWidth = 360;   // pixels
    static constexpr int kHeight = 440;  // pixels

    // One frame of the heroine in pose.
    static Canvas draw(const HeroinePose& pose);
};
