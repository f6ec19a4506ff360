/*
 * Simulates an emitter of short-lived particles whose settings come from a dictionary.
 * initWithDictionary sizes two parallel arrays once, and advance then does the per-frame work: it
 * turns elapsed time into births, lets liveOn age the particles and drop the dead, and takes a
 * finished emitter off its parent if asked to. A birth has a full form and an undrawn form, and
 * both must move the random generator on by the same number of draws. The systems share one total
 * of live particles, so each birth, death and destruction has to be booked there as well as in the
 * system's own count.
 */
#include "vh/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "vh/base/Log.h"
#include "vh/base/NumberCast.h"
#include "vh/platform/Random.h"
#include "vh/render/Renderer.h"
#include "vh/scene/Director.h"

namespace vh {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// GL_ONE as a blend destination: the emitter adds light instead of covering.
constexpr int kBlendOne = 1;
// Park-Miller minimal standard generator (the constants of std::minstd_rand).
constexpr uint32_t kRandomModulus = 2147483647u;
constexpr uint32_t kRandomMultiplier = 48271u;

// The generator's multiplier raised to `steps`, modulo its modulus: one multiplication by it moves the
// sequence on by `steps` draws.
constexpr uint32_t multiplierPower(int steps) {
    uint64_t power = 1;
    for (int i = 0; i < steps; ++i) {
        // Both factors are below 2^31, so the product fits 64 bits before it is reduced. Two steps
        // give 48271 * 48271 = 2330089441, which reduces to 182605794.
        power = power * kRandomMultiplier % kRandomModulus;
    }
    return static_cast<uint32_t>(power);
}
// Particles one emitter may hold: the game's largest emitter uses 60, so a description asking for more
// than this is damaged; it gets this many and a warning rather than gigabytes of particles.
constexpr int kMaxParticles = 10000;

float number(const ValueMap& dictionary, const char* key, float fallback = 0) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? fallback : found->second.asFloat();
}

// A channel missing from the dictionary reads as 0, alpha included, so a start colour given
// without its alpha is fully transparent.
Color4F colour(const ValueMap& dictionary, const std::string& prefix) {
    return Color4F(
        number(dictionary, (prefix + "Red").c_str()), number(dictionary, (prefix + "Green").c_str()),
        number(dictionary, (prefix + "Blue").c_str()), number(dictionary, (prefix + "Alpha").c_str()));
}

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

int ParticleSystem::sLiveInAll = 0;

ParticleSystem::~ParticleSystem() {
    // Particles still alive leave the shared total with their system; otherwise they would take up
    // room under MAX_LIVE_PARTICLES for good.
    sLiveInAll -= _count;
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary) {
    if (!Node::init()) {
        return false;
    }
    const auto found = dictionary.find("maxParticles");
    // A missing key counts as 0 and so is refused below like any other value under 1.
    const double requested = found == dictionary.end() ? 0.0 : found->second.asDouble();
    if (!(requested >= 1)) {  // also refuses NaN
        logError("PARTICLE: maxParticles must be positive (%g)", requested);
        return false;
    }
    const int maxParticles = toIntInRange(requested, 1, kMaxParticles, kMaxParticles);
    if (requested > kMaxParticles) {
        logWarn("PARTICLE: maxParticles %g is more than %d; using %d", requested, kMaxParticles,
                kMaxParticles);
    }
    // Index i means the same particle in both arrays. Neither is resized after this, and their
    // size is the capacity that advance checks before each birth.
    _particles.resize(static_cast<size_t>(maxParticles));
    _lives.resize(static_cast<size_t>(maxParticles));
    _duration = number(dictionary, "duration", DURATION_INFINITY);
    _life = number(dictionary, "particleLifespan", 1);
    _lifeVar = number(dictionary, "particleLifespanVariance");
    // The default rate fills the emitter in one lifespan: 60 particles living 1.5 seconds give 40
    // per second. It needs _life, so the lifespan must be read first.
    _emissionRate = number(dictionary, "emissionRate", _life > 0 ? maxParticles / _life : maxParticles);
    _angle = number(dictionary, "angle");
    _angleVar = number(dictionary, "angleVariance");
    _speed = number(dictionary, "speed");
    _speedVar = number(dictionary, "speedVariance");
    _gravity = Vec2(number(dictionary, "gravityx"), number(dictionary, "gravityy"));
    _radialAccel = number(dictionary, "radialAcceleration");
    _radialAccelVar = number(dictionary, "radialAccelVariance");
    _tangentialAccel = number(dictionary, "tangentialAcceleration");
    _tangentialAccelVar = number(dictionary, "tangentialAccelVariance");
    _sourcePositionVar =
        Vec2(number(dictionary, "sourcePositionVariancex"), number(dictionary, "sourcePositionVariancey"));
    _startSize = number(dictionary, "startParticleSize");
    _startSizeVar = number(dictionary, "startParticleSizeVariance");
    // Without the key the end size is the mean start size, not each particle's own; only a
    // negative value makes a particle keep the size it was born with.
    _endSize = number(dictionary, "finishParticleSize", _startSize);
    _endSizeVar = number(dictionary, "finishParticleSizeVariance");
    _startColor = colour(dictionary, "startColor");
    _startColorVar = colour(dictionary, "startColorVariance");
    _endColor = colour(dictionary, "finishColor");
    _endColorVar = colour(dictionary, "finishColorVariance");
    _startSpin = number(dictionary, "rotationStart");
    _startSpinVar = number(dictionary, "rotationStartVariance");
    _endSpin = number(dictionary, "rotationEnd");
    _endSpinVar = number(dictionary, "rotationEndVariance");
    _blendAdditive = toIntSaturated(number(dictionary, "blendFuncDestination")) == kBlendOne;
    // One draw of the shared source per emitter: the emitter's own sequence then never mixes with the
    // game's, yet a seeded run repeats.
    _randomState = 1u + static_cast<uint32_t>(random01() * static_cast<float>(kRandomModulus - 2));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    resetSystem();
    return true;
}

