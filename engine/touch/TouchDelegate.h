#pragma once

#include <vector>

namespace eng {

class Touch;

// Receives single touches from the touch dispatcher. Only objects (eng::Object) can be
// registered: the dispatcher retains its delegates.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;

    // True claims the touch: its moves, end or cancellation then come to this delegate.
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) = 0;
    virtual void touchEnded(Touch* touch) = 0;
    virtual void touchCancelled(Touch* touch) = 0;
};

// Receives every touch of a phase that no targeted delegate swallowed, as one set.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;

    virtual void touchesBegan(const std::vector<Touch*>& touches) = 0;
    virtual void touchesMoved(const std::vector<Touch*>& touches) = 0;
    virtual void touchesEnded(const std::vector<Touch*>& touches) = 0;
    virtual void touchesCancelled(const std::vector<Touch*>& touches) = 0;
};

} // namespace eng
