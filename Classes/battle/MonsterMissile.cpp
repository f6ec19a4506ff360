/*
 * Carries one thrown stone through flight and blast, with x alone telling the phase. Above
 * IMPACT_X update lets fly move the stone, exactly at IMPACT_X burst plays the blast frames, and x
 * = 0 ends it.
 */
#include "battle/MonsterMissile.h"

#include <cmath>

namespace {
// An arc's vertical speed falls by vx / ARC_FALL_MS units per ms in every ms.
constexpr float ARC_FALL_MS = 750;
}  // namespace

void MonsterMissile::reset(int flyFrames, int blastFrames) {
    x = y = 0;
    vx = vy = angle = 0;
    arc = false;
    time = 0;
    frameIndex = 0;
    flyFrameNum = flyFrames;
    blastFrameNum = blastFrames;
}

void MonsterMissile::launch(const Launch& how, float bodyX, float bodyY, float w, float h) {
    x = static_cast<float>(static_cast<int>(bodyX + how.startFractionW * w));
    y = static_cast<float>(static_cast<int>(bodyY + how.startFractionH * h));
    vx = how.vx;
    vy = how.vy;
    arc = how.arc;
    angle = std::atan(vy / vx);
    time = 0;
    frameIndex = 0;
}

bool MonsterMissile::update(int span) {
    if (x > IMPACT_X) {
        fly(span);
        if (x <= IMPACT_X) {
            // The exact value matters: update and isOut compare against IMPACT_X, so a stone left
            // at 97 would neither fly nor burst. Clearing time makes burst count from the impact.
            x = IMPACT_X;
            time = 0;
            return true;
        }
    } else if (x == IMPACT_X) {
        burst(span);
    }
    return false;
}

void MonsterMissile::fly(int span) {
    x = static_cast<float>(static_cast<int>(x - span * vx));
    if (arc) {
        y = static_cast<float>(static_cast<int>(y + span * vy));
        vy -= vx * span / ARC_FALL_MS;
    } else {
        y = static_cast<float>(static_cast<int>(y - span * vy));
    }
    angle = std::atan(vy / vx);
    time += span;
    frameIndex = flyFrameNum > 0 ? (time / FRAME_MS) % flyFrameNum : 0;
}

void MonsterMissile::burst(int span) {
    time += span;
    // With 4 flight frames, 170 ms after the impact gives 170 / 80 + 4 = frame 6.
    frameIndex = time / FRAME_MS + flyFrameNum;
    if (frameIndex >= flyFrameNum + blastFrameNum) {
        x = 0;
    }
}
