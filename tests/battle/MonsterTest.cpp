/*
 * Plays one or a few monsters at a time against a wall and a fake cell grid, from the wait at the
 * right edge through walking, attacking and being hit to fading out and reuse. Time moves in the
 * steps a test asks for, normally 16 ms frames, so expected times are rounded up to whole frames
 * or given a small tolerance. A hit changes life, status and rewards at once inside `beHit`, while
 * movement, overlays and wall damage need a frame, hence the short `run` between an action and its
 * check. The `Param` values are shared static state, so a test sets them before the monster or the
 * hit they should affect.
 */
#include <algorithm>
#include <climits>
#include <utility>

#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/Monster.h"
#include "battle/MonsterFixture.h"
#include "data/MagicData.h"
#include "data/MonsterData.h"
#include "data/SigMonster.h"
#include "data/SpellKind.h"
#include "vh/scene/Sprite.h"

namespace {

using Status = Monster::Status;

// Kind number as `addMonster` takes it. At level 1 this kind has 51 life and walks 102.255 units a
// second, about 1.64 units per 16 ms frame; the distances and hit sizes below build on that.
constexpr int MOUSE = 0;
constexpr int STONE_BIRD = toInt(MonsterKind::STONE_BIRD);
constexpr int BOSS = toInt(MonsterKind::BOSS);
constexpr int STONE_MACHINE = toInt(MonsterKind::STONE_MACHINE);

// Uses the fake grid, so a test can put one cell in a monster's way and read back from `asked`
// where the monsters looked for cells.
class MonsterTest : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        // The wall is created here, so a test that changes the wall's level afterwards has to
        // reset the wall as well.
        build();
    }

    // A walking mouse at x, well away from the wall.
    Monster* walkingMouse(float x = 600) { return addWalking(MOUSE, x); }
};

TEST_F(MonsterTest, LifeAndSpeedScaleWithThePlayedStage) {
    const Monster* mouse = group->addMonster(MOUSE, 0, 200);
    EXPECT_EQ(mouse->getLife(), 51);  // int(1.04 x 1.1 x 45)
    EXPECT_EQ(mouse->getMaxLife(), 51);
    EXPECT_NEAR(mouse->getSpeed(), 102.255f, 0.001f);
    // A replayed level counts, not the progress level.
    Param::stage = 3;
    // Must be set before `addMonster`: life and speed are worked out for the monster being added.
    // Level 410 turns the boss's base life of 800 into 35050.
    Param::playstage = 410;
    const Monster* boss = group->addMonster(BOSS, 0, 200);
    EXPECT_EQ(boss->getLife(), 35050);
    EXPECT_NEAR(boss->getSpeed(), 238.2975f, 0.001f);
}

TEST_F(MonsterTest, EntersAtTheRightEdgeInItsLane) {
    const Monster* mouse = group->addMonster(MOUSE, 0, 250);
    const Monster* bird = group->addMonster(STONE_BIRD, 0, 250);
    EXPECT_EQ(mouse->getMonsterX(), 1024);
    EXPECT_EQ(mouse->getMonsterY(), 250);
    EXPECT_EQ(bird->getMonsterY(), 150);  // the bird's lanes lie 100 lower
    for (int kind : {MOUSE, STONE_BIRD, BOSS}) {
        const float y = group->addMonster(kind, 0, Monster::RANDOM_LANE)->getMonsterY();
        // Width of the random range above 100, upper end excluded: the mouse lands in [100, 500),
        // the bird in [100, 400) and the boss in [100, 380).
        const float spread = kind == STONE_BIRD ? 300 : kind == BOSS ? 280 : 400;
        EXPECT_GE(y, 100) << "kind " << kind;
        EXPECT_LT(y, 100 + spread) << "kind " << kind;
    }
}

TEST_F(MonsterTest, WaitsOutItsStartDelayRefusingHits) {
    Monster* mouse = group->addMonster(MOUSE, 500, 200);
    Monster* machine = group->addMonster(STONE_MACHINE, 500, 300);
    EXPECT_FALSE(mouse->beHit(20, Monster::HIT_ARROW));
    EXPECT_EQ(mouse->getLife(), 51);
    // 31 frames of 16 ms end at 496, just short of the 500 ms delay; the next frame reaches 512
    // and both monsters set off.
    run(496);
    EXPECT_EQ(statusOf(mouse), Status::WAITING);
    EXPECT_EQ(mouse->getMonsterX(), 1024);
    run(16);
    EXPECT_EQ(statusOf(mouse), Status::WALKING);
    EXPECT_EQ(statusOf(machine), Status::WALKING);
    EXPECT_TRUE(lastEffectIs("stone_move.mp3"));
    // The same blow that was refused during the delay is now accepted, and the return value is how
    // the caller learns which of the two happened.
    EXPECT_TRUE(mouse->beHit(20, Monster::HIT_ARROW));
}

