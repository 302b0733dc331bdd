#pragma once

#include "engine/scene/LayerColor.h"

namespace eng {
class ControlButton;
class Scale9Sprite;
class Sprite;
}
class ZRTerrainUILayer;

// The clan war's help over the world map: four tabs, each with its picture and a tip box of
// one or two lines. Every press of a tab rebuilds the picture, the tabs and the tips. It
// claims every touch at -131.
class ZRClanWarGuidePanel : public eng::LayerColor {
public:
    static constexpr int TouchPriority = -131;
    static constexpr int TabCount = 4;

    static ZRClanWarGuidePanel* create();
    ~ZRClanWarGuidePanel() override;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    // Not retained; set by the overlay before the close button is used.
    virtual ZRTerrainUILayer* getUILayer() const { return uiLayer_; }
    virtual void setUILayer(ZRTerrainUILayer* overlay) { uiLayer_ = overlay; }

    void upsetContentArea();
    void upsetTabArea();
    void upsetTipsArea();
    // Drawn chosen when index is the current tab; not yet added, at x 0.
    eng::ControlButton* createTabButton(const char* text, int index);
    void tabBtnClick(eng::Object* sender, unsigned event);
    void closeBtnClick(eng::Object* sender, unsigned event);

    int getCurrentTab() const { return currentTab_; }
    eng::Sprite* getBackground() const { return background_; }
    eng::Node* getTabArea() const { return tabArea_; }
    eng::Sprite* getPicture() const { return picture_; }
    eng::Scale9Sprite* getTipsBox() const { return tipsBox_; }

private:
    ZRClanWarGuidePanel() = default;

    ZRTerrainUILayer* uiLayer_ = nullptr;
    int currentTab_ = 0;
    // Children of the panel or of its background.
    eng::Sprite* background_ = nullptr;
    eng::Node* tabArea_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Scale9Sprite* tipsBox_ = nullptr;
    bool sheetLoaded_ = false;
};
