/*
 * A thin layer over its MarkPool: calls pass straight through, with the layer handed over when
 * marks are reserved or started, and update drives their ageing.
 */
#include "battle/CoinEffect.h"

namespace {
constexpr float BIG_SCALE = 2;
constexpr float NORMAL_SCALE = 1;
}  // namespace

CoinEffect* CoinEffect::create() {
    auto* effect = new CoinEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CoinEffect::init() {
    return Layer::init();
}

void CoinEffect::reset() {}

void CoinEffect::reservePool(int count) {
    marks.reserve(this, count, 0, 0, 0);
}

void CoinEffect::add(float x, float y, int amount, bool big) {
    CoinUnit* unit = marks.start(this, x, y, amount);
    if (unit != nullptr) {
        // Set on each start, as a reused mark could still carry the other scale.
        unit->setScale(big ? BIG_SCALE : NORMAL_SCALE);
    }
}

void CoinEffect::update(float dt) {
    marks.update(dt);
}

void CoinEffect::removeCritical(int index) {
    marks.retire(index);
}
