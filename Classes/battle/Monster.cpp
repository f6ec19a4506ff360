/*
 * Runs one monster from its delayed entry through walking, fighting and dying, and draws it. init
 * loads the record of a kind and can run again on the same object, since the sprites are made once
 * and then only dressed anew. Each update first pushes the state left by the previous frame into
 * the sprites, then moves missile, recoil and effects on, and last lets the step for the current
 * status and kind set monsterX and frameIndex. enterStatus holds what a change of status has to
 * reset. Damage comes in through beHit, which starts the dying and the rewards when life runs out.
 */
#include "battle/Monster.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "battle/BattleField.h"
#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/MapCellItem.h"
#include "battle/MonsterLevel.h"
#include "battle/Wall.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/MagicData.h"
#include "data/MonsterData.h"
#include "data/SigMonster.h"
#include "data/SpellKind.h"
#include "data/SpellTable.h"
#include "vh/base/Log.h"
#include "vh/platform/Random.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"

namespace {

using Status = Monster::Status;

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
// From HIT_RECOIL the factor needs 0.5 x 500 = 250 ms to get back to 1; a frame of 20 ms adds
// 0.04.
constexpr float RECOIL_RECOVERY_MS = 500;  // recoilFactor gains span / this per frame
constexpr float LIFE_BAR_GAP = 10;         // unscaled design units above the hit rectangle

// Knock-back moves max(KNOCKBACK_MIN, KNOCKBACK_RATE x distance left) units per KNOCKBACK_PERIOD_MS.
constexpr float KNOCKBACK_MIN = 40;
// Makes a push start fast and fade. Below about 13 units left the minimum takes over, so the push
// ends instead of creeping on.
constexpr float KNOCKBACK_RATE = 3;
constexpr float KNOCKBACK_PERIOD_MS = 500;
constexpr float BOSS_KNOCKBACK_DROP = 2;  // the boss's push-back runs out twice as fast
constexpr float WALK_AGAIN_MARGIN = 50;   // pushed this far past stopX, an ordinary monster walks again

constexpr float BIRD_GONE_X = -200;
constexpr int BIRD_LOOP_OFFSET = 3;  // the flight after the drop loops the attack frames from the 4th on
constexpr float BOSS_CHARGE_SPEED = 3;
constexpr float BOSS_STOMP_RANGE = 200;  // a boss this far past stopX stomps instead of throwing
constexpr int BOSS_THROWS = 2;
constexpr int MACHINE_SETUP_WAIT_MS = 500;
constexpr int MACHINE_FIRE_WAIT_MS = 1000;

constexpr const char* OVERLAY_IMAGE = "shocked_001.png";
constexpr const char* LIFE_BAR_FRAME_IMAGE = "monster_blood_frame.png";
constexpr const char* LIFE_BAR_IMAGE = "monster_blood.png";

// Puts back what the monster's drawing changes on a sprite, as a new sprite has it (anchors and
// pictures are set by the kind).
void restartSprite(vh::Sprite* sprite) {
    sprite->setVisible(true);
    sprite->setPosition(vh::Vec2::ZERO);
    sprite->setScale(1);
    sprite->setRotation(0);
    sprite->setColor(vh::Color3B::WHITE);
    sprite->setOpacity(255);
}

// Cells that stop a walking monster and are attacked by it, unlike the mines below, which go off
// while it walks on.
bool isObstacle(SpellKind cellKind) {
    return cellKind == SpellKind::BRAMBLES || cellKind == SpellKind::STONE_WALL;
}

bool isMine(SpellKind cellKind) {
    return cellKind == SpellKind::EXPLODING_MUSHROOM || cellKind == SpellKind::LAVA_MUSHROOM;
}

}  // namespace

Monster* Monster::create(int number, int kind, int delay, int lane, CriticalEffect* criticalEffect,
                         Wall* wall, BattleField* field, CoinEffect* coinEffect) {
    auto* monster = new Monster();
    monster->criticalEffect = criticalEffect;
    monster->wall = wall;
    monster->field = field;
    monster->coinEffect = coinEffect;
    // Node::init is called here and not in init, so that init can run again without setting up the
    // node a second time.
    if (!monster->Node::init() || !monster->init(number, kind, delay, lane)) {
        delete monster;
        return nullptr;
    }
    monster->autorelease();
    return monster;
}

Monster::~Monster() {
    if (overlayFrame != nullptr) {
        overlayFrame->release();
    }
}

