#pragma once

#include "battle/BattlePhase.h"
#include "vh/scene/Node.h"

namespace vh {
class Label;
}

// Double speed in a battle (the desktop's F key). While it is on the battle runs two steps of its game
// clock and of everything on it per frame, each step as long as the frame, so every per-step rule of
// the battle objects (one advance of the clock, one reload check, one move) still holds; a small "×2"
// mark under the pause button shows it. Every battle starts at normal speed, and the speed goes back to
// normal, for good, once the battle is over (ending or ended).
class BattleSpeed : public vh::Node {
  public:
    static constexpr int DOUBLE_STEPS = 2;
    static constexpr float MARK_FROM_RIGHT = 24;    // design units from the right edge
    static constexpr float MARK_BELOW_TOP_S = 132;  // design units below the top, times the HUD scale

    // Normal speed, mark hidden; null on failure.
    static BattleSpeed* create();
    bool init() override;

    // The F key: turns double speed on or off while the battle is in play (running or paused);
    // nothing before the start or once it is over.
    void toggle(BattlePhase phase);
    // Back to normal speed once the battle is over; called every frame with the battle's phase.
    void follow(BattlePhase phase);
    // Steps of the battle to run this frame: DOUBLE_STEPS while double speed is on and the clock runs,
    // else 1.
    int getSteps(bool clockRunning) const;

    bool isDouble() const { return doubleSpeed; }
    vh::Label* getMark() const { return mark; }

  private:
    BattleSpeed() = default;
    void show();

    bool doubleSpeed = false;
    vh::Label* mark = nullptr;  // plain link; a child of this node
};
