#pragma once

#include <cstdint>
#include <vector>

#include "vh/base/Types.h"
#include "vh/base/Value.h"
#include "vh/scene/Node.h"

namespace vh {

// An emitter of short-lived particles in gravity mode, set up from a particle dictionary (the usual
// emitter keys: "maxParticles", "duration" (-1 = forever), "emissionRate" (default maxParticles /
// particleLifespan), "particleLifespan", "angle" (degrees, counter-clockwise from the right), "speed",
// "gravityx/y", "radialAcceleration", "tangentialAcceleration", "sourcePositionVariancex/y",
// "startParticleSize", "finishParticleSize" (-1 = keep the start size), "startColor{Red,Green,Blue,Alpha}",
// "finishColor...", "rotationStart", "rotationEnd", each with its "...Variance"). Distances are node units.
//
// It runs on its own per-frame update while on stage, with the frame's time, so it keeps going while a
// game clock is paused. Its random draws come from a generator of its own, seeded from `random01()` when
// it is made, so a seeded run repeats. All particles are allocated when it is made; none per frame.
// Particles are emitted at the node's origin; by default (FREE) they stay where they were emitted when
// the node moves, GROUPED ones move with it, RELATIVE ones with its parent.
//
// The particles all systems hold at once are bounded by MAX_LIVE_PARTICLES (one scene runs at a time, so
// this is the running scene's bound): a system emits nothing while the bound is reached, so a damaged
// file asking for floods of particles in many emitters cannot slow a scene down without end.
class ParticleSystem : public Node {
  public:
    static constexpr float DURATION_INFINITY = -1.0f;
    // The game's emitters hold 60 each at most; this leaves room for fifty of them at once.
    static constexpr int MAX_LIVE_PARTICLES = 3000;

    ~ParticleSystem() override;
    // Live particles of every system together.
    static int getLiveParticlesInAll() { return sLiveInAll; }

    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Reads the emitter settings; false when "maxParticles" is not positive (or not a number). More than
    // 10000 particles is taken as damage: the emitter gets 10000 and a warning.
    virtual bool initWithDictionary(const ValueMap& dictionary);

    // Starts emitting again from the beginning of the duration. Particles already out live their lives
    // (FREE ones where they are), so a reused emitter leaves its last burst fading behind it.
    void resetSystem();
    // Stops emitting; particles already out live their lives.
    void stopSystem();
    // True while emitting.
    bool isActive() const { return _active; }
    // Live particles.
    int getParticleCount() const { return _count; }
    int getTotalParticles() const { return static_cast<int>(_particles.size()); }
    // When set, the node removes itself from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setPositionType(PositionType type) { _positionType = type; }

    // Seconds of emission after a reset (DURATION_INFINITY: until stopped).
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    // Particles per second.
    void setEmissionRate(float rate) { _emissionRate = rate; }
    // Colours of new particles at birth and at death, with their variances (0..1 per channel).
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    // Seconds a new particle lives, with its variance.
    void setLife(float seconds) { _life = seconds; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }

    // Advances emission and particles by `dt` seconds (the engine calls it every frame on stage); the
    // particles move and change colour only when the renderer draws them.
    void update(float dt) override;
    // Advances by `dt` seconds. When not `drawn` only what decides how many particles live is kept up
    // (births, lives, this system's random sequence), so a system that is drawn again later carries on
    // exactly as one that was drawn all along, except for the looks of the particles alive meanwhile.
    void advance(float dt, bool drawn);
    void onEnter() override;
    void onExit() override;

  protected:
    // One particle; positions in node units relative to where it was emitted.
    struct Particle {
        Vec2 position;
        Vec2 direction;  // node units per second
        Vec2 origin;     // the emission point in world (FREE) or parent (RELATIVE) space
        Color4F color;
        Color4F deltaColor;  // per second
        float size;
        float deltaSize;
        float rotation;  // degrees, clockwise
        float deltaRotation;
        float radialAccel;      // node units per second², away from the emission point
        float tangentialAccel;  // node units per second², counter-clockwise around it
    };

    ParticleSystem() = default;
    // Live particles are `_particles[0 .. _count)`.
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Maps a particle's `origin` to where that emission point is now in node space.
    AffineTransform getOriginToNodeTransform() const;
    // `additive` from the dictionary's blend functions (destination 1 = GL_ONE).
    bool isBlendAdditive() const { return _blendAdditive; }

  private:
    // Where a particle emitted now starts, in the space its `origin` is kept in.
    Vec2 emissionOrigin() const;
    void emitParticle(const Vec2& origin);
    // A particle's birth with only its life worked out; the generator moves on as if all of it had been.
    void emitUndrawnParticle();
    // The draws emitParticle takes from the generator.
    int drawsPerParticle() const;
    // Counts the particles' lives down, drops the dead and, when `drawn`, moves the others.
    void liveOn(float dt, bool drawn);
    // Moves, turns, resizes and recolours one live particle by `dt` seconds.
    void move(Particle& p, float dt) const;
    // Uniform in [-1, 1) from this system's own generator.
    float randomMinus1To1();

    // Every system's _count together, for MAX_LIVE_PARTICLES (main thread only).
    static int sLiveInAll;

    std::vector<Particle> _particles;  // preallocated to maxParticles
    // Each particle's time to live, seconds, beside `_particles` (same index): a system that is not
    // drawn counts down only these, a run of floats instead of a stride through whole particles.
    std::vector<float> _lives;
    int _count = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::FREE;
    float _elapsed = 0;      // seconds since the reset
    float _emitCounter = 0;  // seconds of emission not yet turned into particles
    uint32_t _randomState = 1;

    float _duration = DURATION_INFINITY;
    float _emissionRate = 0;
    float _life = 1, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;  // degrees, counter-clockwise
    float _speed = 0, _speedVar = 0;
    Vec2 _gravity;
    float _radialAccel = 0, _radialAccelVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    Vec2 _sourcePositionVar;
    float _startSize = 0, _startSizeVar = 0;
    float _endSize = 0, _endSizeVar = 0;  // _endSize -1: same as the start size
    Color4F _startColor, _startColorVar, _endColor, _endColorVar;
    float _startSpin = 0, _startSpinVar = 0;
    float _endSpin = 0, _endSpinVar = 0;
    bool _blendAdditive = false;
};

}  // namespace vh
