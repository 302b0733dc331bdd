#pragma once

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace eng {
class Array;
}

// A row of tab buttons with a close button at its right end, hanging down from the
// control's position over an area of the given size. The selected tab is the disabled one,
// so pressing only ever switches to another tab. One owner hears selections and the close
// button; it is not retained, and it may remove the control from inside either callback.
//
// Touch priority -131: the tabs and the close button, registered after the control, get
// their touches; any other touch inside the area is swallowed.
class ZRTabContol : public eng::Layer {
public:
    using SelectSelector = void (eng::Object::*)(int index);

    static constexpr int TouchPriority = -131;

    // Titles are engine Strings, one per tab. Tab 0 starts selected without a callback.
    // Null (logged) when a picture or title font is missing.
    static ZRTabContol* create(const eng::Size& size, const eng::Array* titles, eng::Object* target,
                               SelectSelector selectSelector, eng::CallSelector closeSelector);

    bool initZRTabContol(const eng::Size& size, const eng::Array* titles);

    // Selects the tab (an existing index) and reports it, also when it was selected already.
    void select(int index);
    int getSelectedIndex() const { return selectedIndex_; }

    // The tabs' and the close button's touch-up-inside actions.
    void switchTabBtnHandler(eng::Object* sender, unsigned event);
    void closeButtonClicked(eng::Object* sender, unsigned event);

    bool touchBegan(eng::Touch* touch) override;

private:
    ZRTabContol() = default;

    bool addTabs(const eng::Array* titles);
    bool addCloseButton();
    void enableTab(int index, bool enabled);
    void reportSelection();

    eng::Object* target_ = nullptr;
    SelectSelector selectSelector_ = nullptr;
    eng::CallSelector closeSelector_ = nullptr;
    int selectedIndex_ = 0;
    eng::Size size_;
};
