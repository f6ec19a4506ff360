/*
 * Follows the content of a cell through its life: the numbers and sprites it gets when placed, its
 * sections of growing, waiting, blast and collapse, and its effect on monsters. Tests fill a cell
 * through occupy or the grid's checkCell, advance game time in small frames, and then read
 * section, frame, life or colour. Some advance the cells alone, others run the monsters along with
 * them. Cells, monsters and upgrade levels outlive a loop pass, so cases that share them clean up
 * at their end. Times are compared with a tolerance of about one 16 ms frame, because changes show
 * up at updates.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "battle/CellFixture.h"
#include "battle/MapCellItem.h"
#include "battle/Monster.h"
#include "support/HeadlessFixture.h"
#include "vh/scene/Sprite.h"

namespace {

using Section = MapCellItem::Section;
using Status = Monster::Status;

constexpr int MOUSE = toInt(MonsterKind::MOUSE);
constexpr int PIG = toInt(MonsterKind::PIG);
constexpr int SHAMAN = toInt(MonsterKind::SHAMAN);  // enough life for every lava test

// The cell reports its section as a plain int, with 0 when it is empty, so the enum has to be cast
// for comparison.
int section(Section s) {
    return static_cast<int>(s);
}

class MapCellItemPlainTest : public HeadlessFixture {};

TEST_F(MapCellItemPlainTest, ACellKnowsItsPlaceAndCollectsTheBlowsOnIt) {
    MapCellItem* cell = MapCellItem::create(SpellKind::NONE, 3, 6);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getRowNums(), 3);
    EXPECT_EQ(cell->getColNums(), 6);
    EXPECT_EQ(cell->getType(), SpellKind::NONE);
    EXPECT_EQ(cell->getSection(), 0);
    // Blows add up whatever their flag is: 3 and 7 make 10. No update runs here, so nothing takes
    // the total off again.
    cell->beHit(3, false);
    cell->beHit(7, true);
    EXPECT_EQ(cell->getHitTotal(), 10);
}

class MapCellItemTest : public CellFixture {
  protected:
    // Runs cell updates until `done` holds; the game time that took, or -1 when it never did.
    template <class Condition>
    int msUntil(Condition done, int limitMs = 10000, int frameMs = 16) {
        // The condition is tested before the first tick, so one that already holds gives 0. Other
        // results are multiples of frameMs, which makes them at most one frame late.
        for (int t = 0; t <= limitMs; t += frameMs) {
            if (done()) {
                return t;
            }
            tick(frameMs);
            // The step handed over is 0, so the sections advance by the game clock that tick moved
            // and not by this argument.
            grid->update(0);
        }
        return -1;
    }
};

// A slow factor of 1 means no slowing. Lava's falls from 0.9 to 0.82 by level 4, so a lower number
// is a stronger effect.
TEST_F(MapCellItemTest, APlacedSpellTakesItsNumbersAtTheKindsUpgradeLevel) {
    const struct {
        SpellKind kind;
        int level;
        int hp, damage, durationMs, radius;
        float slowFactor;
    } cases[] = {
        {SpellKind::BRAMBLES, 0, 10, 0, 0, 20, 1},
        {SpellKind::BRAMBLES, 3, 40, 0, 0, 20, 1},
        {SpellKind::STONE_WALL, 3, 80, 0, 0, 50, 1},
        {SpellKind::EXPLODING_MUSHROOM, 0, 0, 30, 1000, 160, 1},
        {SpellKind::LAVA_MUSHROOM, 2, 0, 160, 4000, 180, 1},
        {SpellKind::LAVA, 0, 0, 10, 0, 105, 0.9f},
        {SpellKind::LAVA, 4, 0, 30, 0, 105, 0.82f},
        {SpellKind::SWAMP, 2, 0, 13, 0, 105, 0.72f},  // the record's slow, which no rule applies
    };
    for (const auto& c : cases) {
        // Puts kind and level into one number for the failure message, with the level in the last
        // two digits.
        SCOPED_TRACE(toInt(c.kind) * 100 + c.level);
        // The level has to be set before the cell is filled, since the placing is what brings the
        // numbers being checked.
        setLevel(c.kind, c.level);
        MapCellItem* cell = occupy(1, 1, c.kind);
        EXPECT_EQ(cell->getType(), c.kind);
        EXPECT_EQ(cell->getSection(), section(Section::GROWING));
        EXPECT_EQ(cell->getHp(), c.hp);
        EXPECT_EQ(cell->getDamage(), c.damage);
        EXPECT_EQ(cell->getDuration(), c.durationMs);
        EXPECT_EQ(cell->getRadius(), c.radius);
        EXPECT_FLOAT_EQ(cell->getSlowFactor(), c.slowFactor);
        cell->removeContent();
        setLevel(c.kind, 0);
    }
}

TEST_F(MapCellItemTest, ASpellBringsTheSpritesOfItsSectionsHiddenUntilItsFirstUpdate) {
    const struct {
        SpellKind kind;
        vh::Vec2 firstAt;  // cell units
        bool second, blast, ground;
    } cases[] = {
        {SpellKind::BRAMBLES, {0, 0}, false, false, true},
        {SpellKind::STONE_WALL, {-60, -95}, false, false, false},
        {SpellKind::EXPLODING_MUSHROOM, {0, 0}, true, true, false},
        {SpellKind::LAVA_MUSHROOM, {0, 0}, true, true, false},
        {SpellKind::LAVA, {-41, -46}, true, false, false},
        {SpellKind::SWAMP, {0, 0}, false, false, false},
    };
    MapCellItem* cell = cellAt(2, 2);
    const size_t emptyChildren = cell->getChildrenCount();
    EXPECT_EQ(emptyChildren, 3u);  // the three backgrounds
    for (const auto& c : cases) {
        SCOPED_TRACE(toInt(c.kind));
        occupy(2, 2, c.kind);
        ASSERT_NE(cell->getSprite1(), nullptr);
        EXPECT_FALSE(cell->getSprite1()->isVisible());
        EXPECT_EQ(cell->getSprite1()->getPosition(), c.firstAt);
        ASSERT_EQ(cell->getSprite2() != nullptr, c.second);
        if (c.second) {
            // Lava's second picture shares the offset of its first, while the mushrooms' sits at
            // the cell's corner.
            EXPECT_EQ(cell->getSprite2()->getPosition(),
                      c.kind == SpellKind::LAVA ? c.firstAt : vh::Vec2(0, 0));
        }
        ASSERT_EQ(cell->getSprite3() != nullptr, c.blast);
        if (c.blast) {
            // The blast is centred on the middle of the 100 unit cell, the point from which its
            // radius is measured.
            EXPECT_EQ(cell->getSprite3()->getPosition(), vh::Vec2(50, 50));
            EXPECT_EQ(cell->getSprite3()->getAnchorPoint(), vh::Vec2(0.5f, 0.5f));
        }
        ASSERT_NE(cell->getGroundSprite(), nullptr);
        EXPECT_EQ(cell->getGroundSprite()->isVisible(), c.ground);
        // The fixed 2 are the first sprite and the ground, which is a child even when hidden.
        // Brambles thus make 3 + 2 = 5 children and a mushroom 3 + 2 + 1 + 1 = 7.
        EXPECT_EQ(cell->getChildrenCount(), emptyChildren + 2 + c.second + c.blast);

        // A single frame is enough, because the first update shows the sprite that placing left
        // hidden.
        runCells(16);
        EXPECT_TRUE(cell->getSprite1()->isVisible());
        // Emptying takes every sprite of the spell away again.
        cell->removeContent();
        EXPECT_EQ(cell->getChildrenCount(), emptyChildren);
        EXPECT_EQ(cell->getSprite1(), nullptr);
        EXPECT_EQ(cell->getType(), SpellKind::NONE);
        EXPECT_EQ(cell->getSection(), 0);
    }
}

TEST_F(MapCellItemTest, OnlyACellSpellGoesIntoACellAndANewOneReplacesTheOld) {
    MapCellItem* cell = occupy(0, 0, SpellKind::LAVA_MUSHROOM);
    const size_t children = cell->getChildrenCount();
    for (int kind : {0, toInt(SpellKind::FALLING_STONE), toInt(SpellKind::BLUE_TWINE), 11}) {
        // A refused kind must leave the old content standing, so the kind has to be checked before
        // anything is removed.
        cell->setMagicInit(static_cast<SpellKind>(kind), true);
        EXPECT_EQ(cell->getType(), SpellKind::LAVA_MUSHROOM) << kind;
        EXPECT_TRUE(hasLogLine("MAPCELL: kind " + std::to_string(kind) + " is no cell spell")) << kind;
    }
    // A valid kind clears the old content itself, with no removeContent before it. The children
    // drop from the mushroom's 7 to the brambles' 5.
    cell->setMagicInit(SpellKind::BRAMBLES, true);
    EXPECT_EQ(cell->getType(), SpellKind::BRAMBLES);
    EXPECT_EQ(cell->getChildrenCount(), children - 2);  // the mushroom's waiting and blast pictures went
    EXPECT_EQ(cell->getSprite2(), nullptr);
}

// A one-way section plays through once and hands over to the loop: an exploding mushroom grows for
// 16 * 80 = 1280 ms, then repeats a waiting loop of 800 ms. A swamp has no such start, as its
// growing section is the loop.
TEST_F(MapCellItemTest, EachSectionPlaysItsFramesAtItsPace) {
    // How long a one-way section lasts, and the period of a looped one: frames x ms per frame.
    const struct {
        const char* what;
        SpellKind kind;
        Section loop;     // the looped section
        int growMs;       // GROWING until the loop starts; 0 when GROWING is the loop
        int loopFrameMs;  // per frame of the loop
        int periodMs;
    } cases[] = {
        {"exploding mushroom", SpellKind::EXPLODING_MUSHROOM, Section::WAITING, 16 * 80, 80, 10 * 80},
        {"lava mushroom", SpellKind::LAVA_MUSHROOM, Section::WAITING, 16 * 80, 80, 14 * 80},
        {"lava", SpellKind::LAVA, Section::WAITING, 17 * 80, 160, 16 * 160},
        {"swamp", SpellKind::SWAMP, Section::GROWING, 0, 160, 17 * 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapCellItem* cell = occupy(1, 4, c.kind);
        // Waiting for a frame index above 0 catches the first frame change inside the loop, one
        // loop frame after it began. For the exploding mushroom that is 16 + 1280 + 80 = 1376 ms,
        // and for the swamp 16 + 0 + 160 = 176 ms.
        const int grown =
            msUntil([&] { return cell->getSection() == section(c.loop) && cell->getFrameIndex() > 0; });
        // The first update only starts the clock of the content.
        EXPECT_NEAR(grown, 16 + c.growMs + c.loopFrameMs, 16);
        std::vector<int> restarts;
        int last = cell->getFrameIndex();
        // Three periods and a little more are sampled, so that at least two restarts fall into the
        // window wherever in the loop it begins.
        for (int t = 0; t < 3 * c.periodMs + 100; t += 16) {
            runCells(16);
            ASSERT_EQ(cell->getSection(), section(c.loop));
            // Within a loop the frame index drops just when it wraps round, so a drop marks a
            // restart.
            if (cell->getFrameIndex() < last) {
                restarts.push_back(t);
            }
            last = cell->getFrameIndex();
        }
        ASSERT_GE(restarts.size(), 2u);
        // Starts at 1 because the first restart has no earlier one to be measured from.
        for (size_t i = 1; i < restarts.size(); ++i) {
            EXPECT_NEAR(restarts[i] - restarts[i - 1], c.periodMs, 16);
        }
        cell->removeContent();
    }
}

TEST_F(MapCellItemTest, AnObstacleStandsOnItsLastFrameUntilItsLifeIsGoneThenFallsAndFreesTheCell) {
    // Blows of one frame are summed: 4 and 5 leave 1 of the brambles' 10 life, and 79 leaves 1 of
    // the 80 of a level 3 wall. A blow larger than the life left ends at 0, not below.
    const struct {
        SpellKind kind;
        int level;
        std::vector<int> blows;  // in one frame
        int hpLeft;              // 0: it falls
        int frames;
    } cases[] = {
        {SpellKind::BRAMBLES, 0, {10}, 0, 10},   {SpellKind::BRAMBLES, 0, {4, 5}, 1, 10},
        {SpellKind::BRAMBLES, 1, {25}, 0, 10},   {SpellKind::STONE_WALL, 0, {30, 25}, 0, 13},
        {SpellKind::STONE_WALL, 3, {79}, 1, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toInt(c.kind) * 100 + c.level);
        setLevel(c.kind, c.level);
        MapCellItem* cell = occupy(3, 0, c.kind);
        // Longer than either growth, which takes 10 * 80 = 800 ms or 13 * 80 = 1040 ms, so the
        // last frame must be held and not looped.
        runCells(2000);
        EXPECT_EQ(cell->getFrameIndex(), c.frames - 1);
        EXPECT_EQ(cell->getSection(), section(Section::GROWING));
        const int hp = cell->getHp();
        for (int blow : c.blows) {
            cell->beHit(blow, false);
        }
        EXPECT_EQ(cell->getHp(), hp);  // blows are taken off at the next update
        runCells(16);
        EXPECT_EQ(cell->getHp(), c.hpLeft);
        if (c.hpLeft > 0) {
            EXPECT_EQ(cell->getSection(), section(Section::GROWING));
            // An obstacle with life left does not fall with time, even long after it was hit.
            runCells(3000);
            EXPECT_EQ(cell->getType(), c.kind);
        } else {
            EXPECT_EQ(cell->getSection(), section(Section::COLLAPSING));
            const int fallMs = msUntil([&] { return cell->getType() == SpellKind::NONE; });
            // The fall has as many frames as the growth, at 80 ms each: 800 ms for brambles and
            // 1040 ms for a wall.
            EXPECT_NEAR(fallMs, c.frames * 80, 16);
            EXPECT_EQ(cell->getSection(), 0);
            EXPECT_EQ(cell->getSprite1(), nullptr);
            // The point is 30 units into the cell, well within the 66 that an obstacle covers, so
            // null shows that the cell is free.
            EXPECT_EQ(grid->checkMeetCell(middleOf(3, 0).x - 20, middleOf(3, 0).y), nullptr);
        }
        cell->removeContent();
        setLevel(c.kind, 0);
    }
}

TEST_F(MapCellItemTest, ABlowFlashesTheContentRedFadingBackOverTwoHundredMs) {
    const struct {
        SpellKind kind;
        int settleMs;  // to the section that flashes
    } cases[] = {
        {SpellKind::BRAMBLES, 100},
        {SpellKind::STONE_WALL, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toInt(c.kind));
        MapCellItem* cell = occupy(0, 5, c.kind);
        runCells(c.settleMs);
        vh::Sprite* shown = cell->getSprite1();
        ASSERT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->getColor(), vh::Color3B(255, 255, 255));
        // A blow of 1 leaves the content standing, so the same sprite stays on show through the
        // whole flash.
        cell->beHit(1, false);
        runCells(16);
        // Green and blue start 128 below full and climb back evenly over 200 ms. With 104 ms left
        // they are 128 * 104 / 200, about 67, below 255, which gives 188. After 96 + 112 = 208 ms
        // the flash is over.
        EXPECT_EQ(shown->getColor(), vh::Color3B(255, 127, 127));
        runCells(96);
        EXPECT_EQ(shown->getColor(), vh::Color3B(255, 188, 188));  // drawn with 104 ms of flash left
        runCells(112);
        EXPECT_EQ(shown->getColor(), vh::Color3B(255, 255, 255));
        cell->removeContent();
    }
}

TEST_F(MapCellItemTest, AMonsterStopsAtBramblesWearsThemDownAndWalksOnOnceTheyHaveFallen) {
    MapCellItem* brambles = occupy(1, 3, SpellKind::BRAMBLES);  // x 460..526 covered, y 200..300
    Monster* mouse = addWalking(MOUSE, 560, 200);               // front x + 15, centre y 260.5
    ASSERT_TRUE(runUntil([&] { return statusOf(mouse) == Status::ATTACKING; }, 2000));
    EXPECT_TRUE(mouse->isAttackingCell());
    // The monster halts once its front is within the covered 66 units (460 + 66 = 526), not at the
    // right edge of the cell at 560.
    EXPECT_LT(mouse->getMonsterX() + 15, 526);
    const float stoppedAt = mouse->getMonsterX();
    // Blows of 3 on 10 life: the fourth fells them.
    ASSERT_TRUE(runUntil([&] { return brambles->getSection() == section(Section::COLLAPSING); }, 10000));
    EXPECT_EQ(brambles->getHp(), 0);
    // It must not creep forward while it strikes, nor while the brambles start to fall.
    EXPECT_FLOAT_EQ(mouse->getMonsterX(), stoppedAt);
    // The limit leaves room for the 800 ms of the fall; the cell counts as occupied until that
    // ends.
    ASSERT_TRUE(runUntil([&] { return brambles->getType() == SpellKind::NONE; }, 1000));
    ASSERT_TRUE(runUntil([&] { return mouse->getMonsterX() < stoppedAt - 50; }, 5000));
    EXPECT_EQ(statusOf(mouse), Status::WALKING);
    EXPECT_FALSE(mouse->isAttackingCell());
    // The blows went to the cell, so the wall still has its full life.
    EXPECT_EQ(wall()->getLife(), 100);
}

TEST_F(MapCellItemTest, AGrowingMushroomLetsAMonsterPassAndAWaitingOneBlastsIt) {
    MapCellItem* mushroom = occupy(1, 3, SpellKind::EXPLODING_MUSHROOM);  // x 460..560
    Monster* first = addWalking(MOUSE, 540, 200);                         // front at 555: in the cell
    run(16);
    // The lookup does find the growing mushroom. The monster passes because of the section the
    // content is in, not because the cell seems empty.
    ASSERT_EQ(grid->checkMeetCell(first->getMonsterX() + 15, first->getCenterY()), mushroom);
    const int firstLife = first->getLife();
    // It crosses the cell in under a second; the mushroom grows for 1280 ms.
    ASSERT_TRUE(runUntil([&] { return first->getMonsterX() + 15 < 460; }, 1200));
    // The crossing was limited to 1200 ms, less than the 1280 ms of growth, so the mushroom cannot
    // have been waiting while the monster was inside.
    EXPECT_EQ(mushroom->getSection(), section(Section::GROWING));
    EXPECT_EQ(first->getLife(), firstLife);

    ASSERT_TRUE(runUntil([&] { return mushroom->getSection() == section(Section::WAITING); }, 2000));
    // Added once the mushroom waits, and to the right of the cell, so that it walks into a
    // mushroom that can go off.
    Monster* second = addWalking(PIG, 600, 200);
    const int secondLife = second->getLife();
    ASSERT_TRUE(runUntil([&] { return mushroom->getSection() == section(Section::BLAST); }, 3000));
    ASSERT_TRUE(runUntil([&] { return second->isBurning(); }, 200));
    EXPECT_TRUE(lastEffectIs("fire_2.mp3"));
    // Read as soon as the burn shows, so the loss is the blast's 30 alone, without a burn tick.
    EXPECT_EQ(second->getLife(), secondLife - 30);
    ASSERT_TRUE(runUntil([&] { return mushroom->getType() == SpellKind::NONE; }, 1000));
}

TEST_F(MapCellItemTest, ABlastHitsEachMonsterInItsRadiusOnceWhateverTheFrameRate) {
    // Exploding mushroom level 0: 30 damage, a 1 s burn of 3 per tick, radius 160 around the cell's middle.
    const vh::Vec2 middle = middleOf(2, 4);
    // A short frame gives the blast many updates and a long one few, yet a monster must take the
    // 30 damage once in either case.
    for (int frameMs : {5, 16, 33, 50}) {
        SCOPED_TRACE(frameMs);
        MapCellItem* mushroom = occupy(2, 4, SpellKind::EXPLODING_MUSHROOM);
        // Past the first frame and the growth, 16 + 1280 = 1296 ms, so the mushroom is waiting.
        runCells(1400);
        ASSERT_EQ(mushroom->getSection(), section(Section::WAITING));
        Monster* near = addHeldAt(PIG, middle + vh::Vec2(100, 0));
        Monster* edge = addHeldAt(PIG, middle + vh::Vec2(0, -155));
        Monster* far = addHeldAt(PIG, middle + vh::Vec2(120, 120));  // 169.7 away
        Monster* waiting = group->addMonster(PIG, 5000, 200);
        // A monster's position is not its centre, so the offset between them is taken off. Its
        // centre then lies exactly on the blast's, and nothing but its waiting status can spare
        // it.
        waiting->setMonsterPosition(middle.x - (waiting->getCenterX() - waiting->getMonsterX()),
                                    middle.y - (waiting->getCenterY() - waiting->getMonsterY()));
        std::vector<Monster*> inRange = {near, edge};
        std::vector<int> lives = {near->getLife(), edge->getLife()};
        std::vector<int> blastHits = {0, 0};
        const int farLife = far->getLife();
        // Sets the blast off directly, because the monsters here are held outside the mushroom's
        // cell.
        mushroom->beCollisionBlast();
        ASSERT_EQ(mushroom->getSection(), section(Section::BLAST));
        for (int t = 0; t < 2000 && mushroom->getType() != SpellKind::NONE; t += frameMs) {
            run(frameMs, frameMs);
            for (size_t i = 0; i < inRange.size(); ++i) {
                // The loss is taken per frame and the life stored anew, so burn ticks of 3 cannot
                // add up to 30 and pass for a second blast. A blast and a tick in one frame make
                // 33 and still count once.
                const int lost = lives[i] - inRange[i]->getLife();
                blastHits[i] += lost >= 30 ? 1 : 0;  // a burn tick takes 3
                lives[i] = inRange[i]->getLife();
            }
        }
        // The loop also ends at its 2000 ms limit, so this makes sure that the blast really
        // finished.
        EXPECT_EQ(mushroom->getType(), SpellKind::NONE);
        EXPECT_EQ(blastHits, std::vector<int>({1, 1}));
        EXPECT_TRUE(near->isBurning());
        EXPECT_EQ(far->getLife(), farLife);
        EXPECT_FALSE(far->isBurning());
        EXPECT_EQ(statusOf(waiting), Status::WAITING);
        EXPECT_FALSE(waiting->isBurning());
        // The survivors would stand in the range of the next frame rate's blast, so they are
        // removed, the waiting one included.
        for (Monster* monster : {near, edge, far, waiting}) {
            monster->monsDie();
        }
        run(2100, 50);  // they fade out and go to the pool
    }
}

TEST_F(MapCellItemTest, LavaAndSwampHitWhoeverStandsInThemEverySecondAndOnlyLavaSlows) {
    // Lava does nothing until it has grown, so its first tick comes at 16 + 17 * 80 = 1376 ms. A
    // swamp has no growing phase and ticks on its first update, at 16 ms.
    const struct {
        SpellKind kind;
        int level;
        int footprint;
        int tick;
        float slow;
        int firstTickMs;  // after placing
    } cases[] = {
        {SpellKind::LAVA, 0, 2, 10, 0.9f, 16 + 17 * 80},  // its first flowing update
        {SpellKind::LAVA, 4, 2, 30, 0.82f, 16 + 17 * 80},
        {SpellKind::SWAMP, 0, 4, 5, 1, 16},  // the update right after placing
        {SpellKind::SWAMP, 2, 4, 13, 1, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toInt(c.kind) * 100 + c.level);
        setLevel(c.kind, c.level);
        // The shaman stands in the upper cell of the spell, which the touched lower cell draws.
        Monster* shaman = addHeldAt(SHAMAN, middleOf(2, 5));
        const int startLife = shaman->getLife();
        ASSERT_TRUE(grid->checkCell(middleOf(1, 5).x, middleOf(1, 5).y, c.footprint, true, c.kind));
        std::vector<int> hitTimes;
        int life = shaman->getLife();
        for (int t = 16; t <= 6000; t += 16) {
            run(16);
            // A loss must be exactly one tick, so the two or four cells of a spell may not each
            // hit the same monster.
            if (shaman->getLife() != life) {
                EXPECT_EQ(life - shaman->getLife(), c.tick);
                hitTimes.push_back(t);
                life = shaman->getLife();
            }
            if (t >= c.firstTickMs) {
                // A level 2 swamp carries a slow factor of 0.72 in its own numbers, but the
                // monster's factor has to stay 1 and it does not count as being in the river.
                EXPECT_EQ(shaman->isInRiver(), c.slow < 1);
                EXPECT_FLOAT_EQ(shaman->getEffects().getRiverFactor(), c.slow);
            }
        }
        // Lava has the least time: from 1376 to 6000 ms there is room for five ticks about a
        // second apart, so four is a cautious minimum.
        ASSERT_GE(hitTimes.size(), 4u);
        EXPECT_EQ(hitTimes[0], c.firstTickMs);
        for (size_t i = 1; i < hitTimes.size(); ++i) {
            EXPECT_NEAR(hitTimes[i] - hitTimes[i - 1], 1000, 16);
        }
        // Over the whole stay the ticks must account for the full loss, with nothing else taking
        // life.
        EXPECT_EQ(startLife - shaman->getLife(), c.tick * static_cast<int>(hitTimes.size()));
        shaman->monsDie();
        run(2100, 50);
        // The spell fills two or four cells, so the whole grid is cleared and not just the touched
        // one.
        for (MapCellItem* cell : grid->getCells()) {
            cell->removeContent();
        }
        setLevel(c.kind, 0);
    }
}

TEST_F(MapCellItemTest, AMonsterCrossingLavaWalksSlowerInItAndAtFullSpeedOnceOut) {
    ASSERT_TRUE(grid->checkCell(middleOf(1, 3).x, middleOf(1, 3).y, 2, true, SpellKind::LAVA));
    // More than the 1376 ms that lava needs before it starts to act.
    runCells(1500);  // flowing
    // The pig's centre starts just right of the lava's column (x 460..560).
    Monster* pig = addWalkingAt(PIG, {570, middleOf(1, 3).y});
    const int lifeBefore = pig->getLife();
    // The speed is in units per second, so this is the distance of one 16 ms frame.
    const float fullStep = pig->getSpeed() * 16 / 1000;
    // The step of a frame with no recoil from a hit.
    auto cleanStep = [&]() -> float {
        // A hit throws the walking speed off for a while, so a frame counts just when the recoil
        // factor is at least 1 both before and after it. The monster walks towards smaller x,
        // hence old minus new. With no such frame the result is 0, which fails the caller's check.
        for (int t = 0; t < 2000; t += 16) {
            const bool clean = pig->getRecoilFactor() >= 1;
            const float x = pig->getMonsterX();
            run(16);
            if (clean && pig->getRecoilFactor() >= 1) {
                return x - pig->getMonsterX();
            }
        }
        return 0;
    };
    ASSERT_TRUE(runUntil([&] { return pig->isInRiver(); }, 1000));
    // Being in the lava goes by the monster's centre, so it is not slowed while just its front is
    // over the edge.
    EXPECT_LT(pig->getCenterX(), 560);
    EXPECT_NEAR(cleanStep(), 0.9f * fullStep, 0.01f);
    ASSERT_TRUE(runUntil([&] { return pig->getCenterX() < 460; }, 3000));
    // The river state is renewed by an update, so one more frame runs after the centre has left
    // the column.
    run(16);
    EXPECT_FALSE(pig->isInRiver());
    EXPECT_FLOAT_EQ(pig->getEffects().getRiverFactor(), 1);
    // About 1.6 s in the lava: one or two ticks of 10.
    const int lost = lifeBefore - pig->getLife();
    EXPECT_TRUE(lost == 10 || lost == 20) << lost;
    EXPECT_NEAR(cleanStep(), fullStep, 0.01f);
    const int lifeOut = pig->getLife();
    // Two seconds would hold at least one more tick of the one second rhythm if the lava still had
    // hold of the monster.
    run(2000);
    EXPECT_EQ(pig->getLife(), lifeOut);  // no more lava ticks
}

TEST_F(MapCellItemTest, AnEmptiedCellTakesANewSpellAtOnce) {
    const vh::Vec2 at = middleOf(0, 6);
    ASSERT_TRUE(grid->checkCell(at.x, at.y, 1, true, SpellKind::BRAMBLES));
    MapCellItem* cell = cellAt(0, 6);
    // This point is 10 units from the left edge, on the part that brambles cover, so the touch
    // does find the cell and fails because it is occupied.
    EXPECT_FALSE(grid->checkCell(at.x - 40, at.y, 1, true, SpellKind::STONE_WALL));
    runCells(100);
    // Takes the whole 10 life of level 0 brambles, so they fall at the next update.
    cell->beHit(10, false);
    runCells(16);
    ASSERT_EQ(cell->getSection(), section(Section::COLLAPSING));
    // A collapsing obstacle still holds its cell; a new spell has to wait until the 800 ms of the
    // fall are over.
    EXPECT_FALSE(grid->checkCell(at.x - 40, at.y, 1, true, SpellKind::STONE_WALL));
    runCells(900);
    ASSERT_EQ(cell->getType(), SpellKind::NONE);

    ASSERT_TRUE(grid->checkCell(at.x, at.y, 1, true, SpellKind::LAVA_MUSHROOM));
    EXPECT_EQ(cell->getChildrenCount(), 3u + 4u);  // backgrounds, ground and the mushroom's three sections
    EXPECT_FALSE(cell->getGroundSprite()->isVisible());
    // Long enough for the mushroom to finish growing and wait, the section from which the blast is
    // set off.
    runCells(1400);
    cell->beCollisionBlast();
    runCells(2000);
    ASSERT_EQ(cell->getType(), SpellKind::NONE);

    // A swamp over the emptied cell and its neighbours.
    ASSERT_TRUE(grid->checkCell(at.x, at.y, 4, true, SpellKind::SWAMP));
    EXPECT_EQ(cell->getType(), SpellKind::SWAMP);
    EXPECT_TRUE(cell->isMainCell());
    // The upper right corner of the block is the cell furthest from the touched one, so the swamp
    // has spread over its whole footprint.
    EXPECT_EQ(cellAt(1, 7)->getType(), SpellKind::SWAMP);
}

}  // namespace
