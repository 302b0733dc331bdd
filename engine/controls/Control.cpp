/*
 * Turns touches into control events and calls the actions registered for them. A touch is tested
 * in full when it begins; after that, moves compare the finger's place with touchInside_ to tell
 * entering and leaving from plain dragging. The state setters end in needsLayout, so a subclass
 * can redraw from getState in one place. In the touch handlers the highlight changes before the
 * event goes out, so actions see the new state.
 */
#include "engine/controls/Control.h"

#include "engine/touch/Touch.h"

namespace eng {

namespace {

// Upper bound of the bit walk in sendActionsForControlEvents: an event with a higher bit than this
// is never sent.
constexpr unsigned LastEvent = ControlEvent::ValueChanged;

} // namespace

bool Control::init()
{
    if (!Layer::init())
        return false;
    setTouchPriority(DefaultTouchPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    needsLayout();
}

// Gives one bit, not a combination: a control both disabled and selected reports Disabled.
unsigned Control::getState() const
{
    if (!enabled_)
        return ControlState::Disabled;
    if (highlighted_)
        return ControlState::Highlighted;
    if (selected_)
        return ControlState::Selected;
    return ControlState::Normal;
}

void Control::addTargetWithActionForControlEvents(Object* target, ControlSelector action, unsigned events)
{
    if (!target || !action || events == 0)
        return;
    for (Invocation& invocation : invocations_) {
        // Merging keeps the entry's place in the calling order: TouchDown (1) joined by
        // TouchUpInside (32) leaves one entry with 33.
        if (invocation.target == target && invocation.action == action) {
            invocation.events |= events;
            return;
        }
    }
    invocations_.push_back({target, action, events});
}

void Control::removeTargetWithActionForControlEvents(Object* target, ControlSelector action, unsigned events)
{
    for (auto it = invocations_.begin(); it != invocations_.end();) {
        if (it->target == target && (!action || it->action == action))
            it->events &= ~events;
        // An entry lives until its last event bit is gone: 33 without 1 stays as 32. erase already
        // yields the next entry, so only the other branch advances.
        if (it->events == 0)
            it = invocations_.erase(it);
        else
            ++it;
    }
}

void Control::sendActionsForControlEvents(unsigned events)
{
    // Actions may add or remove registrations, or release the control: work on a copy.
    RetainPtr<Control> keepAlive(this);
    for (unsigned event = 1; event != 0 && event <= LastEvent; event <<= 1) {
        if ((events & event) == 0)
            continue;
        // Copied anew for each event, so a change made by an action shows from the next event on;
        // an action removed during the current event is still called from this copy.
        const std::vector<Invocation> invocations = invocations_;
        for (const Invocation& invocation : invocations) {
            if (invocation.events & event)
                (invocation.target->*invocation.action)(this, event);
        }
    }
}

bool Control::isTouchInside(Touch* touch)
{
    // boundingBox is in the parent's space, so the touch goes there first; without a parent its
    // location is used as it is.
    const Point point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(point);
}

bool Control::hasVisibleParents() const
{
    for (const Node* parent = getParent(); parent; parent = parent->getParent()) {
        if (!parent->isVisible())
            return false;
    }
    return true;
}

bool Control::canTakeTouch(Touch* touch)
{
    return enabled_ && isVisible() && hasVisibleParents() && isTouchInside(touch);
}

void Control::needsLayout() {}

bool Control::touchBegan(Touch* touch)
{
    if (!canTakeTouch(touch))
        return false;
    touchInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void Control::touchMoved(Touch* touch)
{
    if (!enabled_ || !isVisible() || !hasVisibleParents()) {
        if (highlighted_)
            setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    if (inside && !touchInside_) {
        touchInside_ = true;
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (!inside && touchInside_) {
        touchInside_ = false;
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    }
    // Also sent right after a crossing: a finger coming in gives DragEnter, then DragInside.
    sendActionsForControlEvents(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void Control::touchEnded(Touch* touch)
{
    touchInside_ = false;
    setHighlighted(false);
    // A control disabled while the finger was down sends nothing.
    if (!enabled_)
        return;
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchCancelled(Touch*)
{
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

} // namespace eng
