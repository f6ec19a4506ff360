#pragma once

#include "vh/base/Types.h"
#include "vh/scene/Layer.h"

namespace vh {
class ParticleSystemQuad;
}

// One short burst of trail particles behind a flying arrow, coloured by the arrow kind it was created
// for. It emits for EMISSION_SECONDS and its particles then fade out where they are. It runs on the
// engine's frame, not on the game clock, so a trail finishes even while the battle is paused.
// Pooled by TrackBeginEffectGroup and reused through reset.
class TrackBeginEffect : public vh::Layer {
  public:
    static constexpr float EMISSION_SECONDS = 0.04f;
    static constexpr float PARTICLE_SCALE = 0.5f;

    // A burst at `position` (design units) for arrow `kind` 0..5; null when the particle description
    // "game_item.plist" is not loaded.
    static TrackBeginEffect* create(const vh::Vec2& position, int kind);
    // Builds the particle system in the kind's colour, then reset; false without a particle description.
    bool init(const vh::Vec2& position, int kind);
    // Restarts the emission at `position`; the colour stays that of the kind given at creation.
    void reset(const vh::Vec2& position, int kind);
    // Restarts a system that has no live particles left; called by the group every engine frame.
    void update(float dt) override;
    // True while the burst is still emitting.
    bool isActive() const;

    // The start colour of a kind's trail (kinds outside 0..5 get kind 0's).
    static vh::Color4F startColorOf(int kind);

  private:
    TrackBeginEffect() = default;

    vh::ParticleSystemQuad* particles = nullptr;  // plain link; a child of this layer
};
