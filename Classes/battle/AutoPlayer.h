#pragma once

#include "vh/base/Types.h"
#include "vh/scene/Node.h"

class Monster;
class MonsterGroup;

// The battle's built-in player, for tests, demos and balance runs. While Autoplay is on it holds a
// touch on the live monster nearest the wall, leading its walk: it aims where the monster's centre will
// be when an arrow from the bow gets there, judging the monster's speed from how far it moved in the
// last frame. It plays only with touches, sent through the engine's event dispatcher like a player's
// finger, and lifts the finger when no monster is there to shoot, when Autoplay goes off or when the
// battle is over. Before the battle, while the spell-selection window waits, it taps the window's start
// button (touch down one frame, up the next) and so plays with the spells the save store holds. It runs
// on its own frame update, independent of the battle's order.
class AutoPlayer : public vh::Node {
  public:
    // A player watching `group` (plain link, must outlive it); null on failure.
    static AutoPlayer* create(MonsterGroup* group);
    bool init(MonsterGroup* group);
    // Every engine frame: presses start while the battle waits, else chooses the target and moves,
    // holds or lifts the touch.
    void update(float dt) override;
    // The start button to press before the battle (plain link; null: nothing to press).
    void setStartButton(vh::Node* button) { startButton = button; }

    // The live monster nearest the wall that an arrow can still reach; null when there is none.
    Monster* chooseTarget() const;
    // Where to aim at `target`, moving left at `speed` design units per second: its centre when an
    // arrow leaving the bow now reaches it.
    static vh::Vec2 leadPoint(const Monster& target, float speed);

  private:
    AutoPlayer() = default;
    float observedSpeed(const Monster& target);
    void hold(const vh::Vec2& point);
    void lift();
    bool pressStart();

    MonsterGroup* monsterGroup = nullptr;  // plain link
    vh::Node* startButton = nullptr;       // plain link
    bool startPressed = false;             // the finger is down on the start button
    bool holding = false;
    vh::Vec2 touchPoint;
    const Monster* lastTarget = nullptr;  // plain link, only compared
    float lastTargetX = 0;
};
