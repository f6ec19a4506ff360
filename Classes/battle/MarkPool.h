#pragma once

#include <vector>

#include "vh/scene/Node.h"

// The pool behind an effect layer's short-lived marks (coin and critical-hit marks). Active units are
// advanced every frame on the game clock; a unit whose life has run out is hidden and moved to the free
// list, and the next start reuses the first free unit instead of making a new one. Units stay children
// of the layer until it goes. `Unit` provides create(args...), reset(args...), update(float),
// getLocalX(), getLocalY() and DarwControl() (false once its life has run out).
template <class Unit>
class MarkPool {
  public:
    MarkPool() = default;
    MarkPool(const MarkPool&) = delete;
    MarkPool& operator=(const MarkPool&) = delete;

    ~MarkPool() {
        for (Unit* unit : activeUnits) {
            unit->release();
        }
        for (Unit* unit : freeUnits) {
            unit->release();
        }
    }

    // Starts a mark with `args` (reusing the first free unit, or a new child of `layer`); returns it,
    // or null when a new unit cannot be made.
    template <class... Args>
    Unit* start(vh::Node* layer, Args... args) {
        Unit* unit = nullptr;
        if (freeUnits.empty()) {
            unit = Unit::create(args...);
            if (unit == nullptr) {
                return nullptr;
            }
            unit->retain();
            unit->setPosition(unit->getLocalX(), unit->getLocalY());
            layer->addChild(unit);
        } else {
            unit = freeUnits.front();
            unit->reset(args...);
            unit->setPosition(unit->getLocalX(), unit->getLocalY());
            unit->setVisible(true);
            freeUnits.erase(freeUnits.begin());
        }
        activeUnits.push_back(unit);
        return unit;
    }

    // Makes hidden free units from `args`, children of `layer`, until the pool holds `count` (active and
    // free), and room in both lists for as many, so that many marks at once start without allocating.
    // Stops early when a unit cannot be made.
    template <class... Args>
    void reserve(vh::Node* layer, int count, Args... args) {
        activeUnits.reserve(count);
        freeUnits.reserve(count);
        while (static_cast<int>(activeUnits.size() + freeUnits.size()) < count) {
            Unit* unit = Unit::create(args...);
            if (unit == nullptr) {
                return;
            }
            unit->retain();
            unit->setVisible(false);
            layer->addChild(unit);
            freeUnits.push_back(unit);
        }
    }
    // Hides the active unit at `index` and moves it to the free list; out of range is ignored.
    void retire(int index) {
        if (index < 0 || index >= static_cast<int>(activeUnits.size())) {
            return;
        }
        Unit* unit = activeUnits[index];
        unit->setVisible(false);
        freeUnits.push_back(unit);
        activeUnits.erase(activeUnits.begin() + index);
    }

    // Advances every active unit once and retires those whose life has run out.
    void update(float dt) {
        int i = 0;
        while (i < static_cast<int>(activeUnits.size())) {
            Unit* unit = activeUnits[i];
            unit->update(dt);
            unit->setPosition(unit->getLocalX(), unit->getLocalY());
            if (unit->DarwControl()) {
                ++i;
            } else {
                retire(i);
            }
        }
    }

    const std::vector<Unit*>& getActiveUnits() const { return activeUnits; }
    const std::vector<Unit*>& getFreeUnits() const { return freeUnits; }

  private:
    std::vector<Unit*> activeUnits;  // each retained
    std::vector<Unit*> freeUnits;    // each retained; hidden
};