// The order matters. The old state is cleared before the record fills in its values, the missile's
// frame counts among them; the kind is set before the steps that ask for it; and the sprites need
// the sizes and hasMissile from the record. The status is set only at the end, so a monster whose
// init failed must not be used.
bool Monster::init(int, int monsterKind, int startDelay, int lane) {
    const SigMonster* record = MonsterData::getInstance()->getData(monsterKind);
    if (record == nullptr) {
        vh::logError("MONSTER: no data for kind %d", monsterKind);
        return false;
    }
    clearState();
    kind = monsterKind;
    delay = startDelay;
    copyRecord(*record);
    placeAtEntry(lane);
    if (!dressSprites(*record)) {
        vh::logError("MONSTER: images of kind %d missing", monsterKind);
        return false;
    }
    scaleByLevel(*record);
    status = Status::WAITING;
    lastHitKind = -1;
    return true;
}

void Monster::clearState() {
    missile.reset(0, 0);
    effects.clear();
    lifeBarTime = 0;
    animTime = frameIndex = 0;
    attackCooldown = 0;
    knockback = 0;
    throwCount = 0;
    setupTimer = 0;
    setupDone = false;
    selected = hitDone = flyAway = attackingCell = false;
    // Drops the link to a cell met earlier, which a monster starting anew must not strike.
    metCell = nullptr;
    recoilFactor = fadeAlpha = 1;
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
    // A copy of its own, because arrow hits stretch it in applyArrowResearch; reading the record
    // again undoes that.
    attackInterval = record.attackInterval;
    runFrameNum = record.runFrameNum;
    attackFrameNum = record.attackFrameNum;
    skillFrameNum = record.skillFrameNum;
    skill2FrameNum = record.skill2FrameNum;
    deathFrameNum = record.deathFrameNum;
    firstDeathFrame = record.firstDeathFrame;
    runFrameMs = record.runFrameMs;
    attackFrameMs = record.attackFrameMs;
    skillFrameMs = record.skillFrameMs;
    skill2FrameMs = record.skill2FrameMs;
    deathFrameMs = record.deathFrameMs;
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
    const bool bird = is(MonsterKind::STONE_BIRD);
    monsterX = ENTRY_X;
    if (lane == RANDOM_LANE) {
        const int spread = bird ? BIRD_LANE_SPREAD : is(MonsterKind::BOSS) ? BOSS_LANE_SPREAD : LANE_SPREAD;
        // With a draw of 150 an ordinary kind enters 100 + 150 = 250 design units up, times the
        // screen scale.
        monsterY = scaleY * LANE_BASE + static_cast<float>(Game::getRandom(spread)) * scaleY;
    } else {
        // Lane 340 stays 340 except for the stone bird, which gets 240.
        monsterY = scaleY * (bird ? static_cast<float>(lane) - LANE_BASE : static_cast<float>(lane));
    }
}

// Makes all eight sprites whatever the kind, so a later init with another kind finds them ready.
bool Monster::createSprites() {
    body = vh::Sprite::create();
    shockOverlay = ASprite::create(OVERLAY_IMAGE);
    burnOverlay = ASprite::create(OVERLAY_IMAGE);
    sparkOverlay = ASprite::create(OVERLAY_IMAGE);
    stillPicture = vh::Sprite::create();
    missilePicture = vh::Sprite::create();
    lifeBarFrame = ASprite::create(LIFE_BAR_FRAME_IMAGE);
    lifeBar = ASprite::create(LIFE_BAR_IMAGE);
    if (shockOverlay == nullptr || burnOverlay == nullptr || sparkOverlay == nullptr ||
        lifeBarFrame == nullptr || lifeBar == nullptr) {
        return false;
    }
    // Retained separately, because showFrame later replaces the overlays' pictures and
    // dressSprites needs this first one back. The destructor releases it.
    overlayFrame = shockOverlay->getSpriteFrame();
    if (overlayFrame != nullptr) {
        overlayFrame->retain();
    }
    for (vh::Sprite* sprite : allSprites()) {
        addChild(sprite);
    }
    return true;
}

std::array<vh::Sprite*, 8> Monster::allSprites() const {
    return {body,         shockOverlay,   burnOverlay,  sparkOverlay,
            stillPicture, missilePicture, lifeBarFrame, lifeBar};
}

