#pragma once

#include <vector>

#include "engine/base/Object.h"

namespace eng {

class Action;
class Node;

// Steps every running action once per frame. It retains actions and their targets while they
// run. Actions added for a target that is not on stage start paused; the node resumes them
// when it enters.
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
    struct TargetActions;

    TargetActions* find(const Node* target) const;

    std::vector<TargetActions*> targets_;
    TargetActions* current_ = nullptr;
    bool currentRemoved_ = false;
};

} // namespace eng
