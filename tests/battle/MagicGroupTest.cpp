/*
 * Drives a spell group over real monsters and checks the strikes it starts, the ring used for
 * aiming and the reuse of its units. A cast needs the ring shown; it takes units from the idle
 * list into the active list, and a finished unit goes back to the end of the idle list. Marks on
 * monsters change inside update, so a cast or cancellation leaves a request that the next update
 * serves. Tests therefore look at the state both before and after that update.
 */
#include <algorithm>
#include <vector>

#include "battle/MagicGroup.h"
#include "battle/MagicUnit.h"
#include "battle/MonsterFixture.h"
#include "data/ItemLevel.h"
#include "data/SpellTable.h"
#include "vh/scene/Sprite.h"

namespace {

constexpr int MOUSE = 0;
constexpr SpellKind STONE = SpellKind::FALLING_STONE;
constexpr SpellKind LIGHTNING = SpellKind::LIGHTNING;
constexpr SpellKind GREEN_TWINE = SpellKind::GREEN_TWINE;
constexpr SpellKind BLUE_TWINE = SpellKind::BLUE_TWINE;
constexpr float CAST_X = 500;  // cast point of the strike tables, screen units at 1024 x 768
constexpr float CAST_Y = 400;

// A strike as the tables give it: offset from the cast point and start delay.
struct Offset {
    int dx, dy, delay;
    // Lets whole lists of strikes be compared in one expectation.
    bool operator==(const Offset&) const = default;
};

class MagicGroupTest : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        build();
        magic = MagicGroup::create(group, battle);
        ASSERT_NE(magic, nullptr);
        magic->retain();
        // As the battle is built: the reset's cancellation is served by the first running update.
        magic->reset();
        // Left pending, the cancellation would hide the ring a test shows before its own first
        // update.
        magic->update(0);
    }
    void TearDown() override {
        if (magic != nullptr) {
            magic->release();
        }
        MonsterFixture::TearDown();
    }

    // One running frame of `ms`: the monster group, then the spells, as the battle orders them.
    void frame(int ms = 16) {
        // Time comes from the clock that is moved here, not from the 0 passed to the updates: a
        // unit's delay drops by 16 in a frame of 16 ms.
        tick(ms);
        group->update(0);
        magic->update(0);
    }

    // Casts `kind` at level `level` at the cast point with the ring shown; the units it started, in
    // the order they were started (the idle units are taken first-in, first-out).
    std::vector<MagicUnit*> cast(SpellKind kind, int level) {
        ItemLevel::initLevel(spellLevelIndex(kind), level);
        // Must be a copy, since the cast takes units out of the group's own list.
        const std::vector<MagicUnit*> idle = magic->getIdleUnits();
        // The ring has to be shown first, because a cast while it is hidden starts nothing.
        magic->showMagicRange(CAST_X, CAST_Y, 105);
        magic->castMagic(kind);
        // The count is how far the idle list shrank, and those units stood at its front. This
        // holds while a cast fits into the idle units: the largest one here starts 9 of 20.
        const size_t started = idle.size() - magic->getIdleUnits().size();
        return {idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(started)};
    }

    // Turns a unit's target back into table form: a strike at (500, 270) becomes the offset 0,
    // -130.
    static Offset offsetOf(const MagicUnit* unit) {
        return {static_cast<int>(unit->getTargetX() - CAST_X), static_cast<int>(unit->getTargetY() - CAST_Y),
                unit->getDelay()};
    }

    // A walking mouse whose node stands at (x, y), as the monster group places it every frame.
    Monster* mouseAt(float x, float y) {
        Monster* mouse = addWalking(MOUSE, x, y);
        mouse->setPosition(vh::Vec2(x, y));
        return mouse;
    }

    // Reads the sprite as it is drawn. It can lag behind isShowMagicRange, which a cast turns off
    // at once, so the tests run an update before asking.
    bool ringShown() const { return magic->getRangeRing()->isVisible(); }

    MagicGroup* magic = nullptr;  // retained
};

