#pragma once

#include "vh/action/FadeTo.h"

namespace vh {

// Fades the target out to opacity 0 from its opacity when run.
class FadeOut : public FadeTo {
  public:
    // Auto-released.
    static FadeOut* create(float seconds);

  private:
    FadeOut() = default;
};

}  // namespace vh
