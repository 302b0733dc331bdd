#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

ActionInterval::ActionInterval(float duration)
{
    if (!(duration >= 0)) {
        logError("action duration %f is not valid; using 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::step(float dt)
{
    elapsed_ += std::max(dt, 0.0f);
    // Only a step moves the elapsed time, so whether this one ends the action is known before
    // the update runs.
    const bool done = isDone();
    update(done ? 1.0f : static_cast<float>(elapsed_ / duration_));
    return done;
}

} // namespace eng
