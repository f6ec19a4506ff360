#pragma once

#include "vh/action/ActionInterval.h"
#include "vh/base/Types.h"

namespace vh {

// Changes the target's colour from its colour when run to a given one.
class TintTo : public ActionInterval {
  public:
    // Auto-released.
    static TintTo* create(float seconds, const Color3B& color);
    static TintTo* create(float seconds, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintTo() = default;

    Color3B _end;
    Color3B _start;
};

}  // namespace vh
