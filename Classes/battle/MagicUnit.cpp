/*
 * Runs one spell strike as a small state machine over a start delay, a section number and the ms
 * spent in that section. magicInit resets all of that state, loads the kind's frames and, for a
 * twine, catches its monster straight away. From then on update draws the state left by the
 * previous update, counts down the delay or advances the kind's section, and finally checks the
 * twine's hold. Section 0 is the finished state, which the owner reads through isShowMagic before
 * it may start the unit again.
 */
#include "battle/MagicUnit.h"

#include <algorithm>

#include "battle/BattleEvents.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/VisRect.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"

namespace {

constexpr float SCREEN_TOP = 768;         // reference units: a falling stone enters here
constexpr float STONE_FALL_PER_S = 1000;  // reference units per second, downwards
constexpr float LIGHTNING_RAISE = 145;    // screen units: the bolt image hangs above its point
constexpr float STONE_ROTATION = -45;     // degrees: the stone flies down and to the right
constexpr float IMPACT_SCALE = 1.5f;
constexpr int IMPACT_FADE_MS = 1000;    // the impact darkens and fades over this
constexpr int LIGHTNING_HIT_FRAME = 1;  // the bolt hurts once past this frame (at 160 ms)
constexpr int TWINE_GRIP_FRAME = 2;     // the vine grips its monster again on this frame
constexpr int UNCAUGHT_HOLD_MS = 1000;
constexpr float UNCAUGHT_SCALE = 0.5f;
constexpr float CAUGHT_EXTRA_SCALE = 0.2f;  // the vine is a little wider than the monster it holds
// Screen shakes of the impacts: frames, design units.
constexpr int STONE_SHAKE_FRAMES = 5;
constexpr int STONE_SHAKE_AMPLITUDE = 10;
constexpr int LIGHTNING_SHAKE_FRAMES = 2;
constexpr int LIGHTNING_SHAKE_AMPLITUDE = 5;

// Converting a negative float to uint8_t is undefined in C++, and the fade goes below zero for an
// impact still drawn after IMPACT_FADE_MS, so the value is clamped first.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

MagicUnit* MagicUnit::create(SpellKind kind, int damage, int duration, float x, float y, int delay,
                             MonsterGroup* monsterGroup, BattleEvents* events, bool sound) {
    auto* unit = new MagicUnit();
    // Node::init is named in full because this class's own init hides it. A unit that fails is
    // deleted directly, as it has not been handed to the autorelease pool yet.
    if (!unit->Node::init() ||
        !unit->init(kind, damage, duration, x, y, delay, monsterGroup, events, sound)) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

bool MagicUnit::init(SpellKind spellKind, int hitDamage, int effectMs, float x, float y, int startDelay,
                     MonsterGroup* group, BattleEvents* battle, bool withSound) {
    monsterGroup = group;
    events = battle;
    // Set before magicInit, since placeAtStart reads it for a falling stone. Later restarts
    // through magicInit keep this value and both links.
    topY = VisRect::getSceneY(SCREEN_TOP);
    return magicInit(spellKind, hitDamage, effectMs, x, y, startDelay, withSound) != nullptr;
}

MagicUnit* MagicUnit::magicInit(SpellKind spellKind, int hitDamage, int effectMs, float x, float y,
                                int startDelay, bool withSound) {
    // A reused unit carries only the sprites made below.
    removeAllChildren();
    // The old sprites were children that have just been removed, so the links are cleared. If the
    // start fails below, drawControl sees the null sprite1 and draws nothing.
    sprite1 = sprite2 = nullptr;
    kind = spellKind;
    sound = withSound;
    delay = startDelay;
    damage = hitDamage;
    duration = effectMs;
    targetX = x;
    targetY = y;
    elapsed = 0;
    section = 1;
    effectPending = true;
    frameIndex = 0;
    caughtMonster = nullptr;
    holdTime = 0;

    const SigMagic* record = MagicData::getInstance()->loadFrames(kind);
    if (record == nullptr) {
        vh::logError("MAGIC: no data for spell kind %d", toInt(kind));
        // Section 1 was set above, so each failing path puts it back to 0; otherwise the unit
        // would count as running with nothing to play.
        section = 0;
        return nullptr;
    }
    frames1 = record->sectionFrames1;
    frameNum1 = record->sectionFrameNum1;
    frames2 = record->sectionFrames2;
    frameNum2 = record->sectionFrameNum2;
    sprite1 = makeSprite(frames1);
    sprite2 = frames2.empty() ? nullptr : makeSprite(frames2);
    // frameNum1 must be at least 1 because the stone's flight takes a remainder by it. A second
    // sprite is required only when the record has frames for a second section.
    if (sprite1 == nullptr || frameNum1 < 1 || (!frames2.empty() && sprite2 == nullptr)) {
        vh::logError("MAGIC: frames of spell kind %d missing", toInt(kind));
        section = 0;
        return nullptr;
    }
    // Must be known before catchMonster, which searches within it. The fraction is cut off, so
    // 96.8 becomes 96.
    radius = static_cast<int>(VisRect::genSceneLength(static_cast<float>(record->effectRadius)));
    placeAtStart();
    if (isTwine()) {
        catchMonster();
    }
    return this;
}

vh::Sprite* MagicUnit::makeSprite(const std::vector<vh::SpriteFrame*>& frames) {
    vh::Sprite* sprite = frames.empty() ? nullptr : vh::Sprite::createWithSpriteFrame(frames.front());
    if (sprite != nullptr) {
        // Hidden until drawControl first shows it, so a strike still waiting out its delay is not
        // seen.
        sprite->setVisible(false);
        addChild(sprite);
    }
    return sprite;
}

// The stone starts as far left of the target as the target lies below the top edge. With topY 768
// and a target of (600, 300) it starts at (132, 768), 468 units away on both axes.
void MagicUnit::placeAtStart() {
    // A strike without damage (the pool's blank units) simply sits on its point.
    posX = targetX;
    posY = targetY;
    if (damage <= 0) {
        return;
    }
    if (is(SpellKind::FALLING_STONE)) {
        // Up and to the left along a 45-degree line, so the flight ends on the target.
        posX = targetX - topY + targetY;
        posY = topY;
    } else if (is(SpellKind::LIGHTNING)) {
        // Only the drawn position is raised; updateLightning passes the target point itself to
        // magicEffect, so the area hurt stays on the ground point.
        posY = targetY + LIGHTNING_RAISE;
    }
}

void MagicUnit::catchMonster() {
    caughtMonster = twinemMonster(targetX, targetY, static_cast<float>(radius));
    if (caughtMonster == nullptr) {
        holdTime = UNCAUGHT_HOLD_MS;
        sprite1->setScale(UNCAUGHT_SCALE);
        return;
    }
    holdTime = duration;
    // Child positions are relative to the unit, which sits on the target point. With the target at
    // (500, 300) and the monster's centre at (520, 290), the vine is placed at (20, -10).
    sprite1->setPosition(
        vh::Vec2(caughtMonster->getCenterX() - targetX, caughtMonster->getCenterY() - targetY));
    const float spriteWidth = sprite1->getContentSize().width;
    if (spriteWidth > 0) {
        // A monster 90 wide and an image 100 wide give 0.9 + 0.2 = 1.1. The check above keeps an
        // empty image from dividing by zero.
        sprite1->setScale(caughtMonster->getRect().size.width / spriteWidth + CAUGHT_EXTRA_SCALE);
    }
}

bool MagicUnit::isPresent(const Monster* monster) {
    const auto status = static_cast<Monster::Status>(monster->getStatus());
    return status != Monster::Status::DYING && status != Monster::Status::WAITING;
}

// Time beyond the end of the old section is dropped, not carried over.
void MagicUnit::nextSection() {
    ++section;
    elapsed = 0;
    frameIndex = 0;
}

Monster* MagicUnit::twinemMonster(float x, float y, float r) {
    if (monsterGroup == nullptr) {
        return nullptr;
    }
    for (Monster* monster : monsterGroup->getMonList()) {
        // The search takes the first match in the list, not the nearest, and a centre exactly at
        // distance r is outside.
        if (isPresent(monster) && Game::distance(monster->getCenterX(), monster->getCenterY(), x, y) < r) {
            monster->beHit(damage, Monster::HIT_SPELL);
            // Integer division gives whole seconds: 2500 ms becomes 2, and anything under 1000 ms
            // becomes 0.
            monster->specialEffect(kind, damage, duration / 1000);
            return monster;
        }
    }
    return nullptr;
}

void MagicUnit::magicEffect(float x, float y, float r) {
    // The callers come here on every update of the hitting phase, so this flag is what keeps the
    // damage to one hit per monster.
    if (!effectPending) {
        return;
    }
    if (monsterGroup != nullptr) {
        // The list changes only in the monster group's own update, so hits that kill do not disturb it.
        for (Monster* monster : monsterGroup->getMonList()) {
            if (isPresent(monster) &&
                Game::distance(monster->getCenterX(), monster->getCenterY(), x, y) < r) {
                monster->beHit(damage, Monster::HIT_SPELL);
                monster->specialEffect(kind, damage, duration / 1000);
            }
        }
    }
    // Cleared even when no monster was in range, so one that walks in later during the animation
    // is not hurt. The shake below likewise does not depend on a hit.
    effectPending = false;
    if (events == nullptr) {
        return;
    }
    if (is(SpellKind::FALLING_STONE)) {
        // The battle scene overwrites its current shake with these values, so strikes landing
        // close together restart the shake instead of adding to it.
        events->setShakeDuration(STONE_SHAKE_FRAMES, STONE_SHAKE_AMPLITUDE);
    } else if (is(SpellKind::LIGHTNING)) {
        events->setShakeDuration(LIGHTNING_SHAKE_FRAMES, LIGHTNING_SHAKE_AMPLITUDE);
    }
}

void MagicUnit::playSound(GAME_RES_SOUND_ID id) const {
    if (sound) {
        Game::getSoundManager()->playSound(id);
    }
}

void MagicUnit::update(float) {
    const int span = Game::getLastSpanTime();
    drawControl();
    // Zero still counts as waiting, so a strike without delay spends its first update in
    // waitDelay, where its start sound is played, and its animation clock starts on the next one.
    if (delay >= 0) {
        waitDelay(span);
    } else {
        elapsed += span;
        switch (kind) {
            case SpellKind::FALLING_STONE:
                updateFallingStone(span);
                break;
            case SpellKind::LIGHTNING:
                updateLightning();
                break;
            case SpellKind::GREEN_TWINE:
            case SpellKind::BLUE_TWINE:
                updateTwine();
                break;
            case SpellKind::NONE:
            case SpellKind::BRAMBLES:
            case SpellKind::EXPLODING_MUSHROOM:
            case SpellKind::LAVA:
            case SpellKind::SWAMP:
            case SpellKind::LAVA_MUSHROOM:
            case SpellKind::STONE_WALL:
                // Cell spells are no strikes: such a unit has nothing to play and ends at once.
                section = 0;
                break;
        }
    }
    // Called during the start delay too, so a twine's hold time is already running then: a 3000 ms
    // hold with a 300 ms delay has about 2700 ms left when the vine begins to grow.
    holdTwine(span);
}

void MagicUnit::waitDelay(int span) {
    delay -= span;
    if (delay > 0) {
        return;
    }
    // Negative marks the strike started, so a delay that runs out exactly on 0 starts once, not twice.
    delay = std::min(delay, -1);
    playSound(is(SpellKind::FALLING_STONE) ? SOUND_FIRE_1 : SOUND_LIGHTNING_1);
}

void MagicUnit::updateFallingStone(int span) {
    if (section == 1) {
        posX += static_cast<float>(span);  // one screen unit per ms
        posY -= VisRect::getSceneY(STONE_FALL_PER_S) * static_cast<float>(span) / 1000;
        // The flight animation loops until the stone lands: with 4 frames, 400 ms gives 5 % 4 =
        // frame 1.
        frameIndex = (elapsed / FRAME_MS) % frameNum1;
        // Either axis reaching the target ends the flight, as the two speeds can differ with the
        // screen scale. The position is then set to the target, so an overshoot does not shift the
        // impact area.
        if (posX >= targetX || posY <= targetY) {
            playSound(SOUND_FIRE_2);
            nextSection();
            posX = targetX;
            posY = targetY;
        }
    }
    // Deliberately not an else: the update that lands the stone also applies the impact, with
    // elapsed back at 0.
    if (section == 2) {
        magicEffect(posX, posY, static_cast<float>(radius));
        frameIndex = elapsed / FRAME_MS;
        if (frameIndex > frameNum2 - 1) {
            section = 0;
            elapsed = 0;
        }
    }
}

void MagicUnit::updateLightning() {
    frameIndex = elapsed / FRAME_MS;
    // Tested with greater-than and before the end check, so a long frame that jumps past the hit
    // frame, or past the whole animation, still delivers the hit.
    if (frameIndex > LIGHTNING_HIT_FRAME) {
        magicEffect(targetX, targetY, static_cast<float>(radius));
    }
    if (frameIndex > frameNum1 - 1) {
        section = 0;
    }
}

void MagicUnit::updateTwine() {
    if (section == 1) {
        frameIndex = elapsed / FRAME_MS;
        // True from 160 to 239 ms, so each update within that window applies the effect again.
        if (frameIndex == TWINE_GRIP_FRAME && caughtMonster != nullptr) {
            caughtMonster->specialEffect(kind, damage, duration / 1000);
        }
        if (frameIndex > frameNum1 - 1) {
            // Grown: stays on its last frame while it holds a monster, else shrinks back at once.
            frameIndex = frameNum1 - 1;
            if (caughtMonster == nullptr) {
                nextSection();
            }
        }
    } else if (section == 2) {
        // The growth played backwards.
        frameIndex = frameNum1 - 1 - elapsed / FRAME_MS;
        // With 10 frames the index runs from 9 at 0 ms down to 0 at 720 ms; at 800 ms it becomes
        // -1 and the strike ends.
        if (frameIndex < 0) {
            frameIndex = 0;
            section = 0;
            if (caughtMonster != nullptr) {
                // A duration of 0 seconds lets the monster go.
                caughtMonster->specialEffect(kind, damage, 0);
            }
        }
    }
}

void MagicUnit::holdTwine(int span) {
    if (!isTwine() || caughtMonster == nullptr) {
        return;
    }
    // The hold ends when its time runs out or the monster starts dying, whichever comes first.
    if (holdTime > 0 && caughtMonster->getStatus() != static_cast<int>(Monster::Status::DYING)) {
        holdTime -= span;
    } else if (section == 1) {
        // Reached only from section 1. Without that condition the shrinking would restart on every
        // update once the hold is over.
        nextSection();
        holdTime = 0;
    }
}

void MagicUnit::finish() {
    // A twine that has already finished released its monster at the end of updateTwine, so it is
    // not released a second time here.
    if (section != 0 && isTwine() && caughtMonster != nullptr) {
        caughtMonster->specialEffect(kind, damage, 0);
    }
    section = 0;
    caughtMonster = nullptr;
}

void MagicUnit::drawControl() {
    if (delay > 0 || sprite1 == nullptr) {
        return;
    }
    switch (kind) {
        case SpellKind::FALLING_STONE:
            drawFallingStone();
            break;
        case SpellKind::LIGHTNING:
            sprite1->setVisible(section == 1);
            if (section == 1) {
                showFrame(sprite1, frames1, frameIndex);
            }
            break;
        case SpellKind::GREEN_TWINE:
        case SpellKind::BLUE_TWINE:
            sprite1->setVisible(true);
            showFrame(sprite1, frames1, frameIndex);
            break;
        case SpellKind::NONE:
        case SpellKind::BRAMBLES:
        case SpellKind::EXPLODING_MUSHROOM:
        case SpellKind::LAVA:
        case SpellKind::SWAMP:
        case SpellKind::LAVA_MUSHROOM:
        case SpellKind::STONE_WALL:
            break;
    }
}

void MagicUnit::drawFallingStone() {
    sprite1->setVisible(section == 1);
    if (section == 1) {
        sprite1->setRotation(STONE_ROTATION);
        showFrame(sprite1, frames1, frameIndex);
    }
    if (sprite2 == nullptr) {
        return;
    }
    sprite2->setVisible(section == 2);
    if (section == 2) {
        showFrame(sprite2, frames2, frameIndex);
        sprite2->setScale(IMPACT_SCALE);
        // Colour and opacity fall together: at 500 ms both are 127. An impact of 9 frames ends at
        // 720 ms, so it disappears before the fade reaches zero.
        const float left = static_cast<float>(IMPACT_FADE_MS - elapsed);
        const uint8_t c = toByte(left * 255 / IMPACT_FADE_MS);
        const uint8_t o = toByte(left / IMPACT_FADE_MS * 255);
        sprite2->setColor(vh::Color3B(c, c, c));
        sprite2->setOpacity(o);
    }
}

void MagicUnit::showFrame(vh::Sprite* sprite, const std::vector<vh::SpriteFrame*>& frames, int index) {
    // An index outside the list or a null frame leaves the previous image in place. The index is
    // bounded by the record's frame count, which is a separate number from the size of this list.
    if (index >= 0 && index < static_cast<int>(frames.size()) && frames[index] != nullptr) {
        sprite->setSpriteFrame(frames[index]);
    }
}
