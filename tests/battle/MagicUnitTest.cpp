/*
 * Checks how a spell strike behaves from creation to finish: start point, delay, sounds, flight,
 * damage, status effects, drawing and reuse. A test places monsters, creates a strike through the
 * fixture and then moves the game clock and the unit together one step at a time, reading the
 * unit's section, delay and sprites in between. Monsters are not updated by these steps, so
 * changes in their life or status come from the strike. The unit counts its start delay first,
 * then plays section 1 and, for stones and twines, section 2. Expected times are therefore sums of
 * whole updates, usually of 16 ms.
 */
#include <vector>

#include "battle/MagicUnit.h"
#include "battle/MonsterFixture.h"
#include "core/GameSoundManage.h"
#include "data/MagicData.h"
#include "data/MonsterData.h"
#include "data/SigMagic.h"
#include "data/SigMonster.h"
#include "data/SpellKind.h"
#include "vh/scene/Sprite.h"

namespace {

using Status = Monster::Status;

constexpr int MOUSE = 0;
constexpr int BOSS = toInt(MonsterKind::BOSS);
constexpr SpellKind STONE = SpellKind::FALLING_STONE;
constexpr SpellKind LIGHTNING = SpellKind::LIGHTNING;
constexpr SpellKind GREEN_TWINE = SpellKind::GREEN_TWINE;
constexpr SpellKind BLUE_TWINE = SpellKind::BLUE_TWINE;
constexpr float RADIUS = 105;  // every targeted kind but lightning, at 1024 x 768
constexpr float LIGHTNING_RADIUS = 130;

class MagicUnitTest : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        build();
    }
    // Gives back the one reference taken per entry in strike(), before the base fixture takes down
    // what the units were linked to.
    void TearDown() override {
        for (MagicUnit* unit : kept) {
            unit->release();
        }
        MonsterFixture::TearDown();
    }

    // A strike with its sounds, linked to the fixture's monsters and fake battle.
    MagicUnit* strike(SpellKind kind, float x, float y, int delay = 0, int damage = 40, int duration = 3000) {
        MagicUnit* unit = MagicUnit::create(kind, damage, duration, x, y, delay, group, battle, true);
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr) {
            // The extra reference keeps the unit readable after it has finished, which runToEnd()
            // and the checks after it depend on.
            unit->retain();
            kept.push_back(unit);
        }
        return unit;
    }

    // One frame of `ms` for the unit alone: the monsters stand still.
    static void step(MagicUnit* unit, int ms = 16) {
        // The clock has to move before the update: the unit gets a delta of 0 and takes its
        // elapsed time from the game clock.
        tick(ms);
        unit->update(0);
    }

    // Frames of `ms` until the unit has finished; the game time it took, or -1 past `limitMs`.
    static int runToEnd(MagicUnit* unit, int ms = 16, int limitMs = 10000) {
        // The finished state is tested before stepping, so a unit that is already done gives 0 and
        // other results are multiples of `ms`.
        for (int t = 0; t < limitMs; t += ms) {
            if (!unit->isShowMagic()) {
                return t;
            }
            step(unit, ms);
        }
        return -1;
    }

    // A walking monster of `kind` whose hit-rectangle centre is at (x, y).
    Monster* centredAt(int kind, float x, float y) {
        // The spawn point is provisional. The offset from the monster's position to its centre is
        // measured on the spawned monster and subtracted: with a centre 30 to the right of the
        // position, a wanted x of 500 gives a position of 470.
        Monster* monster = addWalking(kind, 600, 200);
        monster->setMonsterPosition(x - (monster->getCenterX() - monster->getMonsterX()),
                                    y - (monster->getCenterY() - monster->getMonsterY()));
        return monster;
    }

    std::vector<MagicUnit*> kept;  // each retained
};

