#pragma once

// A design value that grows with an upgrade level: base + step x level, in integer arithmetic.
// The level is read from ItemLevel at the moment of use, so a pair never stores it.
struct UpgradePair {
    int base = 0;
    int step = 0;

    // The value at upgrade level `level`.
    constexpr int valueAt(int level) const { return base + step * level; }
};
