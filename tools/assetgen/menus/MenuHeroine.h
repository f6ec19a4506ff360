#pragma once

#include "draw/Canvas.h"
#include "menus/HeroinePose.h"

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
