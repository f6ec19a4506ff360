#pragma once

#include <vector>

#include "vh/base/Ref.h"

namespace vh {
class SpriteFrame;
}
class SigMagic;

// Design table of the ten spell kinds (1 falling stone, 2 lightning, 3 brambles, 4 exploding mushroom,
// 5 green twine, 6 lava, 7 swamp, 8 lava mushroom, 9 stone wall, 10 blue twine; 0 is no spell), one
// SigMagic record per kind, plus the three status-effect frame lists every monster copies.
// Built once before the first battle, read-only afterwards. Upgrade levels are not stored here: readers
// combine a record's pairs with the current ItemLevel entry when they need a value.
class MagicData : public vh::Ref {
  public:
    static constexpr int FIRST_KIND = 1;
    static constexpr int LAST_KIND = 10;

    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static MagicData* getInstance();
    // Destroys the instance (if any), releasing the ten records and through them every frame.
    static void deleteInstance();

    // Builds the status-effect lists, then the ten records; always true (a missing image leaves a
    // null frame and a log line).
    bool init();
    // The record of kind 1..10 (plain link, owned by this table); null for any other value.
    SigMagic* getMagicData(int kind) const;

    ~MagicData() override;

    // Status-effect lists, each frame retained by this table; monsters copy them as plain links.
    std::vector<vh::SpriteFrame*> shockFrames;  // "shocked_001.png" .. "shocked_004.png"
    std::vector<vh::SpriteFrame*> burnFrames;   // "burn_01.png" .. "burn_10.png"
    std::vector<vh::SpriteFrame*> hitFrames;    // "beAttack0.png" .. "beAttack4.png"

  private:
    MagicData() = default;
    // Fills the three status-effect frame lists.
    void burnImgInit();
    // A new record of `kind` with its design row and frames, holding one reference for the member it fills.
    SigMagic* buildRecord(int kind);

    static MagicData* itemParamInstance;  // owning: the singleton's one reference, null when there is none

    // The records by kind id; each owning one reference, null until init.
    SigMagic* fallingStone = nullptr;       // 1
    SigMagic* lightning = nullptr;          // 2
    SigMagic* brambles = nullptr;           // 3
    SigMagic* lavaMushroom = nullptr;       // 8
    SigMagic* explodingMushroom = nullptr;  // 4
    SigMagic* greenTwine = nullptr;         // 5
    SigMagic* blueTwine = nullptr;          // 10
    SigMagic* swamp = nullptr;              // 7
    SigMagic* lava = nullptr;               // 6
    SigMagic* stoneWall = nullptr;          // 9
};
