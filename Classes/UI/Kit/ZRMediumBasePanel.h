#pragma once

#include <string>

#include "UI/Kit/ZRPanel.h"
#include "engine/controls/Control.h"

namespace eng {
class Layer;
class LabelBMFont;
}
class ZRButton;
class ZRMapBuilding;

// The medium frame of building information, upgrade confirmations, training and research
// panels, the bag and the settings: the picture "bg_box1.png" with a title near its top and a
// content layer that screens fill. The whole frame is scaled so that a frame drawn for the
// full design height fits the visible part of the screen; it scales about its centre.
// Touch priority -130: it stops every touch on the screen from reaching what lies beneath,
// while its own buttons (-130, registered after it) still work.
class ZRMediumBasePanel : public ZRPanel {
public:
    // Null (logged) when the frame's picture or title font is missing.
    static ZRMediumBasePanel* create();
    ~ZRMediumBasePanel() override;

    bool init() override;

    virtual void setTitle(const std::string& text);
    // Buttons at the top-right corner (close), the top-left corner (back) and the bottom
    // middle (confirm), wired to selector(sender, event) on target. The confirm button
    // carries userData for its click handler to read from the sender.
    virtual void addCloseBtn(eng::Object* target, eng::ControlSelector selector);
    virtual void addBackBtn(eng::Object* target, eng::ControlSelector selector);
    virtual void addConfirmBtn(eng::Object* target, eng::ControlSelector selector, void* userData);

    // Places the layer in the area screens fill and adds it with tag 1.
    void setContentLayer(eng::Layer* layer);
    eng::Layer* getContentLayer() const { return contentLayer_; }
    eng::LabelBMFont* getTitleLabel() const { return titleLabel_; }
    ZRButton* getCloseBtn() const { return closeBtn_; }
    ZRButton* getBackBtn() const { return backBtn_; }
    ZRButton* getConfirmBtn() const { return confirmBtn_; }

    // The building the panel was opened for; not owned, set by whoever opens the panel.
    ZRMapBuilding* getBuilding() const { return building_; }
    void setBuilding(ZRMapBuilding* building) { building_ = building; }

protected:
    ZRMediumBasePanel() = default;

private:
    // Null (logged) when the picture is missing; otherwise wired and added.
    ZRButton* addButton(const std::string& frame, eng::Object* target, eng::ControlSelector selector);

    eng::LabelBMFont* titleLabel_ = nullptr;  // child
    eng::Layer* contentLayer_ = nullptr;      // child
    ZRButton* closeBtn_ = nullptr;            // child, or none
    ZRButton* backBtn_ = nullptr;             // child, or none
    ZRButton* confirmBtn_ = nullptr;          // child, or none
    ZRMapBuilding* building_ = nullptr;
};
