#pragma once

#include <string>
#include <vector>

#include "data/MonsterKind.h"
#include "vh/base/Ref.h"

class SigMonster;

// Design table of the twelve monster kinds, one SigMonster record per kind, with the frame lists of
// each kind built from the image sheets. Kind ids: 0 mouse, 1 pig, 2 wolf, 3 knife soldier,
// 4 stone bird, 5 axe soldier, 6 shield soldier, 7 wolf captain, 8 wolf knight, 9 shaman, 10 boss,
// 11 stone machine. A record is built the first time it is asked for (or by `load`, for the kinds a
// battle is about to send), so only the sheets of kinds that take the field are ever read; a built
// record stays, read-only, until the table goes.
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

    // Builds no record yet; always true.
    bool init();
    // The record of kind 0..11 (plain link, owned by this table), built now if it was not (a missing
    // image leaves a null frame and a log line); null for any other value.
    SigMonster* getData(int kind);
    // Builds the records of `kinds` that are not built yet.
    void load(const std::vector<int>& kinds);
    // True when the record of `kind` has been built.
    bool isBuilt(int kind) const;
    // The image names the record of kind 0..11 cuts its frames from, body then missile; empty for any
    // other value. Reads no picture.
    static std::vector<std::string> imageNamesOf(int kind);

    ~MonsterData() override;

  private:
    MonsterData() = default;

    // The image names of one record's two frame lists, in the layout above.
    struct ImageNames {
        std::vector<std::string> frames;
        std::vector<std::string> missileFrames;
    };
    using ImageBuilder = void (*)(const SigMonster& record, ImageNames& names);

    // The member holding the record of kind 0..11.
    SigMonster*& recordOf(int kind);
    SigMonster* recordOf(int kind) const;
    // A new record of `kind` with its design row filled in and no frames.
    static SigMonster* designRecord(int kind);
    // The image names of kind 0..11, from its design row's frame counts.
    static ImageNames imagesOf(int kind, const SigMonster& record);
    // A new record of `kind` holding its design row and the frames of its images (retained).
    static SigMonster* buildRecord(int kind);

    // The image builders, one per kind: each appends the kind's image names in the layout above.
    static void mouseImg(const SigMonster& record, ImageNames& names);
    static void pigImg(const SigMonster& record, ImageNames& names);
    static void wolfImg(const SigMonster& record, ImageNames& names);
    static void knifeSoldierImg(const SigMonster& record, ImageNames& names);
    static void Boss1BirdImg(const SigMonster& record, ImageNames& names);
    static void axeSoldierImg(const SigMonster& record, ImageNames& names);
    static void shieldSoldierImg(const SigMonster& record, ImageNames& names);
    static void wolfCaptainImg(const SigMonster& record, ImageNames& names);
    static void wolfKnightImg(const SigMonster& record, ImageNames& names);
    static void shamanImg(const SigMonster& record, ImageNames& names);
    static void Boss1Img(const SigMonster& record, ImageNames& names);
    static void StonemachineImg(const SigMonster& record, ImageNames& names);

    static MonsterData* mCurrInstance;  // owning: the singleton's one reference, null when there is none

    // The records by kind id; each owning one reference, null until built.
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
