#pragma once

#include "engine/base/Selectors.h"
#include "engine/scene/ColorNode.h"

namespace eng {

// An entry of a menu: it is selected while a finger is on it and activated when the finger
// lifts there, which calls the target's selector with the item. The target is not retained.
class MenuItem : public ColorNode {
public:
    static MenuItem* create(Object* target, ObjectSelector selector);

    bool initWithTarget(Object* target, ObjectSelector selector);

    // Calls the selector when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTarget(Object* target, ObjectSelector selector);

    // The item's content rectangle in its parent's space.
    Rect rect() const;

private:
    Object* target_ = nullptr;
    ObjectSelector selector_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace eng
