/*
 * Creates a zero-filled record; a caller that keeps it must retain it.
 */
#include "data/SigMission.h"

SigMission* SigMission::create() {
    auto* record = new SigMission();
    record->autorelease();
    return record;
}
