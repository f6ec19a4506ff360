#pragma once

#include "data/SpellKind.h"
#include "vh/base/Types.h"

// What the built-in battle players see of the battle: the monsters on the field, the bow, the HUD's spell
// slots, the wall's mana, the cell grid, the spell-selection window, its start button and the aim mark.
// Only what a player sees on screen; they act through touches and keys sent to the engine, never through
// it. The battle implements it over its own objects (BattleBotView); a test may hand a player its own.
// Points are design units; a "screen point" is where a touch lands to hit the thing.
class BattleView {
  public:
    // A monster as a player sees it in one frame.
    struct MonsterSight {
        const void* id = nullptr;  // the same monster from frame to frame; only compared, never read
        vh::Vec2 position;         // its node's position, the point spells mark it by
        vh::Rect body;             // its hit rectangle
        vh::Vec2 centre;           // the middle of its body, where an arrow aims
        float walkX = 0;           // how far along its walk it stands (it walks left)
    };
    // One of the HUD's spell slots.
    struct SlotSight {
        SpellKind kind = SpellKind::NONE;  // NONE: an empty slot
        int cost = 0;                      // mana
        vh::Vec2 point;                    // screen point of the slot's button
    };
    // A spell's card in the selection window.
    struct CardSight {
        bool equipped = false;    // already in a slot
        int cost = 0;             // mana
        vh::Vec2 point;           // screen point of the card's middle
        bool takesTouch = false;  // a touch at `point` lands on the card (false while scrolled off)
    };
    // The cell grid: `rows` rows of cells from `left` rightwards.
    struct GridSight {
        float left = 0;  // its left edge, in front of the wall
        int rows = 0;
    };

    virtual ~BattleView() = default;

    // The monsters of the battle in the order they came, on the field or not: indexes 0 .. count-1.
    virtual int getMonsterCount() const = 0;
    // Monster `index` into `sight`; false when it is not on the field (waiting at the edge or dying).
    virtual bool seeMonster(int index, MonsterSight& sight) const = 0;
    // Where arrows leave the bow, and their speed in design units per second.
    virtual vh::Vec2 getBowPoint() const = 0;
    virtual float getArrowSpeed() const = 0;

    // True when the HUD, the wall and the grid are there, so spells can be cast.
    virtual bool canCast() const = 0;
    // The HUD's spell slots, left to right.
    virtual int getSlotCount() const = 0;
    virtual SlotSight seeSlot(int slot) const = 0;
    // The mana a spell can pay now: the HUD arms a slot against the shown mana, the wall pays from the
    // real one, so the lower of the two.
    virtual int getMana() const = 0;
    virtual bool isManaFull() const = 0;
    // The leftmost x a spell's aim is kept at.
    virtual float getMinAimX() const = 0;
    // The cell grid; a grid of 0 rows when there is none.
    virtual GridSight seeGrid() const = 0;
    // True when a cell at `point` already holds a spell.
    virtual bool isCellTaken(const vh::Vec2& point) const = 0;

    // True while the spell-selection window shows.
    virtual bool isSelectionShown() const = 0;
    // The card of spell `kind` into `card`; false when the window has none.
    virtual bool seeCard(SpellKind kind, CardSight& card) const = 0;
    // The screen point of the selection's start button; false when it is not shown.
    virtual bool seeStartButton(vh::Vec2& point) const = 0;
    // Where the aim mark the keys steer stands.
    virtual vh::Vec2 getAimMark() const = 0;
};
