#pragma once

#include <map>
#include <string>

#include "UI/Kit/ZRPanel.h"
#include "engine/base/RetainPtr.h"
#include "engine/controls/Control.h"

namespace eng {
class Layer;
class Sprite;
}
class ZRButton;
class ZRMapBuilding;

// Posted after every tab switch with an eng::Integer holding the selected tag.
inline constexpr const char* NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED = "NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED";

// The frame of a window with several pages switched by tabs along its top edge, on the
// picture "bg_box3.jpg". A page and its tab share one tag chosen by the subclass; the first
// page added is shown. A switch shows the chosen page, parks the others ten window heights
// below, and posts NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED, which subclasses observe (and may
// close the panel from).
//
// Scaled about its centre to the visible height, like the medium frame. Touch priority
// -130: it claims every touch on the screen, while its tabs and close button (-130,
// registered after it) still work.
class ZRTabBasePanel : public ZRPanel {
public:
    static constexpr int TouchPriority = -130;

    // Null (logged) when the frame's picture is missing.
    static ZRTabBasePanel* create();
    ~ZRTabBasePanel() override;

    bool init() override;

    // The close button at the top-right corner, in place of any earlier one; the plain form
    // closes the building panels.
    virtual void addCloseBtn();
    virtual void addCloseBtn(eng::Object* target, eng::ControlSelector selector);

    // Adds the page and its titled tab; a null page, a tag already used or a missing tab
    // picture adds nothing (logged).
    void addContentLayer(eng::Layer* layer, int tag, const std::string& title);
    // Null for a tag never added.
    eng::Layer* getContentLayer(int tag) const;
    ZRButton* getTabButton(int tag) const;
    // A tab without zoom, its background a 9-slice of normalFrame; null when it is missing.
    ZRButton* createTabButton(const std::string& normalFrame, const std::string& selectedFrame);
    // Every tab's touch-up-inside action; a sender that is no tab of this frame does nothing.
    void switchTabBtnHandler(eng::Object* sender, unsigned event);

    ZRButton* getCloseBtn() const { return closeBtn_; }
    eng::Sprite* getBackground() const { return background_; }
    const eng::Point& getContentPosition() const { return contentPosition_; }

    // The building the panel was opened for; not owned, set by whoever opens the panel.
    ZRMapBuilding* getBuilding() const { return building_; }
    void setBuilding(ZRMapBuilding* building) { building_ = building; }

    void registerWithTouchDispatcher() override;

protected:
    ZRTabBasePanel() = default;

private:
    void showTabAs(ZRButton* tab, const char* frame, float top);

    std::map<int, eng::RetainPtr<eng::Layer>> contentLayers_;
    std::map<int, eng::RetainPtr<ZRButton>> tabButtons_;
    ZRButton* closeBtn_ = nullptr;     // child, or none
    eng::Sprite* background_ = nullptr;  // child
    eng::Point contentPosition_;
    ZRMapBuilding* building_ = nullptr;
};
