#pragma once

#include "vh/action/FadeTo.h"

namespace vh {

// Fades the target in to full opacity (255) from its opacity when run.
class FadeIn : public FadeTo {
  public:
    // Auto-released.
    static FadeIn* create(float seconds);

  private:
    FadeIn() = default;
};

}  // namespace vh
