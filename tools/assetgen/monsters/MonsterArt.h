#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "monsters/HitBox.h"
#include "monsters/MonsterFrame.h"
#include "monsters/MonsterSeries.h"

class AssetOutput;

// Writes a monster kind's frames: every frame is width x height pixels; the hit rectangle
// follows from the kind's insets (left, right, top, bottom, as in the design table). Death frames
// are kept whole: a falling body that would leave the frame is moved back in, and scaled down
// about its feet when it is larger than the frame, so it lies along the bottom instead of being cut.
class MonsterArt {
  public:
    using Painter = std::function<void(cairo_t*, const MonsterFrame&, const HitBox&)>;

    MonsterArt(int width, int height, double insetLeft, double insetRight, double insetTop,
               double insetBottom);
    // Draws every frame of every series with painter and adds it to its sheet; sheets are
    // written when this returns.
    void write(AssetOutput& out, const std::vector<MonsterSeries>& series, const Painter& painter) const;
    // The hit rectangle in image pixels.
    HitBox box() const { return hit; }

  private:
    // Sets cr's transform so that what painter draws for f lies inside the frame.
    void fitInside(cairo_t* cr, const Painter& painter, const MonsterFrame& f) const;

    int width;
    int height;
    HitBox hit;
};
