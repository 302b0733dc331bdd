#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/LayerColor.h"

namespace eng {
class RenderTexture;
}

// The tutorial's touch blocker and spotlight. While the tutorial runs it takes every touch at
// -228, before any screen, and lets through only those that land in one of its enable
// rectangles (the control the step points at), telling the tutorial manager of each. Once
// the tutorial is over (step 100 and above) it takes nothing. It can also darken the window
// but for one rounded hole that shows where to press.
class ZRGuideLayer : public eng::LayerColor {
public:
    static constexpr int TouchPriority = -228;
    // The hole size at which the corners use the smaller rounding picture.
    static constexpr float SmallCornerHoleSize = 175;
    static constexpr const char* SmallCornerPicture = "fillet.png";
    static constexpr const char* CornerPicture = "fillet1.png";

    static ZRGuideLayer* create();

    bool init() override;
    void registerWithTouchDispatcher() override;
    // Claims (and swallows) a touch outside every enable rectangle while the tutorial runs.
    bool touchBegan(eng::Touch* touch) override;

    // A rectangle in window points whose touches pass through; a touch up to one point to
    // its left or below it passes too.
    void addEnableRect(const eng::Rect& rect);
    // From now on every touch is claimed until a rectangle is added again.
    void removeAllEnableRect();

    // Darkens the window to half but for a width by height hole with rounded corners whose
    // lower-left corner is at the position; a zero width or height darkens it all. Replaces
    // the spotlight shown before.
    void onSetSpriteAndPosition(float width, float height, const eng::Point& position);
    void clearOnSetSprite();

    // The last hole built (its position is the hole's lower-left corner, its size the
    // hole's): callers place their enable rectangle, arrow and tip over it. Null before the
    // first hole; clearing the spotlight keeps it.
    eng::LayerColor* getHoleNode() const { return holeNode_.get(); }
    float getHoleWidth() const { return holeWidth_; }
    float getHoleHeight() const { return holeHeight_; }

protected:
    ZRGuideLayer() = default;

    // The rule of the blocker alone: true when the touch is to be claimed. A touch let
    // through is reported to the tutorial manager.
    bool claimsTouch(const eng::Touch& touch) const;

private:
    void makeHoleNode(float width, float height, const eng::Point& position);

    std::vector<eng::Rect> enableRects_;
    eng::RetainPtr<eng::LayerColor> holeNode_;
    float holeWidth_ = 0;
    float holeHeight_ = 0;
    // A child of the layer while shown.
    eng::RenderTexture* spotlight_ = nullptr;
    bool spotlightShown_ = false;
};
