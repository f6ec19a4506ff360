#pragma once

#include <vector>

#include "data/UpgradePair.h"
#include "vh/base/Ref.h"

namespace vh {
class SpriteFrame;
}

// The design record of one spell kind: its upgrade pairs (value at level L = base + step x L) and up
// to three sections of animation frames. Filled once by MagicData and read-only afterwards. The
// record holds one reference on every frame of its lists (filled through FrameRange) and releases
// them when destroyed; readers copy the pointers as plain links, valid while MagicData lives.
class SigMagic : public vh::Ref {
  public:
    // An empty record (lists empty, counts 0), auto-released.
    static SigMagic* create();
    // Always true.
    bool init();
    ~SigMagic() override;

    // Sets the three frame counts from the list sizes, once the lists are loaded.
    void countFrames();

    std::vector<vh::SpriteFrame*> sectionFrames1;
    int sectionFrameNum1 = 0;
    std::vector<vh::SpriteFrame*> sectionFrames2;  // may be empty
    int sectionFrameNum2 = 0;
    std::vector<vh::SpriteFrame*> sectionFrames3;  // may be empty
    int sectionFrameNum3 = 0;
    UpgradePair cellHp;          // life of a placed obstacle (brambles, stone wall)
    UpgradePair manaCost;        // mana taken from the wall per cast
    UpgradePair damage;          // per hit or per tick
    int effectRadius = 0;        // design units; radius of the effect circle and of the range ring
    UpgradePair effectDuration;  // ms of the status effect put on a monster
    UpgradePair slowPercent;     // speed taken from a monster standing in the spell, percent

  private:
    SigMagic() = default;
};
