#pragma once

#include "bot/BattleView.h"
#include "vh/base/Types.h"
#include "vh/input/KeyCode.h"
#include "vh/scene/Node.h"

class AutoPlayer;

// The built-in battle player's hands without a mouse, while Autoplay plays with keys or a stick
// (Autoplay::Hand): it presses the selection window's start button with Enter (the focus starts there),
// steers the battle's aim mark towards the point the touch player would hold (AutoPlayer::chooseTarget,
// leading the monster's walk) with the arrow keys, or with the left stick leaning as far as the mark has
// to go, and holds Space while a monster is there to shoot. Keys go through the dispatcher's input queue
// as a keyboard's do; the stick hand plays the automation core's virtual gamepad (A, the right trigger,
// the left stick), so its input takes the path of a real pad's. It casts no spells. It lets go of every key
// when Autoplay stops or the battle is over.
class KeyPlayer : public vh::Node {
  public:
    // Design units from the aim point within which it steers no further.
    static constexpr float CLOSE_ENOUGH = 10;
    // Design units from the aim point at which the stick leans all the way.
    static constexpr float FULL_LEAN_AT = 150;

    // A player aiming as `aimer` would, seeing the aim mark and the selection window through `view`
    // (plain links, must outlive it); null on failure.
    static KeyPlayer* create(const AutoPlayer* aimer, const BattleView* view);
    bool init(const AutoPlayer* aimer, const BattleView* view);
    // Every engine frame: start, steer and shoot, or let go.
    void update(float dt) override;

  private:
    KeyPlayer() = default;
    bool pressStart();
    // Where to aim now, leading `target` by the walk it made since the last frame.
    vh::Vec2 aimPoint(const BattleView::MonsterSight& target);
    void steerWithKeys(const vh::Vec2& toAim);
    void steerWithStick(const vh::Vec2& toAim);
    // A key down or up; with the stick hand in a run of the automation core, Enter and Space are the
    // virtual gamepad's A and right trigger instead (true when it took them).
    void setKey(vh::KeyCode key, bool down);
    bool padButton(vh::KeyCode key, bool down);
    // The left stick: the virtual gamepad's when there is a runner, else straight into the input queue.
    void moveStick(const vh::Vec2& lean);
    void letGo();

    const AutoPlayer* aimer = nullptr;  // plain link
    const BattleView* view = nullptr;   // plain link
    bool startPressed = false;
    bool held[static_cast<int>(vh::KeyCode::KEY_F12) + 1] = {};
    vh::Vec2 stick;
    const void* lastTarget = nullptr;  // a MonsterSight id, only compared
    float lastTargetX = 0;
};
