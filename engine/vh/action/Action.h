#pragma once

#include "vh/base/Ref.h"

namespace vh {

class Node;

// Something that changes a node over time, run by the action manager (`Node::runAction`). The manager
// calls `startWithTarget` when the action is run, `step` once per frame while the target is running,
// and `stop` when it is done or removed. An action runs on one target at a time.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to `target` (a plain link until `stop`) and resets its progress.
    virtual void startWithTarget(Node* target);
    // Unbinds the target; the action can be started again.
    virtual void stop();
    // True once the action has nothing left to do.
    virtual bool isDone() const = 0;
    // Advances the action by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies progress `t` (0 = start, 1 = end) to the target.
    virtual void update(float t) = 0;

    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

  protected:
    Action() = default;

    Node* _target = nullptr;  // plain link, set between start and stop

  private:
    int _tag = INVALID_TAG;
};

}  // namespace vh
