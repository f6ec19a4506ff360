#pragma once

#include "vh/action/ActionEase.h"

namespace vh {

// Starts slowly and speeds up: progress t^rate; a rate above 1 gives a marked ease.
class EaseIn : public ActionEase {
  public:
    // Null when `action` is null or `rate` is not positive. Auto-released.
    static EaseIn* create(ActionInterval* action, float rate);

  protected:
    float ease(float t) const override;

  private:
    EaseIn() = default;
};

}  // namespace vh
