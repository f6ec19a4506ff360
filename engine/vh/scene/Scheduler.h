#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vh {

class Node;

// Per-frame callbacks of nodes, run by the director once per frame in the order they were scheduled.
// A node's callbacks run only while the node is running; the node is retained for the duration of each
// call so it may remove itself. Callbacks scheduled during a pass start with the next frame; callbacks
// removed during a pass are not called again.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules `target->update(dt)` every frame; the key "" is reserved for it.
    void scheduleUpdate(Node* target);
    // Schedules `callback` under (target, key): every frame when `interval` is 0, else every `interval`
    // seconds; with `once`, a single call after `interval` seconds. An existing (target, key) is replaced
    // in place (it keeps its turn).
    void schedule(Node* target, const std::string& key, const std::function<void(float)>& callback,
                  float interval, bool once);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Removes every callback of `target` (called on cleanup and destruction).
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    // Runs one pass with the frame's `dt` seconds.
    void update(float dt);

  private:
    struct Entry {
        Node* target;  // plain link; entries are removed before the node is destroyed
        std::string key;
        // Shared so a pass can hold it while the callback replaces its own entry; null for `update`.
        std::shared_ptr<const std::function<void(float)>> callback;
        float interval;
        bool once;
        float elapsed;
        bool removed;
    };

    Entry* find(const Node* target, const std::string& key);
    // Marks the matching entries removed; they are dropped now, or after the pass when one is running.
    void removeWhere(const std::function<bool(const Entry&)>& matches);
    void purgeRemoved();

    std::vector<Entry> _entries;
    std::vector<Entry> _added;  // scheduled during a pass; appended after it
    bool _updating = false;
};

}  // namespace vh