TEST_F(MonsterTest, AMonsterKilledWhileWaitingFadesAwayInsteadOfEntering) {
    Monster* mouse = group->addMonster(MOUSE, 3000, 200);
    mouse->monsDie();
    // The two second fade ends well before the 3000 ms start delay would, so the monster never
    // walks. The extra 32 ms let the group move it from the live list to the pool.
    run(2032);
    EXPECT_EQ(statusOf(mouse), Status::GONE);
    EXPECT_TRUE(group->getMonList().empty());
    // A pooled monster takes no hit either: it would pay its reward twice.
    EXPECT_FALSE(mouse->beHit(10000, Monster::HIT_PLAIN));
    EXPECT_EQ(Param::stagekills, 0);
}

TEST_F(MonsterTest, AMouseStopsAtItsStopXAndStrikesTheWallEveryAttackCycle) {
    Monster* mouse = walkingMouse(200);
    ASSERT_TRUE(runUntil([&] { return statusOf(mouse) == Status::ATTACKING; }));
    EXPECT_EQ(mouse->getMonsterX(), 115);
    std::vector<int> blowTimes;
    int life = wall()->getLife();
    // Blows are due near 1120, 2640, 4160, 5680 and 7200 ms, so 8 seconds hold five at most and
    // the check below is content with four. Five blows of 3 leave the wall 85 of its 100 life.
    for (int t = 0; t < 8000; t += 16) {
        run(16);
        if (wall()->getLife() != life) {
            EXPECT_EQ(life - wall()->getLife(), 3);
            EXPECT_EQ(battle->getShakeAmplitude(), 2);  // a blow, not a heavy hit
            life = wall()->getLife();
            blowTimes.push_back(t);
        }
    }
    // The first blow waits out the attack interval (800 ms) and four frames of 80 ms; then one blow per
    // ten-frame animation plus the interval.
    ASSERT_GE(blowTimes.size(), 4u);
    EXPECT_NEAR(blowTimes[0], 800 + 320, 32);
    for (size_t i = 1; i < blowTimes.size(); ++i) {
        // 720 ms is nine steps of 80 ms; with the 800 ms interval the blows lie 1520 ms apart. The
        // tolerance of two frames covers rounding to the 16 ms grid.
        EXPECT_NEAR(blowTimes[i] - blowTimes[i - 1], 720 + 800, 32);
    }
    EXPECT_EQ(statusOf(mouse), Status::ATTACKING);
}

TEST_F(MonsterTest, TheStoneBirdDropsOneStoneFromItsStopXAndFliesOffWithoutReward) {
    // The cell spans the whole field width, so a bird that looked for obstacles could not miss it;
    // the empty `asked` list further down shows that it never looked.
    cells->place(FakeCell::create(SpellKind::BRAMBLES, 100), 0, 1024);
    Monster* bird = addWalking(STONE_BIRD, 215, 200);
    // Taken before the flight, to show later that leaving the field pays nothing even though the
    // bird ends as DYING, like a killed monster.
    const int gold = Param::gold;
    ASSERT_TRUE(runUntil([&] { return statusOf(bird) == Status::ATTACKING; }));
    EXPECT_EQ(bird->getMonsterX(), 210);
    // It attacks at once: the stone leaves on the fifth attack frame.
    ASSERT_TRUE(runUntil([&] { return bird->getMissile().isOut(); }, 400));
    EXPECT_TRUE(lastEffectIs("devil_fireball_shot.wav"));
    ASSERT_TRUE(runUntil([&] { return wall()->getLife() < 100; }, 2000));
    EXPECT_EQ(wall()->getLife(), 93);
    EXPECT_EQ(battle->getShakeAmplitude(), 5);  // missiles hit heavy
    // Once its attack animation is over it flies on, to the left.
    ASSERT_TRUE(runUntil([&] { return bird->hasFlownAway(); }, 1000));
    const float x = bird->getMonsterX();
    run(160);
    EXPECT_LT(bird->getMonsterX(), x);

    // Flying off ends in the same fade as a death, which is how the bird gets back into the pool.
    // It starts once the bird is more than 200 units past the left edge.
    ASSERT_TRUE(runUntil([&] { return statusOf(bird) == Status::DYING; }, 6000));
    EXPECT_LT(bird->getMonsterX(), -200);
    EXPECT_EQ(wall()->getLife(), 93);  // one stone only
    EXPECT_EQ(Param::stagekills, 0);
    EXPECT_EQ(Param::gold, gold);
    EXPECT_TRUE(cells->asked.empty());  // it flies over cells
    run(2016);
    EXPECT_TRUE(group->getMonList().empty());
    EXPECT_EQ(group->getMonPool().size(), 1u);
}