TEST_F(MagicGroupTest, StartsWithTwentyHiddenIdleUnitsAndTheRingHidden) {
    EXPECT_EQ(magic->getIdleUnits().size(), 20u);
    EXPECT_TRUE(magic->getActiveUnits().empty());
    EXPECT_FALSE(magic->isShowMagicRange());
    frame();
    EXPECT_FALSE(ringShown());
    for (const MagicUnit* unit : magic->getIdleUnits()) {
        // Idle units remain children of the group and are merely hidden, so taking one does not
        // change the child count.
        EXPECT_EQ(unit->getParent(), magic);
        EXPECT_FALSE(unit->isVisible());
    }
}

// The order within a row counts, as the units are compared in the order they were started. Levels
// outside the tables use the nearest row: lightning at -1 strikes like level 0 and at 8 like level
// 5, and a twine at 12 strikes like level 7.
TEST_F(MagicGroupTest, LightningAndTwinesStrikeByTheirTables) {
    struct Case {
        SpellKind kind;
        int level;
        std::vector<Offset> strikes;
    };
    // A higher level is not always the lower one plus a strike. Lightning at level 1 hits 130
    // below after 300 ms, while level 2 hits above at 300 ms and moves the lower strike to 450 ms.
    const std::vector<Offset> lightning5 = {{0, 0, 0},      {0, 130, 300}, {130, 0, 300}, {0, -130, 450},
                                            {-130, 0, 450}, {0, 260, 600}, {0, -260, 600}};
    const std::vector<Offset> twine4 = {{0, 0, 0}, {0, 80, 300}, {0, -80, 300}, {80, 0, 450}, {80, 80, 450}};
    std::vector<Offset> twine5 = twine4;
    twine5.push_back({80, -80, 450});
    std::vector<Offset> twine7 = twine5;
    // Level 7 has two strikes more than level 5. The level 6 row drops the last of them and so has
    // seven.
    twine7.push_back({0, -160, 300});
    twine7.push_back({80, -160, 300});
    const Case cases[] = {
        {LIGHTNING, -1, {{0, 0, 0}}},
        {LIGHTNING, 0, {{0, 0, 0}}},
        {LIGHTNING, 1, {{0, 0, 0}, {0, -130, 300}}},
        {LIGHTNING, 2, {{0, 0, 0}, {0, 130, 300}, {0, -130, 450}}},
        {LIGHTNING, 3, {{0, 0, 0}, {0, 130, 300}, {130, 0, 450}, {0, -130, 600}}},
        {LIGHTNING, 4, {{0, 0, 0}, {0, 130, 300}, {130, 0, 450}, {0, -130, 600}, {-130, 0, 600}}},
        {LIGHTNING, 5, lightning5},
        {LIGHTNING, 8, lightning5},
        {GREEN_TWINE, 0, {{0, 0, 0}}},
        {GREEN_TWINE, 1, {{0, 0, 0}, {0, -80, 300}}},
        {GREEN_TWINE, 2, {{0, 0, 0}, {0, 80, 300}, {0, -80, 450}}},
        {GREEN_TWINE, 3, {{0, 0, 0}, {0, 80, 300}, {0, -80, 450}, {80, 0, 600}}},
        {GREEN_TWINE, 4, twine4},
        {GREEN_TWINE, 5, twine5},
        {GREEN_TWINE, 7, twine7},
        {BLUE_TWINE, 4, twine4},
        {BLUE_TWINE, 5, twine5},
        {BLUE_TWINE, 6, {twine7.begin(), twine7.end() - 1}},
        {BLUE_TWINE, 12, twine7},
    };
    for (const Case& c : cases) {
        std::vector<Offset> started;
        for (const MagicUnit* unit : cast(c.kind, c.level)) {
            EXPECT_EQ(unit->getKind(), c.kind);
            started.push_back(offsetOf(unit));
        }
        EXPECT_EQ(started, c.strikes) << "kind " << toInt(c.kind) << " level " << c.level;
        // Gives the units back, so each row starts with enough idle ones.
        magic->reset();
    }
}

