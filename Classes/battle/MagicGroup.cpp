/*
 * Runs the aimed spells of a battle, from the range ring to the last strike. Aiming stores a point
 * and radius; castMagic() turns the spell's kind and upgrade level into a list of strikes, and
 * each strike is given to a pooled MagicUnit. update() draws the current state, carries out
 * pending cancel and unselect requests, refreshes the marked monsters and advances the running
 * units, returning finished ones to the pool. A unit sits in either activeUnits or idleUnits, and
 * the group holds one reference to it throughout.
 */
#include "battle/MagicGroup.h"

#include <algorithm>

#include "battle/MagicUnit.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellTable.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"

namespace {

constexpr float DEPTH_TOP = 768;    // drawing order: a unit starting lower is drawn in front
constexpr float RING_SCALE = 2.5f;  // the ring's circle spans 0.8 of its image
constexpr uint8_t RING_GREY = 168;  // colour (grey, grey, grey) and opacity of the ring
const char* const RING_IMAGE = "magicring.png";

// One strike of a cast: its offset from the cast point, in reference units, and its start delay in ms.
// Each offset is base - Game::getRandom(spread), drawn x first, then y; spread 0 is a fixed offset.
struct Strike {
    int baseX = 0;
    int spreadX = 0;
    int baseY = 0;
    int spreadY = 0;
    int delay = 0;
};

// A fixed offset (dx, dy), dy upwards.
constexpr Strike at(int dx, int dy, int delay) {
    return {dx, 0, dy, 0, delay};
}
// A random offset in -k+1..k on each axis (k - getRandom(2k)).
constexpr Strike scatter(int k, int delay) {
    return {k, 2 * k, k, 2 * k, delay};
}

// The strikes of one cast, by upgrade level from 0; the last row serves every higher level and level 0
// every lower one.
using StrikeTable = std::vector<std::vector<Strike>>;

// Every row opens with a strike on the cast point itself, at once; the others scatter around it.
// Levels 0 to 5 send one to six strikes, level 6 and above nine. The last entry of the top row is
// lopsided: x runs from -139 to 120 and y from -129 to 130.
const StrikeTable FALLING_STONE_STRIKES = {
    {at(0, 0, 0)},
    {at(0, 0, 0), scatter(70, 600)},
    {at(0, 0, 0), scatter(70, 600), scatter(80, 1200)},
    {at(0, 0, 0), scatter(70, 600), scatter(90, 1200), scatter(100, 1800)},
    {at(0, 0, 0), scatter(70, 600), scatter(80, 1200), scatter(90, 1800), scatter(100, 2400)},
    {at(0, 0, 0), scatter(80, 1200), scatter(90, 1200), scatter(100, 1800), scatter(110, 2400),
     scatter(120, 3000)},
    {at(0, 0, 0), scatter(70, 600), scatter(70, 600), scatter(80, 1200), scatter(90, 1200),
     scatter(100, 1800), scatter(110, 1800), scatter(120, 2400), Strike{120, 260, 130, 260, 2400}},
};

// Fixed offsets in steps of 130 that grow into a cross around the cast point. Level 5 and above
// send seven strikes, the last two 260 above and below.
const StrikeTable LIGHTNING_STRIKES = {
    {at(0, 0, 0)},
    {at(0, 0, 0), at(0, -130, 300)},
    {at(0, 0, 0), at(0, 130, 300), at(0, -130, 450)},
    {at(0, 0, 0), at(0, 130, 300), at(130, 0, 450), at(0, -130, 600)},
    {at(0, 0, 0), at(0, 130, 300), at(130, 0, 450), at(0, -130, 600), at(-130, 0, 600)},
    {at(0, 0, 0), at(0, 130, 300), at(130, 0, 300), at(0, -130, 450), at(-130, 0, 450), at(0, 260, 600),
     at(0, -260, 600)},
};

// Green and blue twine alike.
const StrikeTable TWINE_STRIKES = {
    {at(0, 0, 0)},
    {at(0, 0, 0), at(0, -80, 300)},
    {at(0, 0, 0), at(0, 80, 300), at(0, -80, 450)},
    {at(0, 0, 0), at(0, 80, 300), at(0, -80, 450), at(80, 0, 600)},
    {at(0, 0, 0), at(0, 80, 300), at(0, -80, 300), at(80, 0, 450), at(80, 80, 450)},
    {at(0, 0, 0), at(0, 80, 300), at(0, -80, 300), at(80, 0, 450), at(80, 80, 450), at(80, -80, 450)},
    {at(0, 0, 0), at(0, 80, 300), at(0, -80, 300), at(80, 0, 450), at(80, 80, 450), at(80, -80, 450),
     at(0, -160, 300)},
    {at(0, 0, 0), at(0, 80, 300), at(0, -80, 300), at(80, 0, 450), at(80, 80, 450), at(80, -80, 450),
     at(0, -160, 300), at(80, -160, 300)},
};

// The table of a targeted kind; null for any other kind.
const StrikeTable* strikesOf(SpellKind kind) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. The return after the switch catches values outside the enum.
    switch (kind) {
        case SpellKind::FALLING_STONE:
            return &FALLING_STONE_STRIKES;
        case SpellKind::LIGHTNING:
            return &LIGHTNING_STRIKES;
        case SpellKind::GREEN_TWINE:
        case SpellKind::BLUE_TWINE:
            return &TWINE_STRIKES;
        case SpellKind::NONE:
        case SpellKind::BRAMBLES:
        case SpellKind::EXPLODING_MUSHROOM:
        case SpellKind::LAVA:
        case SpellKind::SWAMP:
        case SpellKind::LAVA_MUSHROOM:
        case SpellKind::STONE_WALL:
            return nullptr;
    }
    return nullptr;
}

