#pragma once

#include "vh/action/ActionInterval.h"
#include "vh/base/Types.h"

namespace vh {

// Moves the target in a straight line from where it is when run to a position (parent space).
class MoveTo : public ActionInterval {
  public:
    // Auto-released.
    static MoveTo* create(float seconds, const Vec2& position);

    // Where the move ends (a move kept to be run again can aim elsewhere each time).
    void setEndPosition(const Vec2& position) { _end = position; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveTo() = default;

    Vec2 _end;
    Vec2 _start;
};

}  // namespace vh
