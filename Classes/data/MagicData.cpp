#include "data/MagicData.h"

#include <vector>

#include "data/FrameRange.h"
#include "data/SigMagic.h"

namespace {

constexpr int SECTION_COUNT = 3;

// One row of the spell design table: the upgrade pairs (value at level L = base + step x L) and the
// image runs of the three frame sections. A pair of {0, 0} marks a parameter the kind does not use.
struct MagicRow {
    UpgradePair manaCost;
    UpgradePair damage;
    int effectRadius;            // design units
    UpgradePair effectDuration;  // ms
    UpgradePair cellHp;
    UpgradePair slowPercent;
    std::vector<FrameRange> sections[SECTION_COUNT];
};

const FrameRange STONE_IMPACT{"fallingstoneblast", 0, 8};

// By kind id 1..10 (index 0 unused: kind 0 is "no spell").
// clang-format off
const MagicRow DESIGN_TABLE[MagicData::LAST_KIND + 1] = {
    // manaCost, damage, effectRadius, effectDuration, cellHp, slowPercent,
    //  {section 1 runs}, {section 2 runs}, {section 3 runs}
    {},
    // 1 falling stone: the falling stone, then its impact
    {{200, 100}, {50, 40}, 105, {2000, 1000}, {}, {},
     {{{"fallingstone", 0, 7}}, {STONE_IMPACT}, {}}},
    // 2 lightning: the strike
    {{200, 100}, {35, 25}, 130, {3000, 1000}, {}, {},
     {{{"lightning2_", 0, 9}}, {}, {}}},
    // 3 brambles: growing
    {{100, 100}, {}, 20, {}, {10, 10}, {},
     {{{"brambles", 0, 9}}, {}, {}}},
    // 4 exploding mushroom: growing, waiting (looped), the blast (the falling stone's impact)
    {{100, 100}, {30, 30}, 160, {1000, 1000}, {}, {},
     {{{"mushroom_grow", 0, 15}}, {{"mushroom_normal", 0, 9}}, {STONE_IMPACT}}},
    // 5 green twine
    {{100, 100}, {10, 20}, 105, {2000, 1000}, {}, {},
     {{{"twine0_", 0, 9}}, {}, {}}},
    // 6 lava: spreading, flowing (looped)
    {{200, 100}, {10, 5}, 105, {}, {}, {10, 2},
     {{{"lava_grow", 1, 17}}, {{"lava_normal", 0, 15}}, {}}},
    // 7 swamp (looped); its record carries a slow that the battlefield cells do not apply
    {{200, 100}, {5, 4}, 105, {}, {}, {20, 4},
     {{{"swamp", 0, 16}}, {}, {}}},
    // 8 lava mushroom: growing, waiting (looped), the blast
    {{200, 100}, {60, 50}, 180, {2000, 1000}, {}, {},
     {{{"mushroom_lava_grow", 7, 22}}, {{"mushroom_lava_wait", 0, 13}}, {{"mushroom_lava_blast", 0, 16}}}},
    // 9 stone wall: rising
    {{200, 150}, {}, 50, {}, {50, 10}, {},
     {{{"stonewall", 0, 12}}, {}, {}}},
    // 10 blue twine: opens with the green twine's first frame
    {{200, 100}, {60, 50}, 105, {3000, 1000}, {}, {},
     {{{"twine0_", 0, 0}, {"twine1_", 1, 9}}, {}, {}}},
};
// clang-format on

const FrameRange SHOCK_FRAMES{"shocked_", 1, 4, 1, 3};
const FrameRange BURN_FRAMES{"burn_", 1, 10};
const FrameRange HIT_FRAMES{"beAttack", 0, 4, 1, 1};

}  // namespace

MagicData* MagicData::itemParamInstance = nullptr;

bool MagicData::createInstance() {
    deleteInstance();
    itemParamInstance = new MagicData();
    return itemParamInstance->init();
}

MagicData* MagicData::getInstance() {
    if (!itemParamInstance) {
        createInstance();
    }
    return itemParamInstance;
}

void MagicData::deleteInstance() {
    if (itemParamInstance) {
        itemParamInstance->release();
        itemParamInstance = nullptr;
    }
}

bool MagicData::init() {
    burnImgInit();
    fallingStone = buildRecord(1);
    lightning = buildRecord(2);
    brambles = buildRecord(3);
    swamp = buildRecord(7);
    lavaMushroom = buildRecord(8);
    greenTwine = buildRecord(5);
    blueTwine = buildRecord(10);
    explodingMushroom = buildRecord(4);
    lava = buildRecord(6);
    stoneWall = buildRecord(9);
    return true;
}

MagicData::~MagicData() {
    FrameRange::releaseAll(shockFrames);
    FrameRange::releaseAll(burnFrames);
    FrameRange::releaseAll(hitFrames);
    for (SigMagic* record : {fallingStone, lightning, brambles, lavaMushroom, explodingMushroom, greenTwine,
                             blueTwine, swamp, lava, stoneWall}) {
        if (record) {
            record->release();
        }
    }
}

SigMagic* MagicData::getMagicData(int kind) const {
    switch (kind) {
        case 1:
            return fallingStone;
        case 2:
            return lightning;
        case 3:
            return brambles;
        case 4:
            return explodingMushroom;
        case 5:
            return greenTwine;
        case 6:
            return lava;
        case 7:
            return swamp;
        case 8:
            return lavaMushroom;
        case 9:
            return stoneWall;
        case 10:
            return blueTwine;
        default:
            return nullptr;
    }
}

void MagicData::burnImgInit() {
    SHOCK_FRAMES.appendTo(shockFrames);
    BURN_FRAMES.appendTo(burnFrames);
    HIT_FRAMES.appendTo(hitFrames);
}

SigMagic* MagicData::buildRecord(int kind) {
    const MagicRow& row = DESIGN_TABLE[kind];
    SigMagic* record = SigMagic::create();
    record->retain();
    record->manaCost = row.manaCost;
    record->damage = row.damage;
    record->effectRadius = row.effectRadius;
    record->effectDuration = row.effectDuration;
    record->cellHp = row.cellHp;
    record->slowPercent = row.slowPercent;
    std::vector<vh::SpriteFrame*>* lists[SECTION_COUNT] = {&record->sectionFrames1, &record->sectionFrames2,
                                                           &record->sectionFrames3};
    for (int section = 0; section < SECTION_COUNT; ++section) {
        for (const FrameRange& range : row.sections[section]) {
            range.appendTo(*lists[section]);
        }
    }
    record->countFrames();
    return record;
}
