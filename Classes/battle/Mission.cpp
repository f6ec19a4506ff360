/*
 * Turns the schedules of the played stage into monsters added to a MonsterGroup, on clocks counted
 * in ms of game time. reset has to come first, since it links the three section schedules that
 * update reads. Each frame runs the stream step and then the formation step, which sends the
 * entries in order, moves Param::totalSectionPoint on and finally opens the next section or sends
 * the bosses. nextFormationTime ties the two together: a released formation pushes it forward, and
 * both steps wait until their own clock has passed it. randomKindBound and kindsOfStage need only
 * a level, so they can be asked before a battle exists.
 */
#include "battle/Mission.h"

#include <algorithm>
#include <limits>
#include <span>

#include "battle/BattleEvents.h"
#include "battle/Formation.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "core/Game.h"
#include "core/Param.h"
#include "data/MissionData.h"
#include "data/MonsterKind.h"
#include "data/SigMission.h"
#include "data/StageRules.h"

namespace {

// Random kinds are drawn from 0..N; N by level for formations and for the stream.
struct KindBound {
    // Rows ascend and the last one takes every remaining level, so the first row with level <=
    // lastLevel applies: level 25 passes over 3, 10 and 20 and gets 5, that is kinds 0 to 5.
    int lastLevel;
    int formation;
    int stream;
};
constexpr KindBound KIND_BOUNDS[] = {
    {3, 1, 0},  {10, 2, 2}, {20, 3, 3},
    {30, 5, 5}, {40, 4, 4}, {50, 5, 5},
    {60, 6, 6}, {70, 7, 7}, {std::numeric_limits<int>::max(), 8, 8},
};

constexpr int FIRST_STREAM_MS = 1000;  // the stream of section 1 starts this far in
constexpr int NEXT_SECTION_MS = 2000;  // ... and of sections 2 and 3
constexpr int MACHINE_LEVEL = 30;      // stone machines come on levels above this
constexpr int STREAM_BIRD_LEVEL = 50;  // above this, stream monsters may turn into stone birds
constexpr int DRAW = 1000;             // random draws in 0..999

// Stone machines of the first formation of a section: the first rule of its point whose condition
// r < slope x (t + shift) holds (r a draw, t = level - 30), and only above `levelAbove`.
struct MachinePlacement {
    int extraDelay;  // ms after the formation's release
    int lane;        // unscaled design units
};
struct MachineRule {
    int point;
    float slope;
    // With a shift of -20 the threshold is 0 or less up to level 50 (t = 20), so such a rule can
    // first hold on level 51.
    float shift;
    // Without this guard a rule with slope 5 and shift 80 would already take 5 x 81 = 405 of 1000
    // draws on level 31.
    int levelAbove;
    // Only the first `count` placements are real; the rest are zero-filled and must not be sent.
    int count;
    std::array<MachinePlacement, 3> machines;
};
// clang-format off
constexpr MachineRule MACHINE_RULES[] = {
    {1, 1.1f, -20, 0,  2, {{{1000, 350}, {1000, 150}}}},
    {1, 3.0f, -20, 0,  2, {{{0, 200}, {0, 300}}}},
    {1, 5.0f, 0,   0,  1, {{{0, 250}}}},
    {4, 1.3f, -20, 0,  3, {{{1000, 340}, {1000, 140}, {0, 240}}}},
    {4, 4.0f, -20, 0,  2, {{{0, 200}, {0, 300}}}},
    {4, 5.0f, 80,  50, 1, {{{0, 250}}}},
    // Point 7 only on levels not divisible by 10, which have bosses.
    {7, 1.2f, -20, 0,  3, {{{1000, 340}, {1000, 140}, {0, 240}}}},
    {7, 3.5f, -20, 0,  2, {{{0, 200}, {0, 300}}}},
    {7, 5.0f, 80,  50, 1, {{{0, 250}}}},
};
// clang-format on

// The most stone machines one section sends: only its first formation brings any, by one rule.
constexpr int mostMachines() {
    // Taken from the table, so a rule with more machines raises the bound in mostMonstersAtOnce by
    // itself.
    int most = 0;
    for (const MachineRule& rule : MACHINE_RULES) {
        most = std::max(most, rule.count);
    }
    return most;
}

// The final wave of a boss level: start delays (ms after it is sent) of its bosses and stone birds.
struct BossWave {
    int firstLevel;
    int lastLevel;
    // Unfilled delays are 0, which would mean a monster at once, so readers go by the counts and
    // not by the array sizes.
    int bossCount;
    std::array<int, 4> bosses;
    int birdCount;
    std::array<int, 2> birds;
};
// clang-format off
constexpr BossWave BOSS_WAVES[] = {
    {10,  20,  1, {8000},                      1, {8000}},
    {30,  40,  1, {10000},                     2, {6000, 5000}},
    {50,  50,  1, {8000},                      0, {}},
    {60,  70,  2, {10000, 6000},               2, {6000, 4000}},
    {80,  90,  3, {9000, 12000, 6000},         2, {5000, 5000}},
    {100, 100, 2, {10000, 6000},               0, {}},
    {110, 140, 4, {10000, 12000, 14000, 8000}, 2, {8000, 8000}},
};
// 150 and every higher multiple of 50; the other multiples of 10 from 160 on.
constexpr BossWave FIFTIES_WAVE{150, 0, 3, {10000, 8000, 6000}, 0, {}};
constexpr BossWave LATE_WAVE{160, 0, 4, {10000, 12000, 14000, 8000}, 2, {8000, 8000}};
// clang-format on

const BossWave* bossWaveOf(int level) {
    if (!StageRules::isBossStage(level)) {
        return nullptr;
    }
    for (const BossWave& wave : BOSS_WAVES) {
        if (level >= wave.firstLevel && level <= wave.lastLevel) {
            return &wave;
        }
    }
    // Must come before the LATE_WAVE test, which would take these levels too: 200 gets three
    // bosses here, 210 gets four below.
    if (level >= FIFTIES_WAVE.firstLevel && level % 50 == 0) {
        return &FIFTIES_WAVE;
    }
    return level >= LATE_WAVE.firstLevel ? &LATE_WAVE : nullptr;
}

// The points on which a section rests until it ends. sendFormation must not step past them, as
// formUpdate waits for exactly these values.
bool isHeldPoint(int point) {
    return point == 3 || point == 6 || point == 9;
}

}  // namespace