// The positions are random, so a strike is checked against the range its scatter allows, while the
// number of strikes and their delays must match exactly.
TEST_F(MagicGroupTest, FallingStonesScatterByLevel) {
    struct Case {
        int level;
        std::vector<int> scatter;  // 0 for the centre strike
        std::vector<int> delays;
    };
    const std::vector<int> scatter6 = {0, 70, 70, 80, 90, 100, 110, 120, -1};  // -1: the wide last strike
    const std::vector<int> delays6 = {0, 600, 600, 1200, 1200, 1800, 1800, 2400, 2400};
    const Case cases[] = {
        {0, {0}, {0}},
        {1, {0, 70}, {0, 600}},
        {2, {0, 70, 80}, {0, 600, 1200}},
        {3, {0, 70, 90, 100}, {0, 600, 1200, 1800}},
        {4, {0, 70, 80, 90, 100}, {0, 600, 1200, 1800, 2400}},
        {5, {0, 80, 90, 100, 110, 120}, {0, 1200, 1200, 1800, 2400, 3000}},
        {6, scatter6, delays6},
        {9, scatter6, delays6},
    };
    for (const Case& c : cases) {
        const std::vector<MagicUnit*> units = cast(STONE, c.level);
        // Has to stop the test on a mismatch, because the loop below indexes the tables by the
        // unit's position.
        ASSERT_EQ(units.size(), c.scatter.size()) << "level " << c.level;
        for (size_t i = 0; i < units.size(); ++i) {
            const Offset at = offsetOf(units[i]);
            EXPECT_EQ(at.delay, c.delays[i]) << "level " << c.level << " strike " << i;
            // A scatter of 70 allows -69 to 70. For the centre strike, 0, the lower bound would
            // come out as 1, so it is capped at 0 and the strike must hit the cast point exactly.
            const int k = c.scatter[i];
            // Scatter k is k - getRandom(2k): -k + 1 .. k (the clock-seeded draws never reached k).
            const int minX = k < 0 ? -139 : std::min(-k + 1, 0);
            const int maxX = k < 0 ? 120 : k;
            // The wide strike covers 260 whole values on both axes, but shifted differently: -139
            // to 120 across and -129 to 130 in height.
            const int minY = k < 0 ? -129 : std::min(-k + 1, 0);
            const int maxY = k < 0 ? 130 : k;
            EXPECT_GE(at.dx, minX) << "level " << c.level << " strike " << i;
            EXPECT_LE(at.dx, maxX) << "level " << c.level << " strike " << i;
            EXPECT_GE(at.dy, minY) << "level " << c.level << " strike " << i;
            EXPECT_LE(at.dy, maxY) << "level " << c.level << " strike " << i;
        }
        magic->reset();
    }
}

// Every strike of a cast carries the same values. The two falling stone rows fit 50 + 40 * level
// for the damage and 2000 + 1000 * level for the duration: level 8 gives 370 and 10000.
TEST_F(MagicGroupTest, ACastCarriesTheDamageAndDurationOfTheKindsLevel) {
    struct Case {
        SpellKind kind;
        int level;
        int damage, duration;
    };
    const Case cases[] = {
        {STONE, 0, 50, 2000},       {STONE, 8, 370, 10000},    {LIGHTNING, 2, 85, 5000},
        {GREEN_TWINE, 0, 10, 2000}, {BLUE_TWINE, 0, 60, 3000}, {BLUE_TWINE, 3, 210, 6000},
    };
    for (const Case& c : cases) {
        for (const MagicUnit* unit : cast(c.kind, c.level)) {
            EXPECT_EQ(unit->getDamage(), c.damage) << "kind " << toInt(c.kind) << " level " << c.level;
            EXPECT_EQ(unit->getDuration(), c.duration) << "kind " << toInt(c.kind) << " level " << c.level;
        }
        magic->reset();
    }
}

