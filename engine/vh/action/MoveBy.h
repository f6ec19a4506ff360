#pragma once

#include "vh/action/ActionInterval.h"
#include "vh/base/Types.h"

namespace vh {

// Moves the target by an offset (parent space) from where it is when run.
class MoveBy : public ActionInterval {
  public:
    // Auto-released.
    static MoveBy* create(float seconds, const Vec2& offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveBy() = default;

    Vec2 _offset;
    Vec2 _start;
};

}  // namespace vh
