/*
 * Steps the actions of running nodes, holding one reference on each listed action and one on each
 * node that has a list. Removal takes two stages: `drop` marks an entry and stops its action, then
 * `purge` erases the marked entries and releases what they held. While `update` walks the lists
 * `purge` does nothing, so indices stay valid through callbacks; `update` calls it once at the
 * end.
 */
#include "vh/action/ActionManager.h"

#include <algorithm>

#include "vh/action/Action.h"
#include "vh/base/Log.h"
#include "vh/base/Ref.h"
#include "vh/scene/Node.h"

namespace vh {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Target* ActionManager::find(const Node* node) {
    for (Target& target : _targets) {
        if (target.node == node) {
            return &target;
        }
    }
    return nullptr;
}

const ActionManager::Target* ActionManager::find(const Node* node) const {
    for (const Target& target : _targets) {
        if (target.node == node) {
            return &target;
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        logError("ACTION: an action needs both an action and a target");
        return;
    }
    if (action->getTarget()) {
        logError("ACTION: this action already runs on a node");
        return;
    }
    Target* entry = find(target);
    if (!entry) {
        // One reference per node entry, however many actions it gets; `purge` gives it back when
        // the list empties.
        target->retain();
        _targets.push_back(Target{target, takeList()});
        entry = &_targets.back();
    }
    action->retain();
    entry->actions.push_back(Running{action, false});
    // Started last: the list already holds its reference, and `entry` is not used again should the
    // start add actions and move the lists.
    action->startWithTarget(target);
}

void ActionManager::drop(Running& running) {
    if (running.removed) {
        return;
    }
    // Marked before stopping, so a removal made from within `stop` finds this entry already
    // dropped. Nothing reads `running` after `stop`, which may move the list.
    running.removed = true;
    if (running.action->getTarget()) {
        running.action->stop();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!find(target)) {
        return;
    }
    // Looked up again each time: stopping an action may add actions and move the lists.
    for (size_t i = 0;; ++i) {
        Target* entry = find(target);
        if (!entry || i >= entry->actions.size()) {
            break;
        }
        drop(entry->actions[i]);
    }
    purge();
}

void ActionManager::removeAction(Action* action) {
    for (Target& target : _targets) {
        for (Running& running : target.actions) {
            if (running.action == action && !running.removed) {
                drop(running);
                purge();
                // Leaves at once, since `purge` may have erased the entries being walked.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Target* entry = find(target);
    if (!entry) {
        return;
    }
    for (Running& running : entry->actions) {
        // Only the first live match, in the order added, is removed; others with the same tag keep
        // running.
        if (!running.removed && running.action->getTag() == tag) {
            drop(running);
            purge();
            return;
        }
    }
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* entry = find(target);
    if (!entry) {
        return 0;
    }
    // Entries dropped during `update` stay listed until it ends, so they are left out of the
    // count.
    return static_cast<int>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                          [](const Running& running) { return !running.removed; }));
}

void ActionManager::removeAllActions() {
    for (size_t t = 0; t < _targets.size(); ++t) {
        for (size_t a = 0; a < _targets[t].actions.size(); ++a) {
            drop(_targets[t].actions[a]);
        }
    }
    purge();
}

void ActionManager::update(float dt) {
    _updating = true;
    // By index throughout: callbacks may add targets and actions (vectors may grow and move).
    for (size_t t = 0; t < _targets.size(); ++t) {
        // The size is read again each time, so an action added to this node by a callback is
        // stepped in the same frame.
        for (size_t a = 0; a < _targets[t].actions.size(); ++a) {
            // A node that is not running keeps its actions, with their progress frozen.
            if (_targets[t].actions[a].removed || !_targets[t].node->isRunning()) {
                continue;
            }
            Action* action = _targets[t].actions[a].action;
            action->step(dt);
            // Fetched afresh after `step`, which may have dropped this entry too. `action` is
            // still valid, as the list's reference is kept until `purge`.
            Running& running = _targets[t].actions[a];
            if (!running.removed && action->isDone()) {
                drop(running);
            }
        }
    }
    _updating = false;
    purge();
}

std::vector<ActionManager::Running> ActionManager::takeList() {
    if (_spareLists.empty()) {
        return {};
    }
    // An emptied list keeps its storage, so a new target can often start without allocating.
    std::vector<Running> list = std::move(_spareLists.back());
    _spareLists.pop_back();
    return list;
}

void ActionManager::purge() {
    if (_updating) {
        return;
    }
    for (Target& target : _targets) {
        for (const Running& running : target.actions) {
            if (running.removed) {
                _toRelease.push_back(running.action);
            }
        }
        std::erase_if(target.actions, [](const Running& running) { return running.removed; });
        if (target.actions.empty()) {
            _targetsGone.push_back(target.node);
            // The move leaves `target.actions` empty, which the erase of finished targets below
            // relies on.
            _spareLists.push_back(std::move(target.actions));
        }
    }
    std::erase_if(_targets, [](const Target& target) { return target.actions.empty(); });
    _toRelease.insert(_toRelease.end(), _targetsGone.begin(), _targetsGone.end());
    _targetsGone.clear();
    // Released only now that the lists are consistent: a release may delete a node, whose destructor
    // comes back here. Such a nested purge only adds to the list; this loop releases that too.
    if (_releasing) {
        return;
    }
    _releasing = true;
    for (size_t i = 0; i < _toRelease.size(); ++i) {
        _toRelease[i]->release();
    }
    _toRelease.clear();
    _releasing = false;
}

}  // namespace vh
