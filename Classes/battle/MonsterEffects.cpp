/*
 * Keeps the timers of a monster's effects and turns game time into overlay frames and burn damage.
 * Each update runs shock, then spark, then burn, and the burn writes the shared overlay frame
 * last, so its frame wins when both run. The hold has no countdown here: only a new call or a
 * clear changes it.
 */
#include "battle/MonsterEffects.h"

#include <algorithm>

namespace {
// A burn tick is armed on the overlay's first frame and lands on its sixth: one tick per 480 ms.
constexpr int BURN_LOOP_FRAMES = 6;
constexpr int BURN_TICK_FRAME = 5;
}  // namespace

void MonsterEffects::clear() {
    *this = MonsterEffects();
}

void MonsterEffects::burn(int ms, int tickDamage) {
    burnTime = ms;
    burnDamage = tickDamage;
}

void MonsterEffects::shock(int ms) {
    shockTime = ms;
}

void MonsterEffects::hold(int ms) {
    holdTime = ms;
}

bool MonsterEffects::enterRiver(float factor, int row, int col) {
    if (inRiver) {
        return false;
    }
    inRiver = true;
    riverRow = row;
    riverCol = col;
    riverFactor = factor;
    return true;
}

bool MonsterEffects::leaveRiver(int row, int col) {
    if (!inRiver || row != riverRow || col != riverCol) {
        return false;
    }
    inRiver = false;
    riverFactor = 1;
    return true;
}

void MonsterEffects::startSpark() {
    sparkTime = SPARK_MS;
    sparkFrame = 0;
}

void MonsterEffects::stopSpark() {
    sparkTime = 0;
    sparkFrame = 0;
}

std::optional<int> MonsterEffects::update(int span, int now, int shockFrameCount, bool canBurn) {
    if (shockTime > 0) {
        shockTime -= span;
        shockFactor = SHOCK_FACTOR;
        // The lower bound of 1 avoids a modulo by zero when there are no shock frames.
        effectFrame = (now / FRAME_MS) % std::max(1, shockFrameCount);
    } else {
        shockFactor = 1;
    }
    if (sparkTime > 0) {
        sparkTime -= span;
        sparkFrame = (SPARK_MS - sparkTime) / FRAME_MS;
    }
    return updateBurn(span, now, canBurn);
}

std::optional<int> MonsterEffects::updateBurn(int span, int now, bool canBurn) {
    if (!showsBurn()) {
        return std::nullopt;
    }
    effectFrame = (now / FRAME_MS) % BURN_LOOP_FRAMES;
    if (burnTime <= 0) {
        return std::nullopt;
    }
    burnTime -= span;
    if (effectFrame == 0) {
        burnTickArmed = true;
    }
    // Frame 5 lasts 80 ms and so can span several updates; disarming on the first keeps it to one
    // tick. A burn that starts at frame 3 unarmed passes frame 5 without damage and arms at the
    // next frame 0.
    if (effectFrame == BURN_TICK_FRAME && burnTickArmed && canBurn) {
        burnTickArmed = false;
        return burnDamage;
    }
    return std::nullopt;
}
