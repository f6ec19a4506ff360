#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

// Multiplies the target's scale when run by the given factors, over the duration.
class ScaleBy : public ActionInterval {
  public:
    // Auto-released.
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    ScaleBy() = default;

    float _factorX = 1.0f;
    float _factorY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
};

}  // namespace vh
