#include "battle/Monster.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/MonsterLevel.h"
#include "battle/Wall.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/MagicData.h"
#include "data/MonsterData.h"
#include "data/SigMonster.h"
#include "vh/base/Log.h"
#include "vh/platform/Random.h"
#include "vh/scene/Sprite.h"

namespace {

using Status = Monster::Status;

// ms per frame of each action, by kind.
struct FrameTimes {
    int run;
    int attack;  // the boss's throw, the stone machine's shot
    int skill;   // the boss's charge, the stone machine's set-up
    int skill2;  // the boss's stomp
    int death;
};
// clang-format off
constexpr FrameTimes FRAME_TIMES[MonsterData::KIND_COUNT] = {
    // run attack skill skill2 death
    {80,  80,  0,   0,   80},   // 0 mouse
    {100, 150, 0,   0,   80},   // 1 pig
    {50,  80,  0,   0,   80},   // 2 wolf
    {125, 80,  0,   0,   80},   // 3 knife soldier
    {80,  80,  0,   0,   80},   // 4 stone bird
    {125, 80,  0,   0,   120},  // 5 axe soldier
    {80,  50,  0,   0,   80},   // 6 shield soldier
    {80,  120, 0,   0,   80},   // 7 wolf captain
    {80,  80,  0,   0,   80},   // 8 wolf knight
    {100, 80,  0,   0,   80},   // 9 shaman
    {80,  125, 80,  125, 125},  // 10 boss: run, throw, charge, stomp, death
    {125, 125, 200, 0,   200},  // 11 stone machine: run, shot, set-up, -, death
};
// clang-format on

// How the missile kinds throw (start as fractions of the body image, velocity in units per ms).
constexpr MonsterMissile::Launch BIRD_STONE{0.19f, 0.48f, 0.5f, 0.3f, false};
constexpr MonsterMissile::Launch BOSS_STONE{0.35f, 0.57f, 0.5f, 0.1f, false};
constexpr MonsterMissile::Launch MACHINE_STONE{0.7f, 0.7f, 0.5f, 0.5f / 1.3f, true};
constexpr float MACHINE_MISSILE_SCALE = 0.5f;

// Lanes, unscaled design units: a random lane lies LANE_BASE + 0..spread - 1 above the bottom; the
// stone bird's lanes are LANE_BASE lower, as its image stands high above its hit rectangle.
constexpr float LANE_BASE = 100;
constexpr int BIRD_LANE_SPREAD = 300;
constexpr int BOSS_LANE_SPREAD = 280;
constexpr int LANE_SPREAD = 400;

constexpr float HIT_RECOIL = 0.5f;         // recoilFactor right after a hit
constexpr float RECOIL_RECOVERY_MS = 500;  // recoilFactor gains span / this per frame
constexpr float SHOCK_FACTOR = 0.5f;
constexpr int EFFECT_FRAME_MS = 80;  // shock and burn overlays, hit spark
constexpr int BURN_LOOP_FRAMES = 6;  // a burn tick is armed on frame 0 and lands on frame 5: one per 480 ms
constexpr int BURN_TICK_FRAME = 5;
constexpr int SPARK_MS = 1000;
constexpr int LIFE_BAR_MS = 1000;
constexpr float LIFE_BAR_FADE_MS = 500;
constexpr float LIFE_BAR_GAP = 10;  // unscaled design units above the hit rectangle

// Knock-back moves max(KNOCKBACK_MIN, KNOCKBACK_RATE x distance left) units per KNOCKBACK_PERIOD_MS.
constexpr float KNOCKBACK_MIN = 40;
constexpr float KNOCKBACK_RATE = 3;
constexpr float KNOCKBACK_PERIOD_MS = 500;
constexpr float BOSS_KNOCKBACK_DROP = 2;  // the boss's push-back runs out twice as fast
constexpr float MULTI_SHOT_KNOCKBACK = 0.3f;
constexpr float BOSS_KNOCKBACK = 0.25f;
constexpr float WALK_AGAIN_MARGIN = 50;  // pushed this far past stopX, an ordinary monster walks again

constexpr float BIRD_GONE_X = -200;
constexpr int BIRD_LOOP_OFFSET = 3;  // the flight after the drop loops the attack frames from the 4th on
constexpr float BOSS_CHARGE_SPEED = 3;
constexpr float BOSS_STOMP_RANGE = 200;  // a boss this far past stopX stomps instead of throwing
constexpr int BOSS_THROWS = 2;
constexpr int MACHINE_SETUP_WAIT_MS = 500;
constexpr int MACHINE_FIRE_WAIT_MS = 1000;

// Kill rewards.
constexpr float KILL_GOLD = 10;
constexpr float KILL_GOLD_SPREAD = 2;
constexpr int REPLAY_KILL_GOLD = 3;
constexpr int MACHINE_BONUS_GOLD = 100;
constexpr float KILL_MANA = 20;
constexpr float KILL_MANA_SPREAD = 10;
constexpr int COMBO_GAP_MS = 1999;  // a kill this soon after the previous one extends the combo

// Spell kinds with a status effect.
constexpr int FALLING_STONE = 1;
constexpr int LIGHTNING = 2;
constexpr int EXPLODING_MUSHROOM = 4;
constexpr int GREEN_TWINE = 5;
constexpr int LAVA_MUSHROOM = 8;
constexpr int BLUE_TWINE = 10;

constexpr const char* OVERLAY_IMAGE = "shocked_001.png";
constexpr const char* LIFE_BAR_FRAME_IMAGE = "monster_blood_frame.png";
constexpr const char* LIFE_BAR_IMAGE = "monster_blood.png";

void playSound(GAME_RES_SOUND_ID id) {
    Game::getSoundManager()->playSound(id);
}

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255);
}

