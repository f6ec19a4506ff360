#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "battle/Arrow.h"
#include "battle/BattleBotView.h"
#include "battle/BowPlace.h"
#include "battle/MagicButton.h"
#include "battle/MagicGroup.h"
#include "battle/Mission.h"
#include "battle/MonsterFixture.h"
#include "battle/Panel.h"
#include "bot/AutoPlayer.h"
#include "bot/Autoplay.h"
#include "core/GameSaveManage.h"
#include "core/VisRect.h"
#include "data/SpellKind.h"
#include "vh/platform/Random.h"

namespace {

using Status = Monster::Status;

// Whole battles as the game runs them: the battle scene on the engine's frame loop, virtual time,
// a fixed seed, the built-in player on or off.
class AutoPlayerBattleTest : public BattleFixture {
  protected:
    void TearDown() override {
        Autoplay::setEnabled(false);
        BattleFixture::TearDown();
    }

    // Opens a battle of `level` and plays it until it ends (or `limitMs` of game time); the battle.
    MainGameScene* play(int level, bool autoplay, int limitMs = 600000) {
        Param::stage = level;
        Autoplay::setEnabled(autoplay);
        vh::seedRandom(7);
        MainGameScene* battle = openBattle();
        if (battle != nullptr) {
            for (int t = 0; t < limitMs && !battle->isEndScreenShown(); t += 16) {
                frame();
            }
        }
        return battle;
    }

    // Research enough to hold out at level 10: wall, damage and shooting speed.
    static void researchForLevel10() {
        ItemLevel::initLevel(ItemLevel::WALL, 40);
        ItemLevel::initLevel(ItemLevel::STRENGTH, 20);
        ItemLevel::initLevel(ItemLevel::AGILITY, 20);
    }

    // What a dump shows of the battle, once a second: wall, kills, gold and every live monster.
    std::string playAndRecord(int level) {
        Param::stage = level;
        Autoplay::setEnabled(true);
        vh::seedRandom(7);
        MainGameScene* battle = openBattle();
        std::ostringstream record;
        for (int t = 0; t < 300000 && !battle->isEndScreenShown(); t += 16) {
            frame();
            if (t % 1000 == 0) {
                record << t << " wall " << battle->getWall()->getLife() << " kills " << Param::stagekills
                       << " gold " << Param::gold << " point " << Param::totalSectionPoint << ":";
                for (const Monster* monster : battle->getMonsterGroup()->getMonList()) {
                    record << " " << monster->getType() << "/" << monster->getStatus() << "@"
                           << monster->getMonsterX() << "," << monster->getMonsterY() << "#"
                           << monster->getLife();
                }
                record << "\n";
            }
        }
        record << "won " << Param::isWin << " kills " << Param::stagekills;
        return record.str();
    }
};

// What a battle of the built-in player with spells equipped did.
struct SpellBattleRecord {
    int kills = 0;
    int spellKills = 0;  // kills whose last hit was not an arrow: a strike, a burn, a cell's blow
    int manaSpent = 0;
    int cellsPlaced = 0;
    bool won = false;
};

class AutoPlayerSpellTest : public AutoPlayerBattleTest {
  protected:
    // Level `level` with `kinds` in slots 0.., every spell at level 3 and some strength, played to its
    // end by the built-in player.
    SpellBattleRecord play(int level, const std::vector<SpellKind>& kinds) {
        for (int index = ItemLevel::FIRST_SPELL; index <= ItemLevel::LAST_SPELL; ++index) {
            ItemLevel::initLevel(index, 3);
        }
        ItemLevel::initLevel(ItemLevel::STRENGTH, 10);
        for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
            const int kind = slot < static_cast<int>(kinds.size()) ? toInt(kinds[slot]) : 0;
            GameSaveManage::getInstance()->saveData(static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot),
                                                    kind);
        }
        Param::stage = level;
        Autoplay::setEnabled(true);
        vh::seedRandom(7);
        SpellBattleRecord record;
        MainGameScene* battle = openBattle();
        if (battle == nullptr) {
            return record;
        }
        std::map<const Monster*, bool> dying;
        int mana = battle->getWall()->getMana();
        std::vector<int> cellKinds(MapCellGroup::CELL_COUNT, 0);
        for (int t = 0; t < 300000 && !battle->isEndScreenShown(); t += 16) {
            frame();
            for (const Monster* monster : battle->getMonsterGroup()->getMonList()) {
                const bool isDying = monster->getStatus() == static_cast<int>(Status::DYING);
                if (isDying && !dying[monster]) {
                    ++record.kills;
                    record.spellKills += monster->getLastHitKind() != Monster::HIT_ARROW ? 1 : 0;
                }
                dying[monster] = isDying;
            }
            const int now = battle->getWall()->getMana();
            record.manaSpent += std::max(0, mana - now);
            mana = now;
            for (int i = 0; i < MapCellGroup::CELL_COUNT; ++i) {
                const int kind = toInt(battle->getMapCellGroup()->getCell(i)->getType());
                record.cellsPlaced += kind != 0 && cellKinds[i] == 0 ? 1 : 0;
                cellKinds[i] = kind;
            }
        }
        record.won = Param::isWin;
        return record;
    }
};

