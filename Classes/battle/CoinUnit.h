#pragma once

#include "vh/scene/Node.h"

namespace vh {
class Label;
class Sprite;
}  // namespace vh

// One gold-coin mark: a coin and the amount earned, rising fast at first and slowing to a stop over
// its LIFE_MS of game time (about 18 design units for a 40-unit coin). Pooled by CoinEffect.
class CoinUnit : public vh::Node {
  public:
    static constexpr int LIFE_MS = 600;

    // A mark at (x, y) in its layer showing `amount`; null when its pictures are missing.
    static CoinUnit* create(float x, float y, int amount);
    bool init(float x, float y, int amount);
    // Restarts the mark at (x, y) with `amount`; the picture stays hidden until the next update.
    void reset(float x, float y, int amount);
    // Ages the mark by the game clock's span and moves it up.
    void update(float dt) override;
    // Shows the picture while the mark lives; returns whether it is still alive.
    bool DarwControl();

    float getLocalX() const { return localX; }
    float getLocalY() const { return localY; }
    // ms of game time left.
    int getLife() const { return life; }
    int getAmount() const { return amount; }
    bool isPictureShown() const;

  private:
    CoinUnit() = default;
    void showPicture(bool shown);

    vh::Sprite* goldSprite = nullptr;  // plain links; children of this node
    vh::Label* amountLabel = nullptr;
    float localX = 0;  // design units in the layer
    float localY = 0;
    int life = 0;  // ms
    int amount = 0;
};
