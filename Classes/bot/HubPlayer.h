#pragma once

#include <vector>

#include "bot/Finger.h"
#include "bot/HubView.h"
#include "data/SpellKind.h"
#include "vh/base/Types.h"
#include "vh/scene/Node.h"

// The built-in player's upgrade policy in the research hub, for balance runs. While Autoplay is on it
// spends gold the way a player would, only with touches sent through the engine's event dispatcher on
// the buttons it sees, and reads only what the hub shows through HubView (gold, each arrow panel's level
// and price):
//
// Keep the arrow kind with the best damage per gold. Of the unlocked arrow kinds below the top level
// whose next level the gold can pay and whose next level grants at least the damage (strength) level
// the player has now, it buys the one with the most strength gained per gold (ties: the cheaper, then
// the lower kind), one level at a time (touch down one frame, up the next), until no such level is left.
// A panel scrolled out of the list's view is brought into it first with a drag across the list (the
// finger moves, rests so the list does not glide on, and lifts), at most MAX_DRAGS drags a purchase.
// Then raise the spells it casts, with magic stones: it opens the spells tab and, for each spell in the
// battle slots (the save store's magicbtn1_type .. magicbtn5_type), lowest level first, selects its cell
// and taps the upgrade button while the stones pay the next level. It never asks for a purchase.
// With Autoplay's shopping off it buys nothing and is done at once.
class HubPlayer : public vh::Node {
  public:
    // Drags tried to bring one panel into view before the policy gives up on the arrows.
    static constexpr int MAX_DRAGS = 4;

    // A player buying in the hub it sees through `hub` (plain link; must outlive it); null on failure.
    static HubPlayer* create(const HubView* hub);
    bool init(const HubView* hub);
    void update(float dt) override;

    // The arrow kind the policy buys next, on screen or not; -1 when there is none.
    int chooseArrow() const;
    // True when `kind`'s buy button (unlock or upgrade) shows inside the list's view; its centre in point.
    bool buyButtonInView(int kind, vh::Vec2& point) const;
    // Levels bought so far (arrow and spell levels).
    int getBought() const { return bought; }
    // True once nothing is left to buy and the last touch has had its effect: the hub may be left.
    bool isDone() const;

  private:
    enum class Step { ARROWS, SPELL_TAB, SPELL_CELL, SPELL_BUY, DONE };

    HubPlayer() = default;
    // The button that buys `kind`'s next level: the unlock button at level 0, else the upgrade button.
    const vh::Node* buyButton(int kind) const;
    void stepArrows();
    void stepSpells();
    // Queues a drag across the arrow list that scrolls `button`'s centre towards the list's middle.
    void dragListTowards(const vh::Vec2& button);
    // The spell kinds in the battle slots, lowest level first (ties: the lower kind).
    static std::vector<SpellKind> castSpells();

    const HubView* hub = nullptr;  // plain link
    Step step = Step::ARROWS;
    std::vector<SpellKind> spells;  // the kinds to raise
    size_t spellIndex = 0;
    Finger finger;
    int dragsLeft = MAX_DRAGS;  // for the purchase at hand
    int bought = 0;
};
