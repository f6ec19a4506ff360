#pragma once

// Where the bow stands on the wall, which is also where every arrow leaves from: x in design units, y in
// design units before VisRect::mScaleY. A header of its own so that arrows know their start without
// knowing the bow that looses them.
struct BowPlace {
    static constexpr float X = 60;
    static constexpr float Y = 384;
};
