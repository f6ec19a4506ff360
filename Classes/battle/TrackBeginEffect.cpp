/*
 * Configures one particle system at creation and afterwards only restarts it. init loads the
 * description, overrides its scale, duration and colours, attaches it and calls reset, which moves
 * it and begins the burst. A driver then calls update each frame and reads isActive to learn when
 * the emission is over.
 */
#include "battle/TrackBeginEffect.h"

#include <array>

#include "core/ParticleManager.h"
#include "vh/particle/ParticleSystemQuad.h"

namespace {
constexpr const char* PARTICLE_FILE = "game_item.plist";

// Start colours of the trail by arrow kind, 0..255 per channel.
constexpr std::array<vh::Color3B, 6> KIND_COLORS{{
    {254, 254, 255},
    {64, 239, 237},
    {251, 250, 115},
    {20, 246, 51},
    {63, 230, 230},
    {35, 159, 191},
}};
constexpr vh::Color4F NO_VARIANCE(0, 0, 0, 0);
constexpr vh::Color4F TRANSPARENT_BLACK(0, 0, 0, 0);
}  // namespace

vh::Color4F TrackBeginEffect::startColorOf(int kind) {
    const bool known = kind >= 0 && kind < static_cast<int>(KIND_COLORS.size());
    // An unknown kind reads entry 0 instead of running past the table. Kind 3 gives 20, 246, 51,
    // so about 0.08, 0.96, 0.2.
    const vh::Color3B& c = KIND_COLORS[known ? kind : 0];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

TrackBeginEffect* TrackBeginEffect::create(const vh::Vec2& position, int kind) {
    auto* effect = new TrackBeginEffect();
    if (!effect->init(position, kind)) {
        // Not auto-released yet, so this is the sole reference and a plain delete is enough.
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool TrackBeginEffect::init(const vh::Vec2& position, int kind) {
    if (!Layer::init()) {
        return false;
    }
    particles = ParticleManager::getInstance()->createParticles(PARTICLE_FILE);
    if (particles == nullptr) {
        return false;
    }
    particles->setScale(PARTICLE_SCALE);
    particles->setDuration(EMISSION_SECONDS);
    // The system must stay attached after a burst, because reset reuses it through a plain
    // pointer.
    particles->setAutoRemoveOnFinish(false);
    particles->setStartColor(startColorOf(kind));
    particles->setStartColorVar(NO_VARIANCE);
    particles->setEndColor(TRANSPARENT_BLACK);
    particles->setEndColorVar(NO_VARIANCE);
    addChild(particles);
    // Comes last, since reset uses particles without a null check.
    reset(position, kind);
    return true;
}

void TrackBeginEffect::reset(const vh::Vec2& position, int) {
    particles->resetSystem();
    particles->setPosition(position);
}

void TrackBeginEffect::update(float) {
    if (particles->getParticleCount() == 0) {
        particles->stopSystem();
        particles->resetSystem();
    }
}

bool TrackBeginEffect::isActive() const {
    return particles->isActive();
}