vh::Sprite* makeSprite(vh::SpriteFrame* frame) {
    return frame != nullptr ? vh::Sprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace

Monster* Monster::create(int number, int kind, int delay, int lane, CriticalEffect* criticalEffect,
                         Wall* wall, MapCellGroup* cellGroup, CoinEffect* coinEffect) {
    auto* monster = new Monster();
    monster->criticalEffect = criticalEffect;
    monster->wall = wall;
    monster->cellGroup = cellGroup;
    monster->coinEffect = coinEffect;
    if (!monster->Node::init() || !monster->init(number, kind, delay, lane)) {
        delete monster;
        return nullptr;
    }
    monster->autorelease();
    return monster;
}

bool Monster::init(int, int monsterKind, int startDelay, int lane) {
    const SigMonster* record = MonsterData::getInstance()->getData(monsterKind);
    if (record == nullptr) {
        vh::logError("MONSTER: no data for kind %d", monsterKind);
        return false;
    }
    // A reused monster carries only the sprites made below.
    removeAllChildren();
    clearState();
    kind = monsterKind;
    delay = startDelay;
    copyRecord(*record);
    placeAtEntry(lane);
    if (!createSprites(*record)) {
        vh::logError("MONSTER: images of kind %d missing", monsterKind);
        return false;
    }
    scaleByLevel(*record);
    status = Status::WAITING;
    return true;
}

void Monster::clearState() {
    missile.reset(0, 0);
    sparkTime = sparkFrame = 0;
    burnTime = burnDamage = 0;
    burnTickArmed = false;
    shockTime = holdTime = lifeBarTime = 0;
    animTime = frameIndex = effectFrame = 0;
    attackCooldown = 0;
    knockback = 0;
    throwCount = 0;
    setupTimer = 0;
    setupDone = false;
    selected = hitDone = flyAway = attackingCell = inRiver = false;
    riverRow = riverCol = 0;
    metCell = nullptr;
    recoilFactor = shockFactor = riverFactor = fadeAlpha = 1;
    hitPoint = vh::Vec2();
}

void Monster::copyRecord(const SigMonster& record) {
    width = record.width;
    height = record.height;
    rectLeft = record.rectLeft;
    rectRight = record.rectRight;
    rectTop = record.rectTop;
    rectBottom = record.rectBottom;
    stopX = static_cast<float>(record.stopX);
    chargeEndX = static_cast<float>(record.chargeEndX);
    attack = record.attack;
    attackInterval = record.attackInterval;
    runFrameNum = record.runFrameNum;
    attackFrameNum = record.attackFrameNum;
    skillFrameNum = record.skillFrameNum;
    skill2FrameNum = record.skill2FrameNum;
    deathFrameNum = record.deathFrameNum;
    hitFrame = record.hitFrame;
    skill2HitFrame = record.skill2HitFrame;
    magicDamageRate = record.magicDamageRate;
    arrowDamageRate = record.arrowDamageRate;
    hasMissile = record.hasMissile;
    missile.reset(record.missileFlyFrameNum, record.missileBlastFrameNum);
    frames = record.frames;
    missileFrames = record.missileFrames;
    const MagicData* magic = MagicData::getInstance();
    shockFrames = magic->shockFrames;
    burnFrames = magic->burnFrames;
    hitFrames = magic->hitFrames;
}

void Monster::placeAtEntry(int lane) {
    const float scaleY = VisRect::mScaleY;
    monsterX = ENTRY_X;
    if (lane == RANDOM_LANE) {
        const int spread = kind == STONE_BIRD ? BIRD_LANE_SPREAD
                           : kind == BOSS     ? BOSS_LANE_SPREAD
                                              : LANE_SPREAD;
        monsterY = scaleY * LANE_BASE + static_cast<float>(Game::getRandom(spread)) * scaleY;
    } else {
        monsterY =
            scaleY * (kind == STONE_BIRD ? static_cast<float>(lane) - LANE_BASE : static_cast<float>(lane));
    }
}

bool Monster::createSprites(const SigMonster& record) {
    body = makeSprite(record.firstFrame);
    shockOverlay = ASprite::create(OVERLAY_IMAGE);
    burnOverlay = ASprite::create(OVERLAY_IMAGE);
    sparkOverlay = ASprite::create(OVERLAY_IMAGE);
    still = makeSprite(record.stillFrame);
    missileSprite = hasMissile ? makeSprite(record.missileFrame) : nullptr;
    lifeBarFrame = ASprite::create(LIFE_BAR_FRAME_IMAGE);
    lifeBar = ASprite::create(LIFE_BAR_IMAGE);
    if (body == nullptr || shockOverlay == nullptr || burnOverlay == nullptr || sparkOverlay == nullptr ||
        (hasMissile && missileSprite == nullptr) || lifeBarFrame == nullptr || lifeBar == nullptr) {
        return false;
    }
    const float rectW = width - rectLeft - rectRight;
    const float rectH = height - rectBottom - rectTop;
    const vh::Vec2 rectCentre(rectLeft + rectW / 2, rectBottom + rectH / 2);
    const vh::Vec2 barCentre(rectLeft + rectW / 2, rectBottom + rectH + VisRect::getSceneY(LIFE_BAR_GAP));

    body->setAnchorPoint(vh::Vec2(0, 0));
    addChild(body);
    for (vh::Sprite* overlay : {shockOverlay, burnOverlay, sparkOverlay}) {
        overlay->setPosition(rectCentre);
        overlay->setVisible(false);
        addChild(overlay);
    }
    if (still != nullptr) {
        still->setAnchorPoint(vh::Vec2(0, 0));
        still->setVisible(false);
        addChild(still);
    }
    if (missileSprite != nullptr) {
        missileSprite->setVisible(false);
        if (kind == STONE_MACHINE) {
            missileSprite->setScale(MACHINE_MISSILE_SCALE);
        }
        addChild(missileSprite);
    }
    lifeBarFrame->setPosition(barCentre);
    addChild(lifeBarFrame);
    // The bar fills from its left end: anchored there and scaled in x by the life left.
    lifeBarWidth = lifeBar->getContentSize().width;
    lifeBar->setAnchorPoint(vh::Vec2(0, 0.5f));
    lifeBar->setPosition(barCentre.x - lifeBarWidth / 2, barCentre.y);
    addChild(lifeBar);
    return true;
}

void Monster::scaleByLevel(const SigMonster& record) {
    const int level = Game::getPlayedStage();
    life = maxLife = MonsterLevel::life(record.baseLife, level, kind == BOSS);
    speed = MonsterLevel::speed(record.baseSpeed, level);
}

// --- frame update ---

void Monster::update(float) {
    drawControl();
    const int span = Game::getLastSpanTime();
    if (status == Status::WAITING) {
        delay -= span;
        if (delay >= 0) {
            return;
        }
        status = Status::WALKING;
        if (kind == STONE_MACHINE) {
            playSound(SOUND_STONE_MOVE);
        }
    }
    if (hasMissile && missile.update(span)) {
        wall->beHit(attack, true);
    }
    if (recoilFactor < 1) {
        recoilFactor = std::min(1.0f, recoilFactor + static_cast<float>(span) / RECOIL_RECOVERY_MS);
    }
    countDownEffects(span);
    if (lifeBarTime > 0) {
        lifeBarTime -= span;
    }
    if (isOrdinary()) {
        actNormal();
    } else if (kind == BOSS) {
        actBoss1();
    } else {
        actStoneMachine();
    }
}

void Monster::countDownEffects(int span) {
    if (shockTime > 0) {
        shockTime -= span;
        shockFactor = SHOCK_FACTOR;
        effectFrame =
            (Game::getGameTime() / EFFECT_FRAME_MS) % std::max<int>(1, static_cast<int>(shockFrames.size()));
    } else {
        shockFactor = 1;
    }
    if (sparkTime > 0) {
        sparkTime -= span;
        sparkFrame = (SPARK_MS - sparkTime) / EFFECT_FRAME_MS;
    }
    updateBurn(span);
}

void Monster::updateBurn(int span) {
    if (burnTime <= 0 && !inRiver) {
        return;
    }
    effectFrame = (Game::getGameTime() / EFFECT_FRAME_MS) % BURN_LOOP_FRAMES;
    if (burnTime <= 0) {
        return;
    }
    burnTime -= span;
    if (effectFrame == 0) {
        burnTickArmed = true;
    }
    if (effectFrame == BURN_TICK_FRAME && burnTickArmed && status != Status::DYING) {
        beHit(burnDamage, HIT_BURN);
        burnTickArmed = false;
    }
}

// --- shared behaviour steps ---

void Monster::walkStep(int span, float factors) {
    monsterX -= speed * recoilFactor * static_cast<float>(span) * factors / 1000;
}

void Monster::advanceAnimation(int span) {
    animTime = static_cast<int>(static_cast<float>(animTime) +
                                static_cast<float>(span) * recoilFactor * shockFactor);
}

void Monster::coolDown(int span) {
    attackCooldown = static_cast<int>(static_cast<float>(attackCooldown) -
                                      static_cast<float>(span) * recoilFactor * shockFactor);
}

void Monster::knockBack(int span, float dropRate) {
    const float push =
        std::max(KNOCKBACK_MIN, KNOCKBACK_RATE * knockback) * static_cast<float>(span) / KNOCKBACK_PERIOD_MS;
    monsterX += push;
    knockback -= dropRate * push;
    if (knockback <= 0) {
        recoilFactor = HIT_RECOIL;
    }
}

void Monster::strike() {
    if (!attackingCell) {
        wall->beHit(attack, false);
    } else if (metCell != nullptr && metCell->getHp() > 0) {
        metCell->beHit(attack, false);
    } else {
        attackingCell = false;
    }
}

void Monster::startAttack(Status next, int cooldown) {
    animTime = 0;
    status = next;
    attackCooldown = cooldown;
}

void Monster::startDying() {
    animTime = 0;
    selected = false;
    status = Status::DYING;
}

void Monster::updateDying(int span, int frameMs, int firstDeathFrame) {
    animTime += span;
    frameIndex = std::min(animTime / frameMs + firstDeathFrame, firstDeathFrame + deathFrameNum - 1);
    fadeAlpha = static_cast<float>(DEATH_FADE_MS - animTime) / DEATH_FADE_MS;
    if (animTime > DEATH_FADE_MS) {
        status = Status::GONE;
    }
}

void Monster::meetCells(Status stopStatus) {
    if (!isMeetCell()) {
        return;
    }
    const int cellKind = metCell->getType();
    if (cellKind == MapCellItem::BRAMBLES || cellKind == MapCellItem::STONE_WALL) {
        startAttack(stopStatus, attackInterval);
        attackingCell = true;
    } else if (cellKind == MapCellItem::EXPLODING_MUSHROOM || cellKind == MapCellItem::LAVA_MUSHROOM) {
        metCell->beCollisionBlast();
    }
}

void Monster::showAttackFrame(int index) {
    if (frameIndex != index) {
        hitDone = false;
    }
    frameIndex = index;
}

bool Monster::isMeetCell() {
    if (kind == STONE_BIRD || cellGroup == nullptr) {
        return false;
    }
    metCell = cellGroup->checkMeetCell(monsterX + rectLeft, getCenterY());
    return metCell != nullptr;
}

// --- ordinary kinds ---

void Monster::actNormal() {
    const int span = Game::getLastSpanTime();
    switch (status) {
        case Status::WALKING:
            normalWalk(span);
            break;
        case Status::ATTACKING:
            normalAttack(span);
            break;
        case Status::DYING:
            updateDying(span, FRAME_TIMES[kind].death, runFrameNum + attackFrameNum);
            break;
        case Status::CHARGING:
        case Status::STOMPING:
        case Status::GONE:
        case Status::WAITING:
            break;
    }
}

void Monster::normalWalk(int span) {
    if (knockback > 0) {
        knockBack(span, 1);
    } else if (holdTime <= 0) {
        walkStep(span, shockFactor * riverFactor);
    }
    advanceAnimation(span);
    frameIndex = (animTime / FRAME_TIMES[kind].run) % runFrameNum;
    if (monsterX < stopX && !(kind == STONE_BIRD && flyAway)) {
        monsterX = stopX;
        // The stone bird drops its stone at once.
        startAttack(Status::ATTACKING, kind == STONE_BIRD ? 0 : attackInterval);
    }
    meetCells(Status::ATTACKING);
    coolDown(span);
}

void Monster::normalAttack(int span) {
    if (kind == STONE_BIRD && flyAway) {
        birdFlyAway(span);
        return;
    }
    if (knockback > 0) {
        knockBack(span, 1);
    }
    advanceAnimation(span);
    if (attackCooldown > 0 || holdTime > 0) {
        coolDown(span);
        frameIndex = runFrameNum;  // the first attack frame, as a standing pose
        if (attackCooldown <= 0) {
            animTime = 0;
        }
    } else {
        showAttackFrame(animTime / FRAME_TIMES[kind].attack + runFrameNum);
        if (frameIndex >= attackFrameNum + runFrameNum - 1) {
            animTime = 0;
            attackCooldown = attackInterval;
            if (kind == STONE_BIRD) {
                flyAway = true;
            }
        }
        if (frameIndex == hitFrame + runFrameNum - 1 && !hitDone) {
            if (hasMissile) {
                addMissile();
                playSound(SOUND_DEVIL_FIREBALL_SHOT);
            } else {
                strike();
            }
            hitDone = true;
        }
    }
    if (monsterX > stopX + WALK_AGAIN_MARGIN && !attackingCell) {
        status = Status::WALKING;
    }
}

void Monster::birdFlyAway(int span) {
    advanceAnimation(span);
    frameIndex = animTime / FRAME_TIMES[kind].attack + runFrameNum + BIRD_LOOP_OFFSET;
    if (frameIndex >= attackFrameNum + runFrameNum - 1) {
        animTime = 0;
    }
    walkStep(span, shockFactor * riverFactor);
    if (monsterX < BIRD_GONE_X) {
        // It leaves the field without paying any reward.
        startDying();
    }
}

// --- boss ---

void Monster::actBoss1() {
    const int span = Game::getLastSpanTime();
    switch (status) {
        case Status::WALKING:
            bossWalk(span);
            break;
        case Status::ATTACKING:
            bossThrow(span);
            break;
        case Status::CHARGING:
            bossCharge(span);
            break;
        case Status::STOMPING:
            bossStomp(span);
            break;
        case Status::DYING:
            updateDying(span, FRAME_TIMES[kind].death,
                        runFrameNum + attackFrameNum + skillFrameNum + skill2FrameNum);
            break;
        case Status::GONE:
        case Status::WAITING:
            break;
    }
}

void Monster::bossWalk(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    } else {
        walkStep(span, shockFactor);
    }
    advanceAnimation(span);
    frameIndex = (animTime / FRAME_TIMES[kind].run) % runFrameNum;
    if (monsterX < stopX) {
        status = monsterX < stopX - BOSS_STOMP_RANGE ? Status::STOMPING : Status::ATTACKING;
        animTime = 0;
    }
    meetCells(Status::STOMPING);
}

