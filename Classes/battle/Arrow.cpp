/*
 * Carries one arrow from the bow along a straight line until it passes an edge. The image is built
 * once in init, while reset restores the flight state and so serves both new and reused arrows.
 * Each update steps the position by the game clock, then moves the hit point with it. Leaving the
 * area only changes the status; taking the arrow out of play is left to its owner.
 */
#include "battle/Arrow.h"

#include <cmath>
#include <numbers>

#include "battle/BowPlace.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/VisRect.h"
#include "data/ArrowData.h"
#include "vh/scene/Sprite.h"

namespace {
constexpr float DESIGN_WIDTH = 1024;
constexpr float DESIGN_HEIGHT = 768;
constexpr float HEAD_FRACTION = 0.9f / 2;  // image widths from the position to the hit point
const vh::Vec2 IMAGE_ANCHOR(0.2f, 0.5f);

// Flight direction of a clockwise screen angle, as a mathematical unit vector.
vh::Vec2 direction(float degrees) {
    // The sign flip turns clockwise degrees into the mathematical sense: 30 gives about (0.87,
    // -0.5), right and down.
    const float r = -degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(r), std::sin(r)};
}
}  // namespace

Arrow* Arrow::create(float angle, int power, int kind) {
    auto* arrow = new Arrow();
    if (!arrow->init(angle, power, kind)) {
        // Plain delete is right here, as autorelease is only called once init has succeeded.
        delete arrow;
        return nullptr;
    }
    arrow->autorelease();
    return arrow;
}

bool Arrow::init(float angle, int power, int kind) {
    if (!Node::init()) {
        return false;
    }
    image = ASprite::create(ArrowData::getImageName(kind));
    if (image == nullptr) {
        return false;
    }
    image->setAnchorPoint(IMAGE_ANCHOR);
    addChild(image);
    // Must come after the image is set, because reset reads its width.
    reset(angle, power, kind);
    return true;
}

void Arrow::reset(float newAngle, int newPower, int kind) {
    boundWidth = DESIGN_WIDTH * VisRect::mScaleX;
    boundHeight = DESIGN_HEIGHT * VisRect::mScaleY;
    speed = SPEED;
    x = BowPlace::X;
    y = BowPlace::Y * VisRect::mScaleY;
    angle = newAngle;
    power = newPower;
    arrowKind = kind;
    status = Status::FLYING;
    type = HIT_TYPE;
    spriteWidth = image->getContentSize().width;
    // Without this a reused arrow would keep the hit point of its last flight until its first
    // update.
    placeHitPoint(direction(angle));
}

void Arrow::update(float) {
    // Milliseconds of game time, used instead of the engine's own frame time: a span of 16 at
    // angle 0 moves the arrow 1500 * 16 / 1000 = 24 units.
    const float span = static_cast<float>(Game::getLastSpanTime());
    const vh::Vec2 d = direction(angle);
    x += speed * d.x * span / 1000;
    y += speed * d.y * span / 1000;
    // Arrows always leave the bow towards the right, so the left edge needs no test.
    if (y > boundHeight || y < 0 || x > boundWidth) {
        status = Status::GONE;
    }
    placeHitPoint(d);
}

void Arrow::placeHitPoint(const vh::Vec2& d) {
    hitPoint = vh::Vec2(x + d.x * spriteWidth * HEAD_FRACTION, y + d.y * spriteWidth * HEAD_FRACTION);
}