TEST_F(MagicUnitTest, EachKindStartsFromItsOwnPoint) {
    struct Case {
        SpellKind kind;
        float startX, startY;  // for a strike at (500, 300) on a 768-high screen
    };
    // The stone's height above the target is 768 - 300 = 468, and it starts the same distance to
    // the left, at (32, 768).
    const Case cases[] = {
        {STONE, 500 - 768 + 300, 768},  // up and to the left on the 45-degree line onto the target
        {LIGHTNING, 500, 300 + 145},    // the bolt hangs above its point
        {GREEN_TWINE, 500, 300},
        {BLUE_TWINE, 500, 300},
    };
    for (const Case& c : cases) {
        const MagicUnit* unit = strike(c.kind, 500, 300);
        EXPECT_EQ(unit->getX(), c.startX) << "kind " << toInt(c.kind);
        EXPECT_EQ(unit->getY(), c.startY) << "kind " << toInt(c.kind);
        EXPECT_EQ(unit->getSection(), 1);
        // Holds for the twines too, although they catch their monster during creation.
        EXPECT_TRUE(unit->isEffectPending());
        EXPECT_EQ(unit->getRadius(), c.kind == LIGHTNING ? LIGHTNING_RADIUS : RADIUS);
    }
}

TEST_F(MagicUnitTest, AFallingStoneLandsExactlyOnItsTargetWhateverTheFrameLength) {
    // The drop of 517.75 units is no multiple of these frame lengths. At 16 ms, 32 frames cover
    // 512 and 33 cover 528, so the last step has to stop at the target for the exact comparisons
    // below to hold.
    for (int frameMs : {16, 33, 50}) {
        MagicUnit* unit = strike(STONE, 400.5f, 250.25f);
        step(unit, frameMs);  // the start delay
        EXPECT_TRUE(lastEffectIs("fire_1.mp3"));
        int flown = 0;
        // The cap of 2000 ms turns a stone that does not land into a failed assertion instead of
        // an endless loop.
        while (unit->getSection() == 1 && flown < 2000) {
            EXPECT_LT(unit->getX(), 400.5f) << frameMs << " ms frames";
            step(unit, frameMs);
            flown += frameMs;
        }
        ASSERT_EQ(unit->getSection(), 2) << frameMs << " ms frames";
        EXPECT_EQ(unit->getX(), 400.5f);
        EXPECT_EQ(unit->getY(), 250.25f);
        EXPECT_TRUE(lastEffectIs("fire_2.mp3"));
        // 768 - 250.25 units at one unit per ms.
        EXPECT_NEAR(flown, 518, frameMs);
    }
}

TEST_F(MagicUnitTest, AnAreaEffectHurtsEachMonsterInRangeOnceAndShakesTheScreenOnce) {
    struct Case {
        SpellKind kind;
        float radius;
        int shakeFrames, shakeAmplitude;
    };
    const Case cases[] = {{STONE, RADIUS, 5, 10}, {LIGHTNING, LIGHTNING_RADIUS, 2, 5}};
    // Bosses scale magic damage by this factor, so the expected loss is 100 * rate and not 100.
    const float rate = MonsterData::getInstance()->getData(BOSS)->magicDamageRate;
    for (const Case& c : cases) {
        // Bosses take the damage but no status effect, so their life shows the hits alone.
        Monster* inside = centredAt(BOSS, 500, 300);
        // The centre is read back from the placed monster, so the strike and the edge monster are
        // laid out from the same float values.
        const vh::Vec2 centre(inside->getCenterX(), inside->getCenterY());
        Monster* onTheEdge = centredAt(BOSS, centre.x + c.radius, centre.y);
        // The edge monster has to stand at exactly the radius, because the test pins the limit
        // itself: a distance equal to the radius is out of range.
        ASSERT_EQ(Game::distance(onTheEdge->getCenterX(), onTheEdge->getCenterY(), centre.x, centre.y),
                  c.radius);
        // Placed close to the strike's point, so its untouched life of 51 comes from its waiting
        // state and not from distance.
        Monster* waiting = group->addMonster(MOUSE, 60000, 200);
        waiting->setMonsterPosition(centre.x - 20, centre.y - 20);
        const int insideLife = inside->getLife();
        const int edgeLife = onTheEdge->getLife();
        // The fake battle is shared by both cases and its counter goes on rising, hence the
        // comparison with the value before the strike.
        const int shakes = battle->shakes;

        MagicUnit* unit = strike(c.kind, centre.x, centre.y, 0, 100);
        // Counts the updates in which the life changed. A final life alone would not tell one hit
        // from the same damage spread over several updates.
        int changes = 0;
        for (int life = insideLife; unit->isShowMagic();) {
            step(unit);
            changes += inside->getLife() != life ? 1 : 0;
            life = inside->getLife();
        }
        EXPECT_EQ(changes, 1) << "kind " << toInt(c.kind);
        // Life is a whole number: the float result is cut toward zero after the subtraction, not
        // the damage before it.
        EXPECT_EQ(inside->getLife(), static_cast<int>(insideLife - 100 * rate)) << "kind " << toInt(c.kind);
        EXPECT_EQ(onTheEdge->getLife(), edgeLife) << "kind " << toInt(c.kind);
        EXPECT_EQ(waiting->getLife(), 51) << "kind " << toInt(c.kind);
        EXPECT_EQ(battle->shakes, shakes + 1) << "kind " << toInt(c.kind);
        EXPECT_EQ(battle->getShakeFrames(), c.shakeFrames);
        EXPECT_EQ(battle->getShakeAmplitude(), c.shakeAmplitude);
        // Clears the field for the next case, whose monsters are placed around the same point.
        for (Monster* monster : {inside, onTheEdge}) {
            monster->monsDie();
        }
    }
}