TEST_F(MonsterTest, TheBossThrowsTwoStonesThenChargesAndHitsTheWallForDoubleDamage) {
    ItemLevel::initLevel(ItemLevel::WALL, 10);  // 200 life: the boss does not break it here
    // The wall was built at its old level; the reset makes it take up the life of the new one.
    wall()->reset();
    Monster* boss = addWalking(BOSS, 390, 200);
    ASSERT_TRUE(runUntil([&] { return statusOf(boss) == Status::ATTACKING; }));
    int throws = 0;
    float lastMissileX = 0;
    while (statusOf(boss) == Status::ATTACKING) {
        run(16);
        // A stone that is not out counts as x = 0, so the first throw shows as a jump up from 0.
        // In flight x falls, and after the landing it is 0 again: readings such as 0, 300, 290, 0,
        // 300 give two throws.
        const float x = boss->getMissile().isOut() ? boss->getMissile().getX() : 0;
        throws += x > lastMissileX + 1 ? 1 : 0;  // a new stone starts far right of the last one
        lastMissileX = x;
    }
    EXPECT_EQ(throws, 2);
    ASSERT_EQ(statusOf(boss), Status::CHARGING);

    // It charges at three times its walking speed.
    const float before = boss->getMonsterX();
    run(16);
    // At level 1 the boss walks 119.2975 units a second, so one charging frame covers 119.2975 x 3
    // x 0.016, about 5.73 units.
    EXPECT_NEAR(before - boss->getMonsterX(), boss->getSpeed() * 3 * 16 / 1000, 0.01f);

    int lifeBefore = wall()->getLife();
    while (statusOf(boss) == Status::CHARGING) {
        // Read afresh before each frame, so after the loop it holds the wall's life just before
        // the impact and the difference is the charge alone, without the stones thrown earlier.
        lifeBefore = wall()->getLife();
        run(16);
    }
    EXPECT_EQ(statusOf(boss), Status::STOMPING);
    EXPECT_EQ(boss->getMonsterX(), -20);
    // Twice the 7 of an ordinary boss blow.
    EXPECT_EQ(lifeBefore - wall()->getLife(), 14);
    EXPECT_EQ(battle->getShakeAmplitude(), 5);

    // Then it stomps: a blow of 7 on the fourth of five 125 ms frames.
    lifeBefore = wall()->getLife();
    // Rounded up to 40 frames, 640 ms. The fourth frame of the stomp starts at 375 ms and comes
    // round again at 1000 ms, so exactly one blow falls in this span.
    run(625);
    EXPECT_EQ(lifeBefore - wall()->getLife(), 7);
}

TEST_F(MonsterTest, TheStoneMachineSetsUpThenLobsAStoneInAnArc) {
    Monster* machine = addWalking(STONE_MACHINE, 660, 250);
    ASSERT_TRUE(runUntil([&] { return statusOf(machine) == Status::ATTACKING; }));
    EXPECT_EQ(machine->getMonsterX(), 650);
    // The steps from here add up from the moment the machine starts attacking: the fixing sound by
    // 512 ms, the set-up pose at 544, frame 9 at 752 and the throwing sound by 1760.
    run(512);
    EXPECT_TRUE(lastEffectIs("stone_fix.mp3"));
    run(32);
    EXPECT_EQ(machine->getFrameIndex(), 30);  // the set-up pose, after the death frames
    run(208);
    EXPECT_EQ(machine->getFrameIndex(), 9);
    run(1008);
    EXPECT_TRUE(lastEffectIs("stone_throw.mp3"));
    ASSERT_TRUE(runUntil([&] { return machine->getMissile().isOut(); }, 1000));

    // The stone rises first, then falls onto the wall.
    const float startY = machine->getMissile().getY();
    float highest = startY;
    // Follows the stone until it is within one frame of the wall. The highest point has to be
    // collected on the way, as the position is gone once the stone lands.
    while (machine->getMissile().getX() > 100) {
        run(16);
        highest = std::max(highest, machine->getMissile().getY());
        EXPECT_TRUE(machine->getMissileSprite()->isVisible());
    }
    EXPECT_EQ(machine->getMissileSprite()->getScale(), 0.5f);  // the machine's stones are drawn small
    EXPECT_GT(highest, startY + 50);
    run(16);
    // One stone costs the wall 15 of its 100 life.
    EXPECT_EQ(wall()->getLife(), 85);
    EXPECT_EQ(battle->getShakeAmplitude(), 5);
    EXPECT_EQ(statusOf(machine), Status::ATTACKING);
}

TEST_F(MonsterTest, AHitThatLeavesExactlyNoLifeKills) {
    Monster* mouse = walkingMouse();
    const int life = mouse->getLife();
    // The boundary from both sides: 50 of 51 leaves the mouse walking with 1 life, and the next
    // single point kills it without a frame in between.
    mouse->beHit(life - 1, Monster::HIT_PLAIN);
    EXPECT_EQ(mouse->getLife(), 1);
    EXPECT_EQ(statusOf(mouse), Status::WALKING);
    EXPECT_EQ(Param::stagekills, 0);
    mouse->beHit(1, Monster::HIT_PLAIN);
    EXPECT_EQ(mouse->getLife(), 0);
    EXPECT_EQ(statusOf(mouse), Status::DYING);
    EXPECT_EQ(Param::stagekills, 1);
}

