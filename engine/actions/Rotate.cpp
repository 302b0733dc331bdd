/*
 * Turns a node to an angle by the shorter way, or by a given angle. Both kinds take the node's
 * rotation at the start and interpolate from it in updates. The end may lie outside 0 to 360.
 */
#include "engine/actions/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RotateTo::RotateTo(float duration, float angle) : ActionInterval(duration), angle_(angle) {}

RotateTo* RotateTo::create(float duration, float angle)
{
    auto* action = new RotateTo(duration, angle);
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // From 10 to 350 the difference of 340 folds to -20, so the turn ends at -10.
    start_ = target->getRotation();
    // remainder() folds the turn into [-180, 180], which is the shorter way.
    end_ = start_ + std::remainder(angle_ - start_, 360.0f);
}

void RotateTo::update(float progress)
{
    target_->setRotation(std::lerp(start_, end_, progress));
}

RotateTo* RotateTo::clone() const
{
    // Passes the requested angle, not end_, so the copy works out its own shorter way.
    return create(duration_, angle_);
}

RotateBy::RotateBy(float duration, float angle) : ActionInterval(duration), angle_(angle) {}

RotateBy* RotateBy::create(float duration, float angle)
{
    auto* action = new RotateBy(duration, angle);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress)
{
    // The angle is not folded: 720 makes two full turns.
    target_->setRotation(std::lerp(start_, start_ + angle_, progress));
}

RotateBy* RotateBy::clone() const
{
    return create(duration_, angle_);
}

RotateBy* RotateBy::reverse() const
{
    return create(duration_, -angle_);
}

} // namespace eng
