/*
 * Carries a hit through to its reward: beHit turns damage into lost life, after applyArrowResearch
 * has adjusted an arrow's damage and side effects, and die pays gold and mana once the life is
 * used up. The combo is shared with the HUD through Param: kills raise comboNums and stamp
 * comboPreTime, and Panel pays the combo out and clears both. Spells and lava are only translated
 * into calls on effects, which keeps the timers.
 */
#include <algorithm>
#include <limits>

#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/Monster.h"
#include "battle/Wall.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/Param.h"
#include "data/SpellTable.h"
#include "vh/platform/Random.h"

// Monster: hits, status effects and the rewards of a kill.

namespace {

constexpr float HIT_RECOIL = 0.5f;  // recoilFactor right after a hit
constexpr int LIFE_BAR_MS = 1000;   // the life bar shows this long after a hit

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

bool Monster::beHit(int damage, int hitKind) {
    // The false answer makes MonsterGroup keep the arrow in flight instead of using it up.
    if (status == Status::DYING || status == Status::WAITING || status == Status::GONE) {
        return false;
    }
    if (hitKind == HIT_ARROW) {
        damage = applyArrowResearch(damage);
    }
    recoilFactor = HIT_RECOIL;
    lastHitKind = hitKind;
    switch (hitKind) {
        case HIT_SPELL:
            // The cast cuts the fraction off the life that is left: life 10 hit by 7 at rate 0.5
            // leaves 6.5, stored as 6.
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
    if (vh::random01() * 100 < static_cast<float>(Param::fatalBlow_rate)) {
        damage *= 2;
        criticalEffect->add(getCenterX(), getCenterY());
    }
    const int slowing = Param::atkSpd_decRate;
    if (slowing > 0) {
        // The slowing compounds with every hit; past the int range (or at 100 %) it never attacks again.
        constexpr double NEVER = std::numeric_limits<int>::max();
        // With a slowing of 20, an interval of 1000 becomes 1250 after the first hit and 1562
        // after the second.
        const double slowed = slowing < 100 ? attackInterval * 100.0 / (100 - slowing) : NEVER;
        attackInterval = static_cast<int>(std::min(slowed, NEVER));
    }
    if (Param::powerShot_dis > 0) {
        knockback = static_cast<float>(Param::powerShot_dis);
    }
    // Whole-number division, done after the doubling: 15 doubled to 30 at a multi_power of 75
    // gives 22.
    damage = damage * Param::multi_power / 100;
    // The knockback factors multiply: a powerShot_dis of 40 with multi_power below 100 against the
    // boss gives 40 * 0.3 * 0.25 = 3.
    if (Param::multi_power <= 99) {
        knockback *= MULTI_SHOT_KNOCKBACK;
    }
    if (is(MonsterKind::BOSS)) {
        knockback *= BOSS_KNOCKBACK;
    } else if (is(MonsterKind::STONE_MACHINE)) {
        knockback = 0;
    }
    effects.startSpark();
    return damage;
}

void Monster::monsDie() {
    life = 0;
    enterStatus(Status::DYING);
}

void Monster::die() {
    // Comes first, because the DYING status makes beHit refuse further hits, so the rewards below
    // are not paid twice for one life.
    monsDie();
    ++Param::stagekills;
    ++Param::totalKills;
    // The sum starts at 10 and the cast drops its fraction: a random value of 0.3 pays 10, one of
    // 0.6 pays 11.
    int coins = Param::playstage == 0 ? static_cast<int>(KILL_GOLD_SPREAD * vh::random01() + KILL_GOLD)
                                      : REPLAY_KILL_GOLD;
    if (is(MonsterKind::STONE_MACHINE)) {
        coins += MACHINE_BONUS_GOLD;
    }
    Param::gold += coins;
    wall->addManaPoint(static_cast<int>(vh::random01() * KILL_MANA_SPREAD + KILL_MANA));
    coinEffect->add(getCenterX(), getCenterY(), coins, false);
    const int now = Game::getGameTime();
    // After a long gap, kills at 10000, 11500 and 13400 raise comboNums by two: the kill that
    // opens a chain is not counted itself.
    if (now - Param::comboPreTime <= COMBO_GAP_MS) {
        ++Param::comboNums;
    }
    Param::comboPreTime = now;
}

void Monster::specialEffect(int spellKind, int value, int seconds) {
    if (!isOrdinary()) {
        return;
    }
    switch (spellKindOf(spellKind)) {
        case SpellKind::FALLING_STONE:
        case SpellKind::EXPLODING_MUSHROOM:
        case SpellKind::LAVA_MUSHROOM:
            // A value of 50 for 3 seconds becomes a burn of 3000 ms with ticks of 5. A value below
            // 10 divides to 0, a burn without damage.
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
        // A refusal is ignored: a monster already in a cell keeps that cell and its factor until
        // outRiver names the same cell.
        effects.enterRiver(factor, row, col);
    }
}

void Monster::outRiver(int row, int col) {
    if (!is(MonsterKind::STONE_MACHINE)) {
        effects.leaveRiver(row, col);
    }
}
