/*
 * Turns the progress of an interval action into an index in the animation's frame list and puts
 * that frame on the sprite. A start resets the index last shown and may retain the sprite's
 * current frame, updates touch the sprite only when the index changes, and a stop puts the
 * retained frame back.
 */
#include "vh/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "vh/action/Animation.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"

namespace vh {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        return nullptr;
    }
    auto* animate = new Animate();
    // The duration is fixed here, so frames added to the animation later share the same total
    // time.
    animate->initWithDuration(animation->getDuration());
    animate->_animation = animation;
    animation->retain();
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    if (_originalFrame) {
        _originalFrame->release();
    }
    _animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _shown = -1;
    // A frame still held from an earlier start is released, so that starting again does not leak
    // it.
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && _animation->getRestoreOriginalFrame() && sprite->getSpriteFrame()) {
        _originalFrame = sprite->getSpriteFrame();
        _originalFrame->retain();
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (_originalFrame) {
        if (sprite) {
            sprite->setSpriteFrame(_originalFrame);
        }
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) {
        return;
    }
    const auto count = static_cast<int>(frames.size());
    const float loops = static_cast<float>(std::max(1u, _animation->getLoops()));
    float progress = t * loops;
    // Within a loop; the very end of the last loop shows the last frame.
    progress = t >= 1.0f ? 1.0f : progress - std::floor(progress);
    // With 4 frames and 2 loops, t = 0.625 is 0.25 into the second loop, index 1; at t = 1 the
    // product is 4 and is held to 3.
    const int index = std::min(static_cast<int>(progress * count), count - 1);
    if (index != _shown) {
        _shown = index;
        sprite->setSpriteFrame(frames[index]);
    }
}

}  // namespace vh
