#pragma once

#include <vector>

#include "bot/BattleView.h"
#include "vh/base/Types.h"
#include "vh/scene/Node.h"

// The battle's built-in player, for tests, demos and balance runs. While Autoplay is on it plays with
// one finger, only with touches sent through the engine's event dispatcher like a player's, reading
// only what a player sees, through BattleView (monsters, cells, the HUD's slots and the wall's mana):
//
// - Spells first: at most one spell every SPELL_GAP_MS of game time. It looks at the slots left to
//   right and takes the first whose spell both the wall's mana and its shown mana can pay and that has
//   a target. A targeted spell (falling stone, lightning, the twines) aims at the densest group: the
//   monster with the most monsters within the spell's radius of it (ties: the one nearest the wall),
//   taken only if that group holds MIN_GROUP monsters, or any when the mana is full. A cell spell
//   (brambles, stone wall, the mushrooms, lava, swamp) goes on the free cell just in front of the
//   monster nearest the wall, once that monster walks into the CELL_REACH_COLUMNS grid columns nearest
//   the wall: a monster held by a cell further right stands past the screen's edge, where no arrow
//   reaches it, and the battle would never end. The cast is a gesture over three frames: the finger
//   lifts off the bow and touches the slot, drags to the target, lifts there.
// - Otherwise the bow: it holds the touch on the live monster nearest the wall, leading its walk: it
//   aims where the monster's centre will be when an arrow from the bow gets there, judging the
//   monster's speed from how far it moved in the last frame.
//
// It lifts the finger when no monster is there to shoot, when Autoplay goes off or when the battle is
// over (a spell gesture then ends on its slot, which casts nothing). It waits while the battle is paused.
// Before the battle, while the spell-selection window waits, it taps the window's start button (touch
// down one frame, up the next) and so plays with the spells the save store holds. While Autoplay picks
// spells it first fills the free slots: it taps, once each, the unequipped card on screen with the
// lowest mana cost (ties: the lower kind), until the slots are full or no such card is left. It runs on its
// own frame update, independent of the battle's order.
class AutoPlayer : public vh::Node {
  public:
    // Game time between two spell gestures, ms.
    static constexpr int SPELL_GAP_MS = 1000;
    // Monsters a targeted spell's group must hold while the mana is not full.
    static constexpr int MIN_GROUP = 2;
    // The grid columns, from the wall, in which a cell spell is placed.
    static constexpr int CELL_REACH_COLUMNS = 6;

    // A player seeing the battle through `view` (a plain link, must outlive it); null on failure. A view
    // that cannot cast (BattleView::canCast) leaves it only shooting.
    static AutoPlayer* create(const BattleView* view);
    bool init(const BattleView* view);
    // Every engine frame: presses start while the battle waits, else goes on with a spell gesture, starts
    // one, or moves, holds or lifts the touch.
    void update(float dt) override;

    // The live monster nearest the wall that an arrow can still reach into `target`; false when there is
    // none.
    bool chooseTarget(BattleView::MonsterSight& target) const;
    // Where to aim at `target`, moving left at `speed` design units per second: its centre when an
    // arrow leaving the bow now reaches it.
    vh::Vec2 leadPoint(const BattleView::MonsterSight& target, float speed) const;

    // A spell the player would cast now: the slot (0..4) and where the finger lifts; false when no
    // equipped spell has both the mana and a target.
    bool planSpell(int& slot, vh::Vec2& target);
    // The centre of the densest group for a spell of `radius` design units (see the class comment) and
    // the number of monsters in it; 0 when no monster is on the field.
    int densestGroup(float radius, vh::Vec2& centre);
    // The middle of the free cell just in front of `monster`; false when that is off the grid or taken.
    bool cellInFront(const BattleView::MonsterSight& monster, vh::Vec2& point) const;

    // Spell gestures finished on a target in this battle (the finger lifted there, so the spell was cast).
    int getSpellsCast() const { return spellsCast; }

  private:
    enum class Gesture { NONE, ON_SLOT, AIMED };

    AutoPlayer() = default;
    float observedSpeed(const BattleView::MonsterSight& target);
    void hold(const vh::Vec2& point);
    void lift();
    bool pressStart();
    bool pickSpell();
    void startSpell(int slot, const vh::Vec2& target);
    void continueSpell();

    const BattleView* view = nullptr;  // plain link
    int spellsCast = 0;
    std::vector<vh::Vec2> fieldPoints;  // scratch of densestGroup, kept so a frame allocates nothing
    bool cardPressed = false;
    vh::Vec2 cardPoint;
    int triedCards = 0;         // bit k: the card of spell kind k was tapped once already
    bool startPressed = false;  // the finger is down on the start button
    bool holding = false;
    vh::Vec2 touchPoint;
    const void* lastTarget = nullptr;  // a MonsterSight id, only compared
    float lastTargetX = 0;
    Gesture gesture = Gesture::NONE;
    vh::Vec2 spellSlotPoint;  // design units
    vh::Vec2 spellTarget;
    int nextSpellAt = 0;  // game time, ms
};