TEST_F(MagicUnitTest, StrikesPutTheirKindsStatusEffectForWholeSeconds) {
    struct Case {
        SpellKind kind;
        bool burning, shocked, held;
    };
    const Case cases[] = {
        {STONE, true, false, false},
        {LIGHTNING, false, true, false},
        {GREEN_TWINE, false, false, true},
        {BLUE_TWINE, false, false, true},
    };
    for (const Case& c : cases) {
        Monster* mouse = centredAt(MOUSE, 500, 300);
        // 2999 ms is two whole seconds.
        MagicUnit* unit = strike(c.kind, 500, 300, 0, 1, 2999);
        // Stops once the effect has been applied or section 1 is over, so the status is read
        // before it can wear off. A stone gets out through the section, which becomes 2 on
        // landing.
        while (unit->isShowMagic() && unit->getSection() == 1 && unit->isEffectPending()) {
            step(unit);
        }
        EXPECT_EQ(mouse->isBurning(), c.burning) << "kind " << toInt(c.kind);
        EXPECT_EQ(mouse->isShocked(), c.shocked) << "kind " << toInt(c.kind);
        EXPECT_EQ(mouse->isHeld(), c.held) << "kind " << toInt(c.kind);
        // A mouse starts with 51 life and the strike does 1 damage, so no status has taken life
        // yet.
        EXPECT_EQ(mouse->getLife(), 50) << "kind " << toInt(c.kind);
        // A mouse left alive here would come first in the list, and the next twine would catch it
        // instead of the new one.
        mouse->monsDie();
    }
}

TEST_F(MagicUnitTest, AStrikeWaitsOutItsDelayThenStartsWithItsSound) {
    struct Case {
        SpellKind kind;
        int delay;
        int waitingUpdates;  // updates of 16 ms spent in the delay
        const char* sound;
    };
    const Case cases[] = {
        {STONE, 0, 1, "fire_1.mp3"},                // a zero delay still takes its first update
        {LIGHTNING, 300, 19, "lightning_1.mp3"},    // 300 / 16 = 18.75
        {GREEN_TWINE, 480, 30, "lightning_1.mp3"},  // runs out on exactly 0: started, not waiting again
        {BLUE_TWINE, 600, 38, "lightning_1.mp3"},
    };
    for (const Case& c : cases) {
        // Puts a different sound in the last-played slot, so that the start sound of the case
        // before cannot pass for this one's.
        Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
        MagicUnit* unit = strike(c.kind, 500, 300, c.delay);
        int updates = 0;
        // A delay of 0 or more means still waiting. For 300 ms, 18 updates leave 12 and the 19th
        // gives -4. For 480 ms the 30th reaches exactly 0, so the unit itself has to put the delay
        // below zero on starting, or a 31st update would be counted.
        while (unit->getDelay() >= 0 && updates < 100) {
            EXPECT_TRUE(lastEffectIs("button_click.mp3")) << "kind " << toInt(c.kind);
            EXPECT_FALSE(unit->getSprite1()->isVisible());
            step(unit);
            ++updates;
        }
        EXPECT_EQ(updates, c.waitingUpdates) << "kind " << toInt(c.kind);
        EXPECT_TRUE(lastEffectIs(c.sound)) << "kind " << toInt(c.kind);
        // The start sound plays once: the next updates play the section.
        Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
        step(unit);
        step(unit);
        EXPECT_FALSE(lastEffectIs(c.sound)) << "kind " << toInt(c.kind);
        EXPECT_TRUE(unit->getSprite1()->isVisible()) << "kind " << toInt(c.kind);
    }
}

