#pragma once

#include "vh/scene/Node.h"

namespace vh {
class Sprite;
}

// One critical-hit mark: a "Critical!" picture that drifts right at half its width per second while
// rising and slowing, for LIFE_MS of game time. Pooled by CriticalEffect.
class CriticalUnit : public vh::Node {
  public:
    static constexpr int LIFE_MS = 400;

    // A mark at (x, y) in its layer, in the player's language; null when its picture is missing.
    static CriticalUnit* create(float x, float y);
    bool init(float x, float y);
    // Restarts the mark at (x, y); the picture stays hidden until the next update.
    void reset(float x, float y);
    // Ages the mark by the game clock's span and moves it.
    void update(float dt) override;
    // Shows the picture while the mark lives; returns whether it is still alive.
    bool DarwControl();

    float getLocalX() const { return localX; }
    float getLocalY() const { return localY; }
    bool isPictureShown() const;

  private:
    CriticalUnit() = default;

    vh::Sprite* criticalSprite = nullptr;  // plain link; a child of this node
    float localX = 0;                      // design units in the layer
    float localY = 0;
    int life = 0;  // ms
};
