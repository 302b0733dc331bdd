#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class Action;
class Node;

// Steps every running action once per frame. It retains actions and their targets while they
// run. Actions added for a target that is not on stage start paused; the node resumes them
// when it enters. An action starts (captures its start values) on its first unpaused step.
// The actions of one target run in the order added, targets in the order they first got an
// action. During a step an action may stop itself, other actions or all of its target's;
// actions added during a frame first step in the next one. A target's last reference from
// the manager goes to the release pool, so a node is never deleted inside its own call.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One frame for every unpaused action; finished actions are stopped and dropped.
    void update(float dt);

private:
    struct Slot;
    struct TargetActions;

    TargetActions* find(const Node* target) const;
    TargetActions& entryFor(Node* target, bool paused);
    void stepSlot(TargetActions& entry, std::size_t index, float dt);
    // Marks the action removed and stops it at once; it stays held until the frame ends.
    void removeSlot(TargetActions& entry, std::size_t index);
    // Outside a frame, drops removed actions and the target once it has none left; during a
    // frame that waits for the end of it.
    void tidy(TargetActions& entry);
    void tidyAll();

    std::vector<std::unique_ptr<TargetActions>> targets_;  // in the order targets first got actions
    std::unordered_map<const Node*, TargetActions*> targetIndex_;
    std::unordered_map<const Action*, TargetActions*> actionOwners_;  // running actions only
    bool updating_ = false;
};

} // namespace eng