TEST_F(MagicUnitTest, LightningHitsAtItsThirdFrameAndEndsAfterTenFrames) {
    Monster* boss = centredAt(BOSS, 500, 300);
    const int life = boss->getLife();
    MagicUnit* unit = strike(LIGHTNING, 500, 300);
    step(unit);  // the start delay
    // Time is counted from after the delay update. Frames last 80 ms: at 144 ms the frame index is
    // still 1, at 160 ms it becomes 2.
    int elapsed = 0;
    while (boss->getLife() == life && elapsed < 1000) {
        step(unit);
        elapsed += 16;
    }
    EXPECT_EQ(elapsed, 160);  // the first update whose frame passes 1 (160 / 80 = 2)
    // Ten frames of 80 ms: 160 ms up to the hit and 640 ms after it.
    EXPECT_EQ(runToEnd(unit) + elapsed, 800);
}

TEST_F(MagicUnitTest, AFallingStoneDrawsItsFlightThenAFadingImpact) {
    MagicUnit* unit = strike(STONE, 500, 300);
    step(unit);  // the start delay; a zero delay already draws at the start point
    step(unit);
    EXPECT_TRUE(unit->getSprite1()->isVisible());
    EXPECT_EQ(unit->getSprite1()->getRotation(), -45);
    EXPECT_FALSE(unit->getSprite2()->isVisible());
    while (unit->getSection() == 1) {
        step(unit);
    }
    for (int i = 0; i < 10; ++i) {
        step(unit);
    }
    // Drawing runs first, so it shows the state of 9 updates into the impact.
    EXPECT_FALSE(unit->getSprite1()->isVisible());
    const vh::Sprite* impact = unit->getSprite2();
    EXPECT_TRUE(impact->isVisible());
    EXPECT_EQ(impact->getScaleX(), 1.5f);
    // The shade falls linearly over 1000 ms: at 144 ms it is 856 * 255 / 1000 = 218.28, cut to
    // 218. The impact ends at 720 ms, so it disappears before it has faded to black.
    const auto shade = static_cast<uint8_t>((1000 - 9 * 16) * 255 / 1000.0f);
    EXPECT_EQ(impact->getColor().r, shade);
    EXPECT_EQ(impact->getOpacity(), shade);
    // 144 ms / 80 ms per frame is 1.8, hence the frame at index 1.
    EXPECT_EQ(impact->getSpriteFrame(),
              MagicData::getInstance()->getMagicData(SpellKind::FALLING_STONE)->sectionFrames2[1]);
    // The impact lasts its nine frames.
    EXPECT_EQ(runToEnd(unit) + 10 * 16, 720);
}

