#pragma once

#include <vector>

#include "vh/base/Types.h"
#include "vh/scene/Layer.h"

class TrackBeginEffect;

// The pool of shot-trail bursts of a battle. Arrows add one burst per frame at their position; a burst
// goes back to the free list as soon as its emission ends and is reused by the next add. The group
// runs on its own engine-frame update, independent of the battle's update order and of the game clock.
class TrackBeginEffectGroup : public vh::Layer {
  public:
    // An empty pool; null on failure.
    static TrackBeginEffectGroup* create();
    // Schedules the group's own per-frame update; true.
    bool init() override;
    // Starts a burst at `position` (design units) for arrow `kind`, reusing a free one when there is one.
    void add(const vh::Vec2& position, int kind);
    // Moves the active burst at `index` to the free list; an index out of range is ignored.
    void removeTrack(int index);
    // Asks the next update to return every active burst to the free list.
    void reset();
    // Every engine frame: advances the active bursts and frees those whose emission has ended.
    void update(float dt) override;

    const std::vector<TrackBeginEffect*>& getActiveTrails() const { return activeTrails; }
    const std::vector<TrackBeginEffect*>& getFreeTrails() const { return freeTrails; }

    ~TrackBeginEffectGroup() override;

  private:
    TrackBeginEffectGroup() = default;

    std::vector<TrackBeginEffect*> activeTrails;  // each retained; children of this layer
    std::vector<TrackBeginEffect*> freeTrails;    // each retained; children of this layer
    bool clearPending = false;
};
