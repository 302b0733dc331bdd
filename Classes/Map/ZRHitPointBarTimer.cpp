#include "Map/ZRHitPointBarTimer.h"

#include "Map/ZRMapObject.h"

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

// Steps itself so that the check of every frame is made in place: a bar waits many frames.
bool ZRHitPointBarTimer::step(float dt)
{
    const Advance next = advance(dt);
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