TEST_F(MagicUnitTest, ATwineCatchesItsMonsterWhenStartedAndCountsTheHoldDuringItsDelay) {
    Monster* far = centredAt(MOUSE, 700, 300);
    Monster* mouse = centredAt(MOUSE, 520, 310);
    // The mouse is about 22 units from the point and the far one 200, against a radius of 105. The
    // checks up to the loop run before the first update, so catching, damage (51 - 10 = 41) and
    // holding happen in creation.
    MagicUnit* unit = strike(GREEN_TWINE, 500, 300, 450, 10, 2000);
    EXPECT_EQ(unit->getCaughtMonster(), mouse);
    EXPECT_TRUE(mouse->isHeld());
    EXPECT_EQ(mouse->getLife(), 41);
    EXPECT_FALSE(far->isHeld());
    EXPECT_EQ(unit->getHoldTime(), 2000);
    // The vine sits on the monster, a little wider than its hit rectangle.
    const vh::Sprite* vine = unit->getSprite1();
    // The vine is a child of the unit, which stands at (500, 300), so its position is relative to
    // that point: about 20 for a monster centred at x = 520.
    EXPECT_EQ(vine->getPositionX(), mouse->getCenterX() - 500);
    EXPECT_EQ(vine->getPositionY(), mouse->getCenterY() - 300);
    EXPECT_FLOAT_EQ(vine->getScaleX(), mouse->getRect().size.width / vine->getContentSize().width + 0.2f);
    // Takes 160 ms off both counters: 290 ms of the delay are left, and the hold is down to 1840
    // before the strike has visibly begun.
    for (int i = 0; i < 10; ++i) {
        step(unit);
    }
    EXPECT_GE(unit->getDelay(), 0);
    EXPECT_EQ(unit->getHoldTime(), 2000 - 160);
}

TEST_F(MagicUnitTest, ATwineHoldsOnItsLastFrameUntilTheHoldRunsOutThenLetsGo) {
    Monster* mouse = centredAt(MOUSE, 500, 300);
    MagicUnit* unit = strike(BLUE_TWINE, 500, 300, 0, 10, 2000);
    int t = 0;
    while (unit->getSection() == 1 && t < 5000) {
        step(unit);
        t += 16;
        // Ten frames of 80 ms grow the vine in 800 ms, after one update spent on the zero delay.
        // From then on index 9 has to stay until the hold ends.
        if (t > 800 + 16 && unit->getSection() == 1) {
            EXPECT_EQ(unit->getFrameIndex(), 9);
        }
    }
    EXPECT_NEAR(t, 2000, 16);
    EXPECT_TRUE(mouse->isHeld());
    // Then it shrinks back over ten frames and lets go.
    EXPECT_NEAR(runToEnd(unit), 800, 16);
    EXPECT_FALSE(mouse->isHeld());
}

TEST_F(MagicUnitTest, ATwineWhoseMonsterDiesLetsGoAtTheNextUpdateAndShrinksBack) {
    Monster* mouse = centredAt(MOUSE, 500, 300);
    MagicUnit* unit = strike(GREEN_TWINE, 500, 300, 0, 10, 5000);
    // 960 ms: the vine is fully grown and the hold of 5000 ms is far from over, so the change to
    // section 2 below can come only from the death.
    for (int i = 0; i < 60; ++i) {
        step(unit);
    }
    ASSERT_EQ(unit->getSection(), 1);
    mouse->monsDie();
    step(unit);
    EXPECT_EQ(unit->getSection(), 2);
    EXPECT_NEAR(runToEnd(unit), 800, 16);
    EXPECT_FALSE(mouse->isHeld());
}

TEST_F(MagicUnitTest, ATwineThatFindsNoMonsterHurtsNoneAndGrowsAndShrinksAtOnce) {
    // Centred at exactly the radius, which is already out of reach for a twine as well.
    Monster* outside = centredAt(MOUSE, 500 + RADIUS, 300);
    Monster* waiting = group->addMonster(MOUSE, 60000, 200);
    waiting->setMonsterPosition(480, 280);
    MagicUnit* unit = strike(GREEN_TWINE, 500, 300, 0, 10, 5000);
    EXPECT_EQ(unit->getCaughtMonster(), nullptr);
    // With nothing caught, the hold is a fixed 1000 and the requested 5000 is dropped. There is no
    // monster width to fit either, so the vine takes a fixed scale of 0.5.
    EXPECT_EQ(unit->getHoldTime(), 1000);
    EXPECT_EQ(unit->getSprite1()->getScaleX(), 0.5f);
    // One update for the zero delay, 800 ms to grow and 800 ms to shrink: the hold adds nothing.
    EXPECT_NEAR(runToEnd(unit), 16 + 800 + 800, 16);
    for (const Monster* monster : {outside, waiting}) {
        EXPECT_EQ(monster->getLife(), 51);
        EXPECT_FALSE(monster->isHeld());
    }
    EXPECT_EQ(battle->shakes, 0);
}

