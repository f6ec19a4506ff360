#include "data/MonsterData.h"

#include <string>

#include "data/FrameRange.h"
#include "data/MonsterKind.h"
#include "data/SigMonster.h"
#include "vh/scene/SpriteFrame.h"

namespace {

constexpr int BOSS = toInt(MonsterKind::BOSS);
constexpr int STONE_MACHINE = toInt(MonsterKind::STONE_MACHINE);

// One row of the monster design table. Frames are run / attack / skill / skill2 / death counts, frame
// ms the time each frame of those actions shows (attack is the boss's throw and the machine's shot,
// skill the boss's charge and the machine's set-up, skill2 the boss's stomp); insets are left / right /
// top / bottom of the hit rectangle; rates multiply spell and arrow damage.
struct MonsterRow {
    int run, attack, skill, skill2, death;
    int runMs, attackMs, skillMs, skill2Ms, deathMs;
    int baseLife;
    int baseSpeed;  // design units per second
    int attackPower;
    int attackInterval;  // ms
    int hitFrame;        // 1-based
    int stopX;           // design units
    float rectLeft, rectRight, rectTop, rectBottom;
    bool hasMissile;
    float magicDamageRate, arrowDamageRate;
};

// By kind id.
// clang-format off
constexpr MonsterRow DESIGN_TABLE[MonsterData::KIND_COUNT] = {
    // frames             frame ms                  life  speed attack interval hit stopX insets          missile rates
    {11, 10, 0, 0,  8,   80,  80,   0,   0,  80,   45,  120,   3,   800,   5,  115,   15, 70, 34,  35,  false,  1, 1},  // 0 mouse
    {10,  5, 0, 0,  7,  100, 150,   0,   0,  80,  100,   80,   3,  1200,   5,   70,   50, 26, 27,  31,  false,  1, 1},  // 1 pig
    {12,  7, 0, 0,  7,   50,  80,   0,   0,  80,   80,  150,   4,   500,   5,  113,   12, 20, 21,   7,  false,  1, 1},  // 2 wolf
    { 9,  7, 0, 0,  7,  125,  80,   0,   0,  80,  100,  100,   3,  1000,   5,   95,   16, 90, 55,  54,  false,  1, 1},  // 3 knife soldier
    { 7,  9, 0, 0,  9,   80,  80,   0,   0,  80,   50,  160,   7,  1000,   5,  210,   38, 73, 18, 180,   true,  1, 1},  // 4 stone bird
    { 9,  9, 0, 0,  9,  125,  80,   0,   0, 120,  100,  100,   3,  1000,   5,   95,   37, 93, 52,  72,  false,  1, 1},  // 5 axe soldier
    {10,  7, 0, 0, 11,   80,  50,   0,   0,  80,  150,   80,   3,  1000,   5,   95,   42, 39, 18,  20,  false,  1, 1},  // 6 shield soldier
    {12,  9, 0, 0,  6,   80, 120,   0,   0,  80,  120,  140,   3,  1000,   5,   85,   54, 40, 80,  85,  false,  1, 1},  // 7 wolf captain
    {12,  9, 0, 0,  7,   80,  80,   0,   0,  80,  150,  120,   3,  1000,   5,  110,   10, 34, 35,  30,  false,  1, 1},  // 8 wolf knight
    {12, 13, 0, 0, 11,  100,  80,   0,   0,  80,  300,   50,   3,  1000,   5,  400,   26, 45, 80,  25,  false,  1, 1},  // 9 shaman
    {10, 27, 5, 5,  5,   80, 125,  80, 125, 125,  800,  140,   7,   500,  23,  380,  162, 75, 69, 123,   true,  2, 1},  // 10 boss
    {10, 11, 1, 0,  9,  125, 125, 200,   0, 200,   45,   80,  15,  4000,   3,  650,   10, 75, 70,  26,   true,  5, 1},  // 11 stone machine
};
// clang-format on

// Boss only: the stomp lands on its 4th frame; the charge ends just past the wall's edge.
constexpr int BOSS_SKILL2_HIT_FRAME = 4;
constexpr int BOSS_CHARGE_END_X = -20;  // design units

constexpr int STONE_BLAST_FRAMES = 9;
// The thrown stone: the missile sprite's first frame, and the flight image of the bird's and machine's
// stones.
constexpr const char* STONE_IMAGE = "attackstone.png";

// Appends `count` body frames prefix01.png, prefix02.png, ..
void addFrames(SigMonster* record, const std::string& prefix, int count) {
    FrameRange{prefix, 1, count}.appendTo(record->frames);
}

// The frame layout of kinds 0..9: run (or fly), attack, death.
void addRunAttackDeath(SigMonster* record, const std::string& stem, const char* runWord) {
    addFrames(record, stem + runWord, record->runFrameNum);
    addFrames(record, stem + "Attack", record->attackFrameNum);
    addFrames(record, stem + "Death", record->deathFrameNum);
}

// One flight image followed by the nine stone-blast impact images.
void addStoneMissile(SigMonster* record, const char* flyImage) {
    FrameRange::append(record->missileFrames, flyImage);
    FrameRange{"stoneblast", 1, STONE_BLAST_FRAMES}.appendTo(record->missileFrames);
    record->missileFlyFrameNum = 1;
    record->missileBlastFrameNum = STONE_BLAST_FRAMES;
}

void retainInto(SigMonster*& member, SigMonster* record) {
    record->retain();
    member = record;
}

void releaseMember(SigMonster*& member) {
    if (member) {
        member->release();
        member = nullptr;
    }
}

}  // namespace