Mission* Mission::create(MonsterGroup* group, BattleEvents* events) {
    auto* mission = new Mission();
    if (!mission->init(group, events)) {
        // Not handed to autorelease yet, so a failed mission is deleted by hand.
        delete mission;
        return nullptr;
    }
    mission->autorelease();
    return mission;
}

bool Mission::init(MonsterGroup* group, BattleEvents* events) {
    if (!Node::init()) {
        return false;
    }
    monsterGroup = group;
    battle = events;
    formation = Formation::create(group);
    if (formation == nullptr) {
        return false;
    }
    addChild(formation);
    return true;
}

int Mission::randomKindBound(int level, bool stream) {
    for (const KindBound& bound : KIND_BOUNDS) {
        if (level <= bound.lastLevel) {
            return stream ? bound.stream : bound.formation;
        }
    }
    return KIND_BOUNDS[0].formation;
}

std::vector<int> Mission::kindsOfStage(int level) {
    // Both draws start at kind 0, so the larger bound covers them: on level 2 formations reach
    // kind 1 and the stream only 0.
    const int drawn = std::max(randomKindBound(level, false), randomKindBound(level, true));
    std::vector<int> kinds;
    for (int kind = 0; kind <= drawn; ++kind) {
        kinds.push_back(kind);
    }
    const BossWave* wave = bossWaveOf(level);
    const bool birds = level > STREAM_BIRD_LEVEL || (wave != nullptr && wave->birdCount > 0);
    // If the random range already holds the stone bird, it must not be listed twice.
    if (birds && drawn < toInt(MonsterKind::STONE_BIRD)) {
        kinds.push_back(toInt(MonsterKind::STONE_BIRD));
    }
    if (wave != nullptr) {
        kinds.push_back(toInt(MonsterKind::BOSS));
    }
    if (level > MACHINE_LEVEL) {
        kinds.push_back(toInt(MonsterKind::STONE_MACHINE));
    }
    return kinds;
}

