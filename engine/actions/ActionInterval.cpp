/*
 * Runs a timed action's clock: starting rewinds it, and each step advances it before calling
 * update().
 */
#include "engine/actions/ActionInterval.h"

#include "engine/base/Log.h"

namespace eng {

ActionInterval::ActionInterval(float duration)
{
    // Written as a negation so that NaN, too, becomes 0.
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
    const Advance next = advance(dt);
    update(next.progress);
    return next.done;
}

} // namespace eng