MonsterData* MonsterData::mCurrInstance = nullptr;

bool MonsterData::createInstance() {
    deleteInstance();
    mCurrInstance = new MonsterData();
    return mCurrInstance->init();
}

MonsterData* MonsterData::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void MonsterData::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool MonsterData::init() {
    retainInto(mouse, buildRecord(0, &MonsterData::mouseImg));
    retainInto(pig, buildRecord(1, &MonsterData::pigImg));
    retainInto(wolf, buildRecord(2, &MonsterData::wolfImg));
    retainInto(knifeSoldier, buildRecord(3, &MonsterData::knifeSoldierImg));
    retainInto(axeSoldier, buildRecord(5, &MonsterData::axeSoldierImg));
    retainInto(shieldSoldier, buildRecord(6, &MonsterData::shieldSoldierImg));
    retainInto(wolfCaptain, buildRecord(7, &MonsterData::wolfCaptainImg));
    retainInto(wolfKnight, buildRecord(8, &MonsterData::wolfKnightImg));
    retainInto(shaman, buildRecord(9, &MonsterData::shamanImg));
    retainInto(stoneBird, buildRecord(4, &MonsterData::Boss1BirdImg));
    retainInto(stoneMachine, buildRecord(STONE_MACHINE, &MonsterData::StonemachineImg));
    retainInto(boss1, buildRecord(BOSS, &MonsterData::Boss1Img));
    return true;
}

MonsterData::~MonsterData() {
    for (SigMonster** member : {&stoneMachine, &mouse, &pig, &knifeSoldier, &axeSoldier, &shieldSoldier,
                                &wolf, &wolfCaptain, &wolfKnight, &shaman, &stoneBird, &boss1}) {
        releaseMember(*member);
    }
}

SigMonster* MonsterData::getData(int kind) const {
    switch (kind) {
        case 0:
            return mouse;
        case 1:
            return pig;
        case 2:
            return wolf;
        case 3:
            return knifeSoldier;
        case 4:
            return stoneBird;
        case 5:
            return axeSoldier;
        case 6:
            return shieldSoldier;
        case 7:
            return wolfCaptain;
        case 8:
            return wolfKnight;
        case 9:
            return shaman;
        case BOSS:
            return boss1;
        case STONE_MACHINE:
            return stoneMachine;
        default:
            return nullptr;
    }
}

