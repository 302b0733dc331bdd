#pragma once

#include <algorithm>

#include "engine/actions/Action.h"

namespace eng {

// Base of every action with a duration. Each step adds dt to the elapsed time and calls
// update(progress) with progress = elapsed / duration, limited to 1; the step that reaches
// the duration passes exactly 1. Subclasses implement update(progress), where the value may
// lie outside [0, 1] when an easing wrapper overshoots; containers drive their children
// through update() directly.
class ActionInterval : public FiniteTimeAction {
public:
    // Frame times are floats: a step that lands this close to the end counts as the end.
    static constexpr double TimeTolerance = 1e-6;

    void startWithTarget(Node* target) override;
    // Final so that step(), run for every action every frame, checks it without a virtual call.
    bool isDone() const final { return elapsed_ + TimeTolerance >= duration_; }
    bool step(float dt) override;
    ActionInterval* clone() const override = 0;
    // Applies the effect at this point of the action.
    void update(float progress) override = 0;

protected:
    // A negative or invalid duration is logged and taken as 0.
    explicit ActionInterval(float duration);

    struct Advance {
        float progress;  // for update()
        bool done;
    };
    // Adds a step of dt to the elapsed time. Only a step moves it, so whether this one ends the
    // action is known before the update runs. Kinds that step themselves advance by this.
    Advance advance(float dt)
    {
        elapsed_ += std::max(dt, 0.0f);
        const bool done = isDone();
        return {done ? 1.0f : static_cast<float>(elapsed_ / duration_), done};
    }

    // Whether a part of an action, lasting `length` and ending at `end` on the action's time,
    // still runs at `time`, the time of a step at `progress`. The last step, a step within the
    // tolerance of the end, and a part of no length all end it; containers and the actions
    // that stand in for them step their parts by this one rule.
    static bool partRunsAt(float progress, double time, double length, double end)
    {
        return progress < 1 && length > 0 && time + TimeTolerance < end;
    }

private:
    double elapsed_ = 0;
};

} // namespace eng
