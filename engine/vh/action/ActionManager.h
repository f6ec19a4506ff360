#pragma once

#include <vector>

namespace vh {

class Action;
class Node;
class Ref;

// Runs the actions of all nodes; the director ticks it once per frame after the scheduled updates.
// Actions of a node that is not running wait until it runs again. Targets are retained while they have
// actions, so a node may remove itself from an action's callback. Actions removed during a pass (by their
// own callbacks included) are stopped at once and released after the pass; actions added during a pass
// make their first step in it. Main thread only.
class ActionManager {
  public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` (retained) on `target`. Null arguments and an action already running are
    // refused with a log line.
    void addAction(Action* action, Node* target);
    // Stops and drops every action of `target` (cleanup and destruction of the node).
    void removeAllActionsFromTarget(Node* target);
    // Stops and drops `action`.
    void removeAction(Action* action);
    // Stops and drops the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    // Actions of `target` not yet finished.
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    // Drops every action of every target.
    void removeAllActions();
    // Advances every running action by `dt` seconds.
    void update(float dt);

  private:
    struct Running {
        Action* action;  // retained
        bool removed;    // stopped; released after the pass
    };
    struct Target {
        Node* node;  // retained while it has actions
        std::vector<Running> actions;
    };

    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    // Stops the action and marks it for release.
    void drop(Running& running);
    // Releases dropped actions and targets left without actions (outside a pass only).
    void purge();

    // A list for a new target: a spare one left by a target gone, so that steady running allocates
    // nothing once the lists have grown.
    std::vector<Running> takeList();

    std::vector<Target> _targets;  // in order of their first action
    bool _updating = false;
    // Reused by purge: what it releases once the lists are consistent, and the lists of targets gone.
    std::vector<Ref*> _toRelease;
    std::vector<Node*> _targetsGone;
    std::vector<std::vector<Running>> _spareLists;
    bool _releasing = false;
};

}  // namespace vh
