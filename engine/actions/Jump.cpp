/*
 * Moves a node along parabolic hops, either by an offset or to a fixed point. Starting captures
 * the node's position, and an update computes the whole path from that start through hopPoint, so
 * steps do not add up errors. An update is only meaningful after a start, which supplies both
 * target and start point.
 */
#include "engine/actions/Jump.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

namespace eng {

JumpBy::JumpBy(float duration, const Point& delta, float height, unsigned jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps)
{
}

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned jumps)
{
    auto* action = new JumpBy(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float progress)
{
    // With 2 jumps of height 40, progress 0.25 is halfway through the first hop, 40 above the
    // straight line.
    target_->setPosition(hopPoint(start_, start_ + delta_, height_, jumps_, progress));
}

JumpBy* JumpBy::clone() const
{
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const
{
    // The height keeps its sign, so the way back hops upwards too.
    return create(duration_, -delta_, height_, jumps_);
}

JumpTo::JumpTo(float duration, const Point& position, float height, unsigned jumps)
    : ActionInterval(duration), end_(position), height_(height), jumps_(jumps)
{
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned jumps)
{
    auto* action = new JumpTo(duration, position, height, jumps);
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float progress)
{
    target_->setPosition(hopPoint(start_, end_, height_, jumps_, progress));
}

JumpTo* JumpTo::clone() const
{
    return create(duration_, end_, height_, jumps_);
}

} // namespace eng
