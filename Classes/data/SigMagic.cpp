/*
 * Creates an empty spell record and, on destruction, gives back the frame references held by its
 * three lists.
 */
#include "data/SigMagic.h"

#include "data/FrameRange.h"

SigMagic* SigMagic::create() {
    auto* record = new SigMagic();
    record->init();
    record->autorelease();
    return record;
}

bool SigMagic::init() {
    return true;
}

SigMagic::~SigMagic() {
    FrameRange::releaseAll(sectionFrames1);
    FrameRange::releaseAll(sectionFrames2);
    FrameRange::releaseAll(sectionFrames3);
}

// The counts are copies, so they go stale if a list changes after this call.
void SigMagic::countFrames() {
    sectionFrameNum1 = static_cast<int>(sectionFrames1.size());
    sectionFrameNum2 = static_cast<int>(sectionFrames2.size());
    sectionFrameNum3 = static_cast<int>(sectionFrames3.size());
}