void Monster::bossThrow(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    }
    advanceAnimation(span);
    showAttackFrame((animTime / FRAME_TIMES[kind].attack) % attackFrameNum + runFrameNum);
    if (frameIndex == hitFrame - 1 + runFrameNum && !hitDone) {
        addMissile();
        hitDone = true;
        ++throwCount;
        if (throwCount == BOSS_THROWS) {
            throwCount = 0;
            status = Status::CHARGING;
            hitDone = false;
            animTime = 0;
        }
    }
}

void Monster::bossCharge(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    }
    advanceAnimation(span);
    hitDone = false;
    const int firstChargeFrame = runFrameNum + attackFrameNum;
    if (frameIndex < firstChargeFrame + skillFrameNum - 1) {
        frameIndex = (animTime / FRAME_TIMES[kind].skill) % skillFrameNum + firstChargeFrame;
    }
    monsterX -= speed * BOSS_CHARGE_SPEED * recoilFactor * static_cast<float>(span) * shockFactor / 1000;
    if (monsterX < chargeEndX) {
        monsterX = chargeEndX;
        animTime = 0;
        wall->beHit(2 * attack, true);
        status = Status::STOMPING;
    }
}

void Monster::bossStomp(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    }
    advanceAnimation(span);
    const int base = runFrameNum + attackFrameNum + skillFrameNum;
    showAttackFrame((animTime / FRAME_TIMES[kind].skill2) % skill2FrameNum + base);
    if (frameIndex == skill2HitFrame - 1 + base && !hitDone) {
        strike();
        hitDone = true;
    }
    if (monsterX > chargeEndX && !attackingCell) {
        status = Status::WALKING;
    }
}