TEST_F(MonsterTest, AKillPaysGoldByLevelManaAndACoinMark) {
    const struct {
        int kind;
        int playstage;
        int minGold;
        int maxGold;
    } cases[] = {
        {MOUSE, 0, 10, 11},
        {MOUSE, 5, 3, 3},  // a replayed level
        {STONE_MACHINE, 0, 110, 111},
        {STONE_MACHINE, 5, 103, 103},
    };
    // Runs on over all four cases, since the kill counters in `Param` are not cleared between
    // them.
    int kills = 0;
    for (const auto& c : cases) {
        Param::playstage = c.playstage;
        Monster* monster = addWalking(c.kind, 600);
        const int gold = Param::gold;
        const int mana = wall()->getMana();
        // No frame is played between the cases, so the marks of earlier kills are still active and
        // the new one is recognised as one more at the back of the list.
        const size_t marks = battle->getCoinEffect()->getActiveUnits().size();
        EXPECT_TRUE(monster->beHit(10000, Monster::HIT_PLAIN));
        ++kills;
        EXPECT_EQ(statusOf(monster), Status::DYING);
        // The blow of 10000 is far more than the monster has; life stops at zero and does not go
        // negative.
        EXPECT_EQ(monster->getLife(), 0);
        EXPECT_GE(Param::gold - gold, c.minGold) << "kind " << c.kind << " playstage " << c.playstage;
        EXPECT_LE(Param::gold - gold, c.maxGold) << "kind " << c.kind << " playstage " << c.playstage;
        EXPECT_GE(wall()->getMana() - mana, 20);
        EXPECT_LE(wall()->getMana() - mana, 29);
        ASSERT_EQ(battle->getCoinEffect()->getActiveUnits().size(), marks + 1);
        // The gold has a random part, so the mark is compared with what was really paid instead of
        // a fixed number.
        EXPECT_EQ(battle->getCoinEffect()->getActiveUnits().back()->getAmount(), Param::gold - gold);
        EXPECT_EQ(Param::stagekills, kills);
        EXPECT_EQ(Param::totalKills, kills);
        EXPECT_FALSE(monster->beHit(10, Monster::HIT_PLAIN));  // the dying take no more hits
        EXPECT_EQ(Param::stagekills, kills);
    }
}

TEST_F(MonsterTest, KillsUpTo1999MsApartExtendTheCombo) {
    for (const auto& [gap, combo] : {std::pair{1999, 1}, std::pair{2000, 0}}) {
        Monster* mouse = walkingMouse();
        Param::comboNums = 0;
        // Set after the mouse is added, because `addWalking` moves the clock on by 1 ms and would
        // turn a gap of 1999 into 2000.
        Param::comboPreTime = Game::getGameTime() - gap;
        mouse->beHit(10000, Monster::HIT_PLAIN);
        // A gap of 1999 ms raises the count from 0 to 1; at 2000 ms the combo starts over at 0.
        // Either way the time of this kill becomes the new reference.
        EXPECT_EQ(Param::comboNums, combo) << "gap " << gap;
        EXPECT_EQ(Param::comboPreTime, Game::getGameTime());
    }
}

TEST_F(MonsterTest, ArrowHitsApplyTheResearchBonuses) {
    // Each row sets all three bonuses, so nothing carries over from the row before. The fatal blow
    // rate is 0 or 100 percent, which leaves no chance in the result. With multi-shot at 60
    // percent, 20 damage becomes 12; the boss takes a quarter of the push, 30 x 0.25 = 7.5, and
    // the stone machine none.
    const struct {
        int kind;
        int fatalBlow;   // percent
        int powerShot;   // design units
        int multiPower;  // percent
        int lifeLost;
        float knockback;
        size_t criticalMarks;
    } cases[] = {
        {MOUSE, 0, 0, 100, 20, 0, 0},
        {MOUSE, 100, 0, 100, 40, 0, 1},  // a fatal blow: double damage and a mark
        {MOUSE, 0, 30, 100, 20, 30, 0},
        {MOUSE, 0, 30, 60, 12, 9, 0},  // multi-shot arrows: less damage, less push
        {BOSS, 0, 30, 100, 20, 7.5f, 0},
        {STONE_MACHINE, 0, 30, 100, 20, 0, 0},
    };
    for (const auto& c : cases) {
        Param::fatalBlow_rate = c.fatalBlow;
        Param::powerShot_dis = c.powerShot;
        Param::multi_power = c.multiPower;
        Monster* monster = addWalking(c.kind, 600);
        const size_t marks = battle->getCriticalEffect()->getActiveUnits().size();
        const int life = monster->getLife();
        EXPECT_TRUE(monster->beHit(20, Monster::HIT_ARROW));
        EXPECT_EQ(life - monster->getLife(), c.lifeLost) << "kind " << c.kind << " case " << &c - cases;
        EXPECT_FLOAT_EQ(monster->getKnockback(), c.knockback) << "kind " << c.kind << " case " << &c - cases;
        EXPECT_EQ(battle->getCriticalEffect()->getActiveUnits().size(), marks + c.criticalMarks);
        // The recoil sets in with each of these hits, even where there is no push.
        EXPECT_EQ(monster->getRecoilFactor(), 0.5f);
        EXPECT_TRUE(lastEffectIs("behit.wav"));
    }
}

TEST_F(MonsterTest, SpellHitsScaleByTheKindsMagicRate) {
    Monster* boss = addWalking(BOSS, 600);
    Monster* mouse = walkingMouse();
    boss->beHit(100, Monster::HIT_SPELL);
    mouse->beHit(10, Monster::HIT_SPELL);
    // The boss takes spells at double rate, 100 x 2 = 200 off 915; the mouse takes its 10
    // unchanged.
    EXPECT_EQ(boss->getLife(), 915 - 200);
    EXPECT_EQ(mouse->getLife(), 41);
}

