#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace eng {

class Touch;

// What a control sends to its targets; several may be combined with |.
struct ControlEvent {
    static constexpr unsigned TouchDown = 1u << 0;
    static constexpr unsigned DragInside = 1u << 1;
    static constexpr unsigned DragOutside = 1u << 2;
    static constexpr unsigned DragEnter = 1u << 3;
    static constexpr unsigned DragExit = 1u << 4;
    static constexpr unsigned TouchUpInside = 1u << 5;
    static constexpr unsigned TouchUpOutside = 1u << 6;
    static constexpr unsigned TouchCancel = 1u << 7;
    static constexpr unsigned ValueChanged = 1u << 8;
};

struct ControlState {
    static constexpr unsigned Normal = 1u << 0;
    static constexpr unsigned Highlighted = 1u << 1;
    static constexpr unsigned Disabled = 1u << 2;
    static constexpr unsigned Selected = 1u << 3;
};

// A target's action: called with the control that sent it and the one event being sent.
using ControlSelector = void (Object::*)(Object* sender, unsigned event);

template <typename T>
ControlSelector controlSelector(void (T::*function)(Object*, unsigned))
{
    return static_cast<ControlSelector>(function);
}

// A layer that takes touches and reports them to targets as control events. It registers as a
// targeted, swallowing delegate at its touch priority (1 unless set). A touch is taken only
// when it lands inside, the control is enabled, and the control and all its ancestors are
// visible; the control is highlighted while the finger stays inside.
//
// Targets are not retained: an owner that goes away removes its actions first.
class Control : public Layer {
public:
    static constexpr int DefaultTouchPriority = 1;

    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Disabled, else highlighted, else selected, else normal.
    unsigned getState() const;

    // Actions of one registration run in the order the registrations were added. Adding the
    // same target and action again for an event keeps one registration.
    void addTargetWithActionForControlEvents(Object* target, ControlSelector action, unsigned events);
    // A null action removes every action of the target for the events.
    void removeTargetWithActionForControlEvents(Object* target, ControlSelector action, unsigned events);
    // Each event bit in turn, lowest first.
    void sendActionsForControlEvents(unsigned events);

    // Whether the touch lies in the control's bounding box, in its parent's space.
    virtual bool isTouchInside(Touch* touch);
    bool hasVisibleParents() const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    // Brings the look in line with the state; subclasses override.
    virtual void needsLayout();
    // Visible, enabled and hit.
    bool canTakeTouch(Touch* touch);

private:
    struct Invocation {
        Object* target;
        ControlSelector action;
        unsigned events;
    };

    std::vector<Invocation> invocations_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool touchInside_ = false;
};

} // namespace eng
