/*
 * Fetches a spell kind's icon and text keys from its table row.
 */
#include "data/SpellLook.h"

#include "data/SpellTable.h"

const SpellLook& SpellLook::of(SpellKind kind) {
    return spellRowOf(kind).look;
}
