#pragma once

#include <string>

#include "engine/sprites/Sprite.h"

namespace eng {
class LabelAtlas;
class ProgressTimer;
}

// The resource gauge of the home, visit and battle displays: a framed bar filled with the
// ratio of the current amount to the maximum, the resource icon on its left end, the current
// amount in digits that count toward each new value, and the maximum in smaller digits.
//
// The first current value is shown at once; later ones are counted to, a fifth of the gap
// every 0.03 s and one jump once the gap is 10 or less. The fill always moves by a 0.5 s
// animation, and only while the ratio lies within 0-100 % and the maximum is at least 1.
class ZRUIProgressBar : public eng::Sprite {
public:
    // Sprite frame names of the icon, the filling bar and the frame, and image files of the
    // two digit atlases (which start at ','). Null (logged) when a frame is missing.
    static ZRUIProgressBar* createWithSpriteFrameName(const std::string& icon, const std::string& bar,
                                                      const std::string& frame, const std::string& currentAtlas,
                                                      const std::string& maxAtlas);

    using eng::Sprite::init;
    virtual bool init(const std::string& icon, const std::string& bar, const std::string& frame,
                      const std::string& currentAtlas, const std::string& maxAtlas);

    void setCurrentValue(int value);
    void setMaxValue(int value);
    // The current digits' default place plus the offset.
    void setCurrentLabelOffset(const eng::Point& offset);
    // Places the maximum digits at the point (inside the bar, despite the name).
    void setMaxLabelOffset(const eng::Point& position);
    // One counting step; chains itself every 0.03 s until the target is shown.
    void updateCurrentValueAction();

    int getShownValue() const { return shownValue_; }
    eng::ProgressTimer* getBar() const { return bar_; }
    eng::Sprite* getIcon() const { return icon_; }
    eng::LabelAtlas* getCurrentLabel() const { return currentLabel_; }
    eng::LabelAtlas* getMaxLabel() const { return maxLabel_; }

private:
    ZRUIProgressBar() = default;

    void showCurrent(int value);
    void moveBarToTarget();

    int targetValue_ = 0;
    int maxValue_ = 0;
    int shownValue_ = 0;
    bool firstValuePending_ = true;
    eng::Point currentLabelPlace_;
    eng::Sprite* icon_ = nullptr;          // children
    eng::Sprite* frame_ = nullptr;
    eng::ProgressTimer* bar_ = nullptr;
    eng::LabelAtlas* currentLabel_ = nullptr;
    eng::LabelAtlas* maxLabel_ = nullptr;
};
