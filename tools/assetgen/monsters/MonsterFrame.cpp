/*
 * Turns a frame's place in its action into the angle or fraction that poses a figure.
 */
#include "monsters/MonsterFrame.h"

#include <cmath>

double MonsterFrame::cycle() const {
    return 2 * M_PI * index / (count > 0 ? count : 1);
}

double MonsterFrame::progress() const {
    return count > 1 ? double(index) / (count - 1) : 1.0;
}

double MonsterFrame::strike(int hitFrame) const {
    int hit = hitFrame - 1;
    // For hitFrame 5, indices 0 to 3 give 0.25, 0.5, 0.75 and 1.
    if (index < hit) {
        return hit > 0 ? double(index + 1) / hit : 1.0;
    }
    if (index == hit) {
        return -1;
    }
    // A blow on frame 5 of 7 recovers through -0.5 to 0.
    int after = count - 1 - hit;
    return after > 0 ? -1.0 + double(index - hit) / after : 0.0;
}
