#pragma once

#include <vector>

#include "vh/base/Types.h"
#include "vh/scene/Node.h"

class Research;

// The built-in player's upgrade policy in the research hub, for balance runs. While Autoplay is on it
// spends gold the way a player would, only with touches sent through the engine's event dispatcher on
// the buttons it sees, and reads only what the hub shows (gold, each arrow panel's level and price):
//
// Keep the arrow kind with the best damage per gold. Of the unlocked arrow kinds below the top level
// whose next level the gold can pay and whose next level grants at least the damage (strength) level
// the player has now, it buys the one with the most strength gained per gold (ties: the cheaper, then
// the lower kind), one level at a time (touch down one frame, up the next), until no such level is left.
// A panel whose button is not on screen is passed over.
// Then raise the spells it casts, with magic stones: it opens the spells tab and, for each spell in the
// battle slots (the save store's magicbtn1_type .. magicbtn5_type), lowest level first, selects its cell
// and taps the upgrade button while the stones pay the next level. It never asks for a purchase.
class HubPlayer : public vh::Node {
  public:
    // A player buying in `hub` (plain link; must outlive it); null on failure.
    static HubPlayer* create(Research* hub);
    bool init(Research* hub);
    void update(float dt) override;

    // The arrow kind the policy buys next and its button's centre; -1 when there is none.
    int chooseArrow(vh::Vec2& point) const;
    // Levels bought so far.
    int getBought() const { return bought; }

  private:
    enum class Step { ARROWS, SPELL_TAB, SPELL_CELL, SPELL_BUY, DONE };

    HubPlayer() = default;
    void tap(const vh::Vec2& point);
    void stepSpells();
    // The spell kinds in the battle slots, lowest level first (ties: the lower kind).
    static std::vector<int> castSpells();

    Research* research = nullptr;  // plain link
    Step step = Step::ARROWS;
    std::vector<int> spells;  // kinds 1..10 to raise
    size_t spellIndex = 0;
    bool pressed = false;
    int idleFrames = 0;  // frames to wait after a purchase, so the panels show it first
    vh::Vec2 pressPoint;
    int bought = 0;
};