TEST_F(MonsterTest, AKnockBackPushesTheMonsterRightThenItRecoils) {
    Param::powerShot_dis = 30;
    Param::multi_power = 100;
    Monster* mouse = walkingMouse(400);
    mouse->beHit(20, Monster::HIT_ARROW);
    const float start = mouse->getMonsterX();
    ASSERT_TRUE(runUntil([&] { return mouse->getKnockback() <= 0; }, 2000));
    EXPECT_GE(mouse->getMonsterX() - start, 30);
    // The push moves in whole frames, so it may overshoot its 30 units by part of the last one,
    // here less than 2.
    EXPECT_LT(mouse->getMonsterX() - start, 32);
    // Still at its starting value on the frame the push ends: the recoil does not recover while
    // the monster is being pushed.
    EXPECT_EQ(mouse->getRecoilFactor(), 0.5f);
}

TEST_F(MonsterTest, TheBosssPushBackRunsOutTwiceAsFastAsItMovesIt) {
    Param::powerShot_dis = 30;
    Param::multi_power = 100;
    const struct {
        int kind;
        float knockback;    // after the arrow
        float dropPerUnit;  // knock-back used up per design unit pushed
    } cases[] = {{MOUSE, 30, 1}, {BOSS, 30 * 0.25f, 2}};
    for (const auto& c : cases) {
        Monster* monster = addWalking(c.kind, 600);
        monster->beHit(20, Monster::HIT_ARROW);
        ASSERT_FLOAT_EQ(monster->getKnockback(), c.knockback) << "kind " << c.kind;
        const float x = monster->getMonsterX();
        // One frame for this monster alone, so that the push and the knock-back used up belong to
        // the same single update.
        tick(16);
        monster->update(0);
        const float pushed = monster->getMonsterX() - x;
        EXPECT_GT(pushed, 0) << "kind " << c.kind;
        // At 2 per unit the boss's 7.5 carries it only 3.75 units, while the mouse's 30 at 1 per
        // unit carries it the full 30.
        EXPECT_NEAR(c.knockback - monster->getKnockback(), c.dropPerUnit * pushed, 1e-4) << "kind " << c.kind;
    }
}

TEST_F(MonsterTest, AfterAHitTheRecoilRecoversBySpanOver500MsUpToOne) {
    Monster* mouse = walkingMouse();
    mouse->beHit(1, Monster::HIT_PLAIN);
    ASSERT_EQ(mouse->getRecoilFactor(), 0.5f);
    // The recoil grows by 0.5 / 250 = 0.002 per ms: 0.5 + 16 x 0.002 = 0.532 and 0.5 + 240 x 0.002
    // = 0.98. At 256 ms the sum would be 1.012, so it is held at 1.
    const struct {
        int elapsedMs;
        float recoil;
    } steps[] = {{16, 0.532f}, {160, 0.82f}, {240, 0.98f}, {256, 1.0f}, {400, 1.0f}};
    // Kept across the steps, so each row's time counts from the hit and not from the row before.
    int elapsed = 0;
    for (const auto& step : steps) {
        for (; elapsed < step.elapsedMs; elapsed += 16) {
            tick(16);
            mouse->update(0);
        }
        EXPECT_NEAR(mouse->getRecoilFactor(), step.recoil, 1e-5) << step.elapsedMs << " ms";
    }
}

TEST_F(MonsterTest, PoisonSlowsTheAttackWithEveryArrowWithoutOverflowing) {
    Param::atkSpd_decRate = 20;
    Monster* mouse = walkingMouse();
    mouse->beHit(1, Monster::HIT_ARROW);
    // The interval is divided by what is left of the speed: 800 / 0.8 = 1000, then 1000 / 0.8 =
    // 1250.
    EXPECT_EQ(mouse->getAttackInterval(), 1000);
    mouse->beHit(1, Monster::HIT_ARROW);
    EXPECT_EQ(mouse->getAttackInterval(), 1250);

    Param::atkSpd_decRate = 90;
    // At 90 percent each arrow multiplies the interval by ten. From 1250 the seventh would give
    // 12.5 billion, beyond an int, so it stays at INT_MAX for the rest. The hits are of 1 damage
    // to keep the mouse alive throughout.
    for (int i = 0; i < 20; ++i) {
        mouse->beHit(1, Monster::HIT_ARROW);
    }
    EXPECT_EQ(mouse->getAttackInterval(), INT_MAX);
    // Nothing is left to divide by at 100 percent; the result is the same upper limit, reached
    // with one arrow.
    Param::atkSpd_decRate = 100;
    Monster* other = walkingMouse();
    other->beHit(1, Monster::HIT_ARROW);
    EXPECT_EQ(other->getAttackInterval(), INT_MAX);
}