float ParticleSystem::randomMinus1To1() {
    // The state must stay within 1 and the modulus minus 1: zero would yield zero for ever. The
    // seed starts at 1 or more, and multiplying modulo a prime never reaches zero from there.
    _randomState =
        static_cast<uint32_t>((static_cast<uint64_t>(_randomState) * kRandomMultiplier) % kRandomModulus);
    // State 1 maps to -1, and a state halfway through the range, 1073741824, maps to 0.
    return static_cast<float>(_randomState - 1) / static_cast<float>(kRandomModulus - 1) * 2.0f - 1.0f;
}

// The generator is not rewound, so a restarted emitter goes on with new random values instead of
// repeating its first burst.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    // Time saved up towards the next particle is dropped, so it cannot cause an early birth after
    // a later reset.
    _emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Off stage the particles neither age nor die, yet they still count in the shared total until
    // the node returns or is destroyed.
    unscheduleUpdate();
    Node::onExit();
}

// This undoes the choice of space made in emissionOrigin, so the two switches must agree. For a
// RELATIVE particle born with the node at (100, 0), and the node since moved to (130, 0) without
// turning or scaling, the origin maps to (-30, 0): the particle stays put while the node leaves
// it.
AffineTransform ParticleSystem::getOriginToNodeTransform() const {
    switch (_positionType) {
        case PositionType::FREE:
            return getWorldToNodeTransform();
        case PositionType::RELATIVE:
            return getNodeToParentTransform().getInverse();
        case PositionType::GROUPED:
            return AffineTransform::IDENTITY;  // origins are all zero
    }
    return AffineTransform::IDENTITY;
}

