#include <algorithm>
#include <utility>
#include <vector>

#include "battle/Mission.h"
#include "battle/MonsterFixture.h"
#include "data/MissionData.h"
#include "data/SigMission.h"
#include "vh/platform/Random.h"

namespace {

using Status = Monster::Status;

// A mission of its own on the fixture's monster group, at the level set before `start`. The test
// plays the group and the mission frame by frame and clears the field itself when it wants the
// mission to go on.
class MissionTest : public MonsterFixture {
  protected:
    void TearDown() override {
        if (mission != nullptr) {
            mission->release();
        }
        MonsterFixture::TearDown();
    }

    void start(int level) {
        Param::stage = level;
        build();
        mission = Mission::create(group, battle);
        ASSERT_NE(mission, nullptr);
        mission->retain();
        mission->reset();
        group->update(0);  // the battle start's clearing of the field
    }

    // One 16 ms frame of the group and then the mission, as the battle runs them; returns the
    // monsters added in it (a reused monster comes from the pool, so it was not in the list before).
    std::vector<Monster*> frame() {
        const std::vector<Monster*> before = group->getMonList();
        tick(16);
        group->update(0);
        mission->update(0);
        std::vector<Monster*> added;
        for (Monster* monster : group->getMonList()) {
            if (std::find(before.begin(), before.end(), monster) == before.end()) {
                added.push_back(monster);
            }
        }
        sent.insert(sent.end(), added.begin(), added.end());
        return added;
    }

    // Frames until the section point is `point` (at most `limitMs`); the monsters sent meanwhile.
    std::vector<Monster*> playUntilPoint(int point, int limitMs = 120000) {
        std::vector<Monster*> added;
        for (int t = 0; Param::totalSectionPoint != point && t < limitMs; t += 16) {
            const std::vector<Monster*> now = frame();
            added.insert(added.end(), now.begin(), now.end());
        }
        EXPECT_EQ(Param::totalSectionPoint, point);
        return added;
    }

    // Every monster dies and fades away; the group is empty afterwards.
    void clearField() {
        for (Monster* monster : group->getMonList()) {
            monster->monsDie();
        }
        for (int t = 0; t <= Monster::DEATH_FADE_MS; t += 16) {
            tick(16);
            group->update(0);
        }
        ASSERT_TRUE(group->getMonList().empty());
    }

    static int countKind(const std::vector<Monster*>& monsters, int kind) {
        return static_cast<int>(std::count_if(monsters.begin(), monsters.end(),
                                              [kind](const Monster* m) { return m->getType() == kind; }));
    }

