#pragma once

#include "vh/action/FiniteTimeAction.h"

namespace vh {

// An action done in one go (duration 0): it acts at its first step, or when a sequence reaches it.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;
    // Acts once (whatever `t`) and is then done.
    void update(float t) override;

  protected:
    ActionInstant() = default;
    // The one-off effect on the target.
    virtual void execute() = 0;

  private:
    bool _done = false;
};

}  // namespace vh
