/*
 * Moves a node along a straight line, either to a fixed point or by an offset. Starting records
 * where the node stands, and an update sets a position interpolated from that record, not from the
 * node's current one. Position changes made by others between steps are therefore overwritten.
 */
#include "engine/actions/Move.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

namespace eng {

MoveTo::MoveTo(float duration, const Point& position) : ActionInterval(duration), end_(position) {}

MoveTo* MoveTo::create(float duration, const Point& position)
{
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress)
{
    target_->setPosition(lerpPoint(start_, end_, progress));
}

MoveTo* MoveTo::clone() const
{
    return create(duration_, end_);
}

MoveBy::MoveBy(float duration, const Point& delta) : ActionInterval(duration), delta_(delta) {}

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress)
{
    // From (10, 0) by (20, 0), progress 0.5 gives (20, 0).
    target_->setPosition(lerpPoint(start_, start_ + delta_, progress));
}

MoveBy* MoveBy::clone() const
{
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const
{
    // Returns to the start only if run from where the forward move ended.
    return create(duration_, -delta_);
}

} // namespace eng
