#include "engine/actions/PathMove.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"

namespace eng {

PathMove::PathMove(std::vector<Span> spans, float duration, Object* listener, LegSelector onLeg,
                   std::function<void()> onEnd)
    : ActionInterval(duration), spans_(std::move(spans)), listener_(listener), onLeg_(onLeg), onEnd_(std::move(onEnd))
{
}

PathMove* PathMove::create(std::vector<Leg> legs, Object* listener, LegSelector onLeg, std::function<void()> onEnd)
{
    // Summed as a Sequence sums its steps: the total in float, each end in double.
    std::vector<Span> spans;
    spans.reserve(legs.size());
    float duration = 0;
    double end = 0;
    for (const Leg& leg : legs) {
        duration += leg.duration;
        end += leg.duration;
        spans.push_back({leg, end - static_cast<double>(leg.duration), end});
    }
    auto* action = new PathMove(std::move(spans), duration, listener, listener ? onLeg : nullptr, std::move(onEnd));
    action->autorelease();
    return action;
}

void PathMove::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
    landed_ = false;
    ended_ = false;
}

inline void PathMove::moveAlong(const Leg& leg, float progress)
{
    if (leg.hopHeight > 0)
        hopAlong(leg, progress);
    else
        target_->setPosition({alongX_.at(progress), alongY_.at(progress)});
}

inline bool PathMove::moveWithin(const Span& span, float progress, double time)
{
    const double length = span.length();
    if (!partRunsAt(progress, time, length, span.end))
        return false;
    // An easing may swing back before the leg began; the leg then waits at its start.
    moveAlong(span.leg, static_cast<float>(std::max(0.0, (time - span.start) / length)));
    return true;
}

inline void PathMove::moveTo(float progress)
{
    const double time = static_cast<double>(progress) * duration_;
    // Most steps fall within the leg under way; the rest go leg by leg.
    if (!started_ || !moveWithin(leg_, progress, time))
        followLegs(progress, time);
}

bool PathMove::step(float dt)
{
    const Advance next = advance(dt);
    moveTo(next.progress);
    return next.done;
}

void PathMove::update(float progress)
{
    moveTo(progress);
}

void PathMove::followLegs(float progress, double time)
{
    while (current_ < spans_.size()) {
        const Span& span = spans_[current_];
        if (!started_ && !startLeg(span))
            return;
        if (moveWithin(span, progress, time))
            return;
        moveAlong(span.leg, 1);
        ++current_;
        started_ = false;
    }
    if (onEnd_ && !ended_) {
        ended_ = true;
        onEnd_();
    }
}

bool PathMove::startLeg(const Span& span)
{
    leg_ = span;
    started_ = true;
    const Leg& leg = span.leg;
    landed_ = false;
    if (onLeg_) {
        (listener_.get()->*onLeg_)(leg.end);
        if (!target_)
            return false;  // the call stopped this action
    }
    start_ = target_->getPosition();
    alongX_ = FixedLerp(start_.x, leg.end.x);
    alongY_ = FixedLerp(start_.y, leg.end.y);
    return true;
}

void PathMove::hopAlong(const Leg& leg, float progress)
{
    // As a JumpTo inside a Spawn of the leg's length: it lands a tolerance before the leg
    // ends and then stays.
    if (landed_)
        return;
    const double duration = leg.duration;
    const double time = static_cast<double>(progress) * leg.duration;
    if (partRunsAt(progress, time, duration, duration)) {
        target_->setPosition(hopPoint(start_, leg.end, leg.hopHeight, 1, static_cast<float>(std::max(0.0, time / duration))));
        return;
    }
    landed_ = true;
    target_->setPosition(hopPoint(start_, leg.end, leg.hopHeight, 1, 1));
}

PathMove* PathMove::clone() const
{
    std::vector<Leg> legs;
    legs.reserve(spans_.size());
    for (const Span& span : spans_)
        legs.push_back(span.leg);
    return create(std::move(legs), listener_.get(), onLeg_, onEnd_);
}

} // namespace eng
