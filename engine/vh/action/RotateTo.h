#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
  public:
    // Auto-released.
    static RotateTo* create(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateTo() = default;

    float _end = 0.0f;    // degrees
    float _start = 0.0f;  // degrees, the target's angle folded into (-360, 360)
    float _turn = 0.0f;   // degrees, in [-180, 180]
};

}  // namespace vh
