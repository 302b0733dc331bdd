/*
 * Waits by leaving update empty, so the duration is its whole state and clone and reverse build
 * the same thing.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime::DelayTime(float duration) : ActionInterval(duration) {}

DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const
{
    return create(duration_);
}

DelayTime* DelayTime::reverse() const
{
    return create(duration_);
}

} // namespace eng