// Live particles keep the origin they were born with, so the position type has to be settled
// before the first birth.
Vec2 ParticleSystem::emissionOrigin() const {
    switch (_positionType) {
        case PositionType::FREE:
            return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE:
            return getNodeToParentTransform().apply(Vec2::ZERO);
        case PositionType::GROUPED:
            return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

// This must change together with emitParticle: one draw more or less there, and drawn and undrawn
// runs part ways.
int ParticleSystem::drawsPerParticle() const {
    // Life, position x and y, angle, speed, start and end colour (four each), start size, end size
    // (unless it follows the start size), radial and tangential acceleration, start and end spin.
    return _endSize < 0 ? 18 : 19;
}

void ParticleSystem::emitUndrawnParticle() {
    // The life takes one real draw, so 17 or 18 are left to skip.
    static constexpr uint32_t kRestOf18 = multiplierPower(17);
    static constexpr uint32_t kRestOf19 = multiplierPower(18);
    // The slot in _particles keeps its old contents; only the life is valid for a particle born
    // undrawn.
    _lives[static_cast<size_t>(_count++)] = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    const uint64_t rest = drawsPerParticle() == 18 ? kRestOf18 : kRestOf19;
    _randomState = static_cast<uint32_t>(static_cast<uint64_t>(_randomState) * rest % kRandomModulus);
}

void ParticleSystem::emitParticle(const Vec2& origin) {
    // Life must be the first draw, as in emitUndrawnParticle, so that both forms give a particle
    // the same lifetime. A variance larger than the life can go below zero, hence the floor.
    const float timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    _lives[static_cast<size_t>(_count)] = timeToLive;
    Particle& p = _particles[static_cast<size_t>(_count++)];
    p.position = Vec2(_sourcePositionVar.x * randomMinus1To1(), _sourcePositionVar.y * randomMinus1To1());
    p.origin = origin;
    const float angle = (_angle + _angleVar * randomMinus1To1()) * kDegreesToRadians;
    const float speed = _speed + _speedVar * randomMinus1To1();
    // An angle of 90 degrees at speed 100 gives about (0, 100), straight up.
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;

    const Color4F start(clampUnit(_startColor.r + _startColorVar.r * randomMinus1To1()),
                        clampUnit(_startColor.g + _startColorVar.g * randomMinus1To1()),
                        clampUnit(_startColor.b + _startColorVar.b * randomMinus1To1()),
                        clampUnit(_startColor.a + _startColorVar.a * randomMinus1To1()));
    const Color4F end(clampUnit(_endColor.r + _endColorVar.r * randomMinus1To1()),
                      clampUnit(_endColor.g + _endColorVar.g * randomMinus1To1()),
                      clampUnit(_endColor.b + _endColorVar.b * randomMinus1To1()),
                      clampUnit(_endColor.a + _endColorVar.a * randomMinus1To1()));
    // The changes per second below divide by the life, so a zero life is raised to a tiny one to
    // keep them finite.
    const float life = std::max(timeToLive, 1e-6f);
    p.color = start;
    // Red going from 1 to 0 over 2 seconds changes by -0.5 per second.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    p.size = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    // The negative case takes no draw, which is why drawsPerParticle tests the same condition.
    const float endSize = _endSize < 0 ? p.size : std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
    p.deltaSize = (endSize - p.size) / life;

    p.radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
    p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
    p.rotation = _startSpin + _startSpinVar * randomMinus1To1();
    p.deltaRotation = (_endSpin + _endSpinVar * randomMinus1To1() - p.rotation) / life;
}

void ParticleSystem::update(float dt) {
    const Renderer* renderer = Director::getInstance()->getRenderer();
    // With no renderer set, the particles are fully simulated, as if drawn.
    advance(dt, renderer == nullptr || renderer->buildsVertices());
}

void ParticleSystem::advance(float dt, bool drawn) {
    const int total = static_cast<int>(_particles.size());
    // The rate test also guards the division. At a rate of zero the duration does not run either.
    if (_active && _emissionRate > 0) {
        const float interval = 1.0f / _emissionRate;
        auto hasRoom = [this, total] { return _count < total && sLiveInAll < MAX_LIVE_PARTICLES; };
        // Time is saved up only while there is room; a full emitter would otherwise release a
        // sudden burst as soon as slots came free.
        if (hasRoom()) {
            _emitCounter += dt;
        }
        if (hasRoom() && _emitCounter >= interval) {
            // The node does not move during its own update: one conversion serves the whole burst.
            const Vec2 origin = drawn ? emissionOrigin() : Vec2::ZERO;
            // At 40 per second the interval is 0.025, so a step of 0.06 gives two particles and
            // carries 0.01 over. Room is checked again for each one, as every birth uses some up.
            while (hasRoom() && _emitCounter >= interval) {
                if (drawn) {
                    emitParticle(origin);
                } else {
                    emitUndrawnParticle();
                }
                ++sLiveInAll;
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _elapsed > _duration) {
            stopSystem();
        }
    }
    // Ageing follows emission, so newborns lose the whole step too, and one whose life is no
    // longer than `dt` is gone before it can be drawn.
    liveOn(dt, drawn);
    if (!_active && _count == 0 && _autoRemoveOnFinish && getParent()) {
        // This must stay the last step: the parent may hold the last reference, and the system may
        // be destroyed by the call.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::liveOn(float dt, bool drawn) {
    float* lives = _lives.data();
    int i = 0;
    while (i < _count) {
        lives[i] -= dt;
        if (lives[i] > 0) {
            if (drawn) {
                move(_particles[static_cast<size_t>(i)], dt);
            }
            ++i;
            continue;
        }
        // The last live particle takes its place and is counted down in the next turn. Undrawn, only its
        // life moves: looks that are not kept up need no keeping in order either.
        --_count;
        // With five alive and slot 1 dying, the count drops to 4 and slot 4 moves into slot 1. If
        // the dying one is itself the last, it is copied onto itself and the loop ends.
        lives[i] = lives[_count];
        if (drawn) {
            _particles[static_cast<size_t>(i)] = _particles[static_cast<size_t>(_count)];
        }
        --sLiveInAll;
    }
}

void ParticleSystem::move(Particle& p, float dt) const {
    if (p.radialAccel != 0 || p.tangentialAccel != 0) {
        const Vec2 radial = p.position.getNormalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        p.direction += (radial * p.radialAccel + tangential * p.tangentialAccel + _gravity) * dt;
    } else {
        // Both terms would be zero: the same sum without the square root.
        p.direction += _gravity * dt;
    }
    // The velocity is updated first, so the position already uses the new one.
    p.position += p.direction * dt;
    // liveOn moves only survivors, so the time applied stays below the particle's life and the
    // colour does not run past its end value, rounding aside.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace vh
