/*
 * Holds the target and the flags of a menu entry and calls the target on activation; the look is
 * left to subclasses.
 */
#include "engine/controls/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Object* target, ObjectSelector selector)
{
    auto* item = new MenuItem();
    return autoreleasedOrNull(item, item->initWithTarget(target, selector));
}

bool MenuItem::initWithTarget(Object* target, ObjectSelector selector)
{
    if (!ColorNode::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setTarget(target, selector);
    return true;
}

void MenuItem::setTarget(Object* target, ObjectSelector selector)
{
    // Nulls are accepted and make activate do nothing, which lets an owner detach before it goes
    // away.
    target_ = target;
    selector_ = selector;
}

void MenuItem::activate()
{
    if (enabled_ && target_ && selector_)
        (target_->*selector_)(this);
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

Rect MenuItem::rect() const
{
    // At (100, 50) with size 40x20 and a centred anchor, the anchor is (20, 10) and the rectangle
    // starts at (80, 40).
    const Point& anchor = getAnchorPointInPoints();
    return Rect(getPosition() - anchor, getContentSize());
}

} // namespace eng