bool Monster::dressSprites(const SigMonster& record) {
    if (body == nullptr && !createSprites()) {
        return false;
    }
    // These two pointers double as switches: null tells the drawing that the kind has no such
    // picture, while the sprite itself stays a hidden child.
    still = record.stillFrame != nullptr ? stillPicture : nullptr;
    missileSprite = hasMissile ? missilePicture : nullptr;
    if (record.firstFrame == nullptr || (hasMissile && record.missileFrame == nullptr)) {
        return false;
    }
    // Every sprite back to how a new one starts, then set up for the kind.
    for (vh::Sprite* sprite : allSprites()) {
        restartSprite(sprite);
    }
    body->setSpriteFrame(record.firstFrame);
    for (vh::Sprite* overlay : {shockOverlay, burnOverlay, sparkOverlay}) {
        overlay->setSpriteFrame(overlayFrame);
    }
    stillPicture->setVisible(false);
    missilePicture->setVisible(false);

    // The hit rectangle inside the body image, measured from the image's lower left corner: a
    // width of 200 with margins of 40 left and 60 right gives 100, centred on x = 90. Overlays and
    // life bar are placed by it, which is why the body is anchored at that corner.
    const float rectW = width - rectLeft - rectRight;
    const float rectH = height - rectBottom - rectTop;
    const vh::Vec2 rectCentre(rectLeft + rectW / 2, rectBottom + rectH / 2);
    const vh::Vec2 barCentre(rectLeft + rectW / 2, rectBottom + rectH + VisRect::getSceneY(LIFE_BAR_GAP));

    body->setAnchorPoint(vh::Vec2(0, 0));
    for (vh::Sprite* overlay : {shockOverlay, burnOverlay, sparkOverlay}) {
        overlay->setPosition(rectCentre);
        overlay->setVisible(false);
    }
    if (still != nullptr) {
        still->setSpriteFrame(record.stillFrame);
        still->setAnchorPoint(vh::Vec2(0, 0));
    }
    if (missileSprite != nullptr) {
        missileSprite->setSpriteFrame(record.missileFrame);
        if (is(MonsterKind::STONE_MACHINE)) {
            missileSprite->setScale(MACHINE_MISSILE_SCALE);
        }
    }
    lifeBarFrame->setPosition(barCentre);
    // The bar fills from its left end: anchored there and scaled in x by the life left.
    lifeBarWidth = lifeBar->getContentSize().width;
    lifeBar->setAnchorPoint(vh::Vec2(0, 0.5f));
    lifeBar->setPosition(barCentre.x - lifeBarWidth / 2, barCentre.y);
    return true;
}

void Monster::scaleByLevel(const SigMonster& record) {
    const int level = Game::getPlayedStage();
    // Both start equal, so the life bar begins full.
    life = maxLife = MonsterLevel::life(record.baseLife, level, is(MonsterKind::BOSS));
    speed = MonsterLevel::speed(record.baseSpeed, level);
}

// --- the state machine ---

void Monster::enterStatus(Status next) {
    status = next;
    switch (next) {
        case Status::WAITING:
        case Status::GONE:
            break;
        case Status::WALKING:
            // Only the stone machine has a sound of its own, once, when it starts to roll.
            if (is(MonsterKind::STONE_MACHINE)) {
                Game::getSoundManager()->playSound(SOUND_STONE_MOVE);
            }
            break;
        case Status::ATTACKING:
            animTime = 0;
            if (is(MonsterKind::STONE_MACHINE)) {
                // The set-up holds back the machine's first throw, not attackCooldown, which is
                // still 0 from clearState.
                setupTimer = MACHINE_SETUP_WAIT_MS;
                setupDone = false;
            } else if (isOrdinary()) {
                // The stone bird drops its stone at once.
                attackCooldown = is(MonsterKind::STONE_BIRD) ? 0 : attackInterval;
            }
            break;
        case Status::CHARGING:
            animTime = 0;
            // The boss can be pushed back and walk in again, and then has to throw the full number
            // once more.
            throwCount = 0;
            hitDone = false;
            break;
        case Status::STOMPING:
            animTime = 0;
            break;
        case Status::DYING:
            animTime = 0;
            selected = false;
            break;
    }
}

void Monster::update(float) {
    drawControl();
    const int span = Game::getLastSpanTime();
    if (status == Status::WAITING) {
        // With a delay of 0 the first frame longer than 0 ms makes it negative, and the monster
        // already walks within that update.
        delay -= span;
        if (delay >= 0) {
            return;
        }
        enterStatus(Status::WALKING);
    }
    // Handled before the status is looked at, so a stone in the air flies on and can still hit the
    // wall while its thrower is dying.
    if (hasMissile && missile.update(span)) {
        wall->beHit(attack, true);
    }
    if (recoilFactor < 1) {
        recoilFactor = std::min(1.0f, recoilFactor + static_cast<float>(span) / RECOIL_RECOVERY_MS);
    }
    // A burn tick may kill the monster here. The switch below reads the status afterwards, so the
    // dying begins in the same frame.
    updateEffects(span);
    if (lifeBarTime > 0) {
        lifeBarTime -= span;
    }
    switch (status) {
        case Status::WAITING:
        case Status::GONE:
            break;
        case Status::DYING:
            updateDying(span);
            break;
        case Status::WALKING:
        case Status::ATTACKING:
        case Status::CHARGING:
        case Status::STOMPING:
            if (isOrdinary()) {
                actNormal();
            } else if (is(MonsterKind::BOSS)) {
                actBoss1();
            } else {
                actStoneMachine();
            }
            break;
    }
}