void Mission::reset() {
    // Entry 0 of a section is no formation, so the count starts at 1.
    entryIndex = 1;
    Param::totalSectionPoint = 1;
    MissionData* data = MissionData::getInstance();
    sections = {data->getMission0(), data->getMission1(), data->getMission2()};
    for (size_t i = 0; i < sections.size(); ++i) {
        sectionTotals[i] = sections[i]->totalTime;
    }
    // Entry 0 of the first section sets the stream for the whole battle; later sections do not
    // change it.
    streamKind = sections[0]->monsterKinds[0];
    streamInterval = sections[0]->streamIntervals[0];
    Param::missonTotalTime = sectionTotals[0];
    streamCountdown = 0;
    nextFormationTime = FIRST_STREAM_MS;
    sectionTime = streamTime = 0;
}

int Mission::mostMonstersAtOnce() const {
    const int level = Game::getPlayedStage();
    const BossWave* finalWave = bossWaveOf(level);
    int most = 0;
    // A section of 60 s with a stream interval of 7000 ms counts 60000 / 7000 = 8, plus 2, so 10
    // stream monsters. The max with 1 avoids a division by zero.
    for (size_t i = 0; i < sections.size(); ++i) {
        const SigMission& section = *sections[i];
        // The stream sends at once and then at least streamInterval ms apart, only while the
        // section's formations are still to come.
        int count = section.totalTime * 1000 / std::max(1, streamInterval) + 2;
        for (int entry = 1; entry < section.entryCount; ++entry) {
            count += Formation::mostMonsters(section.formationSizes[entry]);
        }
        if (level > MACHINE_LEVEL) {
            count += mostMachines();
        }
        if (i + 1 == sections.size() && finalWave != nullptr) {
            count += finalWave->bossCount + finalWave->birdCount;
        }
        most = std::max(most, count);
    }
    return most;
}

void Mission::update(float) {
    noFormUpdate();
    const int point = Param::totalSectionPoint;
    formUpdate(sections[point <= 3 ? 0 : point <= 6 ? 1 : 2]);
}

int Mission::getTotalTime() const {
    return Param::missonTotalTime;
}

// Sends at most one formation per frame, once the section clock has passed both its start time and
// the end of the previous release. When the last one is out, the same call goes on to the ending.
// It takes two formations to bring the point from 1 to 3, 4 to 6 or 7 to 9; with fewer, neither
// ending below would be reached.
void Mission::formUpdate(SigMission* section) {
    sectionTime += Game::getLastSpanTime();
    if (entryIndex < section->entryCount && sectionTime > section->startTimes[entryIndex] * 1000 &&
        sectionTime > nextFormationTime) {
        sendFormation(*section);
    }
    if (entryIndex < section->entryCount) {
        return;
    }
    const int point = Param::totalSectionPoint;
    if (point == 3 || point == 6) {
        // Stops the stream, which would otherwise keep refilling the field that has to become
        // clear.
        Param::missonPause = true;
        if (monsterGroup->isFieldClear()) {
            startNextSection();
        }
    } else if (point == 9 && !battle->isFinalWaveOut()) {
        // Without bosses this sends nothing, yet the final wave is marked out all the same. The
        // mark ends the stream and keeps this branch from running twice.
        generateBoss();
        battle->setFinalWaveOut();
    }
}

