#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Scales the target from its scale when run to the given x and y scales.
class ScaleTo : public ActionInterval {
  public:
    // Auto-released.
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    ScaleTo() = default;

    float _endX = 1.0f;
    float _endY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
};

}  // namespace vh
