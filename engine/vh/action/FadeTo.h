#pragma once

#include <cstdint>

#include "vh/action/ActionInterval.h"

namespace vh {

// Changes the target's opacity (0..255) from its value when run to a given one.
class FadeTo : public ActionInterval {
  public:
    // Auto-released.
    static FadeTo* create(float seconds, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo() = default;
    void initWithOpacity(float seconds, uint8_t opacity);

  private:
    uint8_t _end = 255;
    uint8_t _start = 255;
};

}  // namespace vh