void Monster::updateEffects(int span) {
    const std::optional<int> burnTick = effects.update(
        span, Game::getGameTime(), static_cast<int>(shockFrames.size()), status != Status::DYING);
    if (burnTick) {
        // Burn damage takes the default branch of beHit, without damage rates or arrow research.
        beHit(*burnTick, HIT_BURN);
    }
}

void Monster::updateDying(int span) {
    animTime += span;
    // With firstDeathFrame 20, five death frames and 100 ms each, 730 ms would give frame 27; the
    // cap holds it on 24 for the rest of the fade.
    frameIndex = std::min(animTime / deathFrameMs + firstDeathFrame, firstDeathFrame + deathFrameNum - 1);
    fadeAlpha = static_cast<float>(DEATH_FADE_MS - animTime) / DEATH_FADE_MS;
    if (animTime > DEATH_FADE_MS) {
        enterStatus(Status::GONE);
    }
}

// --- shared behaviour steps ---

void Monster::walkStep(int span, float factors) {
    // speed is in units per second: 60 at a recoil of 0.5 over 20 ms, with factors of 1, moves 0.6
    // to the left.
    monsterX -= speed * recoilFactor * static_cast<float>(span) * factors / 1000;
}

void Monster::advanceAnimation(int span) {
    // Recoil and shock slow the picture along with the walk. The sum is cut to whole ms, so 17 ms
    // at a factor of 0.5 add 8.
    animTime = static_cast<int>(static_cast<float>(animTime) +
                                static_cast<float>(span) * recoilFactor * effects.getShockFactor());
}

void Monster::coolDown(int span) {
    // Slowed by the same factors, so a monster that was hit or shocked also strikes later. It may
    // fall below 0 during a walk; enterStatus sets it anew for the attack.
    attackCooldown = static_cast<int>(static_cast<float>(attackCooldown) -
                                      static_cast<float>(span) * recoilFactor * effects.getShockFactor());
}

void Monster::knockBack(int span, float dropRate) {
    // With 100 left and 20 ms this is max(40, 300) x 20 / 500 = 12 units to the right. A dropRate
    // of 2 takes 24 off the rest, so such a push covers only half the distance.
    const float push =
        std::max(KNOCKBACK_MIN, KNOCKBACK_RATE * knockback) * static_cast<float>(span) / KNOCKBACK_PERIOD_MS;
    monsterX += push;
    knockback -= dropRate * push;
    if (knockback <= 0) {
        // After the push the monster gets going again slowly, as after a fresh hit.
        recoilFactor = HIT_RECOIL;
    }
}

void Monster::strike() {
    // The blow goes to the obstacle while one is being attacked, otherwise to the wall. If the
    // cell is already destroyed, this blow is lost and only clears attackingCell, which frees the
    // monster to walk on or turn to the wall.
    if (!attackingCell) {
        wall->beHit(attack, false);
    } else if (metCell != nullptr && metCell->getHp() > 0) {
        metCell->beHit(attack, false);
    } else {
        attackingCell = false;
    }
}

// Called after a walk step has been checked against stopX, so an obstacle has the last word on the
// status. A mine goes off without changing it, and other cells are passed over.
void Monster::meetCells(Status stopStatus) {
    if (!isMeetCell()) {
        return;
    }
    const SpellKind cellKind = metCell->getType();
    if (isObstacle(cellKind)) {
        enterStatus(stopStatus);
        attackingCell = true;
    } else if (isMine(cellKind)) {
        metCell->beCollisionBlast();
    }
}

// One picture stays up over several updates. hitDone is cleared only when the picture changes, so
// the hit frame deals a single blow each time it comes round.
void Monster::showAttackFrame(int index) {
    if (frameIndex != index) {
        hitDone = false;
    }
    frameIndex = index;
}

bool Monster::isMeetCell() {
    if (is(MonsterKind::STONE_BIRD) || field == nullptr) {
        return false;
    }
    // Looks ahead from the left edge of the hit rectangle at its middle height. The result is kept
    // because strike goes on using it in later frames.
    metCell = field->cellAhead(monsterX + rectLeft, getCenterY());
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
        case Status::CHARGING:
        case Status::STOMPING:
            break;  // the boss's
        case Status::DYING:
        case Status::GONE:
        case Status::WAITING:
            break;  // every kind's, in update
    }
}

