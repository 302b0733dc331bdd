/*
 * Runs update(1) on the first step after each start; later steps only report done.
 */
#include "engine/actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

bool ActionInstant::step(float)
{
    if (!done_) {
        done_ = true;
        update(1);
    }
    return done_;
}

} // namespace eng