TEST_F(MonsterTest, ABurningMonsterLosesItsBurnDamageEvery480Ms) {
    Monster* mouse = walkingMouse();
    mouse->specialEffect(SpellKind::FALLING_STONE, 50, 2);  // falling stone: 50 / 10 per tick for 2 s
    std::vector<int> tickTimes;
    int life = mouse->getLife();
    for (int t = 0; t < 3000; t += 16) {
        run(16);
        if (mouse->getLife() != life) {
            EXPECT_EQ(life - mouse->getLife(), 5);
            life = mouse->getLife();
            tickTimes.push_back(t);
        }
        // Stops checking shortly before the 2 second mark, so the exact frame on which the overlay
        // goes out does not matter.
        if (t < 1900) {
            EXPECT_TRUE(mouse->getBurnSprite()->isVisible()) << t;
        }
    }
    ASSERT_GE(tickTimes.size(), 4u);
    // In 2 seconds there is room for four ticks 480 ms apart, or five if the first comes at the
    // very start. Even five take just 25 of the mouse's 51 life.
    ASSERT_LE(tickTimes.size(), 5u);
    for (size_t i = 1; i < tickTimes.size(); ++i) {
        EXPECT_EQ(tickTimes[i] - tickTimes[i - 1], 480);
    }
    EXPECT_LE(tickTimes.back(), 2000 + 16);
    EXPECT_FALSE(mouse->getBurnSprite()->isVisible());
}

TEST_F(MonsterTest, LavaSlowsOrdinaryKindsAndShowsTheBurnWithoutTicks) {
    Monster* mouse = walkingMouse();
    Monster* boss = addWalking(BOSS, 600, 300);
    run(400);  // the recoil of earlier frames is over: full speed
    for (Monster* monster : {mouse, boss}) {
        // The first number is the factor on walking speed; the other two name the cell and have to
        // match when the monster leaves it. The boss is marked as being in the lava but keeps its
        // full speed.
        monster->dropRiver(0.9f, 1, 2);
        EXPECT_TRUE(monster->isInRiver());
    }
    const float mouseX = mouse->getMonsterX();
    const float bossX = boss->getMonsterX();
    run(16);
    EXPECT_NEAR(mouseX - mouse->getMonsterX(), mouse->getSpeed() * 0.9f * 16 / 1000, 0.001f);
    EXPECT_NEAR(bossX - boss->getMonsterX(), boss->getSpeed() * 16 / 1000, 0.001f);
    run(1000);
    EXPECT_EQ(mouse->getLife(), 51);
    EXPECT_TRUE(mouse->getBurnSprite()->isVisible());
    EXPECT_FALSE(boss->getBurnSprite()->isVisible());

    mouse->outRiver(1, 3);  // another cell: still in this one
    EXPECT_TRUE(mouse->isInRiver());
    mouse->outRiver(1, 2);
    EXPECT_FALSE(mouse->isInRiver());
    // Leaving clears the flag at once, but the overlay is switched off by the frames that follow.
    run(32);
    EXPECT_FALSE(mouse->getBurnSprite()->isVisible());

    Monster* machine = addWalking(STONE_MACHINE, 700);
    machine->dropRiver(0.5f, 0, 0);
    EXPECT_FALSE(machine->isInRiver());
}

TEST_F(MonsterTest, AShockHalvesTheWalkAndShowsItsOverlay) {
    Monster* mouse = walkingMouse();
    run(400);
    mouse->specialEffect(SpellKind::LIGHTNING, 35, 1);
    // Lets the shock take hold first, so that the next frame is measured wholly at half speed,
    // about 0.82 units for the mouse.
    run(16);
    const float x = mouse->getMonsterX();
    run(16);
    EXPECT_NEAR(x - mouse->getMonsterX(), mouse->getSpeed() * 0.5f * 16 / 1000, 0.001f);
    EXPECT_TRUE(mouse->getShockSprite()->isVisible());
    run(1000);
    EXPECT_FALSE(mouse->isShocked());
    EXPECT_FALSE(mouse->getShockSprite()->isVisible());
}

TEST_F(MonsterTest, ATwineHoldsTheMonsterUntilReleasedWithZeroSeconds) {
    Monster* mouse = walkingMouse();
    mouse->specialEffect(SpellKind::GREEN_TWINE, 10, 2);
    run(16);
    const float x = mouse->getMonsterX();
    // Far longer than the 2 seconds given above: for a twine any time above zero here means hold,
    // and zero means let go.
    run(5000);  // a hold does not run out by itself
    EXPECT_EQ(mouse->getMonsterX(), x);
    EXPECT_TRUE(mouse->isHeld());
    EXPECT_TRUE(mouse->getStillSprite()->isVisible());
    EXPECT_FALSE(mouse->getBodySprite()->isVisible());

    // The other twine also releases the hold, so a hold does not remember which of the two made
    // it.
    mouse->specialEffect(SpellKind::BLUE_TWINE, 60, 0);
    run(16);
    EXPECT_LT(mouse->getMonsterX(), x);
    run(16);
    EXPECT_FALSE(mouse->getStillSprite()->isVisible());
    EXPECT_TRUE(mouse->getBodySprite()->isVisible());
}

TEST_F(MonsterTest, SpellEffectsPassOverTheBossAndTheStoneMachine) {
    for (int kind : {BOSS, STONE_MACHINE}) {
        Monster* monster = addWalking(kind, 700);
        monster->specialEffect(SpellKind::FALLING_STONE, 50, 2);
        monster->specialEffect(SpellKind::LIGHTNING, 50, 2);
        monster->specialEffect(SpellKind::GREEN_TWINE, 50, 2);
        EXPECT_FALSE(monster->isBurning()) << kind;
        EXPECT_FALSE(monster->isShocked()) << kind;
        EXPECT_FALSE(monster->isHeld()) << kind;
    }
}