TEST_F(AutoPlayerSpellTest, WithSpellsEquippedItSpendsManaOnGroupsAndCellsAndKillsBySpells) {
    const struct {
        const char* what;
        std::vector<SpellKind> kinds;
        bool strikes;
        bool cells;
    } cases[] = {
        {"no spells", {}, false, false},
        {"strikes", {SpellKind::LIGHTNING, SpellKind::FALLING_STONE}, true, false},
        {"obstacles", {SpellKind::BRAMBLES, SpellKind::STONE_WALL}, false, true},
        {"both",
         {SpellKind::FALLING_STONE, SpellKind::BRAMBLES, SpellKind::LIGHTNING, SpellKind::STONE_WALL},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const SpellBattleRecord record = play(3, c.kinds);
        EXPECT_TRUE(record.won);
        EXPECT_GT(record.kills, 20);
        EXPECT_EQ(record.manaSpent > 0, c.strikes || c.cells) << record.manaSpent;
        EXPECT_EQ(record.spellKills > 0, c.strikes) << record.spellKills << " of " << record.kills;
        EXPECT_EQ(record.cellsPlaced > 0, c.cells) << record.cellsPlaced;
    }
}

TEST_F(AutoPlayerBattleTest, TheBuiltInPlayerWinsLevel1) {
    MainGameScene* battle = play(1, true);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isEndScreenShown());
    EXPECT_TRUE(Param::isWin);
    EXPECT_FALSE(battle->isGameOver());
    EXPECT_TRUE(battle->isFinalWaveOut());
    EXPECT_TRUE(battle->getMonsterGroup()->getMonList().empty());
    EXPECT_EQ(Param::stagekills, battle->getMonsterGroup()->getMonsterCount());
    EXPECT_GT(Param::stagekills, 20);
    EXPECT_GT(Param::gold, 10 * Param::stagekills - 1);
}

TEST_F(AutoPlayerBattleTest, WithNoInputLevel1IsLostWhenTheWallBreaks) {
    MainGameScene* battle = play(1, false);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isGameOver());
    EXPECT_TRUE(battle->isEndScreenShown());
    EXPECT_FALSE(Param::isWin);
    EXPECT_EQ(battle->getWall()->getLife(), 0);
    EXPECT_EQ(Param::stagekills, 0);
    EXPECT_FALSE(battle->getMonsterGroup()->getMonList().empty());
}

TEST_F(AutoPlayerBattleTest, Level10BringsABossAfterTheThirdSection) {
    researchForLevel10();
    Param::stage = 10;
    Autoplay::setEnabled(true);
    vh::seedRandom(7);
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    const Monster* boss = nullptr;
    for (int t = 0; t < 300000 && boss == nullptr && !battle->isGameOver(); t += 16) {
        frame();
        for (const Monster* monster : battle->getMonsterGroup()->getMonList()) {
            if (monster->getType() == toInt(MonsterKind::BOSS)) {
                boss = monster;
            }
        }
    }
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Param::totalSectionPoint, 9);
    EXPECT_TRUE(battle->isFinalWaveOut());
    EXPECT_EQ(boss->getStatus(), static_cast<int>(Status::WAITING));
    // The boss enters 8 s after it was sent.
    for (int t = 0; t <= 8000; t += 16) {
        frame();
    }
    EXPECT_EQ(boss->getStatus(), static_cast<int>(Status::WALKING));
}

TEST_F(AutoPlayerBattleTest, TheSameSeedPlaysTheSameBattle) {
    const std::string first = playAndRecord(1);
    TearDown();
    SetUp();
    const std::string second = playAndRecord(1);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("won 1"), std::string::npos);
}

TEST_F(AutoPlayerBattleTest, ThePlayerHoldsTheTouchOnlyWhileThereIsSomethingToShoot) {
    Param::stage = 1;
    Autoplay::setEnabled(true);
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    // Nothing to shoot until the first monster of the stream enters, 1 s in; then it holds on.
    int t = 0;
    for (; t < 3000 && battle->getMonsterGroup()->getMonList().empty(); t += 16) {
        frame();
        EXPECT_FALSE(battle->isShooting()) << t;
    }
    EXPECT_GT(t, 1000);
    // It walks in on the next frame; the player sees it a frame later, and the touch lands on the next.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_TRUE(battle->isShooting());
    Autoplay::setEnabled(false);
    frame();
    frame();
    EXPECT_FALSE(battle->isShooting());
}

