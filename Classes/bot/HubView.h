#pragma once

#include "data/SpellKind.h"

namespace vh {
class Node;
}

// What the built-in players see of the research hub: the arrow panels and their list, the spells tab,
// its cells and the selected spell's detail, and the buttons out. The hub implements it. Nodes are plain
// links owned by the hub, null where the hub shows no such thing.
class HubView {
  public:
    // An arrow kind's panel.
    struct ArrowSight {
        bool locked = true;
        int level = 0;
        int cost = 0;                         // gold for the next level
        const vh::Node* buyButton = nullptr;  // the unlock button at level 0, else the upgrade button
    };
    // The spell the detail shows.
    struct SpellSight {
        SpellKind kind = SpellKind::NONE;
        int storedLevel = 0;
        int price = 0;                        // magic stones for the next level; 0: none on sale
        const vh::Node* buyButton = nullptr;  // the detail's upgrade button
    };

    virtual ~HubView() = default;
    // The arrow kinds 0 .. count-1 and kind `kind`'s panel into `arrow`; false when there is none.
    virtual int getArrowKindCount() const = 0;
    virtual bool seeArrow(int kind, ArrowSight& arrow) const = 0;
    // The list the arrow panels scroll in.
    virtual const vh::Node* getArrowList() const = 0;
    // The spells tab's button, spell `kind`'s cell on it and the selected spell's detail.
    virtual const vh::Node* getSpellTab() const = 0;
    virtual const vh::Node* getSpellCell(SpellKind kind) const = 0;
    virtual SpellSight seeSelectedSpell() const = 0;
    // The back button (to the title) and the continue button (on to the battle).
    virtual const vh::Node* getBackButton() const = 0;
    virtual const vh::Node* getContinueButton() const = 0;
};
