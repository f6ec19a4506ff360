/*
 * Hands its work to a MarkPool, passing itself as the layer when marks are reserved or started;
 * unlike the coin layer, it adjusts nothing on a mark after starting it.
 */
#include "battle/CriticalEffect.h"

CriticalEffect* CriticalEffect::create() {
    auto* effect = new CriticalEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CriticalEffect::init() {
    return Layer::init();
}

void CriticalEffect::reset() {}

void CriticalEffect::reservePool(int count) {
    marks.reserve(this, count, 0, 0);
}

void CriticalEffect::add(float x, float y) {
    marks.start(this, x, y);
}

void CriticalEffect::update(float dt) {
    marks.update(dt);
}

void CriticalEffect::removeCritical(int index) {
    marks.retire(index);
}
