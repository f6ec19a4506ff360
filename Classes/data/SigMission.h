#pragma once

#include <array>

#include "vh/base/Ref.h"

// One section of a battle's schedule: two formations (entries 1 and 2) and the stream of single
// monsters (entry 0). Rewritten by MissionData each time the section is asked for.
class SigMission : public vh::Ref {
  public:
    static constexpr int ENTRY_COUNT = 3;
    // Monster kind meaning "the waves draw a random kind".
    static constexpr int RANDOM_KIND = -10;

    // An empty record (arrays zero-filled), auto-released.
    static SigMission* create();

    std::array<int, ENTRY_COUNT> formationSizes{};   // monsters asked of each formation (entries 1, 2)
    std::array<int, ENTRY_COUNT> monsterKinds{};     // RANDOM_KIND for every entry once filled
    std::array<int, ENTRY_COUNT> streamIntervals{};  // ms; entry 0 is the stream's base interval
    std::array<int, ENTRY_COUNT> startTimes{};       // s from the section's start (entries 1, 2)
    int entryCount = ENTRY_COUNT;
    int totalTime = 0;  // s, length of the section: startTimes[entryCount - 1]

  private:
    SigMission() = default;
};
