#pragma once

#include <map>
#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/controls/Control.h"

namespace eng {

class Scale9Sprite;

// A push button: a 9-slice background and a title label, each chosen per control state (a
// state without its own falls back to the normal one). Without a preferred size the
// background wraps the title with margins; with one, the background takes that size. The
// content size is the larger of the two, both centred in it. While highlighted the button
// zooms to 1.1 times its own scale unless zooming is switched off. Opacity and colour cascade to the background
// and the title; an invisible (opacity 0) button still takes touches.
//
// The title label may be any label kind (TTF, bitmap font, atlas).
class ControlButton : public Control {
public:
    static constexpr int ZoomActionTag = 0x0CCB0001;
    static constexpr float ZoomScale = 1.1f;
    static constexpr float ZoomDuration = 0.05f;
    static constexpr float MarginH = 24;
    static constexpr float MarginV = 12;

    // An empty title (TTF, 12 points) on an empty background.
    static ControlButton* create();
    // An empty title (TTF, 30 points) on the given background.
    static ControlButton* create(Scale9Sprite* background);
    // `label` must be a label kind; null when it is not.
    static ControlButton* create(ColorNode* label, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    bool init() override;
    virtual bool initWithLabelAndBackgroundSprite(ColorNode* label, Scale9Sprite* background);
    virtual bool initWithBackgroundSprite(Scale9Sprite* background);

    void setTitleForState(const std::string& title, unsigned state);
    const std::string& getTitleForState(unsigned state) const;
    void setTitleColorForState(const Color3B& color, unsigned state);
    Color3B getTitleColorForState(unsigned state) const;
    // A label that is not a label kind is refused (logged).
    void setTitleLabelForState(ColorNode* label, unsigned state);
    ColorNode* getTitleLabelForState(unsigned state) const;
    void setBackgroundSpriteForState(Scale9Sprite* background, unsigned state);
    Scale9Sprite* getBackgroundSpriteForState(unsigned state) const;

    // The label and background shown now.
    ColorNode* getTitleLabel() const { return titleLabel_.get(); }
    Scale9Sprite* getBackgroundSprite() const { return background_.get(); }

    // A zero size returns to wrapping the title.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    void setLabelAnchorPoint(const Point& anchor);
    const Point& getLabelAnchorPoint() const { return labelAnchorPoint_; }

    void setHighlighted(bool highlighted) override;

protected:
    void needsLayout() override;

private:
    template <typename T>
    static T* forState(const std::map<unsigned, RetainPtr<T>>& table, unsigned state);
    void showTitleLabel(ColorNode* label);
    void showBackground(Scale9Sprite* background);

    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color3B> titleColors_;
    std::map<unsigned, RetainPtr<ColorNode>> titleLabels_;
    std::map<unsigned, RetainPtr<Scale9Sprite>> backgrounds_;
    RetainPtr<ColorNode> titleLabel_;
    RetainPtr<Scale9Sprite> background_;
    Size preferredSize_;
    Point labelAnchorPoint_{0.5f, 0.5f};
    bool zoomOnTouchDown_ = true;
    // The scale the button had before it zoomed, and goes back to.
    bool zoomed_ = false;
    float restScale_ = 1;
    bool ready_ = false;  // layout waits until construction has set everything up
};

} // namespace eng
