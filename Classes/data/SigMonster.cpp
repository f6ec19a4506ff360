/*
 * Creates monster records and manages their frame references. The three setters and the destructor
 * share replace, which keeps one reference per filled slot.
 */
#include "data/SigMonster.h"

#include "data/FrameRange.h"
#include "vh/scene/SpriteFrame.h"

SigMonster* SigMonster::create() {
    auto* record = new SigMonster();
    record->autorelease();
    return record;
}

SigMonster::~SigMonster() {
    FrameRange::releaseAll(frames);
    FrameRange::releaseAll(missileFrames);
    replace(firstFrame, nullptr);
    replace(stillFrame, nullptr);
    replace(missileFrame, nullptr);
}

void SigMonster::setFirstFrame(vh::SpriteFrame* frame) {
    replace(firstFrame, frame);
}

void SigMonster::setStillFrame(vh::SpriteFrame* frame) {
    replace(stillFrame, frame);
}

void SigMonster::setMissileFrame(vh::SpriteFrame* frame) {
    replace(missileFrame, frame);
}

void SigMonster::replace(vh::SpriteFrame*& slot, vh::SpriteFrame* frame) {
    // Retaining before releasing keeps a frame alive when it is set again into the slot that holds
    // its last reference.
    if (frame) {
        frame->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = frame;
}
