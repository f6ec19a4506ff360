#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Turns the target by an angle (degrees, positive clockwise) from its angle when run.
class RotateBy : public ActionInterval {
  public:
    // Auto-released.
    static RotateBy* create(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy() = default;

    float _turn = 0.0f;   // degrees
    float _start = 0.0f;  // degrees
};

}  // namespace vh
