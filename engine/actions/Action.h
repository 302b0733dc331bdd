#pragma once

#include "engine/base/Object.h"

namespace eng {

class ActionManager;
class Node;

// Something that changes a node over time. The action manager starts it on a target, steps
// it every frame and drops it once it is done.
class Action : public Object {
public:
    static constexpr int InvalidTag = -1;

    // Captures the start values from the target.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed before or after finishing; values stay as they are.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds and tells whether the action is done now, as isDone() would: the
    // manager steps every action every frame and learns the answer without a second call.
    virtual bool step(float dt) = 0;
    // A fresh, unstarted action of the same configuration.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    friend class ActionManager;

    int tag_ = InvalidTag;
    // Set while a manager runs the action, for the target it was added for: the manager tells
    // a running action and finds its target from these, without a table of its own.
    const ActionManager* runningIn_ = nullptr;
    const Node* runningOn_ = nullptr;
};

// An action that lasts a fixed time: step() turns elapsed time into update(progress) with
// progress in [0, 1]; the last step always calls update(1) so end values are exact.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // The action that undoes this one, where the kind has one; null otherwise.
    virtual FiniteTimeAction* reverse() const;
    // The progress below which, from 0 on, update() changes nothing; only the action's start
    // and its updates move it. 0 when any update may do work.
    virtual float quietUntil() const { return 0; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

} // namespace eng
