/*
 * Keeps two independent process-wide flags, unsynchronised, so switching play off leaves the
 * spell-picking choice as it was.
 */
#include "platform/Autoplay.h"

bool Autoplay::mEnabled = false;
bool Autoplay::mPicksSpells = false;

void Autoplay::setEnabled(bool enabled) {
    mEnabled = enabled;
}

bool Autoplay::isEnabled() {
    return mEnabled;
}

void Autoplay::setPicksSpells(bool picks) {
    mPicksSpells = picks;
}

bool Autoplay::picksSpells() {
    return mPicksSpells;
}
