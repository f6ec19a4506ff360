#include "battle/Bow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/ArrowGroup.h"
#include "battle/BowPlace.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "data/PlayerData.h"
#include "data/SkillData.h"
#include "vh/action/MoveTo.h"
#include "vh/action/Sequence.h"
#include "vh/scene/Sprite.h"

namespace {
constexpr float ARCHER_X = -20;
constexpr float ARCHER_Y = -10;  // design units before the y scale
constexpr const char* FIRST_ARCHER_FRAME = "play0.png";
const vh::Vec2 NOCK_ANCHOR(0.35f, 0.5f);
constexpr float NOCK_SCALE = 0.75f;

constexpr int RELOAD_SCALE = 10000;  // reload ms = RELOAD_SCALE / shooting speed

constexpr float RECOIL_SECONDS = 0.05f;  // each way
constexpr float DEG_TO_RAD = 0.017453292f;

// Offsets from the aim (degrees) of the arrows of a volley, by its size, in launch order.
constexpr std::array<std::array<float, 5>, 5> VOLLEY_OFFSETS{{
    {0},
    {1.5f, -1.5f},
    {3, 0, -3},
    {1.5f, -1.5f, 4.5f, -4.5f},
    {3, -3, 0, 6, -6},
}};

// Archer pictures: 0..3 aim down 0..6 degrees every 2, 4..31 down 9..90 every 3, 32..46 up 2..30
// every 2, 47..66 up 33..90 every 3.
constexpr int FIRST_DOWN_STEEP = 4;
constexpr int FIRST_UP = 32;
constexpr int FIRST_UP_STEEP = 47;
}  // namespace

Bow* Bow::create(ArrowGroup* arrows) {
    auto* bow = new Bow();
    if (!bow->init(arrows)) {
        delete bow;
        return nullptr;
    }
    bow->autorelease();
    return bow;
}

Bow::~Bow() {
    if (recoil != nullptr) {
        recoil->release();
    }
}

bool Bow::init(ArrowGroup* arrows) {
    if (!Node::init()) {
        return false;
    }
    arrowGroup = arrows;
    posX = BowPlace::X;
    posY = BowPlace::Y * VisRect::mScaleY;
    archerSprite = ASprite::create(FIRST_ARCHER_FRAME);
    nockedArrow = ASprite::create(ArrowData::getImageName(ItemLevel::getLevel(ItemLevel::EQUIP_BOW)));
    if (archerSprite == nullptr || nockedArrow == nullptr) {
        return false;
    }
    archerSprite->setPosition(ARCHER_X, ARCHER_Y * VisRect::_scaleY);
    addChild(archerSprite, 0);
    recoilBack = vh::MoveTo::create(RECOIL_SECONDS, vh::Vec2::ZERO);
    recoilHome = vh::MoveTo::create(RECOIL_SECONDS, vh::Vec2::ZERO);
    recoil = vh::Sequence::createWithTwoActions(recoilBack, recoilHome);
    recoil->retain();
    nockedArrow->setAnchorPoint(NOCK_ANCHOR);
    nockedArrow->setScale(NOCK_SCALE);
    addChild(nockedArrow);
    return true;
}

void Bow::reset() {
    // A speed below 1 (a level that slipped past the store's ranges) counts as 1: no division by zero,
    // and no negative reload that would loose a volley every frame.
    reloadTime = RELOAD_SCALE / std::max(1, SkillData::getValue(SkillType::AGILITY));
    angle = 0;
    cooldown = 0;
    wantShot = false;
}

void Bow::shotArrow(float x, float y) {
    const float dx = x - posX;
    const float dy = y - posY;
    // On the bow itself there is no slope (0 / 0); the aim then stays as it is.
    targetAngle = (dx == 0 && dy == 0) ? angle : -std::atan(dy / dx) * 180 / std::numbers::pi_v<float>;
    wantShot = true;
}

void Bow::update(float) {
    drawControl();
    const int span = Game::getLastSpanTime();
    if (cooldown > 0) {
        cooldown -= span;
    }
    if (!wantShot || Param::isGameEnd) {
        return;
    }
    if (span <= MAX_TURN_SPAN_MS) {
        angle += (targetAngle - angle) * span / TURN_PERIOD_MS;
    }
    if (std::fabs(angle - targetAngle) >= AIM_TOLERANCE) {
        return;
    }
    angle = targetAngle;
    if (cooldown <= 0) {
        loose();
    }
    // The scene asks again next frame while the touch is held.
    wantShot = false;
}

void Bow::loose() {
    playerGrilBackAction();
    cooldown = reloadTime;
    Game::getSoundManager()->playSound(SOUND_ARROW_SHOT);
    std::array<float, 5> angles{};
    const int count = volleyAngles(angle, arrowGroup->getArrowCount(), angles);
    for (int i = 0; i < count; ++i) {
        arrowGroup->shoot(angles[i]);
    }
}

int Bow::volleyAngles(float degrees, int count, std::array<float, 5>& out) {
    const int n = std::clamp(count, 1, static_cast<int>(VOLLEY_OFFSETS.size()));
    for (int i = 0; i < n; ++i) {
        out[i] = degrees + VOLLEY_OFFSETS[n - 1][i];
    }
    return n;
}

void Bow::drawControl() {
    nockedArrow->setVisible(cooldown <= 0);
    nockedArrow->setRotation(angle);
    frameIndex = frameIndexFor(angle);
    archerSprite->setSpriteFrame(PlayerData::getInstance()->getGirlImg(frameIndex));
}

bool Bow::isArrowNocked() const {
    return nockedArrow->isVisible();
}

int Bow::frameIndexFor(float degrees) {
    // Straight up or down would point past the last picture of each half.
    const float a = std::clamp(degrees, -MAX_FRAME_ANGLE, MAX_FRAME_ANGLE);
    if (a >= 0 && a <= 6) {
        return static_cast<int>(a / 2);
    }
    if (a > 6) {
        return static_cast<int>((a - 6) / 3 + FIRST_DOWN_STEEP);
    }
    const int c = std::abs(static_cast<int>(a));
    return c <= 30 ? c / 2 + FIRST_UP : (c - 30) / 3 + FIRST_UP_STEEP;
}

void Bow::playerGrilBackAction() {
    const float r = -angle * DEG_TO_RAD;
    const vh::Vec2 aim(std::cos(r), std::sin(r));
    const vh::Vec2 base(ARCHER_X, ARCHER_Y * VisRect::_scaleY);
    archerSprite->setPosition(base);
    archerSprite->stopAllActions();
    // Stronger arrow kinds kick back further.
    const float kick = static_cast<float>(ItemLevel::getLevel(ItemLevel::EQUIP_BOW) + 2);
    recoilBack->setEndPosition(base - aim * kick);
    recoilHome->setEndPosition(base);
    archerSprite->runAction(recoil);
}
