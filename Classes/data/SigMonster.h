#pragma once

#include <vector>

#include "vh/base/Ref.h"

namespace vh {
class SpriteFrame;
}

// The design record of one monster kind: the numbers of its row in the monster table and its frame
// lists. Filled once by MonsterData and read-only afterwards; every monster (re)initialisation copies it.
// The record holds one reference on every frame it stores (lists filled through FrameRange, single
// frames through the setters below) and releases them when destroyed; readers copy the pointers as
// plain links, valid while MonsterData lives.
class SigMonster : public vh::Ref {
  public:
    // An empty record (counts 0, no missile, lists empty), auto-released.
    static SigMonster* create();
    ~SigMonster() override;

    // Set once while the record is built; each retains the new frame.
    void setFirstFrame(vh::SpriteFrame* frame);
    void setStillFrame(vh::SpriteFrame* frame);
    void setMissileFrame(vh::SpriteFrame* frame);

    int attack = 0;
    int attackInterval = 0;  // ms of pause after each complete attack animation
    int runFrameNum = 0;     // fly frames for the stone bird
    int attackFrameNum = 0;  // the throw for the boss
    int skillFrameNum = 0;   // boss charge, stone machine set-up pose; 0 for the others
    int skill2FrameNum = 0;  // boss stomp; 0 for the others
    int deathFrameNum = 0;
    int firstDeathFrame = 0;  // index into frames of the first death frame
    // ms each frame shows, by action.
    int runFrameMs = 0;
    int attackFrameMs = 0;  // the boss's throw, the stone machine's shot
    int skillFrameMs = 0;   // the boss's charge, the stone machine's set-up
    int skill2FrameMs = 0;  // the boss's stomp
    int deathFrameMs = 0;
    int hitFrame = 0;        // 1-based attack frame on which the blow lands or the missile leaves
    int skill2HitFrame = 0;  // 1-based stomp frame on which the boss's stomp lands
    int stopX = 0;           // design units: walking stops once x is below this
    int chargeEndX = 0;      // design units: where the boss's charge ends against the wall
    bool hasMissile = false;
    int missileFlyFrameNum = 0;
    int missileBlastFrameNum = 0;
    int baseLife = 0;   // before level scaling
    int baseSpeed = 0;  // design units per second, before level scaling
    float width = 0;    // untrimmed size of firstFrame's image
    float height = 0;
    float rectLeft = 0;  // insets of the hit rectangle from the image's edges
    float rectRight = 0;
    float rectTop = 0;
    float rectBottom = 0;
    vh::SpriteFrame* firstFrame = nullptr;        // first run frame: the body sprite's initial frame
    std::vector<vh::SpriteFrame*> frames;         // body frames, action after action
    std::vector<vh::SpriteFrame*> missileFrames;  // flight frames, then impact frames
    vh::SpriteFrame* missileFrame = nullptr;      // initial frame of the missile sprite
    vh::SpriteFrame* stillFrame = nullptr;        // pose while held by a twine; null for boss and machine
    float magicDamageRate = 1;                    // multiplier on spell damage (hit kind 1)
    float arrowDamageRate = 1;                    // multiplier on arrow damage (hit kind 2)

  private:
    SigMonster() = default;
    static void replace(vh::SpriteFrame*& slot, vh::SpriteFrame* frame);
};