TEST_F(MagicUnitTest, ATwineCatchesTheFirstMonsterInListOrder) {
    // Both entered at the same height, so the live list holds them in order of arrival.
    Monster* first = centredAt(MOUSE, 500, 320);
    // This one is nearer, 5 units from the strike against 20, which shows that list order decides
    // and not distance.
    Monster* second = centredAt(MOUSE, 505, 300);
    ASSERT_EQ(group->getMonList().front(), first);
    MagicUnit* unit = strike(BLUE_TWINE, 500, 300);
    EXPECT_EQ(unit->getCaughtMonster(), first);
    EXPECT_TRUE(first->isHeld());
    EXPECT_FALSE(second->isHeld());
    EXPECT_EQ(second->getLife(), 51);
}

TEST_F(MagicUnitTest, AReusedUnitShowsOnlyTheSpritesOfItsNewStrike) {
    Monster* mouse = centredAt(MOUSE, 500, 300);
    MagicUnit* unit = strike(STONE, 500, 300);
    EXPECT_EQ(unit->getChildrenCount(), 2u);
    ASSERT_NE(unit->getSprite2(), nullptr);
    runToEnd(unit);
    // A reused unit goes through the same set-up as a new one, so the impact sprite of the stone
    // has to be removed here and not just hidden.
    ASSERT_EQ(unit->magicInit(LIGHTNING, 30, 3000, 200, 100, 300, false), unit);
    EXPECT_EQ(unit->getChildrenCount(), 1u);
    EXPECT_EQ(unit->getSprite2(), nullptr);
    EXPECT_EQ(unit->getChildren().front(), unit->getSprite1());
    EXPECT_EQ(unit->getSection(), 1);
    EXPECT_EQ(unit->getDelay(), 300);
    EXPECT_TRUE(unit->isEffectPending());
    // The bolt's offset applies again on reuse: 100 + 145.
    EXPECT_EQ(unit->getY(), 245);
    ASSERT_EQ(unit->magicInit(GREEN_TWINE, 10, 2000, 500, 300, 0, false), unit);
    EXPECT_EQ(unit->getChildrenCount(), 1u);
    // The mouse can still be caught: the stone left it 11 of its 51 life, and the lightning was
    // replaced before its first update.
    EXPECT_EQ(unit->getCaughtMonster(), mouse);
}

TEST_F(MagicUnitTest, AKindWithoutStrikesFailsOrEndsAtOnce) {
    // Creation fails with null for these kinds, whereas a cell spell below still gives a unit.
    EXPECT_EQ(MagicUnit::create(SpellKind::NONE, 10, 1000, 500, 300, 0, group, battle, false), nullptr);
    EXPECT_EQ(MagicUnit::create(static_cast<SpellKind>(11), 10, 1000, 500, 300, 0, group, battle, false),
              nullptr);
    // A cell spell is placed on the cells, never struck: such a unit has nothing to play.
    MagicUnit* unit = strike(SpellKind::SWAMP, 500, 300);
    // Two updates of 16 ms: one for the zero delay and one that ends the unit.
    EXPECT_EQ(runToEnd(unit), 32);
}

TEST_F(MagicUnitTest, FinishingATwineEarlyLetsItsMonsterGo) {
    Monster* mouse = centredAt(MOUSE, 500, 300);
    MagicUnit* unit = strike(GREEN_TWINE, 500, 300, 300);
    ASSERT_TRUE(mouse->isHeld());
    // Called while the 300 ms delay is still running. The hold began at creation, so finishing has
    // to release it even though the vine was not drawn yet.
    unit->finish();
    EXPECT_FALSE(unit->isShowMagic());
    EXPECT_FALSE(mouse->isHeld());
    EXPECT_EQ(unit->getCaughtMonster(), nullptr);
}

}  // namespace
