#include "Map/ZRHitPointBarTimer.h"

#include <cmath>

#include "Map/ZRMapObject.h"

namespace {

// The progress below which the check of a step always finds the wait running: there the step's
// time lies below the end by twice the tolerance and a millionth of the wait, far more than the
// check's float rounding. 0, so never, for a wait too short or endless to leave such a margin.
double quietProgress(float seconds)
{
    const double wait = seconds;
    constexpr double margin = 2 * eng::ActionInterval::TimeTolerance;
    if (!(wait > margin) || !std::isfinite(wait))
        return 0;
    return (1 - margin / wait) * (1 - 0x1p-20);
}

}  // namespace

ZRHitPointBarTimer::ZRHitPointBarTimer(float seconds, ZRMapObject* object, int barTag)
    : ActionInterval(seconds), object_(object), barTag_(barTag)
{
}

ZRHitPointBarTimer* ZRHitPointBarTimer::create(float seconds, ZRMapObject* object, int barTag)
{
    auto* timer = new ZRHitPointBarTimer(seconds, object, barTag);
    timer->autorelease();
    return timer;
}

void ZRHitPointBarTimer::startWithTarget(eng::Node* target)
{
    ActionInterval::startWithTarget(target);
    hidden_ = false;
    quietBelow_ = quietProgress(duration_);
}

// As the sequence's wait: it ends at the end, or at a step within the tolerance of it.
inline void ZRHitPointBarTimer::hideAt(float progress)
{
    if (hidden_)
        return;
    const double seconds = duration_;
    if (partRunsAt(progress, static_cast<double>(progress) * seconds, seconds, seconds))
        return;
    hidden_ = true;
    object_->hideProgressBar(barTag_);
}

// Steps itself, so that the check of a frame is made in place, and most frames of the wait, far
// from its end, skip the check's arithmetic: a bar waits many frames.
bool ZRHitPointBarTimer::step(float dt)
{
    const Advance next = advance(dt);
    if (static_cast<double>(next.progress) >= quietBelow_)
        hideAt(next.progress);
    return next.done;
}

void ZRHitPointBarTimer::update(float progress)
{
    hideAt(progress);
}

ZRHitPointBarTimer* ZRHitPointBarTimer::clone() const
{
    return create(duration_, object_.get(), barTag_);
}