    Mission* mission = nullptr;  // retained
    std::vector<Monster*> sent;  // every monster the mission added (plain links; reused ones repeat)
};

TEST(MissionKindBoundTest, RandomKindsWidenWithTheLevel) {
    const struct {
        int level;
        int formation;
        int stream;
    } cases[] = {
        {1, 1, 0},  {3, 1, 0},  {4, 2, 2},  {10, 2, 2}, {11, 3, 3}, {20, 3, 3},
        {21, 5, 5}, {30, 5, 5}, {31, 4, 4}, {40, 4, 4}, {41, 5, 5}, {50, 5, 5},
        {51, 6, 6}, {60, 6, 6}, {61, 7, 7}, {70, 7, 7}, {71, 8, 8}, {240, 8, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mission::randomKindBound(c.level, false), c.formation) << "level " << c.level;
        EXPECT_EQ(Mission::randomKindBound(c.level, true), c.stream) << "level " << c.level;
    }
}

TEST_F(MissionTest, Level1FirstSectionSendsAFormationAfter10sAnotherAfter20sAndMiceBetween) {
    start(1);
    EXPECT_EQ(Param::totalSectionPoint, 1);
    EXPECT_EQ(mission->getTotalTime(), 20);
    while (mission->getSectionTime() < 10000) {
        frame();
    }
    EXPECT_EQ(Param::totalSectionPoint, 1);
    const size_t before = sent.size();
    const std::vector<Monster*> first = frame();  // section time 10016
    EXPECT_EQ(Param::totalSectionPoint, 2);
    // A formation of one: a row (1500 ms to release) or a column or goose (600 or 1500 ms).
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LE(first.front()->getType(), 1);
    EXPECT_TRUE(first.front()->getMonsterY() == 184 || first.front()->getMonsterY() == 284);
    EXPECT_TRUE(mission->getNextFormationTime() == 10600 || mission->getNextFormationTime() == 11500);
    EXPECT_GE(before, 3u);  // the stream, from 1 s on, about every 3 to 4 s

    playUntilPoint(3);
    EXPECT_GT(mission->getSectionTime(), 20000);
    EXPECT_LE(mission->getSectionTime(), 20016);
    EXPECT_TRUE(Param::missonPause);
    // The stream sent mice only; the two formations mice or pigs.
    EXPECT_EQ(countKind(sent, 0) + countKind(sent, 1), static_cast<int>(sent.size()));
    EXPECT_LE(countKind(sent, 1), 2);
}

TEST_F(MissionTest, TheStreamStartsOneSecondIntoTheBattleEveryIntervalPlusUpToASecond) {
    start(1);
    std::vector<int> times;
    for (int t = 16; t <= 9984; t += 16) {
        if (!frame().empty()) {
            times.push_back(t);
        }
    }
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(times.front(), 1008);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 2985) << i;
        EXPECT_LE(times[i] - times[i - 1], 2985 + 999 + 16) << i;
    }
    for (const Monster* monster : sent) {
        EXPECT_EQ(monster->getType(), 0);
    }
}

// Levels with and without stone machines, bosses and stream birds.
class MissionBoundTest : public MissionTest, public testing::WithParamInterface<int> {};

TEST_P(MissionBoundTest, NoSectionHasMoreMonstersAtOnceThanTheBound) {
    // Nobody shoots: every monster sent stays until its section ends, so each section reaches the most
    // it can have at once.
    start(GetParam());
    const int bound = mission->mostMonstersAtOnce();
    size_t most = 0;
    for (int t = 0; !battle->isFinalWaveOut() && t < 600000; t += 16) {
        frame();
        most = std::max(most, group->getMonList().size() + group->getDeferredCount());
        if (Param::missonPause) {
            clearField();
        }
    }
    EXPECT_TRUE(battle->isFinalWaveOut());
    EXPECT_LE(most, static_cast<size_t>(bound));
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionBoundTest, testing::Values(1, 30, 31, 60, 110, 240));

TEST_F(MissionTest, AtPoints3And6TheMissionWaitsForAClearFieldThenStartsTheNextSection) {
    start(1);
    for (int held : {3, 6}) {
        playUntilPoint(held);
        EXPECT_TRUE(Param::missonPause);
        const size_t count = sent.size();
        for (int t = 0; t < 10000; t += 16) {
            frame();
        }
        EXPECT_EQ(sent.size(), count) << "nothing is sent while the mission waits at " << held;
        EXPECT_EQ(Param::totalSectionPoint, held);
        clearField();
        frame();
        EXPECT_EQ(Param::totalSectionPoint, held + 1);
        EXPECT_FALSE(Param::missonPause);
        EXPECT_EQ(mission->getNextFormationTime(), 2000);
        EXPECT_EQ(mission->getTotalTime(), held == 3 ? 20 : 25);
        // The stream starts again 2 s into the section, once its countdown has run out.
        const size_t next = sent.size();
        while (mission->getSectionTime() <= 2000) {
            frame();
        }
        EXPECT_EQ(sent.size(), next);
        while (sent.size() == next && mission->getSectionTime() < 2000 + 2985 + 999 + 16) {
            frame();
        }
        EXPECT_EQ(sent.size(), next + 1);
    }
}

