#pragma once

#include <optional>

// The status effects a monster carries beside its behaviour state: a burn that ticks damage, a shock
// that halves its pace, a twine's hold that keeps it from walking, the lava cell it stands in (a speed
// factor and the burn picture) and the spark where the last arrow struck. Timers are ms of game time.
// A value class that needs no scene: the monster feeds it each frame's span and the game time, and
// asks it what the effects mean now.
class MonsterEffects {
  public:
    static constexpr int FRAME_MS = 80;    // per frame of the shock and burn overlays and the spark
    static constexpr int SPARK_MS = 1000;  // a spark's whole life
    static constexpr float SHOCK_FACTOR = 0.5f;

    // No effect at all.
    void clear();

    // A burn for `ms` ticking `tickDamage` every 480 ms (the burn overlay's loop).
    void burn(int ms, int tickDamage);
    // A shock for `ms`: animation, cool-down and walk at SHOCK_FACTOR from the next update on.
    void shock(int ms);
    // A twine's hold for `ms`; it lasts until hold is called again (with 0 to let go).
    void hold(int ms);
    // Stands in the lava cell (row, col), walking at `factor` of its speed; false (nothing changes)
    // while it stands in one already.
    bool enterRiver(float factor, int row, int col);
    // Leaves the lava cell (row, col); false when it stands in no cell or in another one.
    bool leaveRiver(int row, int col);
    // An arrow struck: the spark starts again from its first frame.
    void startSpark();
    // The spark has shown all its frames.
    void stopSpark();

    // One frame of `span` ms at game time `now` (ms): counts the timers down and moves the overlay
    // frames (`shockFrameCount`: frames of the shock overlay). Returns the damage of the burn tick that
    // lands this frame (it may be 0), none when no tick lands; none lands while `canBurn` is false (a
    // dying monster).
    std::optional<int> update(int span, int now, int shockFrameCount, bool canBurn);

    // Speed factors as the last update left them.
    float getShockFactor() const { return shockFactor; }
    float getRiverFactor() const { return riverFactor; }

    bool isHeld() const { return holdTime > 0; }
    bool isBurning() const { return burnTime > 0; }
    bool isShocked() const { return shockTime > 0; }
    bool isInRiver() const { return inRiver; }
    // The burn overlay shows while burning or standing in lava.
    bool showsBurn() const { return burnTime > 0 || inRiver; }
    // Frame of the burn overlay; the shock overlay shows it too, limited to its own frames.
    int getEffectFrame() const { return effectFrame; }
    bool isSparkRunning() const { return sparkTime > 0; }
    int getSparkFrame() const { return sparkFrame; }

  private:
    std::optional<int> updateBurn(int span, int now, bool canBurn);

    int burnTime = 0;
    int burnDamage = 0;
    bool burnTickArmed = false;  // set on the loop's first frame, so each loop ticks once
    int shockTime = 0;
    float shockFactor = 1;
    int holdTime = 0;
    bool inRiver = false;
    int riverRow = 0;
    int riverCol = 0;
    float riverFactor = 1;
    int effectFrame = 0;
    int sparkTime = 0;
    int sparkFrame = 0;
};