// Covers both forms of the call, with a point of its own and with the ring's. Neither may take a
// unit or ask for the marks to be cleared.
TEST_F(MagicGroupTest, ACastWhileTheRingIsHiddenStartsNothing) {
    magic->castMagic(LIGHTNING, CAST_X, CAST_Y);
    magic->castMagic(STONE);
    EXPECT_TRUE(magic->getActiveUnits().empty());
    EXPECT_EQ(magic->getIdleUnits().size(), 20u);
    EXPECT_FALSE(magic->isUnselectRequested());
}

// The swamp takes no unit from the pool, yet the cast hides the ring and asks for the marks to be
// cleared, just as a strike spell does.
TEST_F(MagicGroupTest, ACellSpellStartsNoStrikeButStillEndsTheAiming) {
    magic->showMagicRange(CAST_X, CAST_Y, 105);
    magic->castMagic(SpellKind::SWAMP);
    EXPECT_TRUE(magic->getActiveUnits().empty());
    EXPECT_FALSE(magic->isShowMagicRange());
    EXPECT_TRUE(magic->isUnselectRequested());
}

TEST_F(MagicGroupTest, TheRingMarksTheMonstersInsideItAndFollowsTheFinger) {
    Monster* near = mouseAt(420, 300);
    Monster* edge = mouseAt(400 + 105, 300);  // exactly on the radius: outside
    Monster* far = mouseAt(700, 300);
    magic->showMagicRange(400, 300, 105);
    EXPECT_EQ(magic->getRangeRadius(), 105);
    magic->update(0);
    EXPECT_TRUE(near->isSelected());
    EXPECT_FALSE(edge->isSelected());
    EXPECT_FALSE(far->isSelected());
    magic->drawControl();
    const vh::Sprite* ring = magic->getRangeRing();
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getPosition(), vh::Vec2(400, 300));
    // The ring is drawn 2.5 times as wide as its radius, 262.5 for a radius of 105, whatever the
    // size of its image.
    EXPECT_FLOAT_EQ(ring->getScaleX(), 105 * 2.5f / ring->getContentSize().width);
    EXPECT_EQ(ring->getColor().r, 168);
    EXPECT_EQ(ring->getOpacity(), 168);

    // The ring now stands 20 from the far mouse and 260 from the near one, so the marks must swap
    // in a single update.
    magic->updateMagicRange(680, 300);
    magic->update(0);
    EXPECT_FALSE(near->isSelected());
    EXPECT_TRUE(far->isSelected());
    // Hiding the ring this way (a cell spell placed) leaves the marks; moving it then does nothing.
    magic->setShowMagicRange(false);
    magic->updateMagicRange(420, 300);
    magic->update(0);
    magic->update(0);
    EXPECT_FALSE(ringShown());
    EXPECT_TRUE(far->isSelected());
    // The move made while the ring was hidden was ignored, so the last position set while it was
    // shown remains.
    EXPECT_EQ(magic->getRangeX(), 680);
}

TEST_F(MagicGroupTest, ACastStrikesAtTheRingCentreAndClearsTheMarksAtTheNextUpdate) {
    Monster* mouse = mouseAt(CAST_X + 10, CAST_Y);
    // The ring is shown elsewhere and then moved, which proves that the cast uses its latest
    // centre and not the point where aiming began.
    magic->showMagicRange(300, 300, 130);
    magic->updateMagicRange(CAST_X, CAST_Y);
    magic->update(0);
    ASSERT_TRUE(mouse->isSelected());
    magic->castMagic(LIGHTNING);
    ASSERT_EQ(magic->getActiveUnits().size(), 1u);
    EXPECT_EQ(magic->getActiveUnits().front()->getTargetX(), CAST_X);
    EXPECT_EQ(magic->getActiveUnits().front()->getTargetY(), CAST_Y);
    EXPECT_FALSE(magic->isShowMagicRange());
    EXPECT_TRUE(mouse->isSelected());  // the marks change only inside update
    magic->update(0);
    EXPECT_FALSE(mouse->isSelected());
    EXPECT_FALSE(magic->isUnselectRequested());
    EXPECT_FALSE(ringShown());
}