TEST_F(MissionTest, Level1LastSectionSendsFormationsOfThreeThenMarksTheFinalWaveWithoutBoss) {
    start(1);
    for (int held : {3, 6}) {
        playUntilPoint(held);
        clearField();
    }
    playUntilPoint(7);
    while (mission->getSectionTime() < 14000) {
        frame();
    }
    EXPECT_EQ(Param::totalSectionPoint, 7);
    std::vector<Monster*> formation = frame();
    EXPECT_EQ(Param::totalSectionPoint, 8);
    // The formation's three come at once, with their own delays; a stream mouse may join them.
    std::erase_if(formation, [](const Monster* m) {
        const float y = m->getMonsterY();
        return y != 184 && y != 284 && y != 384;
    });
    EXPECT_EQ(formation.size(), 3u);

    playUntilPoint(9);
    EXPECT_TRUE(battle->isFinalWaveOut());
    EXPECT_EQ(countKind(sent, toInt(MonsterKind::BOSS)), 0);
    const size_t count = sent.size();
    for (int t = 0; t < 10000; t += 16) {
        frame();
    }
    EXPECT_EQ(sent.size(), count);  // nothing more comes
    EXPECT_EQ(Param::totalSectionPoint, 9);
}

TEST_F(MissionTest, Level30SectionsComeOnTimeWithoutStoneMachinesAndEndWithABossAndTwoBirds) {
    start(30);
    const SigMission* sections[] = {MissionData::getInstance()->getMission0(),
                                    MissionData::getInstance()->getMission1(),
                                    MissionData::getInstance()->getMission2()};
    EXPECT_EQ(sections[0]->formationSizes[1], 5);
    EXPECT_EQ(sections[0]->formationSizes[2], 6);
    EXPECT_EQ(sections[2]->formationSizes[1], 7);
    for (int section = 0; section < 3; ++section) {
        const int firstPoint = 1 + 3 * section;
        for (int entry = 1; entry <= 2; ++entry) {
            playUntilPoint(firstPoint + entry);
            const int due = sections[section]->startTimes[entry] * 1000;
            EXPECT_GT(mission->getSectionTime(), due) << "section " << section + 1 << " entry " << entry;
            EXPECT_LE(mission->getSectionTime(), due + 16) << "section " << section + 1 << " entry " << entry;
        }
        if (section < 2) {
            clearField();
            frame();
        }
    }
    EXPECT_TRUE(battle->isFinalWaveOut());
    EXPECT_EQ(countKind(sent, toInt(MonsterKind::STONE_MACHINE)), 0);
    std::vector<int> bosses;
    std::vector<int> birds;
    for (const Monster* monster : group->getMonList()) {
        if (monster->getType() == toInt(MonsterKind::BOSS)) {
            bosses.push_back(monster->getDelay());
        } else if (monster->getType() == toInt(MonsterKind::STONE_BIRD) && monster->getDelay() >= 5000) {
            birds.push_back(monster->getDelay());
        }
    }
    EXPECT_EQ(bosses, std::vector<int>{10000});
    std::sort(birds.begin(), birds.end());
    EXPECT_EQ(birds, (std::vector<int>{5000, 6000}));
}

TEST_F(MissionTest, Level55EndsWithoutBosses) {
    start(55);
    const SigMission* last = MissionData::getInstance()->getMission2();
    EXPECT_EQ(last->formationSizes[1], 12);
    EXPECT_EQ(last->startTimes[1], 17);
    EXPECT_EQ(last->startTimes[2], 28);
    for (int held : {3, 6}) {
        playUntilPoint(held);
        clearField();
    }
    playUntilPoint(9);
    EXPECT_TRUE(battle->isFinalWaveOut());
    EXPECT_EQ(countKind(sent, toInt(MonsterKind::BOSS)), 0);
    clearField();
    for (int t = 0; t < 10000; t += 16) {
        EXPECT_TRUE(frame().empty());
    }
}

