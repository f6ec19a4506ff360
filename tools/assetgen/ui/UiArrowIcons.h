#pragma once

#include "draw/Canvas.h"

// The six arrow-kind icons of the upgrade panels: one arrow flying up to the right over a short
// trail in the kind's trail colour, each kind with its own head, shaft and fletching.
class UiArrowIcons {
  public:
    static constexpr int kWidth = 180;   // pixels
    static constexpr int kHeight = 140;  // pixels

    // The icon of arrow kind 0..5 (strength, wind, charge, venom fang, frost, guardian);
    // kind 0's look for other values.
    static Canvas draw(int kind);
};
