/*
 * Recycles arrows between a list in flight and a free list, so shooting builds a new one just when
 * the free list is empty. A battle start must call reset first, because it derives the damage and
 * volley size that later launches and their callers read. After that, launches append to the
 * flight list, and the frame update moves each arrow, copies its state to the node and retires
 * those that left the screen.
 */
#include "battle/ArrowGroup.h"

#include <algorithm>

#include "battle/Arrow.h"
#include "battle/TrackBeginEffectGroup.h"
#include "core/Param.h"
#include "data/ItemLevel.h"
#include "data/SkillData.h"

namespace {
constexpr int SINGLE_SHOT_POWER = 100;  // percent
constexpr int LEVELS_PER_EXTRA_ARROW = 4;
}  // namespace

ArrowGroup* ArrowGroup::create(TrackBeginEffectGroup* trails) {
    auto* group = new ArrowGroup();
    if (!group->init(trails)) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool ArrowGroup::init(TrackBeginEffectGroup* trails) {
    if (!Layer::init()) {
        return false;
    }
    trailGroup = trails;
    clearPending = false;
    return true;
}

// An arrow sits in exactly one of the two lists, so each gets one release, matching the retain
// made when it was created.
ArrowGroup::~ArrowGroup() {
    for (Arrow* arrow : activeArrows) {
        arrow->release();
    }
    for (Arrow* arrow : freeArrows) {
        arrow->release();
    }
}

// Arrows are not cleared here but at the end of the next update, so one launched between the two
// goes back to the pool as well.
void ArrowGroup::reset() {
    arrowSkillInit();
    clearPending = true;
    damage = SkillData::getValue(SkillType::STRENGTH);
}

// Neutral values are written first, so a skill at level 0 cannot keep the bonus of an earlier
// battle.
void ArrowGroup::arrowSkillInit() {
    Param::fatalBlow_rate = 0;
    Param::multi_power = SINGLE_SHOT_POWER;
    arrowCount = 1;
    Param::powerShot_dis = 0;
    Param::atkSpd_decRate = 0;
    if (ItemLevel::getLevel(ItemLevel::FATAL_BLOW) > 0) {
        Param::fatalBlow_rate = SkillData::getValue(SkillType::FATAL_BLOW);
    }
    if (ItemLevel::getLevel(ItemLevel::POISON_ARROW) > 0) {
        Param::atkSpd_decRate = SkillData::getValue(SkillType::POISON_ARROW);
    }
    if (ItemLevel::getLevel(ItemLevel::POWER_SHOT) > 0) {
        Param::powerShot_dis = SkillData::getValue(SkillType::POWER_SHOT);
    }
    const int multiLevel = ItemLevel::getLevel(ItemLevel::MULTI_ARROW);
    if (multiLevel > 0) {
        Param::multi_power = SkillData::getValue(SkillType::MULTI_ARROW);
        // Integer division adds an arrow every four levels: levels 1 to 4 give 2 arrows, 5 to 8
        // give 3, and 13 to 16 give 5. Level 17 would give 6, which the limit below cuts to 5.
        arrowCount = (multiLevel - 1) / LEVELS_PER_EXTRA_ARROW + 2;
    }
    arrowCount = std::min(arrowCount, MAX_ARROW_COUNT);
}

void ArrowGroup::shoot(float angle) {
    add(angle);
}

void ArrowGroup::add(float angle) {
    const int kind = ItemLevel::getLevel(ItemLevel::EQUIP_BOW);
    Arrow* arrow = nullptr;
    if (freeArrows.empty()) {
        arrow = Arrow::create(angle, damage, kind);
        if (arrow == nullptr) {
            return;
        }
        arrow->retain();
        addChild(arrow);
    } else {
        arrow = freeArrows.front();
        freeArrows.erase(freeArrows.begin());
        arrow->reset(angle, damage, kind);
        arrow->setVisible(true);
    }
    // Creating or resetting an arrow sets its own coordinates but not the node's, so without this
    // a reused arrow would show where it last flew until the next update.
    arrow->setPosition(arrow->getX(), arrow->getY());
    arrow->setRotation(angle);
    activeArrows.push_back(arrow);
}

void ArrowGroup::removeArrow(int index) {
    if (index < 0 || index >= static_cast<int>(activeArrows.size())) {
        return;
    }
    Arrow* arrow = activeArrows[index];
    arrow->setVisible(false);
    freeArrows.push_back(arrow);
    activeArrows.erase(activeArrows.begin() + index);
}

void ArrowGroup::update(float dt) {
    int i = 0;
    while (i < static_cast<int>(activeArrows.size())) {
        Arrow* arrow = activeArrows[i];
        arrow->update(dt);
        arrow->setPosition(arrow->getX(), arrow->getY());
        arrow->setRotation(arrow->getAngle());
        const bool gone = arrow->getStatus() == static_cast<int>(Arrow::Status::GONE);
        // Removal moves the next arrow down to index i, so the index advances just when the arrow
        // stays; otherwise that next arrow would miss its move this frame.
        if (gone) {
            removeArrow(i);
        } else {
            ++i;
        }
        // The arrow that just left the screen still leaves its last burst at the edge.
        trailGroup->add(arrow->getPosition(), arrow->getArrowId());
    }
    if (clearPending) {
        while (!activeArrows.empty()) {
            removeArrow(0);
        }
        clearPending = false;
    }
}