TEST_F(MissionTest, BossLevelsSendTheirBossesAndStoneBirds) {
    start(10);
    const struct {
        int level;
        std::vector<int> bosses;  // start delays, sorted
        std::vector<int> birds;
    } cases[] = {
        {10, {8000}, {8000}},
        {20, {8000}, {8000}},
        {30, {10000}, {5000, 6000}},
        {40, {10000}, {5000, 6000}},
        {50, {8000}, {}},
        {55, {}, {}},
        {60, {6000, 10000}, {4000, 6000}},
        {70, {6000, 10000}, {4000, 6000}},
        {80, {6000, 9000, 12000}, {5000, 5000}},
        {90, {6000, 9000, 12000}, {5000, 5000}},
        {100, {6000, 10000}, {}},
        {110, {8000, 10000, 12000, 14000}, {8000, 8000}},
        {140, {8000, 10000, 12000, 14000}, {8000, 8000}},
        {150, {6000, 8000, 10000}, {}},
        {160, {8000, 10000, 12000, 14000}, {8000, 8000}},
        {200, {6000, 8000, 10000}, {}},
        {240, {8000, 10000, 12000, 14000}, {8000, 8000}},
        {250, {6000, 8000, 10000}, {}},
        {251, {}, {}},
    };
    for (const auto& c : cases) {
        Param::stage = c.level;
        group->reset();
        group->update(0);
        mission->generateBoss();
        std::vector<int> bosses;
        std::vector<int> birds;
        for (const Monster* monster : group->getMonList()) {
            (monster->getType() == toInt(MonsterKind::BOSS) ? bosses : birds).push_back(monster->getDelay());
            EXPECT_TRUE(monster->getType() == toInt(MonsterKind::BOSS) ||
                        monster->getType() == toInt(MonsterKind::STONE_BIRD));
        }
        std::sort(bosses.begin(), bosses.end());
        std::sort(birds.begin(), birds.end());
        EXPECT_EQ(bosses, c.bosses) << "level " << c.level;
        EXPECT_EQ(birds, c.birds) << "level " << c.level;
    }
}

TEST_F(MissionTest, StoneMachinesJoinTheFirstFormationOfASectionByTheDraw) {
    start(31);
    // (start delay, lane) of each machine for a release time of 2000 ms.
    using Machines = std::vector<std::pair<int, int>>;
    const struct {
        int level;
        int point;
        int drawFrom;  // the draw r lies in [drawFrom, drawTo)
        int drawTo;
        Machines machines;
    } cases[] = {
        {60, 1, 0, 11, {{3000, 150}, {3000, 350}}},   // r < 1.1 (t - 20), t = level - 30
        {60, 1, 11, 30, {{2000, 200}, {2000, 300}}},  // r < 3 (t - 20)
        {60, 1, 30, 150, {{2000, 250}}},              // r < 5 t
        {60, 1, 150, 1000, {}},
        {60, 4, 0, 13, {{2000, 240}, {3000, 140}, {3000, 340}}},
        {60, 4, 13, 40, {{2000, 200}, {2000, 300}}},
        {60, 4, 40, 550, {{2000, 250}}},  // r < 5 t + 400, above level 50 only
        {60, 4, 550, 1000, {}},
        {45, 4, 0, 1000, {}},
        {50, 4, 0, 1000, {}},            // the last rule starts above level 50
        {51, 4, 4, 505, {{2000, 250}}},  // r < 5 x (21 + 80)
        {51, 4, 505, 1000, {}},
        {45, 1, 0, 75, {{2000, 250}}},
        {60, 7, 0, 1000, {}},                                     // boss levels get none in the last section
        {61, 7, 0, 14, {{2000, 240}, {3000, 140}, {3000, 340}}},  // r < 1.2 x 11 = 13.2
        {61, 7, 14, 39, {{2000, 200}, {2000, 300}}},              // r < 3.5 x 11 = 38.5
        {61, 7, 39, 555, {{2000, 250}}},
        {61, 2, 0, 1000, {}},  // only the first formation of a section
    };
    for (const auto& c : cases) {
        Param::stage = c.level;
        Param::totalSectionPoint = c.point;
        group->reset();
        group->update(0);
        // A seed whose first draw falls in the case's range; seeded again, the machines see that draw.
        unsigned seed = 0;
        int draw = -1;
        while (draw < c.drawFrom || draw >= c.drawTo) {
            vh::seedRandom(++seed);
            draw = Game::getRandom(1000);
        }
        vh::seedRandom(seed);
        mission->generateStoneMachine(2000);
        Machines machines;
        for (const Monster* monster : group->getMonList()) {
            EXPECT_EQ(monster->getType(), toInt(MonsterKind::STONE_MACHINE));
            machines.emplace_back(monster->getDelay(), static_cast<int>(monster->getMonsterY()));
        }
        std::sort(machines.begin(), machines.end());
        EXPECT_EQ(machines, c.machines) << "level " << c.level << " point " << c.point << " draw " << draw;
    }
}