void Mission::sendFormation(const SigMission& section) {
    const int level = Game::getPlayedStage();
    formationSize = section.formationSizes[entryIndex];
    formationKind = section.monsterKinds[entryIndex];
    if (formationKind == SigMission::RANDOM_KIND) {
        formationKind = Game::getRandom(randomKindBound(level, false) + 1);
    }
    const int release = formation->addFormation(Formation::RANDOM, formationSize, formationKind, 0);
    // A start time of 20 s and a release of 4000 ms give 24000, and neither the stream nor another
    // formation comes before that.
    nextFormationTime = release + section.startTimes[entryIndex] * 1000;
    // Has to run before the point moves on, because the machine rules are matched on points 1, 4
    // and 7.
    if (level > MACHINE_LEVEL) {
        generateStoneMachine(release);
    }
    ++entryIndex;
    if (!isHeldPoint(Param::totalSectionPoint)) {
        ++Param::totalSectionPoint;
    }
}

// streamCountdown is left alone, so a remaining wait carries over into the new section.
void Mission::startNextSection() {
    entryIndex = 1;
    ++Param::totalSectionPoint;
    sectionTime = streamTime = 0;
    nextFormationTime = NEXT_SECTION_MS;
    Param::missonPause = false;
    // Uses the point just raised: (4 - 1) / 3 = 1 and (7 - 1) / 3 = 2.
    Param::missonTotalTime = sectionTotals[(Param::totalSectionPoint - 1) / 3];
}

void Mission::noFormUpdate() {
    if (battle->isFinalWaveOut()) {
        return;
    }
    const int span = Game::getLastSpanTime();
    streamTime += span;
    // The countdown stands still as well while a formation is being released or the field has to
    // clear.
    if (streamTime <= nextFormationTime || Param::missonPause) {
        return;
    }
    if (streamCountdown > 0) {
        streamCountdown -= span;
        return;
    }
    const int level = Game::getPlayedStage();
    int kind = streamKind;
    if (kind == SigMission::RANDOM_KIND) {
        kind = Game::getRandom(randomKindBound(level, true) + 1);
    }
    // On level 80 this is 8 in 1000. It overrides the kind chosen above, even a fixed one.
    if (level > STREAM_BIRD_LEVEL && Game::getRandom(DRAW) < level / 10) {
        kind = toInt(MonsterKind::STONE_BIRD);
    }
    monsterGroup->addMonster(kind, 0, Monster::RANDOM_LANE);
    // Added, not assigned, to make up for the overshoot: -10 left, an interval of 5000 and a draw
    // of 300 give 5290.
    streamCountdown += streamInterval + Game::getRandom(DRAW);
}

void Mission::generateStoneMachine(int delay) {
    const int level = Game::getPlayedStage();
    const int point = Param::totalSectionPoint;
    if (point == 7 && StageRules::isBossStage(level)) {
        return;
    }
    const float t = static_cast<float>(level - MACHINE_LEVEL);
    // One draw serves all rules of the point, so their thresholds stack. On level 80 at point 1 (t
    // = 50) they are 33, 90 and 250: a draw of 20 sends two machines a second later, 60 two at
    // once, 200 a single one and 600 none.
    const float r = static_cast<float>(Game::getRandom(DRAW));
    for (const MachineRule& rule : MACHINE_RULES) {
        if (rule.point != point || level <= rule.levelAbove || !(r < rule.slope * (t + rule.shift))) {
            continue;
        }
        for (const MachinePlacement& machine : std::span(rule.machines.data(), rule.count)) {
            monsterGroup->addMonster(toInt(MonsterKind::STONE_MACHINE), delay + machine.extraDelay,
                                     machine.lane);
        }
        return;
    }
}

void Mission::generateBoss() {
    const BossWave* wave = bossWaveOf(Game::getPlayedStage());
    if (wave == nullptr) {
        return;
    }
    for (int delay : std::span(wave->bosses.data(), wave->bossCount)) {
        monsterGroup->addMonster(toInt(MonsterKind::BOSS), delay, Monster::RANDOM_LANE);
    }
    for (int delay : std::span(wave->birds.data(), wave->birdCount)) {
        monsterGroup->addMonster(toInt(MonsterKind::STONE_BIRD), delay, Monster::RANDOM_LANE);
    }
}