void Monster::normalWalk(int span) {
    const bool bird = is(MonsterKind::STONE_BIRD);
    // A push replaces the walk for this frame. It also moves a held monster, which otherwise stays
    // where it is while its animation time runs on.
    if (knockback > 0) {
        knockBack(span, 1);
    } else if (!effects.isHeld()) {
        walkStep(span, effects.getShockFactor() * effects.getRiverFactor());
    }
    advanceAnimation(span);
    frameIndex = (animTime / runFrameMs) % runFrameNum;
    if (monsterX < stopX && !(bird && flyAway)) {
        // Takes back the overshoot of the step, so the attack starts exactly at stopX.
        monsterX = stopX;
        enterStatus(Status::ATTACKING);
    }
    meetCells(Status::ATTACKING);
    coolDown(span);
}

// A cycle is a wait of attackInterval in a standing pose and then the attack frames once. These
// follow the run frames: with 8 run frames, 6 attack frames and hitFrame 4 they are 8 to 13, and
// the blow falls on 4 + 8 - 1 = 11. Reaching 13 starts the next wait.
void Monster::normalAttack(int span) {
    const bool bird = is(MonsterKind::STONE_BIRD);
    if (bird && flyAway) {
        birdFlyAway(span);
        return;
    }
    if (knockback > 0) {
        knockBack(span, 1);
    }
    advanceAnimation(span);
    if (attackCooldown > 0 || effects.isHeld()) {
        coolDown(span);
        frameIndex = runFrameNum;  // the first attack frame, as a standing pose
        // For a held monster whose wait is over this repeats each frame, so once free it begins
        // the attack from the first frame.
        if (attackCooldown <= 0) {
            animTime = 0;
        }
    } else {
        showAttackFrame(animTime / attackFrameMs + runFrameNum);
        if (frameIndex >= attackFrameNum + runFrameNum - 1) {
            animTime = 0;
            attackCooldown = attackInterval;
            if (bird) {
                flyAway = true;
            }
        }
        if (frameIndex == hitFrame + runFrameNum - 1 && !hitDone) {
            if (hasMissile) {
                addMissile();
                Game::getSoundManager()->playSound(SOUND_DEVIL_FIREBALL_SHOT);
            } else {
                strike();
            }
            hitDone = true;
        }
    }
    // A monster fighting an obstacle may stand far beyond stopX, so without the attackingCell test
    // it would walk on after one frame.
    if (monsterX > stopX + WALK_AGAIN_MARGIN && !attackingCell) {
        enterStatus(Status::WALKING);
    }
}

// With 8 run and 9 attack frames this loops 11 to 16, the time starting over when 16 is reached.
// Knock-back is not applied here, so a hit only slows the bird down.
void Monster::birdFlyAway(int span) {
    advanceAnimation(span);
    frameIndex = animTime / attackFrameMs + runFrameNum + BIRD_LOOP_OFFSET;
    if (frameIndex >= attackFrameNum + runFrameNum - 1) {
        animTime = 0;
    }
    walkStep(span, effects.getShockFactor() * effects.getRiverFactor());
    if (monsterX < BIRD_GONE_X) {
        // It leaves the field without paying any reward.
        enterStatus(Status::DYING);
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
        case Status::GONE:
        case Status::WAITING:
            break;  // every kind's, in update
    }
}

void Monster::bossWalk(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    } else {
        walkStep(span, effects.getShockFactor());
    }
    advanceAnimation(span);
    frameIndex = (animTime / runFrameMs) % runFrameNum;
    if (monsterX < stopX) {
        // With stopX 500 a boss at 450 throws, while one at 290 stomps.
        enterStatus(monsterX < stopX - BOSS_STOMP_RANGE ? Status::STOMPING : Status::ATTACKING);
    }
    meetCells(Status::STOMPING);
}

