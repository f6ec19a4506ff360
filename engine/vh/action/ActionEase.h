#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Runs an interval action with its progress reshaped by `ease(t)` (same duration, same end).
// The action is retained.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    ActionEase() = default;
    // False when `action` is null.
    bool initWithAction(ActionInterval* action, float rate);
    // Reshaped progress for `t` in 0..1; 0 and 1 map to themselves.
    virtual float ease(float t) const = 0;

    float _rate = 1.0f;

  private:
    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace vh
