#pragma once

namespace eng {
class Touch;
}

// Told of each touch that the tutorial dialog claims, which is how a tap outside the
// control the step points at moves the tutorial on.
class ZRGuideDialogDelegate {
public:
    virtual void onDialogTouchBegan(eng::Touch* touch) = 0;
    virtual void onDialogTouchEnded(eng::Touch* touch) = 0;

protected:
    ~ZRGuideDialogDelegate() = default;
};
