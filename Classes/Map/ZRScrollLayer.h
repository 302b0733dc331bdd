#pragma once

#include "engine/base/Geometry.h"
#include "engine/scroll/ScrollView.h"
#include "engine/touch/Touch.h"

class ZRScrollLayerDelegate;

// The pan-and-zoom view of a base map. Every touch goes to the map's touch controller (the
// delegate) before the scroll view's own handling, so the controller decides whether a
// one-finger drag pans the map or is its own, such as dragging a building.
//
// Besides panning and pinch zoom it has a long press that repeats every 0.2 s after a first
// 0.3 s while the fingers stay down (troop placement in battle), a lock on dragging while the
// tutorial runs, and a short shake of the map.
//
// Touches: targeted at priority -129 without swallowing, so interface layers above take
// their touches first and the map sees the rest.
class ZRScrollLayer : public eng::ScrollView {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr float kLongPressDelay = 0.3f;
    static constexpr float kLongPressInterval = 0.2f;
    static constexpr float kShakeInterval = 0.03f;
    static constexpr float kShakeDuration = 0.8f;
    static constexpr float kShakeAmplitude = 15.0f;

    // The engine's default 200 x 200 view on an empty container; the map layer sizes it later.
    static ZRScrollLayer* create();
    // A null container gives an empty one of the view's own.
    static ZRScrollLayer* create(const eng::Size& viewSize, eng::Node* container);

    bool initWithViewSize(const eng::Size& viewSize, eng::Node* container) override;

    // Battle: any number of fingers is taken and every lifted finger is offered to the
    // controller.
    void setBattleMode(bool battle) { battleMode_ = battle; }
    bool isBattleMode() const { return battleMode_; }
    // The long press runs on every touch that begins.
    void setLongPressRepeat(bool repeat) { longPressRepeat_ = repeat; }
    bool isLongPressRepeat() const { return longPressRepeat_; }
    bool isLongPressed() const { return longPressed_; }
    // The map's current touch controller; not owned, null for none.
    void setScrollLayerDelegate(ZRScrollLayerDelegate* delegate) { delegate_ = delegate; }
    ZRScrollLayerDelegate* getScrollLayerDelegate() const { return delegate_; }

    // The zoom bounds; every zoom is clamped to them.
    virtual void setMinScale(float scale);
    virtual void setMaxScale(float scale);

    // Shakes the container for 0.8 s about where it is at the first tick, then puts it back.
    // A shake already running goes on unchanged.
    void shake();
    bool isShaking() const;

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

    // Leaving the stage ends the gesture (its fingers no longer reach the layer) and the shake.
    void onExit() override;

    void touchSchedule(float dt);
    void shakeSchedule(float dt);

private:
    ZRScrollLayer() = default;

    static bool isDragLockedByGuide();
    void beginGesture(eng::Touch* touch);
    void beginPinch();
    void endGestureIfLastFinger();
    void stopLongPress();
    void stopShake();

    bool battleMode_ = false;
    bool longPressRepeat_ = false;
    bool longPressed_ = false;   // the long press has fired since all fingers were last up
    bool pinchMoved_ = false;    // a second finger moved while the long press was armed
    const eng::Touch* firstTouch_ = nullptr;  // only compared, never followed
    ZRScrollLayerDelegate* delegate_ = nullptr;

    // Each layer shakes on its own, so a shake cut short never leaks into another map.
    eng::Point shakeOrigin_;
    float shakeElapsed_ = 0;
};
