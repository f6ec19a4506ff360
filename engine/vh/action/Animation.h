#pragma once

#include <vector>

#include "vh/base/Ref.h"

namespace vh {

class SpriteFrame;

// A list of sprite frames shown one after another, each for `delayPerUnit` seconds, `loops` times.
// The frames are retained. Played on a sprite by `Animate`.
class Animation : public Ref {
  public:
    // Null frames are skipped. Auto-released.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.0f, unsigned int loops = 1);
    ~Animation() override;

    // Appends `frame` (retained); null is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return _frames; }
    // Seconds each frame is shown.
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    void setLoops(unsigned int loops) { _loops = loops; }
    unsigned int getLoops() const { return _loops; }
    // When set, the sprite gets its frame from before the animation back once the animation stops.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    // Seconds for all loops.
    float getDuration() const;

  private:
    Animation() = default;

    std::vector<SpriteFrame*> _frames;  // retained
    float _delayPerUnit = 0.0f;         // seconds
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace vh