// --- stone machine ---

void Monster::actStoneMachine() {
    const int span = Game::getLastSpanTime();
    switch (status) {
        case Status::WALKING:
            machineWalk(span);
            break;
        case Status::ATTACKING:
            machineAttack(span);
            break;
        case Status::DYING:
            updateDying(span, FRAME_TIMES[kind].death, runFrameNum + attackFrameNum);
            break;
        case Status::CHARGING:
        case Status::STOMPING:
        case Status::GONE:
        case Status::WAITING:
            break;
    }
}

void Monster::machineWalk(int span) {
    // Spells and lava never touch the machine: only the recoil of a hit slows its walk.
    walkStep(span, 1);
    animTime = static_cast<int>(static_cast<float>(animTime) + static_cast<float>(span) * recoilFactor);
    frameIndex = (animTime / FRAME_TIMES[kind].run) % runFrameNum;
    if (monsterX < stopX) {
        monsterX = stopX;
        animTime = 0;
        setupTimer = MACHINE_SETUP_WAIT_MS;
        status = Status::ATTACKING;
        setupDone = false;
    }
}

void Monster::machineAttack(int span) {
    if (setupTimer > 0) {
        setupTimer -= span;
        if (setupTimer <= 0) {
            playSound(setupDone ? SOUND_STONE_THROW : SOUND_STONE_FIX);
        }
        return;
    }
    advanceAnimation(span);
    const int setupMs = FRAME_TIMES[kind].skill;
    if (!setupDone) {
        // The set-up pose comes after the death frames.
        frameIndex = (animTime / setupMs) % skillFrameNum + runFrameNum + attackFrameNum + deathFrameNum;
        if (animTime >= skillFrameNum * setupMs) {
            frameIndex = runFrameNum - 1;
            animTime = 0;
            setupTimer = MACHINE_FIRE_WAIT_MS;
            setupDone = true;
        }
        return;
    }
    if (attackCooldown > 0) {
        coolDown(span);
        animTime = 0;
        frameIndex = runFrameNum - 1;
        return;
    }
    showAttackFrame((animTime / FRAME_TIMES[kind].attack) % attackFrameNum + runFrameNum);
    if (frameIndex == attackFrameNum + runFrameNum - 1) {
        animTime = 0;
        attackCooldown = attackInterval;
    }
    if (frameIndex == hitFrame + runFrameNum - 1 && !hitDone) {
        addMissile();
        hitDone = true;
    }
}

