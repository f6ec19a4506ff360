#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Waits for its duration and changes nothing (a pause inside a sequence).
class DelayTime : public ActionInterval {
  public:
    // Auto-released.
    static DelayTime* create(float seconds);

    void update(float t) override;

  private:
    DelayTime() = default;
};

}  // namespace vh