// The request is used up either way, but the marks are cleared only if the ring was still shown
// when the update came. With the ring already hidden, the mouse stays marked.
TEST_F(MagicGroupTest, ACancellationIsServedByTheNextUpdate) {
    struct Case {
        bool ringShown;
        bool marksCleared;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Monster* mouse = mouseAt(400, 300);
        magic->showMagicRange(400, 300, 105);
        magic->update(0);
        ASSERT_TRUE(mouse->isSelected());
        magic->setShowMagicRange(c.ringShown);
        magic->cancelMagic();
        EXPECT_TRUE(magic->isCancelRequested());
        EXPECT_TRUE(mouse->isSelected()) << "ring shown " << c.ringShown;
        magic->update(0);
        EXPECT_FALSE(magic->isCancelRequested());
        EXPECT_FALSE(magic->isShowMagicRange());
        EXPECT_EQ(!mouse->isSelected(), c.marksCleared) << "ring shown " << c.ringShown;
        // The next pass puts a new mouse on the same spot, so this one is taken out first.
        mouse->monsDie();
    }
}

// The first burst of 25 uses up the 20 idle units and creates 5 more. The second burst must find
// all 25 in the pool, which the unchanged child count proves.
TEST_F(MagicGroupTest, ThePoolGrowsToTheMostUnitsEverRunningAndThenOnlyReuses) {
    const std::vector<MagicUnit*> initial = magic->getIdleUnits();
    for (int i = 0; i < 25; ++i) {
        magic->addMagic(LIGHTNING, 10, 1000, 100.0f + 10 * i, 300, 0, false);
    }
    const std::vector<MagicUnit*>& running = magic->getActiveUnits();
    ASSERT_EQ(running.size(), 25u);
    EXPECT_TRUE(magic->getIdleUnits().empty());
    const auto reused = std::count_if(running.begin(), running.end(), [&](MagicUnit* unit) {
        return std::find(initial.begin(), initial.end(), unit) != initial.end();
    });
    EXPECT_EQ(reused, 20);
    EXPECT_EQ(magic->getChildrenCount(), 1u + 25u);  // the ring and every unit

    // 57 frames make 912 ms, enough for a lightning strike, which ends after 800 ms.
    for (int t = 0; t < 900; t += 16) {
        frame();
    }
    EXPECT_TRUE(magic->getActiveUnits().empty());
    EXPECT_EQ(magic->getIdleUnits().size(), 25u);
    for (int i = 0; i < 25; ++i) {
        magic->addMagic(GREEN_TWINE, 10, 1000, 100.0f + 10 * i, 300, 0, false);
    }
    EXPECT_EQ(magic->getChildrenCount(), 1u + 25u);
    EXPECT_EQ(magic->getActiveUnits().size(), 25u);
}

// Higher units come first in the list, and a unit goes behind those already at its height. The z
// order is 768 minus the height, so a unit at 500 gets 268 and one at 100 gets 668.
TEST_F(MagicGroupTest, RunningUnitsAreOrderedByHeightWithTiesInOrderOfArrival) {
    const std::vector<MagicUnit*> pool = magic->getIdleUnits();
    for (float y : {300, 500, 300, 100, 500}) {
        magic->addMagic(GREEN_TWINE, 10, 1000, 400, y, 0, false);
    }
    // The two at 500 came second and fifth, the two at 300 first and third.
    const std::vector<MagicUnit*> expected = {pool[1], pool[4], pool[0], pool[2], pool[3]};
    EXPECT_EQ(magic->getActiveUnits(), expected);
    for (const MagicUnit* unit : magic->getActiveUnits()) {
        EXPECT_EQ(unit->getLocalZOrder(), static_cast<int>(768 - unit->getY()));
        EXPECT_EQ(unit->getPosition(), vh::Vec2(unit->getX(), unit->getY()));
    }
    // A new unit (past the pool) is placed the same way.
    for (int i = 0; i < 15; ++i) {
        // These 15 join the 5 already running and empty the pool of 20, so the next unit has to be
        // a new one.
        magic->addMagic(GREEN_TWINE, 10, 1000, 400, 50, 0, false);
    }
    magic->addMagic(GREEN_TWINE, 10, 1000, 400, 400, 0, false);
    const std::vector<MagicUnit*>& running = magic->getActiveUnits();
    ASSERT_EQ(running.size(), 21u);
    // At 400 the new unit belongs behind the two at 500 and ahead of the two at 300, hence index
    // 2.
    EXPECT_EQ(running[2]->getY(), 400);
    EXPECT_EQ(std::find(pool.begin(), pool.end(), running[2]), pool.end());
    EXPECT_EQ(running[2]->getLocalZOrder(), 368);
}

