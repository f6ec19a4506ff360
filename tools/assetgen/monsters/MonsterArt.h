#pragma once

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

class AssetOutput;

// The actions a monster's frames show, in the order of its frame list.
enum class MonsterAction { Run, Attack, Skill, Skill2, Death };

// One frame to draw: its action and its 0-based index among count frames of that action.
struct MonsterFrame {
    MonsterAction action = MonsterAction::Run;
    int index = 0;
    int count = 1;

    // Angle of a looping action, 0..2 pi over the loop (for walk cycles).
    double cycle() const;
    // Progress through a one-shot action: 0 on the first frame, 1 on the last.
    double progress() const;
    // Attack curve for a blow that lands on the 1-based frame hitFrame: rises from 0 to 1
    // (wind-up) until the frame before, is -1 (the blow) on hitFrame, then returns to 0.
    double strike(int hitFrame) const;
};

// The hit rectangle inside a monster image, in image pixels with y down: the body fills it.
struct HitBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

// One series of frames (e.g. "mouseRun01.png" .. "mouseRun11.png"), split over sheets in order.
struct MonsterSeries {
    struct Part {
        std::string dir;
        std::string sheet;
        int count = 0;  // frames of the series in this sheet, following the previous part's
    };
    std::string prefix;  // frame name before the two-digit number, e.g. "boss1Attack0_"
    MonsterAction action = MonsterAction::Run;
    std::vector<Part> parts;
};

// Writes a monster kind's frames: every frame is width x height pixels; the hit rectangle
// follows from the kind's insets (left, right, top, bottom, as in the design table). Death frames
// are kept whole: a falling body that would leave the frame is moved back in, and scaled down
// about its feet when it is larger than the frame, so it lies along the bottom instead of being cut.
class MonsterArt {
public:
    using Painter = std::function<void(cairo_t*, const MonsterFrame&, const HitBox&)>;

    MonsterArt(int width, int height, double insetLeft, double insetRight, double insetTop, double insetBottom);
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
