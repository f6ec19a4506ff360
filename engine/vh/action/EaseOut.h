#pragma once

#include "vh/action/ActionEase.h"

namespace vh {

// Starts fast and slows down: progress t^(1/rate); a rate above 1 gives a marked ease.
class EaseOut : public ActionEase {
  public:
    // Null when `action` is null or `rate` is not positive. Auto-released.
    static EaseOut* create(ActionInterval* action, float rate);

  protected:
    float ease(float t) const override;

  private:
    EaseOut() = default;
};

}  // namespace vh