struct StreamSpreadCase {
    int level;
    int bound;  // stream bound N: kinds 0..N (at 65 the stone bird also comes by its own chance)
};

class MissionStreamSpreadTest : public MissionTest, public testing::WithParamInterface<StreamSpreadCase> {};

TEST_P(MissionStreamSpreadTest, TheStreamSpreadsItsKindsOverTheWholeRandomRange) {
    const StreamSpreadCase c = GetParam();
    vh::seedRandom(static_cast<unsigned>(c.level));
    start(c.level);
    std::vector<int> counts(c.bound + 1, 0);
    int total = 0;
    // The stream alone, frame by frame, as in a long section without formations.
    while (total < 60 * (c.bound + 1)) {
        const std::vector<Monster*> before = group->getMonList();
        tick(16);
        mission->noFormUpdate();
        for (Monster* monster : group->getMonList()) {
            if (std::find(before.begin(), before.end(), monster) == before.end()) {
                ASSERT_GE(monster->getType(), 0);
                ASSERT_LE(monster->getType(), c.bound);
                ++counts[monster->getType()];
                ++total;
            }
        }
    }
    const int expected = total / (c.bound + 1);
    for (int kind = 0; kind <= c.bound; ++kind) {
        // About 60 of each; the clock-seeded draws gave some kinds none at all.
        EXPECT_GE(counts[kind], expected / 2) << "kind " << kind;
        EXPECT_LE(counts[kind], expected * 2) << "kind " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, MissionStreamSpreadTest,
                         testing::Values(StreamSpreadCase{15, 3}, StreamSpreadCase{30, 5},
                                         StreamSpreadCase{65, 7}),
                         [](const testing::TestParamInfo<StreamSpreadCase>& info) {
                             return "level" + std::to_string(info.param.level);
                         });

// A whole battle sends only kinds that the battle reads ahead (Mission::kindsOfStage): its formations,
// its stream, its stone machines and its final wave, over a few seeds.
class MissionKindsTest : public MissionTest, public ::testing::WithParamInterface<int> {
  protected:
    void expectKnown(const std::vector<Monster*>& monsters, const std::vector<int>& kinds) {
        for (const Monster* monster : monsters) {
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), monster->getType()), kinds.end())
                << "level " << GetParam() << " sent kind " << monster->getType();
        }
    }
};

TEST_P(MissionKindsTest, EveryMonsterSentIsOfAKindOfTheStage) {
    const int level = GetParam();
    const std::vector<int> kinds = Mission::kindsOfStage(level);
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end());
    vh::seedRandom(static_cast<unsigned>(level));
    start(level);
    for (int held : {3, 6}) {
        expectKnown(playUntilPoint(held), kinds);
        clearField();
    }
    expectKnown(playUntilPoint(9), kinds);
    ASSERT_TRUE(battle->isFinalWaveOut());
    expectKnown(group->getMonList(), kinds);  // the final wave's bosses and birds wait in the group
}

INSTANTIATE_TEST_SUITE_P(Stages, MissionKindsTest, ::testing::Values(1, 4, 10, 30, 31, 52, 60, 90, 150, 240),
                         [](const testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

}  // namespace
