#pragma once

#include "monsters/MonsterAction.h"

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
