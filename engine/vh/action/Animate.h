#pragma once

#include "vh/action/ActionInterval.h"

namespace vh {

class Animation;
class SpriteFrame;

// Plays an animation on a sprite target: frame i of n is shown during the i-th n-th of each loop.
// On any other node it does nothing. The animation is retained; its frame list is read when run.
class Animate : public ActionInterval {
  public:
    // Null when `animation` is null. Auto-released.
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Animate() = default;

    Animation* _animation = nullptr;        // retained
    SpriteFrame* _originalFrame = nullptr;  // retained while running, when the animation restores it
    int _shown = -1;                        // frame index last shown
};

}  // namespace vh