TEST_F(MonsterTest, AnObstacleCellStopsTheMonsterWhichWearsItDownAndWalksOn) {
    FakeCell* brambles = FakeCell::create(SpellKind::BRAMBLES, 10);
    // `create` hands out an autoreleased cell and the grid keeps a plain pointer, so the test
    // needs its own reference to read the cell after frames have passed.
    brambles->retain();
    cells->place(brambles, 300, 366);
    Monster* mouse = walkingMouse(420);
    run(16);
    ASSERT_FALSE(cells->asked.empty());
    // The question is put with the position the frame ends on, so it matches the monster's x read
    // afterwards.
    EXPECT_FLOAT_EQ(cells->asked.back().x, mouse->getMonsterX() + 15);  // its front: x + rectLeft
    EXPECT_FLOAT_EQ(cells->asked.back().y, mouse->getCenterY());

    ASSERT_TRUE(runUntil([&] { return statusOf(mouse) == Status::ATTACKING; }));
    EXPECT_TRUE(mouse->isAttackingCell());
    // The cell covers x from 300 up to but not including 366, so the mouse is stopped once its own
    // x is below 351, far from its usual stop at 115.
    EXPECT_LT(mouse->getMonsterX() + 15, 366);
    // Four blows of 3 break the brambles' 10 life; the wall is not touched.
    ASSERT_TRUE(runUntil([&] { return brambles->hp <= 0; }, 10000));
    // The fourth blow takes the life from 1 to -2, and the full damage is still counted.
    EXPECT_EQ(brambles->blows, 12);
    EXPECT_EQ(wall()->getLife(), 100);
    cells->place(nullptr, 0, 0);  // the broken obstacle leaves the grid
    ASSERT_TRUE(runUntil([&] { return statusOf(mouse) == Status::WALKING; }, 3000));
    EXPECT_FALSE(mouse->isAttackingCell());
    brambles->release();
}

TEST_F(MonsterTest, AStoneWallMakesTheBossStompIt) {
    FakeCell* stoneWall = FakeCell::create(SpellKind::STONE_WALL, 50);
    stoneWall->retain();
    cells->place(stoneWall, 600, 666);
    Monster* boss = addWalking(BOSS, 480);  // its front, x + 162, is in the cell
    run(16);
    // With its front at 642, inside the cell, the boss goes straight to the stomp, without the
    // stones and the charge it uses against the wall.
    EXPECT_EQ(statusOf(boss), Status::STOMPING);
    EXPECT_TRUE(boss->isAttackingCell());
    run(700);
    // 700 ms is long enough for the blow on the fourth 125 ms frame but ends before the next one
    // at 1000 ms.
    EXPECT_EQ(stoneWall->blows, 7);
    EXPECT_EQ(wall()->getLife(), 100);
    stoneWall->release();
}

TEST_F(MonsterTest, WalkingIntoAMushroomSetsItOff) {
    FakeCell* mushroom = FakeCell::create(SpellKind::EXPLODING_MUSHROOM, 0);
    mushroom->retain();
    cells->place(mushroom, 0, 1024);
    Monster* mouse = walkingMouse();
    run(32);
    // One blast call for each of the two frames. The update inside `addWalking` adds none, because
    // the mouse is still at the entry then, its front near 1039 and past the cell's end at 1024.
    EXPECT_EQ(mushroom->blasts, 2);
    EXPECT_EQ(statusOf(mouse), Status::WALKING);
    mushroom->release();
}

TEST_F(MonsterTest, TheBodyDarkensAndFadesOutOverTwoSecondsThenTheMonsterIsGone) {
    Monster* mouse = walkingMouse();
    mouse->beHit(10000, Monster::HIT_PLAIN);
    // One above the highest opacity, so the first comparison holds whatever the first frame shows.
    int lastOpacity = 256;
    for (int t = 0; t < 1984; t += 16) {
        run(16);
        const int opacity = mouse->getBodySprite()->getOpacity();
        EXPECT_LE(opacity, lastOpacity) << t;
        EXPECT_EQ(mouse->getBodySprite()->getColor().r, opacity) << t;
        lastOpacity = opacity;
    }
    EXPECT_LT(lastOpacity, 10);
    EXPECT_EQ(statusOf(mouse), Status::DYING);
    EXPECT_EQ(mouse->getFrameIndex(), 11 + 10 + 8 - 1);  // the last death frame
    // Brings the total to 2016 ms, past the end of the fade. The monster can still be read because
    // the group keeps it in its pool.
    run(32);
    EXPECT_EQ(statusOf(mouse), Status::GONE);
}

TEST_F(MonsterTest, AMonsterMarkedByAnAimedSpellIsTintedUntilUnmarked) {
    Monster* mouse = walkingMouse();
    // Called directly, without a frame, as the tint is worked out when drawing; `select` and
    // `unselect` therefore show only after the next call.
    mouse->drawControl();
    EXPECT_EQ(mouse->getBodySprite()->getColor(), vh::Color3B::WHITE);
    mouse->select();
    mouse->drawControl();
    const vh::Color3B marked = mouse->getBodySprite()->getColor();
    EXPECT_NE(marked, vh::Color3B::WHITE);
    EXPECT_GT(marked.r, marked.b);  // a warm glow
    mouse->unselect();
    mouse->drawControl();
    EXPECT_EQ(mouse->getBodySprite()->getColor(), vh::Color3B::WHITE);
}

