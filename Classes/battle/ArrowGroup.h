#pragma once

#include <vector>

#include "vh/scene/Layer.h"

class Arrow;
class TrackBeginEffectGroup;

// The pool of arrows of a battle. The bow launches arrows through shoot; every running frame the group
// moves the arrows in flight, returns those that left the screen to the free list and leaves a trail
// burst behind each one. At every battle start it derives the research bonuses of the shared parameters
// (critical chance, multi-shot damage, knock-back, slowing), the arrow damage and the volley size.
// Arrows are created on demand and never destroyed during a battle.
class ArrowGroup : public vh::Layer {
  public:
    static constexpr int MAX_ARROW_COUNT = 5;

    // A pool leaving its trails in `trails` (plain link, must outlive the group); null on failure.
    static ArrowGroup* create(TrackBeginEffectGroup* trails);
    bool init(TrackBeginEffectGroup* trails);
    // Battle start: research bonuses and damage from the current levels; the next update empties the
    // active list.
    void reset();
    // Sets Param's research bonuses and the volley size from the research levels.
    void arrowSkillInit();
    // Launches one arrow of the equipped kind at `angle` (degrees, clockwise) from the bow, through add.
    void shoot(float angle);
    // Puts an arrow in flight with the current damage: the first free arrow reset, or a new child
    // (nothing when its image is missing).
    void add(float angle);
    // The arrows in flight, in launch order. This is the live list: removeArrow shifts the later
    // entries down by one, so a walk by index that removes entry j goes on with the arrow now at j.
    const std::vector<Arrow*>& getArrowList() const { return activeArrows; }
    // Hides the arrow at `index` of the live list and returns it to the pool; out of range is ignored.
    void removeArrow(int index);
    // Every running frame: moves each arrow once, frees those gone and adds their trail bursts.
    void update(float dt) override;

    // Arrows per shot, 1..5.
    int getArrowCount() const { return arrowCount; }
    // Arrows waiting in the pool.
    const std::vector<Arrow*>& getFreeArrows() const { return freeArrows; }

    ~ArrowGroup() override;

  private:
    ArrowGroup() = default;

    std::vector<Arrow*> activeArrows;  // each retained; children of this layer
    std::vector<Arrow*> freeArrows;    // each retained; hidden children of this layer
    int arrowCount = 1;
    int damage = 0;
    bool clearPending = false;
    TrackBeginEffectGroup* trailGroup = nullptr;  // plain link
};
