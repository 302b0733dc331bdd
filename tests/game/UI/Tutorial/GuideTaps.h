#pragma once

#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/TouchProbe.h"

// A whole tap at the point through the director's touch dispatcher; true when it reached the
// control beneath the tutorial's layer.
inline bool tapReaches(TouchProbe& beneath, const eng::Point& point)
{
    static int nextTouch = 1;
    const int before = beneath.began;
    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({nextTouch}, {point});
    touches.touchesEnded({nextTouch}, {point});
    ++nextTouch;
    return beneath.began > before;
}
