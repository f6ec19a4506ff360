#pragma once

#include "vh/base/Ref.h"

class SigMission;

// The numbers of a battle's three sections, computed from the played stage (Param::playstage when it
// is not 0, else Param::stage) each time a section is asked for, so difficulty grows with the stage
// number without a level table.
class MissionData : public vh::Ref {
  public:
    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static MissionData* getInstance();
    // Destroys the instance and its three records.
    static void deleteInstance();

    // Creates the three zero-filled records; always true.
    bool init();
    // Fill the record of section 1, 2 or 3 for the current played stage, overwriting its previous
    // contents, and return it (plain link, owned by this object).
    SigMission* getMission0();
    SigMission* getMission1();
    SigMission* getMission2();

    ~MissionData() override;

  private:
    MissionData() = default;

    static MissionData* mCurrInstance;  // owning: the singleton's one reference, null when there is none

    // Sections 1, 2, 3; each owning one reference, null until init.
    SigMission* mission0 = nullptr;
    SigMission* mission1 = nullptr;
    SigMission* mission2 = nullptr;
};