// The unit that runs on stands between the two that end together, so taking one out of the list
// during the update must not skip or repeat a neighbour. A unit updated twice would show a delay
// of -32 instead of -16.
TEST_F(MagicGroupTest, EveryRunningUnitIsUpdatedOnceAFrameAndFinishedOnesReturnToThePool) {
    magic->addMagic(LIGHTNING, 10, 1000, 400, 500, 0, false);  // ends after 800 ms
    magic->addMagic(LIGHTNING, 10, 1000, 400, 300, 400, false);
    magic->addMagic(LIGHTNING, 10, 1000, 400, 100, 0, false);
    const std::vector<MagicUnit*> running = magic->getActiveUnits();
    frame();
    for (const MagicUnit* unit : running) {
        EXPECT_TRUE(unit->isVisible());
    }
    EXPECT_EQ(running[0]->getDelay(), -16);
    EXPECT_EQ(running[1]->getDelay(), 400 - 16);
    EXPECT_EQ(running[2]->getDelay(), -16);
    // With the frame above, this makes 51 frames or 816 ms, just past the end of the two undelayed
    // strikes.
    for (int t = 16; t < 816; t += 16) {
        frame();
    }
    // The first and the last ended in the same frame, in list order; the delayed one runs on.
    EXPECT_EQ(magic->getActiveUnits(), std::vector<MagicUnit*>{running[1]});
    const std::vector<MagicUnit*>& idle = magic->getIdleUnits();
    EXPECT_EQ(idle[idle.size() - 2], running[0]);
    EXPECT_EQ(idle.back(), running[2]);
    // The finished units are checked for being hidden after one further frame.
    frame();
    EXPECT_FALSE(running[0]->isVisible());
    EXPECT_TRUE(running[1]->isVisible());
}

// The twine holds the mouse as soon as it is added, without an update, and the stone is still
// waiting out its delay, so the reset meets both a unit at work and one not yet started.
TEST_F(MagicGroupTest, ResetReturnsRunningUnitsToThePoolAndLetsHeldMonstersGo) {
    Monster* mouse = mouseAt(400, 300);
    magic->addMagic(GREEN_TWINE, 10, 5000, mouse->getCenterX(), mouse->getCenterY(), 0, false);
    magic->addMagic(STONE, 10, 1000, 600, 300, 600, false);
    ASSERT_TRUE(mouse->isHeld());
    magic->showMagicRange(400, 300, 105);
    // Leaves a request to clear the marks pending, which the reset must drop while it raises a
    // cancellation of its own. The update after it serves that one and hides the ring.
    magic->unselectMons();
    magic->reset();
    EXPECT_TRUE(magic->getActiveUnits().empty());
    EXPECT_EQ(magic->getIdleUnits().size(), 20u);
    EXPECT_FALSE(mouse->isHeld());
    EXPECT_TRUE(magic->isCancelRequested());
    EXPECT_FALSE(magic->isUnselectRequested());
    magic->update(0);
    EXPECT_FALSE(magic->isShowMagicRange());
    for (const MagicUnit* unit : magic->getIdleUnits()) {
        EXPECT_FALSE(unit->isVisible());
    }
}

}  // namespace
