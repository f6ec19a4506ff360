#pragma once

#include "vh/action/Action.h"

namespace vh {

class ActionInterval;

// Runs an interval action again and again until it is stopped; time left over at the end of a round
// goes into the next one. The action is retained.
class RepeatForever : public Action {
  public:
    // Null when `action` is null. Auto-released.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // Never done.
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float t) override;

  private:
    RepeatForever() = default;

    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace vh