void Monster::addMissile() {
    const MonsterMissile::Launch* how = kind == STONE_BIRD      ? &BIRD_STONE
                                        : kind == BOSS          ? &BOSS_STONE
                                        : kind == STONE_MACHINE ? &MACHINE_STONE
                                                                : nullptr;
    if (how == nullptr || !hasMissile) {
        return;
    }
    const vh::Size& size = body->getContentSize();
    missile.launch(*how, monsterX, monsterY, size.width, size.height);
}

// --- hits and effects ---

bool Monster::beHit(int damage, int hitKind) {
    if (status == Status::DYING || status == Status::WAITING || status == Status::GONE) {
        return false;
    }
    if (hitKind == HIT_ARROW) {
        damage = applyArrowResearch(damage);
    }
    recoilFactor = HIT_RECOIL;
    switch (hitKind) {
        case HIT_SPELL:
            life = static_cast<int>(static_cast<float>(life) - static_cast<float>(damage) * magicDamageRate);
            break;
        case HIT_ARROW:
            life = static_cast<int>(static_cast<float>(life) - static_cast<float>(damage) * arrowDamageRate);
            break;
        default:
            life -= damage;
            break;
    }
    if (hitKind == HIT_ARROW || hitKind == HIT_BURN) {
        playSound(SOUND_BEHIT);
    }
    lifeBarTime = LIFE_BAR_MS;
    if (life < 1) {
        die();
    }
    return true;
}

