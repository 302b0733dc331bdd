#pragma once

#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/controls/Control.h"

namespace eng {
class Scale9Sprite;
class Sprite;
}

// A horizontal value slider: a stretchable background bar, a stretchable progress bar from
// the left end to the thumb, and the thumb. The value stays within [minimum, maximum]; a drag
// stays within the allowed range, which programmatic values may leave. Every setValue sends
// the control's value-changed event, and the end of a drag sends one more for the thumb's
// final place. Owners listen with the control's target-action events and may remove the
// slider from inside them.
class ZRScale9ControlSlider : public eng::Control {
public:
    // Null (logged) when a sprite is missing.
    static ZRScale9ControlSlider* create(eng::Scale9Sprite* background, eng::Scale9Sprite* progress,
                                         eng::Sprite* thumb);
    // 9-slices of the two whole images and a sprite of the thumb image.
    static ZRScale9ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                         const std::string& thumbFile);
    ~ZRScale9ControlSlider() override;

    virtual float getValue() const { return value_; }
    // Clamped to [minimum, maximum]; lays out and sends value-changed, changed or not.
    virtual void setValue(float value);
    virtual float getMinimumValue() const { return minimumValue_; }
    // Also the lowest allowed value; a minimum at or above the maximum lifts the maximum to it + 1.
    virtual void setMinimumValue(float value);
    virtual float getMaximumValue() const { return maximumValue_; }
    // Also the highest allowed value; a maximum at or below the minimum lowers the minimum to it - 1.
    virtual void setMaximumValue(float value);
    virtual float getMinimumAllowedValue() const { return minimumAllowedValue_; }
    virtual void setMinimumAllowedValue(float value) { minimumAllowedValue_ = value; }
    virtual float getMaximumAllowedValue() const { return maximumAllowedValue_; }
    virtual void setMaximumAllowedValue(float value) { maximumAllowedValue_ = value; }
    // The setters keep the sprite without adding it as a child.
    virtual eng::Sprite* getThumbSprite() const { return thumbSprite_.get(); }
    virtual void setThumbSprite(eng::Sprite* sprite) { thumbSprite_.reset(sprite); }
    virtual eng::Scale9Sprite* getProgressSprite() const { return progressSprite_.get(); }
    virtual void setProgressSprite(eng::Scale9Sprite* sprite) { progressSprite_.reset(sprite); }
    virtual eng::Scale9Sprite* getBackgroundSprite() const { return backgroundSprite_.get(); }
    virtual void setBackgroundSprite(eng::Scale9Sprite* sprite) { backgroundSprite_.reset(sprite); }
    virtual bool initWithSprites(eng::Scale9Sprite* background, eng::Scale9Sprite* progress, eng::Sprite* thumb);

    // A disabled slider shows a half-transparent thumb and takes no touch.
    void setEnabled(bool enabled) override;
    // In the parent's space: the bounding box widened by half a thumb on each side.
    bool isTouchInside(eng::Touch* touch) override;

    // The touch in the slider's space, x clamped to the bar.
    eng::Point locationFromTouch(const eng::Touch* touch) const;
    // The value at x on the bar, kept within the allowed range (its minimum wins).
    float valueForLocation(const eng::Point& location) const;
    void sliderBegan(const eng::Point& location);
    void sliderMoved(const eng::Point& location);
    void sliderEnded(const eng::Point& location);

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

protected:
    // Puts the thumb at the value and stretches the progress bar to it.
    void needsLayout() override;

private:
    ZRScale9ControlSlider() = default;

    float value_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 0;
    float minimumAllowedValue_ = 0;
    float maximumAllowedValue_ = 0;
    eng::RetainPtr<eng::Sprite> thumbSprite_;
    eng::RetainPtr<eng::Scale9Sprite> progressSprite_;
    eng::RetainPtr<eng::Scale9Sprite> backgroundSprite_;
};
