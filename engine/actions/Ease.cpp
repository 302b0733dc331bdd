/*
 * Wraps an interval action, forwarding start and stop to it and passing each progress value
 * through a curve on the way. The concrete classes supply the curve and the copying, and the base
 * does the forwarding.
 */
#include "engine/actions/Ease.h"

#include "engine/base/Log.h"

namespace eng {

// Reads the duration through the pointer, so create has to reject a null action before it gets
// here.
ActionEase::ActionEase(ActionInterval* action) : ActionInterval(action->getDuration()), inner_(action) {}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    // Undoes the start in the opposite order, inner action first.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress)
{
    inner_->update(ease(progress));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    if (!action) {
        logError("an easing needs an action");
        return nullptr;
    }
    auto* ease = new EaseBackOut(action);
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float progress) const
{
    // The classic back curve; this overshoot constant peaks about 10% past the end.
    constexpr float overshoot = 1.70158f;
    const float t = progress - 1;
    // At progress 0, t is -1 and the result 0; at 0.5 it is already about 1.088; at 1, t is 0 and
    // the result exactly 1.
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

EaseBackOut* EaseBackOut::clone() const
{
    // The inner action is cloned too, since sharing it would let two easings start and stop the
    // same one.
    return create(getInnerAction()->clone());
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    if (!action) {
        logError("an easing needs an action");
        return nullptr;
    }
    auto* ease = new EaseBounceOut(action);
    ease->autorelease();
    return ease;
}

float EaseBounceOut::ease(float progress) const
{
    // A falling arc that reaches 1 at 1/2.75, then three ever smaller bounces; each piece is
    // the same parabola 7.5625 * x^2 shifted onto its interval.
    constexpr float width = 2.75f;
    constexpr float steepness = 7.5625f;
    // Gives exactly 1 without rounding, and keeps progress past 1 from climbing the last parabola.
    if (progress >= 1)
        return 1;
    if (progress < 1 / width)
        return steepness * progress * progress;
    // Centred on 1.5/2.75, where it dips to 0.75; at either edge t is 0.5/2.75 in size, which adds
    // 0.25 and meets its neighbours at 1.
    if (progress < 2 / width) {
        const float t = progress - 1.5f / width;
        return steepness * t * t + 0.75f;
    }
    if (progress < 2.5f / width) {
        const float t = progress - 2.25f / width;
        return steepness * t * t + 0.9375f;
    }
    const float t = progress - 2.625f / width;
    return steepness * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::clone() const
{
    return create(getInnerAction()->clone());
}

} // namespace eng