int Monster::applyArrowResearch(int damage) {
    if (vh::random01() * 100 < static_cast<float>(Param::fatalBlow_rate)) {
        damage *= 2;
        criticalEffect->add(getCenterX(), getCenterY());
    }
    const int slowing = Param::atkSpd_decRate;
    if (slowing > 0) {
        // The slowing compounds with every hit; past the int range (or at 100 %) it never attacks again.
        constexpr double NEVER = std::numeric_limits<int>::max();
        const double slowed = slowing < 100 ? attackInterval * 100.0 / (100 - slowing) : NEVER;
        attackInterval = static_cast<int>(std::min(slowed, NEVER));
    }
    if (Param::powerShot_dis > 0) {
        knockback = static_cast<float>(Param::powerShot_dis);
    }
    damage = damage * Param::multi_power / 100;
    if (Param::multi_power <= 99) {
        knockback *= MULTI_SHOT_KNOCKBACK;
    }
    if (kind == BOSS) {
        knockback *= BOSS_KNOCKBACK;
    } else if (kind == STONE_MACHINE) {
        knockback = 0;
    }
    // The hit spark starts again from its first frame.
    sparkTime = SPARK_MS;
    sparkFrame = 0;
    return damage;
}

void Monster::monsDie() {
    life = 0;
    startDying();
}

