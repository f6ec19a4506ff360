/*
 * A single picture driven by a countdown, life: update ages the mark and moves its stored
 * position, and DarwControl then sets the visibility and reports whether time is left. reset
 * rewinds the same object for another run.
 */
#include "battle/CriticalUnit.h"

#include "core/ASprite.h"
#include "core/Game.h"
#include "core/Language.h"
#include "vh/scene/Sprite.h"

namespace {
constexpr const char* CRITICAL_IMAGE = "critical_hit.png";
constexpr float CRITICAL_SCALE = 0.6f;
constexpr float DRIFT_WIDTHS_PER_SECOND = 0.5f;
// The rise per frame is picture width x life x span / RISE_DIVISOR (ms, ms).
constexpr float RISE_DIVISOR = 1000.0f * 200.0f;
}  // namespace

CriticalUnit* CriticalUnit::create(float x, float y) {
    auto* unit = new CriticalUnit();
    if (!unit->init(x, y)) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

bool CriticalUnit::init(float x, float y) {
    if (!Node::init()) {
        return false;
    }
    // "critical_hitcn.png" in Chinese.
    criticalSprite = ASprite::create(Language::localizedImageName(CRITICAL_IMAGE));
    if (criticalSprite == nullptr) {
        return false;
    }
    criticalSprite->setScale(CRITICAL_SCALE);
    addChild(criticalSprite);
    reset(x, y);
    return true;
}

void CriticalUnit::reset(float x, float y) {
    localX = x;
    localY = y;
    life = LIFE_MS;
    criticalSprite->setVisible(false);
}

void CriticalUnit::update(float) {
    const int span = Game::getLastSpanTime();
    const float width = criticalSprite->getContentSize().width;
    life -= span;
    localX += width * (span / 1000.0f) * DRIFT_WIDTHS_PER_SECOND;
    localY += width * life * span / RISE_DIVISOR;
}

bool CriticalUnit::DarwControl() {
    criticalSprite->setVisible(life > 0);
    return life > 0;
}

bool CriticalUnit::isPictureShown() const {
    return criticalSprite->isVisible();
}
