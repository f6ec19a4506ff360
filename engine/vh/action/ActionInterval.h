#pragma once

#include "vh/action/FiniteTimeAction.h"

namespace vh {

// An action spread over its duration. Its clock starts in the frame it is run in: the step of that frame
// shows the start (t = 0), and later frames add their time, so it ends after `duration` seconds of the
// following frames. `update(t)` receives the progress clamped to 0..1; a zero duration goes straight to 1.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    // Seconds counted since the start (may pass the duration by the last frame's overshoot).
    float getElapsed() const { return _elapsed; }

  protected:
    ActionInterval() = default;
    // Sets the duration (negative values become 0).
    void initWithDuration(float seconds);

  private:
    float _elapsed = 0.0f;  // seconds
    bool _firstTick = true;
};

}  // namespace vh
