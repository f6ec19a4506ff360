#pragma once

#include <vector>

#include "data/SpellKind.h"
#include "vh/scene/Layer.h"

class BattleEvents;
class MagicUnit;
class MonsterGroup;
namespace vh {
class Sprite;
}

// The battle's spell manager. While the player aims a spell it shows the range ring at the aiming point
// and marks the monsters inside it; a targeted spell (falling stone, lightning, the two twines) released
// on the battlefield becomes one or more strikes by the spell's upgrade level, each a MagicUnit with its
// own point and start delay. It owns the running units, ordered by height (highest first, equal heights
// in order of arrival), and a pool of idle units reused first-in, first-out: 20 at start, growing to the
// most ever running at once, never shrinking during a battle. Every unit is a child of this layer and in
// exactly one of the two lists. Cell spells use only the ring from here.
//
// The HUD's touch handlers only set requests (cancel, clear the marks); the monster marks change only
// inside update, which the battle scene calls while the battle runs, so requests made while it is paused
// wait until it runs again. Positions are screen units in the monster group's space.
class MagicGroup : public vh::Layer {
  public:
    static constexpr int INITIAL_UNITS = 20;

    // A manager marking and striking the monsters of `monsterGroup` and shaking the screen through
    // `events` (plain links that must outlive it; `events` may be null), with its ring hidden and 20
    // idle units. Null when the ring or the units cannot be made.
    static MagicGroup* create(MonsterGroup* monsterGroup, BattleEvents* events);
    bool init(MonsterGroup* monsterGroup, BattleEvents* events);
    // Battle start: every running unit ends and returns to the pool, the ring is cancelled (at the next
    // update) and no clearing of marks is pending.
    void reset();

    // Aiming starts: the ring is shown at (x, y) with `radius` design units (the spell's effectRadius).
    void showMagicRange(float x, float y, int radius);
    // Moves the ring's centre to (x, y) while it is shown; otherwise nothing.
    void updateMagicRange(float x, float y);
    bool isShowMagicRange() const { return showRange; }
    // Hiding the ring this way (a cell spell's release) leaves the monster marks as they are.
    void setShowMagicRange(bool shown) { showRange = shown; }
    // Requests, served by the next update: cancel the aiming (clear the marks if the ring was shown and
    // hide it); clear the marks.
    void cancelMagic() { cancelRequested = true; }
    void unselectMons() { unselectRequested = true; }

    // Casts `kind` at the ring's centre.
    void castMagic(SpellKind kind);
    // Casts `kind` at (x, y): while the ring is shown, a targeted spell starts its strikes by its upgrade
    // level, then the ring hides and the marks are cleared at the next update. With the ring hidden
    // nothing is cast.
    void castMagic(SpellKind kind, float x, float y);
    // Starts one strike (see MagicUnit::magicInit), reusing the first idle unit or making a new one.
    void addMagic(SpellKind kind, int damage, int duration, float x, float y, int delay, bool sound);
    // Inserts `unit` into the running list before the first unit lower on screen than it.
    void addSequenceMagic(MagicUnit* unit);

    // Every running frame: the drawing state, the pending requests, the marks under the ring, then every
    // running unit once; finished units go to the pool.
    void update(float dt) override;
    // Ring shown or hidden; running units placed and shown, idle units hidden.
    void drawControl();
    // The deferred work of update.
    void cancelMagicInMainThread();
    void unselectMonsInMainThread();
    void updateMagicRangeInMainThread(float x, float y);

    // Running units, highest first (plain links valid while the layer lives; for the state dump: each
    // unit's getKind, getSection, getX, getY).
    const std::vector<MagicUnit*>& getActiveUnits() const { return activeUnits; }
    const std::vector<MagicUnit*>& getIdleUnits() const { return idleUnits; }
    vh::Sprite* getRangeRing() const { return rangeRing; }
    float getRangeX() const { return rangeX; }
    float getRangeY() const { return rangeY; }
    // Ring radius, screen units.
    int getRangeRadius() const { return rangeRadius; }
    bool isCancelRequested() const { return cancelRequested; }
    bool isUnselectRequested() const { return unselectRequested; }

    ~MagicGroup() override;

  private:
    MagicGroup() = default;
    void startStrikes(SpellKind kind, int damage, int duration, float x, float y, int level);
    void setUnitDepth(MagicUnit* unit);

    bool showRange = false;
    bool cancelRequested = false;
    vh::Sprite* rangeRing = nullptr;       // plain link; child of this layer
    MonsterGroup* monsterGroup = nullptr;  // plain link
    int rangeRadius = 0;                   // screen units
    std::vector<MagicUnit*> activeUnits;   // each retained; children of this layer
    std::vector<MagicUnit*> idleUnits;     // each retained; hidden children of this layer
    float rangeX = 0;                      // screen units
    float rangeY = 0;
    bool unselectRequested = false;
    BattleEvents* events = nullptr;  // plain link; handed to every unit
};
