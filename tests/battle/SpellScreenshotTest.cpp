#include <algorithm>
#include <functional>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/MagicGroup.h"
#include "battle/MagicUnit.h"
#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellKind.h"
#include "vh/platform/Random.h"

namespace {

// Spells in a real battle drawn by the software renderer, written to <build>/screenshots for a person
// to look at; each picture is checked against the field as it was drawn before the spell.
class SpellScreenshotTest : public BattleFixture {
  protected:
    MainGameScene* openDrawn() {
        useSoftwareRenderer();
        vh::seedRandom(5);
        battle = openBattle();
        frame();
        before = lastFrame("spell_before");
        return battle;
    }

    // Frames until `done` holds, at most `limitMs`.
    bool runUntil(const std::function<bool()>& done, int limitMs = 60000) {
        for (int t = 0; t < limitMs; t += 16) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    MagicUnit* castAt(SpellKind kind, float x, float y) {
        const int radius = MagicData::getInstance()->getMagicData(kind)->effectRadius;
        battle->getMagicGroup()->showMagicRange(x, y, radius);
        battle->getMagicGroup()->castMagic(kind);
        return battle->getMagicGroup()->getActiveUnits().empty()
                   ? nullptr
                   : battle->getMagicGroup()->getActiveUnits().back();
    }

    // A monster walking on the field left of `x`, once there is one.
    Monster* walkingMonsterLeftOf(float x) {
        Monster* found = nullptr;
        runUntil([&] {
            for (Monster* monster : battle->getMonsterGroup()->getMonList()) {
                if (monster->getStatus() == static_cast<int>(Monster::Status::WALKING) &&
                    monster->getMonsterX() < x) {
                    found = monster;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Share of pixels within `half` design units of (x, y) that differ from the field before the spell.
    double changedAround(const vh::Image& shot, float x, float y, int half) const {
        const int x0 = std::max(0, static_cast<int>(x) - half);
        const int x1 = std::min(1024, static_cast<int>(x) + half);
        const int y0 = std::max(0, 768 - static_cast<int>(y) - half);
        const int y1 = std::min(768, 768 - static_cast<int>(y) + half);
        return static_cast<double>(changedPixels(shot, before, x0, y0, x1, y1)) / ((x1 - x0) * (y1 - y0));
    }

    MainGameScene* battle = nullptr;
    vh::Image before;
};

TEST_F(SpellScreenshotTest, AFallingStoneInFlightAndOnImpact) {
    ASSERT_NE(openDrawn(), nullptr);
    MagicUnit* stone = castAt(SpellKind::FALLING_STONE, 600, 300);
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(
        runUntil([&] { return stone->getSection() == 1 && stone->getY() < 600 && stone->getY() > 450; }));
    const vh::Image flight = lastFrame("spell_falling_stone_flight");
    EXPECT_GT(changedAround(flight, stone->getX(), stone->getY(), 30), 0.3);
    ASSERT_TRUE(runUntil([&] { return stone->getSection() == 2; }));
    frame();
    const vh::Image impact = lastFrame("spell_falling_stone_impact");
    EXPECT_GT(changedAround(impact, 600, 300, 60), 0.3);
}

TEST_F(SpellScreenshotTest, ALightningStrike) {
    ASSERT_NE(openDrawn(), nullptr);
    MagicUnit* bolt = castAt(SpellKind::LIGHTNING, 600, 350);
    ASSERT_NE(bolt, nullptr);
    ASSERT_TRUE(runUntil([&] { return bolt->getSection() == 1 && bolt->getFrameIndex() >= 2; }));
    frame();
    const vh::Image shot = lastFrame("spell_lightning");
    EXPECT_GT(changedAround(shot, 600, 360, 30), 0.3);  // the glow where it strikes
}

TEST_F(SpellScreenshotTest, ATwineHoldingAMonster) {
    ASSERT_NE(openDrawn(), nullptr);
    Monster* monster = walkingMonsterLeftOf(850);
    ASSERT_NE(monster, nullptr);
    MagicUnit* twine = castAt(SpellKind::GREEN_TWINE, monster->getCenterX(), monster->getCenterY());
    ASSERT_NE(twine, nullptr);
    ASSERT_EQ(twine->getCaughtMonster(), monster);
    runFrames(30);
    EXPECT_TRUE(monster->isHeld());
    const vh::Image shot = lastFrame("spell_twine_holding");
    EXPECT_GT(changedAround(shot, monster->getCenterX(), monster->getCenterY(), 40), 0.3);
}

TEST_F(SpellScreenshotTest, TheGridGreenWhereASwampFitsAndRedWhereItDoesNot) {
    ASSERT_NE(openDrawn(), nullptr);
    MapCellGroup* grid = battle->getMapCellGroup();
    ASSERT_TRUE(grid->checkCell(550, 350, 1, true, SpellKind::BRAMBLES));
    grid->hideCellBackgroud();
    runFrames(60);
    // Dragged (nothing placed) onto the brambles' corner the swamp does not fit; further right it does.
    grid->checkCell(450, 250, 4, false, SpellKind::NONE);
    frame();
    const vh::Image red = lastFrame("spell_swamp_red");
    grid->checkCell(750, 250, 4, false, SpellKind::NONE);
    frame();
    const vh::Image green = lastFrame("spell_swamp_green");
    // The footprints: columns 2-3 and 5-6, rows 1-2 (design y 200..400). Red has more red than green in
    // its footprint, green the other way round.
    const auto redness = [](const vh::Image& image, int x0) {
        long red = 0;
        long green = 0;
        for (int y = 768 - 390; y < 768 - 210; ++y) {
            for (int x = x0 + 10; x < x0 + 190; ++x) {
                const vh::Color4B pixel = image.getPixel(x, y);
                red += pixel.r;
                green += pixel.g;
            }
        }
        return static_cast<double>(red) / static_cast<double>(green);
    };
    EXPECT_GT(redness(red, 360), redness(green, 360) + 0.1);
    EXPECT_LT(redness(green, 660), redness(red, 660) - 0.1);
    EXPECT_EQ(grid->getCell(2, 3)->getType(), SpellKind::BRAMBLES);
    EXPECT_EQ(grid->getCell(1, 5)->getType(), SpellKind::NONE);  // a drag places nothing
    grid->hideCellBackgroud();
}

TEST_F(SpellScreenshotTest, LavaAndBramblesInPlay) {
    ASSERT_NE(openDrawn(), nullptr);
    Monster* monster = walkingMonsterLeftOf(1000);
    ASSERT_NE(monster, nullptr);
    MapCellGroup* grid = battle->getMapCellGroup();
    // Lava across the monster's lane ahead of it, brambles behind the lava.
    const float lane = monster->getCenterY();
    ASSERT_TRUE(grid->checkCell(660, lane, 2, true, SpellKind::LAVA) ||
                grid->checkCell(660, lane - 100, 2, true, SpellKind::LAVA));
    ASSERT_TRUE(grid->checkCell(460, lane, 1, true, SpellKind::BRAMBLES));
    grid->hideCellBackgroud();
    ASSERT_TRUE(runUntil([&] { return monster->isInRiver() || monster->getLife() <= 0; }));
    const vh::Image inLava = lastFrame("spell_lava_in_play");
    EXPECT_TRUE(monster->isInRiver());
    EXPECT_GT(changedAround(inLava, 710, lane, 40), 0.3);
    ASSERT_TRUE(runUntil([&] { return monster->isAttackingCell() || monster->getLife() <= 0; }));
    const vh::Image atBrambles = lastFrame("spell_brambles_in_play");
    EXPECT_GT(changedAround(atBrambles, 510, lane, 40), 0.3);
}

}  // namespace
