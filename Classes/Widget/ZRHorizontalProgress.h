#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

// A value bar: a background picture with a foreground picture cut to the value, optionally
// with an icon on its left. The value can jump (setPercent) or climb toward a target in steps
// of `delta` every `interval` seconds once started; it never animates downwards.
//
// Call order: setIcon (optional), setBackground, setForeground, then setPercent.
class ZRHorizontalProgress : public eng::Node {
public:
    ZRHorizontalProgress() = default;

    virtual float getDelta() const { return delta_; }
    virtual void setDelta(float delta) { delta_ = delta; }
    virtual float getInterval() const { return interval_; }
    virtual void setInterval(float seconds) { interval_ = seconds; }
    virtual int getMax() const { return max_; }
    virtual void setMax(int max) { max_ = max; }
    virtual int getMin() const { return min_; }
    virtual void setMin(int min) { min_ = min; }

    // Missing frames are logged and leave the bar without that picture.
    void setBackground(const std::string& frame);
    void setForeground(const std::string& frame);
    void setIcon(const std::string& frame);

    // Jumps to the value.
    void setPercent(int value);
    // The target the started animation climbs to.
    void setProgress(int value);
    void start();
    // The caller keeps the text alive while the bar may post it.
    void registerNotifiaction(const char* name) { notificationName_ = name; }

    int getValue() const { return value_; }
    int getProgress() const { return progress_; }
    eng::Sprite* getForegroundSprite() const { return foreground_; }
    eng::Sprite* getBackgroundSprite() const { return background_; }

    // Clamps the value and cuts the foreground to it.
    void apply();
    // One animation step.
    void update(float dt) override;

private:
    int progress_ = 0;
    int value_ = 0;
    eng::Sprite* background_ = nullptr;  // children
    eng::Sprite* foreground_ = nullptr;
    eng::Sprite* icon_ = nullptr;
    const char* notificationName_ = nullptr;
    float delta_ = 2.0f;
    float interval_ = 0.02f;
    int max_ = 100;
    int min_ = 0;
};
