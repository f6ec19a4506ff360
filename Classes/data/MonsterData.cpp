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

// Appends the `count` names prefix01.png, prefix02.png, ..
void addNames(std::vector<std::string>& names, const std::string& prefix, int count) {
    const std::vector<std::string> run = FrameRange{prefix, 1, count}.getNames();
    names.insert(names.end(), run.begin(), run.end());
}

// The frame layout of kinds 0..9: run (or fly), attack, death.
void addRunAttackDeath(std::vector<std::string>& names, const SigMonster& record, const std::string& stem,
                       const char* runWord) {
    addNames(names, stem + runWord, record.runFrameNum);
    addNames(names, stem + "Attack", record.attackFrameNum);
    addNames(names, stem + "Death", record.deathFrameNum);
}

// One flight image followed by the nine stone-blast impact images.
void addStoneMissile(std::vector<std::string>& names, const char* flyImage) {
    names.emplace_back(flyImage);
    addNames(names, "stoneblast", STONE_BLAST_FRAMES);
}

void appendFrames(std::vector<vh::SpriteFrame*>& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        FrameRange::append(list, name);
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
    return true;
}

MonsterData::~MonsterData() {
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        SigMonster*& record = recordOf(kind);
        if (record) {
            record->release();
            record = nullptr;
        }
    }
}

SigMonster*& MonsterData::recordOf(int kind) {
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
        default:
            return stoneMachine;
    }
}

SigMonster* MonsterData::recordOf(int kind) const {
    return const_cast<MonsterData*>(this)->recordOf(kind);
}

SigMonster* MonsterData::getData(int kind) {
    if (kind < 0 || kind >= KIND_COUNT) {
        return nullptr;
    }
    SigMonster*& record = recordOf(kind);
    if (record == nullptr) {
        record = buildRecord(kind);
        record->retain();
    }
    return record;
}

void MonsterData::load(const std::vector<int>& kinds) {
    for (int kind : kinds) {
        getData(kind);
    }
}

bool MonsterData::isBuilt(int kind) const {
    return kind >= 0 && kind < KIND_COUNT && recordOf(kind) != nullptr;
}

std::vector<std::string> MonsterData::imageNamesOf(int kind) {
    if (kind < 0 || kind >= KIND_COUNT) {
        return {};
    }
    SigMonster* record = designRecord(kind);
    ImageNames images = imagesOf(kind, *record);
    images.frames.insert(images.frames.end(), images.missileFrames.begin(), images.missileFrames.end());
    if (record->hasMissile) {
        images.frames.emplace_back(STONE_IMAGE);
    }
    return images.frames;
}

SigMonster* MonsterData::designRecord(int kind) {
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
    if (record->hasMissile) {
        record->missileFlyFrameNum = 1;
        record->missileBlastFrameNum = STONE_BLAST_FRAMES;
    }
    return record;
}

MonsterData::ImageNames MonsterData::imagesOf(int kind, const SigMonster& record) {
    static constexpr ImageBuilder BUILDERS[KIND_COUNT] = {
        &MonsterData::mouseImg,         &MonsterData::pigImg,         &MonsterData::wolfImg,
        &MonsterData::knifeSoldierImg,  &MonsterData::Boss1BirdImg,   &MonsterData::axeSoldierImg,
        &MonsterData::shieldSoldierImg, &MonsterData::wolfCaptainImg, &MonsterData::wolfKnightImg,
        &MonsterData::shamanImg,        &MonsterData::Boss1Img,       &MonsterData::StonemachineImg,
    };
    ImageNames names;
    BUILDERS[kind](record, names);
    return names;
}

SigMonster* MonsterData::buildRecord(int kind) {
    SigMonster* record = designRecord(kind);
    const ImageNames images = imagesOf(kind, *record);
    appendFrames(record->frames, images.frames);
    appendFrames(record->missileFrames, images.missileFrames);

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

void MonsterData::mouseImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "mouse", "Run");
}

void MonsterData::pigImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "pig", "Run");
}

void MonsterData::wolfImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "wolf", "Run");
}

void MonsterData::knifeSoldierImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "knifeSoldier", "Run");
}

void MonsterData::Boss1BirdImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "stoneBird", "Fly");
    addStoneMissile(names.missileFrames, STONE_IMAGE);
}

void MonsterData::axeSoldierImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "axeSoldier", "Run");
}

void MonsterData::shieldSoldierImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "shieldSoldier", "Run");
}

void MonsterData::wolfCaptainImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "wolfCaptain", "Run");
}

void MonsterData::wolfKnightImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "wolfKnight", "Run");
}

void MonsterData::shamanImg(const SigMonster& record, ImageNames& names) {
    addRunAttackDeath(names.frames, record, "shaman", "Run");
}

// Run, throw, charge, stomp, death.
void MonsterData::Boss1Img(const SigMonster& record, ImageNames& names) {
    addNames(names.frames, "boss1Run", record.runFrameNum);
    addNames(names.frames, "boss1Attack0_", record.attackFrameNum);
    addNames(names.frames, "boss1Attack1_", record.skillFrameNum);
    addNames(names.frames, "boss1Attack2_", record.skill2FrameNum);
    addNames(names.frames, "boss1Death", record.deathFrameNum);
    addStoneMissile(names.missileFrames, "boss1_stone.png");
}

// Run, attack, death, then the set-up pose, which is the first run image again.
void MonsterData::StonemachineImg(const SigMonster& record, ImageNames& names) {
    addNames(names.frames, "machineRun", record.runFrameNum);
    addNames(names.frames, "machineAttack", record.attackFrameNum);
    addNames(names.frames, "machineDeath", record.deathFrameNum);
    addNames(names.frames, "machineRun", record.skillFrameNum);
    addStoneMissile(names.missileFrames, STONE_IMAGE);
}
