#pragma once

#include "data/MonsterKind.h"
#include "vh/base/Ref.h"

class SigMonster;

// Design table of the twelve monster kinds, one SigMonster record per kind, with the frame lists of
// each kind built from the image sheets. Kind ids: 0 mouse, 1 pig, 2 wolf, 3 knife soldier,
// 4 stone bird, 5 axe soldier, 6 shield soldier, 7 wolf captain, 8 wolf knight, 9 shaman, 10 boss,
// 11 stone machine. Built once (battle loading or first use), read-only afterwards.
// Frame layout: kinds 0..9 run, attack, death; boss run, throw, charge, stomp, death; stone machine
// run, attack, death, then one set-up frame (its first run image again).
class MonsterData : public vh::Ref {
  public:
    static constexpr int KIND_COUNT = MONSTER_KIND_COUNT;

    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, built first when there is none.
    static MonsterData* getInstance();
    // Destroys the instance, releasing the twelve records and through them every frame.
    static void deleteInstance();

    // Builds the twelve records; always true (a missing image leaves a null frame and a log line).
    bool init();
    // The record of kind 0..11 (plain link, owned by this table); null for any other value.
    SigMonster* getData(int kind) const;

    ~MonsterData() override;

  private:
    MonsterData() = default;

    using ImageBuilder = void (MonsterData::*)(SigMonster*);
    // A new record of `kind` holding its design row and the frames its builder loads (retained).
    SigMonster* buildRecord(int kind, ImageBuilder builder);

    // The image builders, one per kind: each appends the kind's frames in the layout above.
    void mouseImg(SigMonster* record);
    void pigImg(SigMonster* record);
    void wolfImg(SigMonster* record);
    void knifeSoldierImg(SigMonster* record);
    void Boss1BirdImg(SigMonster* record);
    void axeSoldierImg(SigMonster* record);
    void shieldSoldierImg(SigMonster* record);
    void wolfCaptainImg(SigMonster* record);
    void wolfKnightImg(SigMonster* record);
    void shamanImg(SigMonster* record);
    void Boss1Img(SigMonster* record);
    void StonemachineImg(SigMonster* record);

    static MonsterData* mCurrInstance;  // owning: the singleton's one reference, null when there is none

    // The records by kind id; each owning one reference, null until init.
    SigMonster* stoneMachine = nullptr;   // 11
    SigMonster* mouse = nullptr;          // 0
    SigMonster* pig = nullptr;            // 1
    SigMonster* knifeSoldier = nullptr;   // 3
    SigMonster* axeSoldier = nullptr;     // 5
    SigMonster* shieldSoldier = nullptr;  // 6
    SigMonster* wolf = nullptr;           // 2
    SigMonster* wolfCaptain = nullptr;    // 7
    SigMonster* wolfKnight = nullptr;     // 8
    SigMonster* shaman = nullptr;         // 9
    SigMonster* stoneBird = nullptr;      // 4
    SigMonster* boss1 = nullptr;          // 10
};
