/*
 * Copies a monster's state into its child sprites: body, life bar, overlays and missile. The state
 * is only read, except that a spark whose pictures have run out is stopped here. The sprites are
 * children of the monster's node, so points kept in group space have the monster's position
 * subtracted before use.
 */
#include <algorithm>
#include <numbers>

#include "battle/Monster.h"
#include "vh/scene/Sprite.h"

// Monster: pushing the state into the sprites.

namespace {

constexpr float LIFE_BAR_FADE_MS = 500;
// A monster inside an aimed spell's ring glows warm, so the player sees whom the spell will reach.
const vh::Color3B MARKED_TINT(255, 150, 110);

// Clamping comes first because converting an out-of-range float to a byte is undefined. The
// fraction is cut off: 0.5 gives 127.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255);
}

}  // namespace

void Monster::drawControl() {
    drawBody();
    drawLifeBar();
    drawOverlays();
    drawMissile();
}

// An index outside the list, or a null entry, leaves the sprite's current picture in place, so
// callers may pass an empty list.
void Monster::showFrame(vh::Sprite* sprite, const std::vector<vh::SpriteFrame*>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[index] != nullptr) {
        sprite->setSpriteFrame(list[index]);
    }
}

void Monster::drawBody() {
    if (status == Status::DYING) {
        // The body darkens and fades out over the death fade.
        const uint8_t a = toByte(fadeAlpha);
        body->setColor(vh::Color3B(a, a, a));
        body->setOpacity(a);
    } else {
        body->setColor(selected ? MARKED_TINT : vh::Color3B::WHITE);
        body->setOpacity(255);
    }
    // A waiting monster gets no new picture, but the lines above have already restored its tint
    // and opacity, which a death fade may have left dark.
    if (status == Status::WAITING) {
        return;
    }
    showFrame(body, frames, frameIndex);
    // Body and still picture replace each other while the monster is held. Dying ends the swap, so
    // the death frames show on the body.
    const bool showStill = still != nullptr && effects.isHeld() && status != Status::DYING;
    body->setVisible(!showStill);
    if (still != nullptr) {
        still->setVisible(showStill);
        still->setColor(selected ? MARKED_TINT : vh::Color3B::WHITE);
    }
}

void Monster::drawLifeBar() {
    const bool shown = lifeBarTime > 0 && life > 0;
    lifeBarFrame->setVisible(shown);
    lifeBar->setVisible(shown);
    if (!shown) {
        return;
    }
    // Full for the first half of its time, then fading out.
    const uint8_t a = toByte(std::min(1.0f, static_cast<float>(lifeBarTime) / LIFE_BAR_FADE_MS));
    for (vh::Sprite* part : {lifeBarFrame, lifeBar}) {
        part->setColor(vh::Color3B(a, a, a));
        part->setOpacity(a);
    }
    // Both operands are cast because integer division would give 0 for any life below the maximum;
    // 30 of 120 gives 0.25.
    lifeBar->setScaleX(static_cast<float>(life) / static_cast<float>(maxLife));
}

void Monster::drawOverlays() {
    const bool burnShown = effects.showsBurn() && isOnField() && isOrdinary() && !effects.isHeld();
    burnOverlay->setVisible(burnShown);
    if (burnShown) {
        showFrame(burnOverlay, burnFrames, effects.getEffectFrame());
    }

    // The spark's timer can outlast its pictures. With 8 of them, 640 ms after the hit the frame
    // is 8, past the end, and the spark is stopped.
    if (effects.isSparkRunning() && effects.getSparkFrame() < static_cast<int>(hitFrames.size())) {
        showFrame(sparkOverlay, hitFrames, effects.getSparkFrame());
        sparkOverlay->setPosition(hitPoint.x - monsterX, hitPoint.y - monsterY);
        sparkOverlay->setVisible(true);
    } else {
        if (effects.isSparkRunning()) {
            effects.stopSpark();
        }
        sparkOverlay->setVisible(false);
    }

    const bool shockShown = effects.isShocked() && isOnField() && !shockFrames.empty();
    shockOverlay->setVisible(shockShown);
    if (shockShown) {
        const int lastShockFrame = static_cast<int>(shockFrames.size()) - 1;
        // A burn running beside the shock sets the shared frame to 0..5, so with 4 shock pictures
        // frame 5 is shown as 3.
        showFrame(shockOverlay, shockFrames, std::min(effects.getEffectFrame(), lastShockFrame));
    }
}

void Monster::drawMissile() {
    if (missileSprite == nullptr) {
        return;
    }
    missileSprite->setVisible(missile.isOut());
    if (!missile.isOut()) {
        return;
    }
    showFrame(missileSprite, missileFrames, missile.getFrameIndex());
    missileSprite->setPosition(missile.getX() - monsterX, missile.getY() - monsterY);
    // Converts radians to degrees: pi / 2 becomes 90.
    missileSprite->setRotation(missile.isInFlight() ? missile.getAngle() * 180 / std::numbers::pi_v<float>
                                                    : 0);
}
