#pragma once

#include "vh/action/Action.h"

namespace vh {

// An action with a known duration in seconds (0 for instant actions); the parts of sequences, spawns,
// repeats and eases.
class FiniteTimeAction : public Action {
  public:
    // Seconds.
    float getDuration() const { return _duration; }

  protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;  // seconds, >= 0
};

}  // namespace vh