// The player's choices on a monster group of its own.
class AutoPlayerTest : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        build();
        view = BattleBotView({.monsters = group});
        player = AutoPlayer::create(&view);
        player->retain();
    }
    void TearDown() override {
        player->release();
        MonsterFixture::TearDown();
    }

    // The monster the player would aim at; null when none.
    const void* target() const {
        BattleView::MonsterSight chosen;
        return player->chooseTarget(chosen) ? chosen.id : nullptr;
    }
    // `monster` as the player sees it through `seen`.
    static BattleView::MonsterSight sightOf(const BattleView& seen, const Monster* monster) {
        BattleView::MonsterSight sight;
        for (int i = 0; i < seen.getMonsterCount(); ++i) {
            if (seen.seeMonster(i, sight) && sight.id == monster) {
                return sight;
            }
        }
        ADD_FAILURE() << "the monster is not on the field";
        return {};
    }

    BattleBotView view;
    AutoPlayer* player = nullptr;
};

TEST_F(AutoPlayerTest, ItAimsAtTheLiveMonsterNearestTheWallThatAnArrowCanReach) {
    EXPECT_EQ(target(), nullptr);
    group->addMonster(0, 5000, 200);  // still waiting at the edge
    Monster* far = addWalking(0, 700, 300);
    Monster* near = addWalking(1, 500, 100);
    Monster* dying = addWalking(0, 300, 200);
    dying->monsDie();
    addWalking(2, -400, 200);  // past the bow
    EXPECT_EQ(target(), near);
    near->monsDie();
    EXPECT_EQ(target(), far);
}

TEST_F(AutoPlayerTest, TheDensestGroupIsTheMonsterWithMostNeighboursInTheRadiusNearestTheWallOnTies) {
    vh::Vec2 centre;
    EXPECT_EQ(player->densestGroup(105, centre), 0);
    Monster* lone = addWalking(0, 400, 300);
    EXPECT_EQ(player->densestGroup(105, centre), 1);
    EXPECT_EQ(centre, lone->getPosition());
    Monster* pairA = addWalking(1, 700, 200);
    addWalking(2, 760, 240);
    const vh::Vec2 pairAt = pairA->getPosition();
    const struct {
        float radius;
        int count;
        vh::Vec2 centre;
    } cases[] = {
        {105, 2, pairAt},                // the pair beats the lone monster nearer the wall
        {50, 1, lone->getPosition()},    // none in reach of another: the nearest one
        {1000, 3, lone->getPosition()},  // all in reach of all: the nearest one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player->densestGroup(c.radius, centre), c.count) << c.radius;
        EXPECT_EQ(centre, c.centre) << c.radius;
    }
    Monster* dead = addWalking(0, 720, 220);
    dead->monsDie();  // the dying are not counted
    EXPECT_EQ(player->densestGroup(105, centre), 2);
    // The ring never comes closer to the wall than the HUD allows.
    lone->setMonsterPosition(100, lone->getMonsterY());
    EXPECT_EQ(player->densestGroup(50, centre), 1);
    EXPECT_FLOAT_EQ(centre.x, Panel::MIN_AIM_X);
}