TEST_F(MonsterTest, TheLifeBarShowsForASecondAfterAHitFadingOverItsLastHalf) {
    Monster* mouse = walkingMouse();
    run(16);
    EXPECT_FALSE(mouse->getLifeBarSprite()->isVisible());
    mouse->beHit(20, Monster::HIT_PLAIN);
    run(16);
    EXPECT_TRUE(mouse->getLifeBarSprite()->isVisible());
    EXPECT_EQ(mouse->getLifeBarSprite()->getOpacity(), 255);
    // The bar is scaled to the share of life left: 51 - 20 = 31 of 51, about 0.61.
    EXPECT_FLOAT_EQ(mouse->getLifeBarSprite()->getScaleX(), 31.0f / 51);
    // 752 ms after the hit, so about halfway through the fade; the 272 ms below bring it to 1024,
    // past the full second.
    run(736);
    EXPECT_LT(mouse->getLifeBarSprite()->getOpacity(), 255);
    EXPECT_GT(mouse->getLifeBarSprite()->getOpacity(), 0);
    run(272);
    EXPECT_FALSE(mouse->getLifeBarSprite()->isVisible());
}

TEST_F(MonsterTest, ANewArrowHitRestartsTheSparkFromItsFirstFrame) {
    Monster* mouse = walkingMouse();
    const auto& sparks = MagicData::getInstance()->hitFrames;
    // Gives the spark its place before the hit starts it, in the order the group's hit test would.
    mouse->beArrowHitPoint(vh::Vec2(mouse->getCenterX(), mouse->getCenterY()));
    mouse->beHit(1, Monster::HIT_ARROW);
    run(256);
    EXPECT_EQ(mouse->getSparkSprite()->getSpriteFrame(), sparks[3]);
    EXPECT_TRUE(mouse->getSparkSprite()->isVisible());
    mouse->beHit(1, Monster::HIT_ARROW);
    run(16);
    // Without a restart the spark would be 272 ms old here and well past its first frame.
    EXPECT_EQ(mouse->getSparkSprite()->getSpriteFrame(), sparks[0]);
    run(480);
    EXPECT_FALSE(mouse->getSparkSprite()->isVisible());
}

TEST_F(MonsterTest, AReusedMonsterDressesItsOwnSpritesForItsNewKindOnly) {
    // The order makes each kind follow a different one, so that the still picture and the missile
    // are each both gained and lost, and it ends on the mouse to close the circle.
    const struct {
        int kind;
        bool still;
        bool missile;
    } cases[] = {{MOUSE, true, false},
                 {STONE_BIRD, true, true},
                 {STONE_MACHINE, false, true},
                 {BOSS, false, true},
                 {MOUSE, true, false}};
    Monster* monster = walkingMouse();
    const std::vector<vh::Node*> sprites = monster->getChildren();
    for (const auto& c : cases) {
        // What a last life leaves on the sprites: a dark, faded body; a turned, shrunk stone.
        monster->getBodySprite()->setColor(vh::Color3B(40, 40, 40));
        monster->getBodySprite()->setOpacity(40);
        for (vh::Node* sprite : sprites) {
            sprite->setRotation(30);
            sprite->setScale(0.5f);
        }
        // Sets the same monster up again, as reuse from the pool does. The sprite list must stay
        // identical: a change of kind neither adds nor removes children.
        ASSERT_TRUE(monster->init(0, c.kind, 0, 200));
        EXPECT_EQ(monster->getChildren(), sprites) << "kind " << c.kind;
        EXPECT_EQ(monster->getStillSprite() != nullptr, c.still) << "kind " << c.kind;
        EXPECT_EQ(monster->getMissileSprite() != nullptr, c.missile) << "kind " << c.kind;
        // Body and life bar; no overlay, and no still or missile picture of an earlier kind.
        const auto shown =
            std::count_if(sprites.begin(), sprites.end(), [](vh::Node* n) { return n->isVisible(); });
        EXPECT_EQ(shown, 3) << "kind " << c.kind;
        const vh::Sprite* body = monster->getBodySprite();
        EXPECT_EQ(body->getSpriteFrame(), MonsterData::getInstance()->getData(c.kind)->firstFrame);
        EXPECT_EQ(body->getColor(), vh::Color3B::WHITE);
        EXPECT_EQ(body->getOpacity(), 255);
        EXPECT_EQ(body->getRotation(), 0);
        if (c.missile) {
            // The 0.5 left on the sprites above equals the machine's own scale, so it is the bird
            // and the boss that prove the scale is set anew.
            const float scale = c.kind == STONE_MACHINE ? 0.5f : 1.0f;
            EXPECT_EQ(monster->getMissileSprite()->getScale(), scale) << "kind " << c.kind;
        }
        EXPECT_EQ(statusOf(monster), Status::WAITING);
        EXPECT_EQ(monster->getLife(), monster->getMaxLife());
    }
}

}  // namespace
