#pragma once

// An RGB colour with components in 0..1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;

    // Towards white by amount 0..1.
    Colour lighter(double amount) const;
    // Towards black by amount 0..1.
    Colour darker(double amount) const;
    // Linear mix with other; t = 0 gives this colour, 1 gives other.
    Colour mix(const Colour& other, double t) const;
};
