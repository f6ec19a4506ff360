/*
 * Keeps one non-owning pointer; replacing it or passing null deletes nothing.
 */
#include "platform/BattleReplays.h"

BattleReplays* BattleReplays::mInstance = nullptr;

void BattleReplays::setInstance(BattleReplays* replays) {
    mInstance = replays;
}

BattleReplays* BattleReplays::getInstance() {
    return mInstance;
}
