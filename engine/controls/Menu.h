#pragma once

#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

namespace eng {

class MenuItem;
class Touch;

// A layer of menu items that takes touches at -130 (swallowing) where they land on an
// enabled, visible item. The item under the finger is selected as the finger moves and
// activated when it lifts there. A hidden or disabled menu, or one under a hidden parent,
// takes no touch. Like every layer it covers the window; it starts at the window's centre.
class Menu : public Layer {
public:
    static constexpr int HandlerPriority = -130;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

private:
    MenuItem* itemForTouch(Touch* touch) const;
    bool isShown() const;

    RetainPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace eng
