/*
 * Keeps one record of design numbers per spell kind, plus frame lists for the status effects,
 * behind a singleton created on first use. init fills the status lists and builds a record without
 * frames for each table row; loadFrames later adds a kind's own frames, once. The records and
 * their loaded flags share the index kind id - 1, so NONE has to be turned away before either
 * array is read.
 */
#include "data/MagicData.h"

#include <vector>

#include "data/FrameRange.h"
#include "data/SigMagic.h"

namespace {

// The last number is the digit count in the image name: 3 gives shocked_001, 1 gives beAttack0,
// and the default used for burn_01 is two.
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
    for (const SpellRow& row : SPELL_TABLE) {
        records[toInt(row.kind) - 1] = buildRecord(row);
    }
    return true;
}

MagicData::~MagicData() {
    FrameRange::releaseAll(shockFrames);
    FrameRange::releaseAll(burnFrames);
    FrameRange::releaseAll(hitFrames);
    for (SigMagic* record : records) {
        if (record) {
            record->release();
        }
    }
}

SigMagic* MagicData::getMagicData(SpellKind kind) const {
    // A kind cast from an id outside the table has no record either.
    const SpellKind known = spellKindOf(toInt(kind));
    return known == SpellKind::NONE ? nullptr : records[toInt(known) - 1];
}

SigMagic* MagicData::loadFrames(SpellKind kind) {
    SigMagic* record = getMagicData(kind);
    // The null test comes first because it stops NONE and unknown kinds before their id indexes
    // framesLoaded. A repeated call also ends here; appending again would double the lists.
    if (record == nullptr || framesLoaded[toInt(kind) - 1]) {
        return record;
    }
    framesLoaded[toInt(kind) - 1] = true;
    const SpellRow& row = spellRowOf(kind);
    std::vector<vh::SpriteFrame*>* lists[SpellRow::SECTION_COUNT] = {
        &record->sectionFrames1, &record->sectionFrames2, &record->sectionFrames3};
    for (int section = 0; section < SpellRow::SECTION_COUNT; ++section) {
        for (const FrameRange& range : row.sections[section]) {
            if (!range.prefix.empty()) {
                range.appendTo(*lists[section]);
            }
        }
    }
    record->countFrames();
    return record;
}

bool MagicData::hasFrames(SpellKind kind) const {
    return kind != SpellKind::NONE && framesLoaded[toInt(kind) - 1];
}

std::vector<std::string> MagicData::imageNamesOf(SpellKind kind) {
    std::vector<std::string> names;
    if (kind == SpellKind::NONE) {
        return names;
    }
    for (const auto& section : spellRowOf(kind).sections) {
        for (const FrameRange& range : section) {
            // Skips the same empty slots as loadFrames, so the names keep the order of the loaded
            // frames.
            if (range.prefix.empty()) {
                continue;
            }
            const std::vector<std::string> run = range.getNames();
            names.insert(names.end(), run.begin(), run.end());
        }
    }
    return names;
}

void MagicData::burnImgInit() {
    SHOCK_FRAMES.appendTo(shockFrames);
    BURN_FRAMES.appendTo(burnFrames);
    HIT_FRAMES.appendTo(hitFrames);
}

SigMagic* MagicData::buildRecord(const SpellRow& row) {
    SigMagic* record = SigMagic::create();
    // This reference belongs to the entry in records and is given back by the destructor.
    record->retain();
    record->manaCost = row.manaCost;
    record->damage = row.damage;
    record->effectRadius = row.effectRadius;
    record->effectDuration = row.effectDuration;
    record->cellHp = row.cellHp;
    record->slowPercent = row.slowPercent;
    return record;
}
