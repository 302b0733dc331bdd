/*
 * Drives a percentage through the ProgressTarget interface rather than through the node itself.
 * Starting looks that interface up on the target, and updates write interpolated values to it.
 * Where the lookup gives null, the action still runs its time but changes nothing.
 */
#include "engine/actions/Progress.h"

#include <cmath>

#include "engine/actions/ActionTargets.h"
#include "engine/actions/ProgressTarget.h"

namespace eng {

ProgressTo::ProgressTo(float duration, float percentage) : ActionInterval(duration), end_(percentage) {}

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    auto* action = new ProgressTo(duration, percentage);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    progressTarget_ = progressTargetOf(target, "ProgressTo");
    // The percentage is read at the start, not at creation, so the action continues from whatever
    // earlier actions left.
    if (progressTarget_)
        start_ = progressTarget_->getPercentage();
}

void ProgressTo::update(float progress)
{
    // From 20 to 80, progress 0.5 sets 50. No limit is applied here, so an overshooting easing
    // passes values beyond the end.
    if (progressTarget_)
        progressTarget_->setPercentage(std::lerp(start_, end_, progress));
}

ProgressTo* ProgressTo::clone() const
{
    return create(duration_, end_);
}

ProgressFromTo::ProgressFromTo(float duration, float fromPercentage, float toPercentage)
    : ActionInterval(duration), from_(fromPercentage), to_(toPercentage)
{
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    progressTarget_ = progressTargetOf(target, "ProgressFromTo");
}

void ProgressFromTo::update(float progress)
{
    if (progressTarget_)
        progressTarget_->setPercentage(std::lerp(from_, to_, progress));
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return create(duration_, from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const
{
    // Swapping the ends suffices because both are known beforehand; nothing depends on the
    // target's state.
    return create(duration_, to_, from_);
}

} // namespace eng
