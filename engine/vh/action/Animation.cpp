/*
 * Builds a list of retained sprite frames and derives the total play time from its size, the delay
 * and the loops.
 */
#include "vh/action/Animation.h"

#include "vh/scene/SpriteFrame.h"

namespace vh {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    animation->autorelease();
    return animation;
}

Animation::~Animation() {
    // Balances the retain made for each entry when it was added; nulls never enter the list.
    for (SpriteFrame* frame : _frames) {
        frame->release();
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        frame->retain();
        _frames.push_back(frame);
    }
}

float Animation::getDuration() const {
    // 4 frames of 0.1 s looped twice give 0.8 s; no frames or no loops give 0.
    return _delayPerUnit * static_cast<float>(_frames.size()) * static_cast<float>(_loops);
}

}  // namespace vh
