#pragma once

#include <array>
#include <vector>

#include "vh/scene/Node.h"

class BattleEvents;
class Formation;
class MonsterGroup;
class SigMission;

// Decides which monsters enter the battle and when. A battle has three sections; in each, two
// formations arrive at set times while a stream of single random monsters trickles in between them.
// After the first and the second section the mission waits until the field is clear; after the third
// it sends the stage's bosses (on levels divisible by 10) and marks the final wave out, so the battle
// scene declares victory once the field is clear. From level 31 stone machines join the first
// formation of each section. Everything depends on the played stage.
//
// Progress is shared through Param: totalSectionPoint (1..9: a section starts at 1, 4 or 7, each
// formation adds one and 3, 6, 9 are held until the section ends), missonPause and missonTotalTime.
class Mission : public vh::Node {
  public:
    // The mission of the battle behind `events`, adding monsters to `group` (plain links that must
    // outlive it); null on failure.
    static Mission* create(MonsterGroup* group, BattleEvents* events);
    bool init(MonsterGroup* group, BattleEvents* events);
    // Battle start: section 1, the schedules of the played stage.
    void reset();
    // Every running frame, after the monster group: the stream, then the current section's formations.
    void update(float dt) override;
    // Length of the current part of the mission, s (Param::missonTotalTime).
    int getTotalTime() const;

    // One frame of the formations of `section`; ends the section, or sends the bosses, once its
    // entries are used up.
    void formUpdate(SigMission* section);
    // One frame of the stream of single monsters.
    void noFormUpdate();
    // The stone machines joining the first formation of a section that is released in `delay` ms.
    void generateStoneMachine(int delay);
    // The final wave's bosses and stone birds.
    void generateBoss();

    // After reset: the most monsters the schedule can have on the field at once, live or waiting to
    // enter. The field is clear before each section after the first, so it is the largest section's
    // formations, stone machines and stream (one per stream interval of the section's length, and
    // one more), the last section with the final wave's bosses and birds.
    int mostMonstersAtOnce() const;
    // Kinds 0..N are drawn for a random formation or stream monster at `level`.
    static int randomKindBound(int level, bool stream);
    // Every monster kind a battle of `level` can send (its formations, stream, stone machines, bosses
    // and stone birds), ascending: what the battle loads before it opens.
    static std::vector<int> kindsOfStage(int level);

    // ms into the current section; the section time before which nothing new is sent.
    int getSectionTime() const { return sectionTime; }
    int getNextFormationTime() const { return nextFormationTime; }

  private:
    Mission() = default;
    void sendFormation(const SigMission& section);
    void startNextSection();

    BattleEvents* battle = nullptr;  // plain links
    MonsterGroup* monsterGroup = nullptr;
    Formation* formation = nullptr;         // plain link; a child of this node
    std::array<SigMission*, 3> sections{};  // plain links into MissionData
    std::array<int, 3> sectionTotals{};     // s
    int streamKind = 0;
    int streamInterval = 0;     // ms
    int entryIndex = 1;         // next formation entry of the current section
    int sectionTime = 0;        // ms into the current section, for the formations
    int streamTime = 0;         // ms into the current section, for the stream
    int nextFormationTime = 0;  // section time: the end of the last formation's release
    int formationSize = 0;
    int formationKind = 0;
    int streamCountdown = 0;  // ms until the next stream monster
};
