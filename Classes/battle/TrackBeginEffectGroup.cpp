/*
 * Recycles trail bursts between an active and a free list. add takes from the free list or creates
 * a burst, and update returns finished ones through removeTrack. Bursts stay children of the layer
 * in both lists, so their particles keep being drawn while they wait.
 */
#include "battle/TrackBeginEffectGroup.h"

#include "battle/TrackBeginEffect.h"

TrackBeginEffectGroup* TrackBeginEffectGroup::create() {
    auto* group = new TrackBeginEffectGroup();
    if (!group->init()) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool TrackBeginEffectGroup::init() {
    if (!Layer::init()) {
        return false;
    }
    clearPending = false;
    scheduleUpdate();
    return true;
}

TrackBeginEffectGroup::~TrackBeginEffectGroup() {
    // Balances the retain in add. A burst sits in exactly one list, so it is released once.
    for (TrackBeginEffect* trail : activeTrails) {
        trail->release();
    }
    for (TrackBeginEffect* trail : freeTrails) {
        trail->release();
    }
}

void TrackBeginEffectGroup::add(const vh::Vec2& position, int kind) {
    TrackBeginEffect* trail = nullptr;
    if (freeTrails.empty()) {
        trail = TrackBeginEffect::create(position, kind);
        if (trail == nullptr) {
            return;
        }
        trail->retain();
        addChild(trail);
    } else {
        trail = freeTrails.front();
        // Takes the burst that has waited longest, which gives its old particles the most time to
        // fade before the restart.
        freeTrails.erase(freeTrails.begin());
        trail->reset(position, kind);
    }
    activeTrails.push_back(trail);
}

void TrackBeginEffectGroup::removeTrack(int index) {
    if (index < 0 || index >= static_cast<int>(activeTrails.size())) {
        return;
    }
    // Copied to the free list first, because the erase shifts later entries into this index.
    freeTrails.push_back(activeTrails[index]);
    activeTrails.erase(activeTrails.begin() + index);
}

void TrackBeginEffectGroup::reset() {
    clearPending = true;
}

void TrackBeginEffectGroup::update(float dt) {
    int i = 0;
    while (i < static_cast<int>(activeTrails.size())) {
        TrackBeginEffect* trail = activeTrails[i];
        trail->update(dt);
        if (trail->isActive()) {
            ++i;
        } else {
            // Its particles fade out where they are while it waits in the pool.
            removeTrack(i);
        }
    }
    // Runs after the walk, so bursts added since reset was called are returned too.
    if (clearPending) {
        while (!activeTrails.empty()) {
            removeTrack(0);
        }
        clearPending = false;
    }
}
