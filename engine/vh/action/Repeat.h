#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Runs an action a number of times in a row; each round restarts it from the target's state then.
// The action is retained.
class Repeat : public ActionInterval {
  public:
    // Null when `action` is null. Auto-released.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Repeat() = default;

    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 1;
    unsigned int _finished = 0;  // rounds completed since the start
};

}  // namespace vh
