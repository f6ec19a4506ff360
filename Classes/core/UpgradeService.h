#pragma once

#include "data/ItemLevel.h"

// The rules of a purchase in the research hub, in one place: what the next level of an arrow kind or a
// spell costs, what it grants and what it saves. The hub's panels show prices and ask; the tests and
// the built-in player see the same rules. ItemLevel and the save store are the truth; a purchase lands
// in the store in one batch with its payment (GameSaveManage::spendCurrency, the only writer of the
// currencies a purchase takes).
class UpgradeService {
  public:
    static constexpr int ARROW_MAX_LEVEL = 9;
    static constexpr int SPELL_MAX_STORED_LEVEL = ItemLevel::SPELL_MAX;  // shown as level 9

    enum class Outcome {
        BOUGHT,       // the level is saved and paid
        SHORT,        // not enough of the currency; nothing changed
        NOT_OFFERED,  // locked or at its top level; nothing changed
    };

    // Gold price of the next level of arrow kind `kind` (0..5) as the design table lists it for the
    // current level (the table has a price at the top level too, where nothing is offered); 0 for
    // another kind.
    static int arrowPrice(int kind);
    // Buys arrow kind `kind`'s next level with gold: raises it, equips the kind, makes its abilities the
    // six research skill levels, and at the top level unlocks the next kind.
    static Outcome buyArrowLevel(int kind);

    // Magic-stone price of `spell`'s next level; 0 for NONE.
    static int spellPrice(SpellKind spell);
    // Buys `spell`'s next level with magic stones.
    static Outcome buySpellLevel(SpellKind spell);
};
