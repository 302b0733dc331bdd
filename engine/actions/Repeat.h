#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"

namespace eng {

// Runs an action a number of times in a row, restarting it (and so capturing fresh start
// values) for every pass. Each pass ends with the action's end, even when one frame spans
// several passes.
class Repeat : public ActionInterval {
public:
    // Null when the action is null (logged).
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Repeat* clone() const override;
    // The reverse repeated as often; null when the action has none.
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RetainPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned passesDone_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until it is stopped; it is never done. An action without
// duration runs once per frame. A pass lasts the action's duration when the repeat is made,
// as a sequence takes its steps' ends.
class RepeatForever : public Action {
public:
    // Null when the action is null (logged).
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    bool step(float dt) override;
    RepeatForever* clone() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action);
    bool passEnds() const { return elapsed_ + ActionInterval::TimeTolerance >= passDuration_; }
    // Updates the action at the elapsed time, unless it said that it changes nothing there.
    void updatePass();
    // The rare part of a step, kept out of the common one: finishes every pass the elapsed
    // time has reached, then updates the pass it is in, unless a pass stopped this action.
    void finishPassesThenUpdate();
    // Ends the pass and starts the next; false when the pass stopped this action.
    bool finishPass();
    void startPass();

    // What a step reads comes first. Most steps end at the quiet bound without touching the
    // action: the bound moves only when the repeat starts or updates it, and is read again then.
    double elapsed_ = 0;  // within the current pass
    const double passDuration_;
    float innerQuietUntil_ = 0;  // the action's quietUntil(), as of the repeat's last call to it
    RetainPtr<FiniteTimeAction> inner_;
};

} // namespace eng