SigMonster* MonsterData::buildRecord(int kind, ImageBuilder builder) {
    const MonsterRow& row = DESIGN_TABLE[kind];
    SigMonster* record = SigMonster::create();
    record->runFrameNum = row.run;
    record->attackFrameNum = row.attack;
    record->skillFrameNum = row.skill;
    record->skill2FrameNum = row.skill2;
    record->deathFrameNum = row.death;
    record->runFrameMs = row.runMs;
    record->attackFrameMs = row.attackMs;
    record->skillFrameMs = row.skillMs;
    record->skill2FrameMs = row.skill2Ms;
    record->deathFrameMs = row.deathMs;
    // The death frames follow the run and attack frames; the boss's charge and stomp come before them.
    record->firstDeathFrame = row.run + row.attack + (kind == BOSS ? row.skill + row.skill2 : 0);
    record->baseLife = row.baseLife;
    record->baseSpeed = row.baseSpeed;
    record->attack = row.attackPower;
    record->attackInterval = row.attackInterval;
    record->hitFrame = row.hitFrame;
    record->stopX = row.stopX;
    record->rectLeft = row.rectLeft;
    record->rectRight = row.rectRight;
    record->rectTop = row.rectTop;
    record->rectBottom = row.rectBottom;
    record->hasMissile = row.hasMissile;
    record->magicDamageRate = row.magicDamageRate;
    record->arrowDamageRate = row.arrowDamageRate;
    if (kind == BOSS) {
        record->skill2HitFrame = BOSS_SKILL2_HIT_FRAME;
        record->chargeEndX = BOSS_CHARGE_END_X;
    }

    (this->*builder)(record);

    // Every kind's frame list starts with its first run image.
    vh::SpriteFrame* first = record->frames.empty() ? nullptr : record->frames.front();
    record->setFirstFrame(first);
    // The boss and the stone machine are never held by a twine, so they have no still pose.
    if (kind != BOSS && kind != STONE_MACHINE) {
        record->setStillFrame(first);
    }
    if (record->hasMissile) {
        record->setMissileFrame(FrameRange::load(STONE_IMAGE));
    }
    if (first) {
        record->width = first->getOriginalSize().width;
        record->height = first->getOriginalSize().height;
    }
    return record;
}

void MonsterData::mouseImg(SigMonster* record) {
    addRunAttackDeath(record, "mouse", "Run");
}

void MonsterData::pigImg(SigMonster* record) {
    addRunAttackDeath(record, "pig", "Run");
}

void MonsterData::wolfImg(SigMonster* record) {
    addRunAttackDeath(record, "wolf", "Run");
}

void MonsterData::knifeSoldierImg(SigMonster* record) {
    addRunAttackDeath(record, "knifeSoldier", "Run");
}

void MonsterData::Boss1BirdImg(SigMonster* record) {
    addRunAttackDeath(record, "stoneBird", "Fly");
    addStoneMissile(record, STONE_IMAGE);
}

void MonsterData::axeSoldierImg(SigMonster* record) {
    addRunAttackDeath(record, "axeSoldier", "Run");
}

void MonsterData::shieldSoldierImg(SigMonster* record) {
    addRunAttackDeath(record, "shieldSoldier", "Run");
}

void MonsterData::wolfCaptainImg(SigMonster* record) {
    addRunAttackDeath(record, "wolfCaptain", "Run");
}

void MonsterData::wolfKnightImg(SigMonster* record) {
    addRunAttackDeath(record, "wolfKnight", "Run");
}

void MonsterData::shamanImg(SigMonster* record) {
    addRunAttackDeath(record, "shaman", "Run");
}

// Run, throw, charge, stomp, death.
void MonsterData::Boss1Img(SigMonster* record) {
    addFrames(record, "boss1Run", record->runFrameNum);
    addFrames(record, "boss1Attack0_", record->attackFrameNum);
    addFrames(record, "boss1Attack1_", record->skillFrameNum);
    addFrames(record, "boss1Attack2_", record->skill2FrameNum);
    addFrames(record, "boss1Death", record->deathFrameNum);
    addStoneMissile(record, "boss1_stone.png");
}

// Run, attack, death, then the set-up pose, which is the first run image again.
void MonsterData::StonemachineImg(SigMonster* record) {
    addFrames(record, "machineRun", record->runFrameNum);
    addFrames(record, "machineAttack", record->attackFrameNum);
    addFrames(record, "machineDeath", record->deathFrameNum);
    addFrames(record, "machineRun", record->skillFrameNum);
    addStoneMissile(record, STONE_IMAGE);
}
