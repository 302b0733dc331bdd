/*
 * Default behaviour for actions: keep or clear the target, report done, offer no reverse.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target)
{
    target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

bool Action::isDone() const
{
    return true;
}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    return nullptr;
}

} // namespace eng
