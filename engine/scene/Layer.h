#pragma once

#include <vector>

#include "engine/scene/ColorNode.h"
#include "engine/touch/TouchDelegate.h"

namespace eng {

// A full-window node that can take touches. It ignores its anchor for positioning (its
// anchor, (0.5, 0.5), is only the centre of scaling and rotation) and starts window-sized.
//
// A layer is a ColorNode so that fading and tinting reach every layer kind; a plain layer
// draws nothing of its own, so its colour only matters to the children it cascades to.
//
// Touches: while touch is enabled the layer registers on entering the stage, before its
// children enter (so among equal priorities its children are asked first), and leaves the
// dispatcher on exit. Changing the priority or the mode of a registered layer registers it
// again. The handlers below decline every touch until a subclass overrides them.
class Layer : public ColorNode, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    enum class TouchMode { OneByOne, AllAtOnce };

    static Layer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // OneByOne: targeted at the layer's priority, swallowing what it claims; AllAtOnce:
    // standard at the layer's priority. Screens override this to choose their own.
    virtual void registerWithTouchDispatcher();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesMoved(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void touchesCancelled(const std::vector<Touch*>& touches) override;

private:
    void reregister();
    void unregister();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::OneByOne;
};

} // namespace eng
