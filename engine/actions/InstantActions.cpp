/*
 * Makes one change to the target per update, whatever the progress. Show and Hide create each
 * other as their reverse.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create()
{
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float)
{
    target_->setVisible(true);
}

Show* Show::clone() const
{
    return create();
}

// The earlier visibility is not remembered: a node that was visible before Show still ends up
// hidden by the reverse.
FiniteTimeAction* Show::reverse() const
{
    return Hide::create();
}

Hide* Hide::create()
{
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float)
{
    target_->setVisible(false);
}

Hide* Hide::clone() const
{
    return create();
}

FiniteTimeAction* Hide::reverse() const
{
    return Show::create();
}

Place* Place::create(const Point& position)
{
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::update(float)
{
    target_->setPosition(position_);
}

Place* Place::clone() const
{
    return create(position_);
}

RemoveSelf* RemoveSelf::create()
{
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float)
{
    // The clean-up stops this action too while its update is still running, so work that needs the
    // node in its parent belongs before this call.
    target_->removeFromParentAndCleanup(true);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create();
}

} // namespace eng
