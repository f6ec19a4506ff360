/*
 * Keeps timed callbacks in one list and calls the due ones each frame, in list order. While a pass
 * runs that list neither grows nor shrinks: new entries wait in a second list and removals only
 * set a flag, so indices and references stay valid. The end of the pass merges the waiting entries
 * and drops the flagged ones. Targets are held without a reference, so they must be unscheduled
 * before they die.
 */
#include "vh/scene/Scheduler.h"

#include <algorithm>

#include "vh/scene/Node.h"

namespace vh {

namespace {
// The key of the `update(dt)` entry; user keys are never empty.
const std::string kUpdateKey;
}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    schedule(target, kUpdateKey, nullptr, 0, false);
}

// Flagged entries are skipped, so a key removed during a pass can be scheduled afresh in the same
// pass.
Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key) {
    for (std::vector<Entry>* list : {&_entries, &_added}) {
        for (Entry& entry : *list) {
            if (!entry.removed && entry.target == target && entry.key == key) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, const std::function<void(float)>& callback,
                         float interval, bool once) {
    if (!target) {
        return;
    }
    auto shared = callback ? std::make_shared<const std::function<void(float)>>(callback) : nullptr;
    // Replacing also restarts the elapsed time, so a key rescheduled more often than its interval
    // never fires.
    if (Entry* existing = find(target, key)) {
        existing->callback = std::move(shared);
        existing->interval = interval;
        existing->once = once;
        existing->elapsed = 0;
        return;
    }
    Entry entry{target, key, std::move(shared), interval, once, 0, false};
    if (_updating) {
        _added.push_back(std::move(entry));
    } else {
        _entries.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* entry = find(target, key)) {
        entry->removed = true;
    }
    if (!_updating) {
        purgeRemoved();
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    removeWhere([target](const Entry& entry) { return entry.target == target; });
}

void Scheduler::unscheduleAll() {
    removeWhere([](const Entry&) { return true; });
}

void Scheduler::removeWhere(const std::function<bool(const Entry&)>& matches) {
    for (std::vector<Entry>* list : {&_entries, &_added}) {
        for (Entry& entry : *list) {
            if (matches(entry)) {
                entry.removed = true;
            }
        }
    }
    if (!_updating) {
        purgeRemoved();
    }
}

void Scheduler::purgeRemoved() {
    auto removed = [](const Entry& e) { return e.removed; };
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), removed), _entries.end());
    _added.erase(std::remove_if(_added.begin(), _added.end(), removed), _added.end());
}

void Scheduler::update(float dt) {
    _updating = true;
    // Index loop: `_entries` does not grow during the pass (new entries wait in `_added`).
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        // A node off stage is skipped before its time is added, so its interval pauses and later
        // resumes where it stopped.
        if (entry.removed || !entry.target->isRunning()) {
            continue;
        }
        float step = dt;
        // With an interval of 0.5 and frames of 0.2, elapsed reaches 0.2, 0.4, then 0.6: the
        // callback gets 0.6 and counting restarts at 0. The excess is not carried over, and a long
        // frame gives one call.
        if (entry.interval > 0) {
            entry.elapsed += dt;
            if (entry.elapsed < entry.interval) {
                continue;
            }
            step = entry.elapsed;
            entry.elapsed = 0;
        }
        // Flagging before the call hides this entry from `find`, so a one-shot callback that
        // reschedules its own key gets a new entry, not one about to be purged.
        if (entry.once) {
            entry.removed = true;
        }
        Node* target = entry.target;
        auto callback = entry.callback;  // the callback may replace or remove its own entry
        target->retain();
        if (callback) {
            (*callback)(step);
        } else {
            target->update(step);
        }
        target->release();
    }
    _updating = false;
    for (Entry& entry : _added) {
        _entries.push_back(std::move(entry));
    }
    _added.clear();
    purgeRemoved();
}

}  // namespace vh