TEST_F(AutoPlayerTest, ACellSpellGoesInFrontOfAMonsterOnlyInTheColumnsNearTheWall) {
    MapCellGroup* cells = MapCellGroup::create();
    ASSERT_NE(cells, nullptr);
    cells->retain();
    const BattleBotView withCells({.monsters = group, .cells = cells});
    AutoPlayer* caster = AutoPlayer::create(&withCells);
    ASSERT_NE(caster, nullptr);
    caster->retain();
    const float s = VisRect::mScaleY;
    const float reachRight = MapCellGroup::LEFT_X + AutoPlayer::CELL_REACH_COLUMNS * 100 * s;
    const struct {
        const char* where;
        float cellX;  // where the cell in front of the monster's body would go, design units
        bool placed;
    } cases[] = {
        {"in the first column", MapCellGroup::LEFT_X + 10, true},
        {"in the last column of reach", reachRight - 10, true},
        {"one column further: held off the screen", reachRight + 10, false},
        {"in front of the wall, left of the grid", MapCellGroup::LEFT_X - 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Monster* monster = addWalking(0, 600, 300);
        const float bodyToX = monster->getRect().getMinX() - monster->getMonsterX();
        monster->setMonsterPosition(c.cellX + 50 * s - bodyToX, 300);
        vh::Vec2 point;
        EXPECT_EQ(caster->cellInFront(sightOf(withCells, monster), point), c.placed);
        if (c.placed) {
            EXPECT_NEAR(point.x, c.cellX, 0.5f);
        }
        monster->monsDie();
    }
    caster->release();
    cells->release();
}

TEST_F(AutoPlayerTest, ItLeadsAWalkingMonsterByTheArrowsFlightTime) {
    const Monster* mouse = addWalking(0, 700, 300);
    const vh::Vec2 centre(mouse->getCenterX(), mouse->getCenterY());
    const BattleView::MonsterSight seen = sightOf(view, mouse);
    EXPECT_EQ(player->leadPoint(seen, 0), centre);
    const vh::Vec2 aim = player->leadPoint(seen, 100);
    EXPECT_EQ(aim.y, centre.y);
    // Where the monster will be when an arrow from the bow gets to that point.
    const float flight = aim.distance(vh::Vec2(BowPlace::X, BowPlace::Y)) / Arrow::SPEED;
    EXPECT_NEAR(aim.x, centre.x - 100 * flight, 0.05f);
    EXPECT_LT(aim.x, centre.x - 30);
}

// Screenshots of whole battles, drawn by the software renderer, written to <build>/screenshots.
class BattleScreenshotTest : public AutoPlayerBattleTest {
  protected:
    // Opens a battle of `level` played by the built-in player, with the empty field drawn first.
    MainGameScene* openDrawn(int level) {
        useSoftwareRenderer();
        Param::stage = level;
        Autoplay::setEnabled(true);
        vh::seedRandom(7);
        MainGameScene* battle = openBattle();
        frame();
        emptyField = lastFrame("battle_empty_field_" + std::to_string(level));
        return battle;
    }

    // Share of the pixels of the monster's hit rectangle that differ from the empty field.
    double drawnShare(const vh::Image& shot, const Monster& monster) const {
        const vh::Rect rect = monster.getRect();
        const int x0 = std::max(0, static_cast<int>(rect.getMinX()));
        const int x1 = std::min(1024, static_cast<int>(rect.getMaxX()));
        const int y0 = std::max(0, 768 - static_cast<int>(rect.getMaxY()));
        const int y1 = std::min(768, 768 - static_cast<int>(rect.getMinY()));
        if (x1 <= x0 || y1 <= y0) {
            return 0;
        }
        return static_cast<double>(changedPixels(shot, emptyField, x0, y0, x1, y1)) / ((x1 - x0) * (y1 - y0));
    }

    vh::Image emptyField;
};

TEST_F(BattleScreenshotTest, ALevel1BattleInFullSwing) {
    MainGameScene* battle = openDrawn(1);
    ASSERT_NE(battle, nullptr);
    // Into the last section, until several monsters are on the field and arrows fly.
    auto liveCount = [&] {
        int live = 0;
        for (const Monster* monster : battle->getMonsterGroup()->getMonList()) {
            const vh::Rect rect = monster->getRect();
            live +=
                monster->getStatus() == static_cast<int>(Status::WALKING) && rect.getMaxX() < 1024 ? 1 : 0;
        }
        return live;
    };
    for (int t = 0; t < 200000 && !(Param::totalSectionPoint >= 7 && liveCount() >= 3 &&
                                    !battle->getArrowGroup()->getArrowList().empty());
         t += 16) {
        frame();
    }
    ASSERT_GE(liveCount(), 3);
    const vh::Image shot = lastFrame("battle_level1_full_swing");
    for (const Monster* monster : battle->getMonsterGroup()->getMonList()) {
        if (monster->getStatus() == static_cast<int>(Status::WALKING) &&
            monster->getRect().getMaxX() < 1024) {
            EXPECT_GT(drawnShare(shot, *monster), 0.2)
                << "kind " << monster->getType() << " at " << monster->getMonsterX();
        }
    }
}

TEST_F(BattleScreenshotTest, ABossChargingTheWall) {
    researchForLevel10();
    MainGameScene* battle = openDrawn(10);
    ASSERT_NE(battle, nullptr);
    const Monster* charging = nullptr;
    for (int t = 0; t < 400000 && charging == nullptr && !battle->isEndScreenShown(); t += 16) {
        frame();
        for (const Monster* monster : battle->getMonsterGroup()->getMonList()) {
            // The player lets the boss come, so that it throws and charges.
            if (monster->getType() == toInt(MonsterKind::BOSS)) {
                Autoplay::setEnabled(false);
            }
            if (monster->getStatus() == static_cast<int>(Status::CHARGING) && monster->getMonsterX() < 200) {
                charging = monster;
            }
        }
    }
    ASSERT_NE(charging, nullptr);
    const vh::Image shot = lastFrame("battle_boss_charging");
    EXPECT_GT(drawnShare(shot, *charging), 0.3);
    // Its charge frames: the last run, throw frames are behind it.
    EXPECT_GE(charging->getFrameIndex(), 10 + 27);
    EXPECT_LT(charging->getFrameIndex(), 10 + 27 + 5);
}

}  // namespace