void Monster::die() {
    monsDie();
    ++Param::stagekills;
    ++Param::totalKills;
    int coins = Param::playstage == 0 ? static_cast<int>(KILL_GOLD_SPREAD * vh::random01() + KILL_GOLD)
                                      : REPLAY_KILL_GOLD;
    if (kind == STONE_MACHINE) {
        coins += MACHINE_BONUS_GOLD;
    }
    Param::gold += coins;
    wall->addManaPoint(static_cast<int>(vh::random01() * KILL_MANA_SPREAD + KILL_MANA));
    coinEffect->add(getCenterX(), getCenterY(), coins, false);
    const int now = Game::getGameTime();
    if (now - Param::comboPreTime <= COMBO_GAP_MS) {
        ++Param::comboNums;
    }
    Param::comboPreTime = now;
}

void Monster::specialEffect(int spellKind, int value, int seconds) {
    if (!isOrdinary()) {
        return;
    }
    switch (spellKind) {
        case FALLING_STONE:
        case EXPLODING_MUSHROOM:
        case LAVA_MUSHROOM:
            burnTime = seconds * 1000;
            burnDamage = value / 10;
            break;
        case LIGHTNING:
            shockTime = seconds * 1000;
            break;
        case GREEN_TWINE:
        case BLUE_TWINE:
            holdTime = seconds * 1000;
            break;
        default:
            break;
    }
}