// There is no wait between throws: the attack frames loop, and the second stone sends the boss
// into its charge at once. attackCooldown is not used, so an attackInterval stretched by arrows
// does not slow it.
void Monster::bossThrow(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    }
    advanceAnimation(span);
    showAttackFrame((animTime / attackFrameMs) % attackFrameNum + runFrameNum);
    if (frameIndex == hitFrame - 1 + runFrameNum && !hitDone) {
        addMissile();
        hitDone = true;
        ++throwCount;
        if (throwCount == BOSS_THROWS) {
            enterStatus(Status::CHARGING);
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
    // Plays the charge frames once and then stays on the last, where the modulo alone would start
    // over. On entry frameIndex is still an attack frame and so below the limit.
    if (frameIndex < firstChargeFrame + skillFrameNum - 1) {
        frameIndex = (animTime / skillFrameMs) % skillFrameNum + firstChargeFrame;
    }
    // Unlike the walk, the charge does not look for cells, so obstacles do not stop it. A running
    // push works against it in the same frame.
    monsterX -=
        speed * BOSS_CHARGE_SPEED * recoilFactor * static_cast<float>(span) * effects.getShockFactor() / 1000;
    if (monsterX < chargeEndX) {
        monsterX = chargeEndX;
        // The impact counts double and happens once per charge, since the status changes with it.
        wall->beHit(2 * attack, true);
        enterStatus(Status::STOMPING);
    }
}

void Monster::bossStomp(int span) {
    if (knockback > 0) {
        knockBack(span, BOSS_KNOCKBACK_DROP);
    }
    advanceAnimation(span);
    // The stomp pictures come after those for running, throwing and charging: with 8, 6 and 5 of
    // them the first stomp frame is 19.
    const int base = runFrameNum + attackFrameNum + skillFrameNum;
    showAttackFrame((animTime / skill2FrameMs) % skill2FrameNum + base);
    if (frameIndex == skill2HitFrame - 1 + base && !hitDone) {
        strike();
        hitDone = true;
    }
    // After a charge the boss stands exactly on chargeEndX and keeps stomping. A push to the right
    // makes it walk in again, unless it is busy with an obstacle.
    if (monsterX > chargeEndX && !attackingCell) {
        enterStatus(Status::WALKING);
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
        case Status::CHARGING:
        case Status::STOMPING:
            break;  // the boss's
        case Status::DYING:
        case Status::GONE:
        case Status::WAITING:
            break;  // every kind's, in update
    }
}

void Monster::machineWalk(int span) {
    // Spells and lava never touch the machine: only the recoil of a hit slows its walk.
    walkStep(span, 1);
    // As in advanceAnimation, but without the shock factor.
    animTime = static_cast<int>(static_cast<float>(animTime) + static_cast<float>(span) * recoilFactor);
    frameIndex = (animTime / runFrameMs) % runFrameNum;
    if (monsterX < stopX) {
        monsterX = stopX;
        enterStatus(Status::ATTACKING);
    }
}

// Goes through a wait of 500 ms, the set-up frames once, a wait of 1000 ms and then a loop of
// throws. setupTimer serves both waits, and setupDone tells which one has just ended and so which
// sound is due.
void Monster::machineAttack(int span) {
    if (setupTimer > 0) {
        setupTimer -= span;
        if (setupTimer <= 0) {
            Game::getSoundManager()->playSound(setupDone ? SOUND_STONE_THROW : SOUND_STONE_FIX);
        }
        return;
    }
    advanceAnimation(span);
    if (!setupDone) {
        // The set-up pose comes after the death frames.
        frameIndex = (animTime / skillFrameMs) % skillFrameNum + runFrameNum + attackFrameNum + deathFrameNum;
        // Replaces the frame chosen above, which has by then wrapped round to the start of the
        // set-up.
        if (animTime >= skillFrameNum * skillFrameMs) {
            frameIndex = runFrameNum - 1;
            animTime = 0;
            setupTimer = MACHINE_FIRE_WAIT_MS;
            setupDone = true;
        }
        return;
    }
    // Keeps animTime at 0, so the next throw starts from its first frame; meanwhile the machine
    // shows its last walking picture.
    if (attackCooldown > 0) {
        coolDown(span);
        animTime = 0;
        frameIndex = runFrameNum - 1;
        return;
    }
    showAttackFrame((animTime / attackFrameMs) % attackFrameNum + runFrameNum);
    if (frameIndex == attackFrameNum + runFrameNum - 1) {
        animTime = 0;
        attackCooldown = attackInterval;
    }
    // Compares the frame just shown, so a hitFrame equal to attackFrameNum still throws although
    // the cycle was closed above.
    if (frameIndex == hitFrame + runFrameNum - 1 && !hitDone) {
        addMissile();
        hitDone = true;
    }
}

void Monster::addMissile() {
    // Chosen by kind alone: a kind without a launch entry throws nothing, even if its record has a
    // missile.
    const MonsterMissile::Launch* how = is(MonsterKind::STONE_BIRD)      ? &BIRD_STONE
                                        : is(MonsterKind::BOSS)          ? &BOSS_STONE
                                        : is(MonsterKind::STONE_MACHINE) ? &MACHINE_STONE
                                                                         : nullptr;
    if (how == nullptr || !hasMissile) {
        return;
    }
    const vh::Size& size = body->getContentSize();
    missile.launch(*how, monsterX, monsterY, size.width, size.height);
}

// --- geometry ---

vh::Rect Monster::getRect() const {
    // The image box less the margins of the record: at monsterX 600 with width 200 and margins of
    // 40 and 60 it covers x 640 to 740, with its centre at 690.
    return vh::Rect(monsterX + rectLeft, monsterY + rectBottom, width - rectLeft - rectRight,
                    height - rectBottom - rectTop);
}

float Monster::getCenterX() const {
    return monsterX + rectLeft + (width - rectLeft - rectRight) / 2;
}

float Monster::getCenterY() const {
    return monsterY + rectBottom + (height - rectBottom - rectTop) / 2;
}

// Sets the logical position and the node's together. Spark and missile are drawn at their own
// point minus monsterX and monsterY, which is right only while the two agree.
void Monster::setMonsterPosition(float x, float y) {
    monsterX = x;
    monsterY = y;
    setPosition(x, y);
}

bool Monster::isOnField() const {
    return status == Status::WALKING || status == Status::ATTACKING || status == Status::CHARGING ||
           status == Status::STOMPING;
}

// Hits, status effects and the rewards of a kill.

namespace {

constexpr int LIFE_BAR_MS = 1000;  // the life bar shows this long after a hit

constexpr float MULTI_SHOT_KNOCKBACK = 0.3f;
constexpr float BOSS_KNOCKBACK = 0.25f;

// Kill rewards.
constexpr float KILL_GOLD = 10;
constexpr float KILL_GOLD_SPREAD = 2;
constexpr int REPLAY_KILL_GOLD = 3;
constexpr int MACHINE_BONUS_GOLD = 100;
constexpr float KILL_MANA = 20;
constexpr float KILL_MANA_SPREAD = 10;
constexpr int COMBO_GAP_MS = 1999;  // a kill this soon after the previous one extends the combo

}  // namespace

// Tells whether the hit counted. die changes the status to DYING at once, so further hits in the
// same frame are refused and the rewards are paid only once.
bool Monster::beHit(int damage, int hitKind) {
    if (status == Status::DYING || status == Status::WAITING || status == Status::GONE) {
        return false;
    }
    if (hitKind == HIT_ARROW) {
        // The research works on the raw damage; the kind's arrowDamageRate comes afterwards.
        damage = applyArrowResearch(damage);
    }
    recoilFactor = HIT_RECOIL;
    lastHitKind = hitKind;
    switch (hitKind) {
        case HIT_SPELL:
            // Life 50 hit for 25 at a rate of 0.3 comes to 42.5 and is cut to 42.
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
        Game::getSoundManager()->playSound(SOUND_BEHIT);
    }
    lifeBarTime = LIFE_BAR_MS;
    if (life < 1) {
        die();
    }
    return true;
}

int Monster::applyArrowResearch(int damage) {
    // A rate of 5 doubles the damage of about 5 hits in 100.
    if (vh::random01() * 100 < static_cast<float>(Param::fatalBlow_rate)) {
        damage *= 2;
        criticalEffect->add(getCenterX(), getCenterY());
    }
    const int slowing = Param::atkSpd_decRate;
    if (slowing > 0) {
        // The slowing compounds with every hit; past the int range (or at 100 %) it never attacks again.
        constexpr double NEVER = std::numeric_limits<int>::max();
        // An interval of 2000 with a slowing of 20 becomes 2500, and 3125 after the next arrow.
        const double slowed = slowing < 100 ? attackInterval * 100.0 / (100 - slowing) : NEVER;
        attackInterval = static_cast<int>(std::min(slowed, NEVER));
    }
    if (Param::powerShot_dis > 0) {
        // Replaces what is left of an earlier push instead of adding to it.
        knockback = static_cast<float>(Param::powerShot_dis);
    }
    // multi_power is a percentage, and the result is cut to whole points: 15 at 70 gives 10. Below
    // 100 the push shrinks as well, a distance of 100 to 30, and for a boss to 7.5.
    damage = damage * Param::multi_power / 100;
    if (Param::multi_power <= 99) {
        knockback *= MULTI_SHOT_KNOCKBACK;
    }
    if (is(MonsterKind::BOSS)) {
        knockback *= BOSS_KNOCKBACK;
    } else if (is(MonsterKind::STONE_MACHINE)) {
        // The machine's own steps never work off a push, so none is left standing.
        knockback = 0;
    }
    effects.startSpark();
    return damage;
}

// Starts the dying without counting a kill or paying anything; die adds that.
void Monster::monsDie() {
    life = 0;
    enterStatus(Status::DYING);
}

void Monster::die() {
    monsDie();
    ++Param::stagekills;
    ++Param::totalKills;
    // The fraction is cut off: a draw of 0.7 gives 11.4 and so 11 coins.
    int coins = Param::playstage == 0 ? static_cast<int>(KILL_GOLD_SPREAD * vh::random01() + KILL_GOLD)
                                      : REPLAY_KILL_GOLD;
    if (is(MonsterKind::STONE_MACHINE)) {
        coins += MACHINE_BONUS_GOLD;
    }
    GameSaveManage::getInstance()->addGold(coins);
    wall->addManaPoint(static_cast<int>(vh::random01() * KILL_MANA_SPREAD + KILL_MANA));
    coinEffect->add(getCenterX(), getCenterY(), coins, false);
    const int now = Game::getGameTime();
    // After a kill at 5000 ms one at 6999 extends the combo and one at 7000 does not; comboNums is
    // then left as it is.
    if (now - Param::comboPreTime <= COMBO_GAP_MS) {
        ++Param::comboNums;
    }
    Param::comboPreTime = now;
}

void Monster::specialEffect(SpellKind spellKind, int value, int seconds) {
    // Bosses and stone machines take no lasting effects from spells.
    if (!isOrdinary()) {
        return;
    }
    switch (spellKind) {
        case SpellKind::FALLING_STONE:
        case SpellKind::EXPLODING_MUSHROOM:
        case SpellKind::LAVA_MUSHROOM:
            // Durations arrive in seconds and are passed on in ms. The burn is given a tenth of
            // the value in whole points, so 45 becomes 4.
            effects.burn(seconds * 1000, value / 10);
            break;
        case SpellKind::LIGHTNING:
            effects.shock(seconds * 1000);
            break;
        case SpellKind::GREEN_TWINE:
        case SpellKind::BLUE_TWINE:
            effects.hold(seconds * 1000);
            break;
        case SpellKind::NONE:
        case SpellKind::BRAMBLES:
        case SpellKind::LAVA:
        case SpellKind::SWAMP:
        case SpellKind::STONE_WALL:
            break;
    }
}

// The stone machine never stands in lava.
void Monster::dropRiver(float factor, int row, int col) {
    if (!is(MonsterKind::STONE_MACHINE)) {
        effects.enterRiver(factor, row, col);
    }
}

void Monster::outRiver(int row, int col) {
    if (!is(MonsterKind::STONE_MACHINE)) {
        effects.leaveRiver(row, col);
    }
}

// Pushing the state into the sprites.

namespace {

constexpr float LIFE_BAR_FADE_MS = 500;
// A monster inside an aimed spell's ring glows warm, so the player sees whom the spell will reach.
const vh::Color3B MARKED_TINT(255, 150, 110);

uint8_t toByte(float unit) {
    // The clamp is needed for fadeAlpha, which ends slightly below 0; a negative float has no
    // defined result as an unsigned byte.
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255);
}

}  // namespace