int offsetOf(int base, int spread) {
    // scatter(70) has spread 140: 70 minus 0..139 gives 70 down to -69. A spread of 0 draws no
    // random number at all.
    return spread > 0 ? base - Game::getRandom(spread) : base;
}

}  // namespace

MagicGroup* MagicGroup::create(MonsterGroup* monsters, BattleEvents* battle) {
    auto* group = new MagicGroup();
    if (!group->init(monsters, battle)) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool MagicGroup::init(MonsterGroup* monsters, BattleEvents* battle) {
    if (!Layer::init()) {
        return false;
    }
    // May be null: the methods that mark monsters check it before use.
    monsterGroup = monsters;
    events = battle;
    showRange = false;
    cancelRequested = false;
    rangeRing = ASprite::create(RING_IMAGE);
    if (rangeRing == nullptr) {
        vh::logError("MAGIC: [%s] missing", RING_IMAGE);
        return false;
    }
    rangeRing->setVisible(false);
    addChild(rangeRing);
    // Fills the pool in advance, so that the first casts can reuse units instead of creating them
    // in mid-battle.
    for (int i = 0; i < INITIAL_UNITS; ++i) {
        // A blank strike that never shows: no damage, no sound.
        MagicUnit* unit =
            MagicUnit::create(SpellKind::FALLING_STONE, 0, 0, 0, 0, 0, monsterGroup, events, false);
        if (unit == nullptr) {
            return false;
        }
        // The group's own reference. It moves with the pointer between the two lists without
        // another retain or release, and the destructor gives it back.
        unit->retain();
        unit->setVisible(false);
        addChild(unit);
        idleUnits.push_back(unit);
    }
    return true;
}

// Releases each unit once, which holds only while no unit is in both lists. It also cleans up
// after an init() that failed partway through filling the pool.
MagicGroup::~MagicGroup() {
    for (MagicUnit* unit : activeUnits) {
        unit->release();
    }
    for (MagicUnit* unit : idleUnits) {
        unit->release();
    }
}

void MagicGroup::reset() {
    // Running units go back to the pool rather than out of both lists, so none is lost or left showing.
    for (MagicUnit* unit : activeUnits) {
        unit->finish();
        unit->setVisible(false);
        idleUnits.push_back(unit);
    }
    // Cleared without a release, because the references went to idleUnits with the pointers.
    activeUnits.clear();
    cancelMagic();
    unselectRequested = false;
}

// The flag has to be set first, since updateMagicRange() ignores points while no range is shown.
// The radius is converted to scene length and cut to a whole number.
void MagicGroup::showMagicRange(float x, float y, int radius) {
    showRange = true;
    rangeRadius = static_cast<int>(VisRect::genSceneLength(static_cast<float>(radius)));
    updateMagicRange(x, y);
}

// Only records the point; the ring and the marked monsters follow in update().
void MagicGroup::updateMagicRange(float x, float y) {
    if (showRange) {
        rangeX = x;
        rangeY = y;
    }
}

void MagicGroup::castMagic(SpellKind kind) {
    castMagic(kind, rangeX, rangeY);
}

// Works only while a range is shown, even when the caller supplies the point. A kind without a
// strike table starts nothing, but the aiming still ends.
void MagicGroup::castMagic(SpellKind kind, float x, float y) {
    int damage = 0;
    int duration = 0;
    int level = 0;
    const SigMagic* record = MagicData::getInstance()->getMagicData(kind);
    if (isTargetedSpell(kind) && record != nullptr) {
        level = ItemLevel::getLevel(spellLevelIndex(kind));
        damage = record->damage.valueAt(level);
        duration = record->effectDuration.valueAt(level);
    }
    if (!showRange) {
        return;
    }
    startStrikes(kind, damage, duration, x, y, level);
    // Once showRange is off, update() no longer refreshes the marks, so the monsters still marked
    // need this separate request.
    unselectMons();
    showRange = false;
}

void MagicGroup::startStrikes(SpellKind kind, int damage, int duration, float x, float y, int level) {
    const StrikeTable* table = strikesOf(kind);
    if (table == nullptr) {
        return;
    }
    // Level 9 of lightning uses row 5, the last, and a negative level uses row 0. A table needs at
    // least one row, or the upper bound would fall below the lower.
    const int row = std::clamp(level, 0, static_cast<int>(table->size()) - 1);
    for (const Strike& strike : (*table)[row]) {
        // Separate statements fix the order of the random draws; as arguments of one call they
        // could be evaluated in either order.
        const int dx = offsetOf(strike.baseX, strike.spreadX);
        const int dy = offsetOf(strike.baseY, strike.spreadY);
        // Each strike carries the full damage and duration; they are not shared out among the
        // strikes of a cast.
        addMagic(kind, damage, duration, x + VisRect::getSceneX(static_cast<float>(dx)),
                 y + VisRect::getSceneY(static_cast<float>(dy)), strike.delay, true);
    }
}

// Takes the unit that has been idle longest, and creates a new one only when the pool is empty, so
// the pool grows to the largest number of strikes ever running together.
void MagicGroup::addMagic(SpellKind kind, int damage, int duration, float x, float y, int delay, bool sound) {
    MagicUnit* unit = nullptr;
    if (idleUnits.empty()) {
        unit = MagicUnit::create(kind, damage, duration, x, y, delay, monsterGroup, events, sound);
        if (unit == nullptr) {
            return;
        }
        unit->retain();
        unit->setPosition(vh::Vec2(unit->getX(), unit->getY()));
        addChild(unit);
        setUnitDepth(unit);
        addSequenceMagic(unit);
        return;
    }
    unit = idleUnits.front();
    // Tried before the unit leaves the idle list, so a failure loses nothing but this strike.
    if (unit->magicInit(kind, damage, duration, x, y, delay, sound) == nullptr) {
        // It stays idle; the log line names the kind.
        return;
    }
    // Has to precede addSequenceMagic(), which sorts by the node's position.
    unit->setPosition(vh::Vec2(unit->getX(), unit->getY()));
    addSequenceMagic(unit);
    setUnitDepth(unit);
    idleUnits.erase(idleUnits.begin());
}

void MagicGroup::setUnitDepth(MagicUnit* unit) {
    // A unit at y 100 gets order 668 and one at y 300 gets 468, so the lower one covers the
    // higher.
    unit->setLocalZOrder(static_cast<int>(DEPTH_TOP - unit->getY()));
}

// Keeps activeUnits sorted from the highest y to the lowest. A unit goes behind others of equal
// height: adding 300 to 500, 300, 100 gives 500, 300, 300, 100.
void MagicGroup::addSequenceMagic(MagicUnit* unit) {
    const float y = unit->getPositionY();
    auto lower = std::find_if(activeUnits.begin(), activeUnits.end(),
                              [y](const MagicUnit* other) { return other->getPositionY() < y; });
    activeUnits.insert(lower, unit);
}

void MagicGroup::update(float dt) {
    // Drawing comes first, so it shows the state left by the previous update; a unit that finishes
    // below is hidden at the next one.
    drawControl();
    if (cancelRequested) {
        cancelMagicInMainThread();
    }
    // Comes before the range refresh, so a range opened right after a cast still marks its
    // monsters in this same update.
    if (unselectRequested) {
        unselectMonsInMainThread();
    }
    if (showRange) {
        updateMagicRangeInMainThread(rangeX, rangeY);
    }
    // Each unit present at the start is updated exactly once; a finished one leaves its place to the next.
    const size_t running = activeUnits.size();
    // If the second of three units finishes, the third slides into index 1, which is left
    // unchanged, and is updated in the last step.
    size_t index = 0;
    for (size_t step = 0; step < running; ++step) {
        MagicUnit* unit = activeUnits[index];
        unit->update(dt);
        if (unit->isShowMagic()) {
            ++index;
        } else {
            idleUnits.push_back(unit);
            activeUnits.erase(activeUnits.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void MagicGroup::cancelMagicInMainThread() {
    // Has to be tested before showRange is cleared; without a range there are no marks of its own
    // to remove.
    if (showRange) {
        unselectMonsInMainThread();
    }
    showRange = false;
    cancelRequested = false;
}

void MagicGroup::unselectMonsInMainThread() {
    if (monsterGroup != nullptr) {
        for (Monster* monster : monsterGroup->getMonList()) {
            monster->unselect();
        }
    }
    // Cleared even without a monster group, so the request does not come up again every frame.
    unselectRequested = false;
}

void MagicGroup::updateMagicRangeInMainThread(float x, float y) {
    if (monsterGroup == nullptr) {
        return;
    }
    const auto radius = static_cast<float>(rangeRadius);
    for (Monster* monster : monsterGroup->getMonList()) {
        const vh::Vec2& at = monster->getPosition();
        // Measured to the monster's node position, and a distance equal to the radius is outside.
        // Every monster gets one of the two calls each frame, so both must tolerate repetition.
        if (Game::distance(at.x, at.y, x, y) < radius) {
            monster->select();
        } else {
            monster->unselect();
        }
    }
}

void MagicGroup::drawControl() {
    if (showRange) {
        rangeRing->setPosition(vh::Vec2(rangeX, rangeY));
        const float width = rangeRing->getContentSize().width;
        if (width > 0) {
            // For a radius of 100 the image is drawn 250 wide, and its circle, 0.8 of that, is 200
            // across: exactly the diameter. The check above avoids dividing by a zero width.
            rangeRing->setScale(static_cast<float>(rangeRadius) * RING_SCALE / width);
        }
        rangeRing->setColor(vh::Color3B(RING_GREY, RING_GREY, RING_GREY));
        rangeRing->setOpacity(RING_GREY);
        rangeRing->setVisible(true);
    } else {
        rangeRing->setVisible(false);
    }
    for (MagicUnit* unit : activeUnits) {
        // Copied every frame, so movement made in a unit's own update reaches the screen here.
        unit->setPosition(vh::Vec2(unit->getX(), unit->getY()));
        unit->setVisible(true);
    }
    for (MagicUnit* unit : idleUnits) {
        unit->setVisible(false);
    }
}