void Monster::dropRiver(float factor, int row, int col) {
    if (kind > BOSS || inRiver) {
        return;
    }
    inRiver = true;
    riverRow = row;
    riverCol = col;
    riverFactor = factor;
}

void Monster::outRiver(int row, int col) {
    if (kind > BOSS || !inRiver || row != riverRow || col != riverCol) {
        return;
    }
    inRiver = false;
    riverFactor = 1;
}

// --- geometry ---

vh::Rect Monster::getRect() const {
    return vh::Rect(monsterX + rectLeft, monsterY + rectBottom, width - rectLeft - rectRight,
                    height - rectBottom - rectTop);
}

float Monster::getCenterX() const {
    return monsterX + rectLeft + (width - rectLeft - rectRight) / 2;
}

float Monster::getCenterY() const {
    return monsterY + rectBottom + (height - rectBottom - rectTop) / 2;
}

void Monster::setMonsterPosition(float x, float y) {
    monsterX = x;
    monsterY = y;
    setPosition(x, y);
}

bool Monster::isOnField() const {
    return status == Status::WALKING || status == Status::ATTACKING || status == Status::CHARGING ||
           status == Status::STOMPING;
}

// --- drawing ---

void Monster::drawControl() {
    drawBody();
    drawLifeBar();
    drawOverlays();
    drawMissile();
}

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
        body->setColor(vh::Color3B::WHITE);
        body->setOpacity(255);
    }
    if (status == Status::WAITING) {
        return;
    }
    showFrame(body, frames, frameIndex);
    const bool showStill = still != nullptr && holdTime > 0 && status != Status::DYING;
    body->setVisible(!showStill);
    if (still != nullptr) {
        still->setVisible(showStill);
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
    lifeBar->setScaleX(static_cast<float>(life) / static_cast<float>(maxLife));
}

void Monster::drawOverlays() {
    const bool burnShown = (burnTime > 0 || inRiver) && isOnField() && isOrdinary() && holdTime <= 0;
    burnOverlay->setVisible(burnShown);
    if (burnShown) {
        showFrame(burnOverlay, burnFrames, effectFrame);
    }

    if (sparkTime > 0 && sparkFrame < static_cast<int>(hitFrames.size())) {
        showFrame(sparkOverlay, hitFrames, sparkFrame);
        sparkOverlay->setPosition(hitPoint.x - monsterX, hitPoint.y - monsterY);
        sparkOverlay->setVisible(true);
    } else {
        if (sparkTime > 0) {
            sparkTime = 0;
            sparkFrame = 0;
        }
        sparkOverlay->setVisible(false);
    }

    const bool shockShown = shockTime > 0 && isOnField() && !shockFrames.empty();
    shockOverlay->setVisible(shockShown);
    if (shockShown) {
        effectFrame = std::min(effectFrame, static_cast<int>(shockFrames.size()) - 1);
        showFrame(shockOverlay, shockFrames, effectFrame);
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
    missileSprite->setRotation(missile.isInFlight() ? missile.getAngle() * 180 / std::numbers::pi_v<float>
                                                    : 0);
}