void Monster::drawControl() {
    drawBody();
    drawLifeBar();
    drawOverlays();
    drawMissile();
}

void Monster::showFrame(vh::Sprite* sprite, FrameList list, int index) {
    // An index outside the list or an empty slot leaves the last picture up, so callers may pass
    // frame numbers unchecked.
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
    // Until it walks, the monster keeps the first frame given by dressSprites.
    if (status == Status::WAITING) {
        return;
    }
    showFrame(body, frames, frameIndex);
    // While the monster is held, the still picture stands in for the body. A dying one needs the
    // body back, as the death frames play on it.
    const bool showStill = still != nullptr && effects.isHeld() && status != Status::DYING;
    body->setVisible(!showStill);
    if (still != nullptr) {
        still->setVisible(showStill);
        still->setColor(selected ? MARKED_TINT : vh::Color3B::WHITE);
    }
}

void Monster::drawLifeBar() {
    // The killing hit has just restarted lifeBarTime, so the test on life is what removes the bar
    // at once.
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
    // Life 30 of 120 leaves a quarter of the bar, at its left end.
    lifeBar->setScaleX(static_cast<float>(life) / static_cast<float>(maxLife));
}

void Monster::drawOverlays() {
    // Only the picture is suppressed for a held or dying monster; the burn itself is left to
    // effects.
    const bool burnShown = effects.showsBurn() && isOnField() && isOrdinary() && !effects.isHeld();
    burnOverlay->setVisible(burnShown);
    if (burnShown) {
        showFrame(burnOverlay, burnFrames, effects.getEffectFrame());
    }

    // The spark is ended by the drawing: once its frame number runs past hitFrames it is stopped
    // below. Unlike burn and shock it is also shown on a dying monster, so the last hit stays
    // visible.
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
        // The effect frame may run past the list; the last shock picture then stays up.
        const int lastShockFrame = static_cast<int>(shockFrames.size()) - 1;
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
    // The missile keeps a position of its own, so a walking or pushed monster does not carry it
    // along; the subtraction turns that position into one relative to this node.
    missileSprite->setPosition(missile.getX() - monsterX, missile.getY() - monsterY);
    // Radians to degrees, pi / 2 giving 90. Once the flight is over the picture is shown
    // unrotated.
    missileSprite->setRotation(missile.isInFlight() ? missile.getAngle() * 180 / std::numbers::pi_v<float>
                                                    : 0);
}
